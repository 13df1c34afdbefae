// SPDX-License-Identifier: GPL-3.0-or-later
// The USB listing over Wine's own SetupAPI: it lists nothing of the machine's, but a device
// planted in the prefix's device tree is listed by the same calls as on Windows while its USB
// interface is linked.
#include <gtest/gtest.h>
#include <windows.h>

#include <setupapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/UsbSerialListing.h"
#include "platform/win32/WideText.h"

namespace {
// Checks the USB serial listing against the SetupAPI and registry of the running prefix.
// CPlantedUsbDevice registers a device of the ports class with a friendly name and a USB
// interface, then marks that interface as linked. The listing has to show the device while the
// mark is set and drop it while it is cleared. Both the planted device and the device map test
// write below HKEY_LOCAL_MACHINE, so they need the right to do so.
constexpr GUID kUsbDeviceInterface = {
    0xa5dcbf10, 0x6530, 0x11d2, {0x90, 0x1f, 0x00, 0xc0, 0x4f, 0xb9, 0x51, 0xed}};
constexpr GUID kPortsClass = {
    0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
// The GUID in this text has to be the one of kUsbDeviceInterface, or SetLinked would mark an
// interface of another class.
constexpr wchar_t kInterfaceKeys[] =
    L"System\\CurrentControlSet\\Control\\DeviceClasses\\"
    L"{a5dcbf10-6530-11d2-901f-00c04fb951ed}\\";
// The registry writes this start of a path as ##?#, so SetLinked cuts these four characters off
// and puts the other form in their place.
constexpr std::wstring_view kPathStart = L"\\\\?\\";

// A device in the prefix's device tree with a USB interface, as a plugged adapter has, removed
// again at the end.
class CPlantedUsbDevice {
public:
    // Each step needs the one before it, so they are chained: the first failure skips the rest and
    // leaves IsPlanted false. ReadPath has to come before SetLinked, which builds its key from the
    // stored path.
    CPlantedUsbDevice(const std::wstring& strInstanceId, const std::wstring& strFriendlyName) {
        m_hSet = SetupDiCreateDeviceInfoList(&kPortsClass, nullptr);
        // SetupAPI refuses a structure whose cbSize is not set, so this comes before the first
        // call that takes it.
        m_device.cbSize = sizeof m_device;
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        // With flags of 0 the instance id is taken as given instead of being generated, which lets
        // a test foresee the serial number. The friendly name's size is in bytes and counts its
        // closing NUL.
        m_bPlanted = m_hSet != INVALID_HANDLE_VALUE &&
                     SetupDiCreateDeviceInfoW(m_hSet, strInstanceId.c_str(), &kPortsClass, nullptr,
                                              nullptr, 0, &m_device) &&
                     SetupDiRegisterDeviceInfo(m_hSet, &m_device, 0, nullptr, nullptr, nullptr) &&
                     SetupDiSetDeviceRegistryPropertyW(
                         m_hSet, &m_device, SPDRP_FRIENDLYNAME,
                         reinterpret_cast<const BYTE*>(strFriendlyName.c_str()),
                         DWORD((strFriendlyName.size() + 1) * sizeof(wchar_t))) &&
                     SetupDiCreateDeviceInterfaceW(m_hSet, &m_device, &kUsbDeviceInterface, nullptr,
                                                   0, &data) &&
                     ReadPath(data) && SetLinked(true);
    }
    ~CPlantedUsbDevice() {
        if (m_hSet != INVALID_HANDLE_VALUE) {
            // The device is removed while the set still exists, because m_device is an element of
            // that set.
            SetupDiRemoveDevice(m_hSet, &m_device);
            SetupDiDestroyDeviceInfoList(m_hSet);
        }
    }
    // A copy would remove the device and destroy the set a second time.
    CPlantedUsbDevice(const CPlantedUsbDevice&) = delete;
    CPlantedUsbDevice& operator=(const CPlantedUsbDevice&) = delete;

    bool IsPlanted() const { return m_bPlanted; }
    const std::wstring& Path() const { return m_strPath; }

    // Whether the interface is there for a listing of present devices, as the system marks it.
    bool SetLinked(bool bLinked) {
        const std::wstring strKey = std::wstring(kInterfaceKeys) + L"##?#" +
                                    m_strPath.substr(kPathStart.size()) + L"\\#\\Control";
        HKEY hKey = nullptr;
        // Opens the key when it is there and creates it otherwise, so the mark can be set and
        // cleared repeatedly.
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, strKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &hKey, nullptr) != ERROR_SUCCESS) {
            return false;
        }
        const DWORD nLinked = bLinked ? 1 : 0;
        const bool bSet =
            RegSetValueExW(hKey, L"Linked", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nLinked),
                           sizeof nLinked) == ERROR_SUCCESS;
        RegCloseKey(hKey);
        return bSet;
    }

