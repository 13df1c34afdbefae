// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTempFolder.h"
#include "FileBytes.h"

#include "CMemoryDeviceSource.h"
#include "Environment.h"
#include "serial/AttachRules.h"
#include "serial/CDeviceListFileSource.h"
#include "serial/CSerialPort.h"
#include "serial/DeviceEntryRules.h"

namespace {
const std::string kAdapterPath = std::string("\\\\?\\usb#vid_10c4&pid_ea60#sim0#{a5dcbf10}");

struct SLineCase {
    std::string strLine;
    std::optional<SSerInfo> entry;
};

TEST(DeviceList, ParsesOneDeviceALine) {
    const SLineCase cases[] = {
        {"path\tBridge (COM:/dev/pts/3)", SSerInfo{"path", "Bridge (COM:/dev/pts/3)"}},
        {"path\tBridge (COM4)\r", SSerInfo{"path", "Bridge (COM4)"}},
        {"  path \t Bridge (COM4) ", SSerInfo{"path", "Bridge (COM4)"}},
        {"path\tname\twith a tab", SSerInfo{"path", "name\twith a tab"}},
        {"# path\tBridge (COM4)", std::nullopt},
        {"   #path\tBridge (COM4)", std::nullopt},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"path Bridge (COM4)", std::nullopt},
        {"\tBridge (COM4)", std::nullopt},
        {"path\t", std::nullopt},
        {"path\tBridge (COM4)\t1-1.2/KSIM7", SSerInfo{"path", "Bridge (COM4)", {"1-1.2", "KSIM7"}}},
        {"path\tBridge (COM4)\t3-1 ", SSerInfo{"path", "Bridge (COM4)", {"3-1", ""}}},
        {"path\tBridge (COM4)\t/0001", SSerInfo{"path", "Bridge (COM4)", {"", "0001"}}},
        {"path\tBridge (COM4)\tport 2", SSerInfo{"path", "Bridge (COM4)\tport 2"}},
        {"path\tBridge (COM4)\t", SSerInfo{"path", "Bridge (COM4)"}},
        {"path\t1-2", SSerInfo{"path", "1-2"}},
    };
    for (const SLineCase& c : cases) {
        SCOPED_TRACE(c.strLine);
        EXPECT_EQ(ParseDeviceListLine(c.strLine), c.entry);
    }
}

TEST(DeviceList, FormatsASystemPortWithItsIdentityAndPortName) {
    const SSerInfo withSerial =
        FormatSystemDevice(0x10C4, 0xEA60, "0001", "CP2102 USB to UART", "COM:/dev/ttyUSB0");
    EXPECT_EQ(withSerial.strDevicePath,
              "\\\\?\\usb#vid_10c4&pid_ea60#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
    EXPECT_EQ(withSerial.strFriendlyName, "(COM:/dev/ttyUSB0) CP2102 USB to UART");
    EXPECT_TRUE(IsUsbAdapterPath(withSerial.strDevicePath));
    EXPECT_EQ(UsbAdapterPortName(withSerial.strFriendlyName), "COM:/dev/ttyUSB0");

    const SSerInfo withoutSerial = FormatSystemDevice(0x0483, 0x5740, "", "", "COM:/dev/ttyACM0");
    EXPECT_EQ(
        withoutSerial.strDevicePath,
        "\\\\?\\usb#vid_0483&pid_5740#COM:/dev/ttyACM0#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");
    EXPECT_EQ(withoutSerial.strFriendlyName, "(COM:/dev/ttyACM0)");
    EXPECT_TRUE(IsOrniiiPortPath(withoutSerial.strDevicePath));
    EXPECT_EQ(OrniiiPortName(withoutSerial.strFriendlyName), "COM:/dev/ttyACM0");
}

// Whatever the product string holds, both attach rules read the port out of the friendly name.
struct SProductCase {
    const char* pszDescription;
    const char* pszFriendlyName;
};

TEST(DeviceList, FriendlyNameGivesThePortWhateverTheProductStringHolds) {
    const SProductCase cases[] = {
        {"CP2102 USB to UART", "(COM:/dev/ttyUSB0) CP2102 USB to UART"},
        {"XCOM Bridge", "(COM:/dev/ttyUSB0) XCOM Bridge"},
        {"COM Port", "(COM:/dev/ttyUSB0) COM Port"},
        {"", "(COM:/dev/ttyUSB0)"},
        {"Bridge (COM9)", "(COM:/dev/ttyUSB0) Bridge (COM9)"},
        {"(COM9", "(COM:/dev/ttyUSB0) (COM9"},
        {"Bridge) v2", "(COM:/dev/ttyUSB0) Bridge) v2"},
    };
    for (const SProductCase& c : cases) {
        SCOPED_TRACE(c.pszDescription);
        const std::string strName =
            FormatSystemDevice(0x10C4, 0xEA60, "", c.pszDescription, "COM:/dev/ttyUSB0")
                .strFriendlyName;
        EXPECT_EQ(strName, c.pszFriendlyName);
        EXPECT_EQ(UsbAdapterPortName(strName), "COM:/dev/ttyUSB0");
        EXPECT_EQ(OrniiiPortName(strName), "COM:/dev/ttyUSB0");
    }
}

TEST(DeviceList, FileSourceKeepsTheGoodLinesInOrder) {
    const std::vector<SSerInfo> expected = {
        {"\\\\?\\usb#vid_10c4&pid_ea60#sim0#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
         "Kelvoran Sim Adapter (COM:/dev/pts/7)"},
        {"\\\\?\\usb#vid_0483&pid_5740#sim1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
         "ORNIII Virtual Port (COM:/dev/pts/8)"},
        {"\\\\?\\usb#vid_1234&pid_0001#x#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
         "Windows line end (COM5)"},
    };
    EXPECT_EQ(CDeviceListFileSource(KELVORAN_FIXTURES_DIR "/serial/device-list.txt").ListDevices(),
              expected);
}

TEST(DeviceList, MissingFileMeansNoDevice) {
    EXPECT_TRUE(CDeviceListFileSource("/nonexistent/kelvoran-devices").ListDevices().empty());
}

void WriteFile(const std::string& strPath, const std::string& text) {
    ASSERT_TRUE(WriteFileBytes(strPath, text));
}

TEST(DeviceList, DiscoveryReadsTheNamedFileAfreshAndOnlyAppends) {
    CTempFolder dir;
    const std::string strList = dir.FilePath("devices");
    SetEnvironmentValue("KELVORAN_DEVICE_LIST", strList);

    std::vector<SSerInfo> list = {{"kept", "Kept (COM1)"}};
    CSerialPort::EnumUsbDevices(list);
    EXPECT_EQ(list, std::vector<SSerInfo>({{"kept", "Kept (COM1)"}}));

    WriteFile(strList, (kAdapterPath + "\tFirst (COM:/dev/pts/1)\n"));
    CSerialPort::EnumUsbDevices(list);
    EXPECT_EQ(list, std::vector<SSerInfo>(
                        {{"kept", "Kept (COM1)"}, {kAdapterPath, "First (COM:/dev/pts/1)"}}));

    WriteFile(strList, (kAdapterPath + "\tSecond (COM:/dev/pts/2)\n"));
    list.clear();
    CSerialPort::EnumUsbDevices(list);
    EXPECT_EQ(list, std::vector<SSerInfo>({{kAdapterPath, "Second (COM:/dev/pts/2)"}}));
    RemoveEnvironmentValue("KELVORAN_DEVICE_LIST");
}

TEST(DeviceList, AnInMemorySourceStandsInUntilReset) {
    CTempFolder dir;
    const std::string strList = dir.FilePath("devices");
    WriteFile(strList, (kAdapterPath + "\tFrom the file (COM:/dev/pts/1)\n"));
    SetEnvironmentValue("KELVORAN_DEVICE_LIST", strList);

    auto memory =
        std::make_shared<CMemoryDeviceSource>(std::vector<SSerInfo>{{"p", "In memory (COM2)"}});
    CSerialPort::SetDeviceSource(memory);
    std::vector<SSerInfo> list;
    CSerialPort::EnumUsbDevices(list);
    EXPECT_EQ(list, std::vector<SSerInfo>({{"p", "In memory (COM2)"}}));

    memory->SetDevices({{"nameless", ""}, {"p", "Named (COM3)"}});
    list.clear();
    CSerialPort::EnumUsbDevices(list);
    EXPECT_EQ(list, std::vector<SSerInfo>({{"p", "Named (COM3)"}}));

    memory->SetDevices({});
    list.clear();
    CSerialPort::EnumUsbDevices(list);
    EXPECT_TRUE(list.empty());

    CSerialPort::SetDeviceSource(nullptr);
    CSerialPort::EnumUsbDevices(list);
    EXPECT_EQ(list, std::vector<SSerInfo>({{kAdapterPath, "From the file (COM:/dev/pts/1)"}}));
    RemoveEnvironmentValue("KELVORAN_DEVICE_LIST");
}
}  // namespace