private:
    bool ReadPath(SP_DEVICE_INTERFACE_DATA& data) {
        DWORD nRequired = 0;
        // This first call has no buffer and is expected to fail; it serves to fill nRequired with
        // the size in bytes.
        SetupDiGetDeviceInterfaceDetailW(m_hSet, &data, nullptr, 0, &nRequired, nullptr);
        // DWORD elements give the structure its alignment. The extra one rounds up, so 50 bytes
        // get 13 elements, and leaves room to write cbSize even when nRequired is 0.
        std::vector<DWORD> buffer(nRequired / sizeof(DWORD) + 1);
        auto* pDetail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
        // This is the size of the fixed structure, not of the buffer with the path behind it.
        pDetail->cbSize = sizeof *pDetail;
        if (nRequired == 0 || !SetupDiGetDeviceInterfaceDetailW(m_hSet, &data, pDetail, nRequired,
                                                                nullptr, nullptr)) {
            return false;
        }
        m_strPath = pDetail->DevicePath;
        return m_strPath.starts_with(kPathStart);
    }

    // SetupDiCreateDeviceInfoList reports failure with this value and not with null, so the checks
    // compare with it.
    HDEVINFO m_hSet = INVALID_HANDLE_VALUE;
    SP_DEVINFO_DATA m_device{};
    std::wstring m_strPath;
    bool m_bPlanted = false;
};

// Gives null when no port has exactly this path, case included. The pointer leads into the given
// vector and is good only as long as that vector lives.
const SUsbSerialPort* Find(const std::vector<SUsbSerialPort>& ports, const std::string& strPath) {
    const auto found = std::find_if(ports.begin(), ports.end(), [&](const SUsbSerialPort& port) {
        return port.strDevicePath == strPath;
    });
    return found == ports.end() ? nullptr : &*found;
}
}  // namespace

TEST(WineSetupApi, ListsWithoutFailing) {
    // An empty list passes; the point is that the calls come back and that a listed port has a
    // path and a name.
    for (const SUsbSerialPort& port : ListUsbSerialPorts()) {
        EXPECT_FALSE(port.strDevicePath.empty());
        EXPECT_FALSE(port.strFriendlyName.empty());
    }
}

// Every serial port present has its name in the registry's device map, which is read without a
// listing.
TEST(WineSetupApi, APortInTheDeviceMapMayBeAUsbSerialPort) {
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_SET_VALUE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    const wchar_t szPort[] = L"COM31";
    // The size is that of the whole array, closing NUL included: 6 characters of 2 bytes make 12.
    ASSERT_EQ(RegSetValueExW(hKey, L"\\Device\\KelvoranTest0", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(szPort), sizeof szPort),
              ERROR_SUCCESS);
    // An EXPECT, so that the value is deleted and the key closed below even when it fails.
    EXPECT_TRUE(MayHaveUsbSerialPorts());
    RegDeleteValueW(hKey, L"\\Device\\KelvoranTest0");
    RegCloseKey(hKey);
}

TEST(WineSetupApi, APlantedAdapterIsListedWhileItsInterfaceIsLinked) {
    // The process id keeps test programs running at the same time in one prefix from planting the
    // same instance id.
    const std::wstring strSerial = L"KSIM" + std::to_wstring(GetCurrentProcessId());
    CPlantedUsbDevice device(L"USB\\VID_10C4&PID_EA60\\" + strSerial,
                             L"Kelvoran Test Bridge (COM31)");
    ASSERT_TRUE(device.IsPlanted());
    const std::string strPath = ToUtf8(device.Path());
    EXPECT_NE(strPath.find("vid_10c4&pid_ea60"), std::string::npos) << strPath;

    // Kept in a variable because pPort leads into it; the later calls compare with null at once
    // and can use a temporary list.
    const std::vector<SUsbSerialPort> plugged = ListUsbSerialPorts();
    const SUsbSerialPort* pPort = Find(plugged, strPath);
    ASSERT_NE(pPort, nullptr);
    EXPECT_EQ(pPort->strFriendlyName, "Kelvoran Test Bridge (COM31)");
    EXPECT_EQ(pPort->strPortName, "COM31");
    EXPECT_EQ(pPort->strSerialNumber, ToUtf8(strSerial));

    // Only the mark changes here while the device stays registered, so the listing has to go by
    // the interface's presence.
    ASSERT_TRUE(device.SetLinked(false));
    EXPECT_EQ(Find(ListUsbSerialPorts(), strPath), nullptr);
    ASSERT_TRUE(device.SetLinked(true));
    EXPECT_NE(Find(ListUsbSerialPorts(), strPath), nullptr);
}
