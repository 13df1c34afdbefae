// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CTempFolder.h"
#include "platform/posix/UsbPortPath.h"

namespace {
namespace fs = std::filesystem;

// A tree laid out as /sys: a cdc_acm terminal below its interface, a usb-serial one below its
// port device, a terminal that is not on USB and one whose link leads nowhere.
class UsbPortPathTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.IsValid());
        const std::string strUsb = Dir("devices/pci0000:00/0000:00:14.0/usb1");
        Device("ttyACM0", strUsb + "/1-1/1-1.2/1-1.2:1.0/tty/ttyACM0");
        Device("ttyUSB0", strUsb + "/1-3/1-3:1.0/ttyUSB0/tty/ttyUSB0");
        Device("ttyS0", Dir("devices/platform/serial8250") + "/tty/ttyS0");
        fs::create_directories(ClassDir() + "/ttyGone");
        fs::create_symlink(m_dir.FilePath("devices/nowhere"), ClassDir() + "/ttyGone/device");
    }

    std::string ClassDir() const { return m_dir.FilePath("class/tty"); }

private:
    std::string Dir(const std::string& strPath) {
        fs::create_directories(m_dir.FilePath(strPath));
        return m_dir.FilePath(strPath);
    }
    // The class entry links to the terminal's folder, whose "device" links to its parent.
    void Device(const std::string& strName, const std::string& strTtyDir) {
        fs::create_directories(strTtyDir);
        fs::create_directories(ClassDir());
        fs::create_symlink(fs::path(strTtyDir).parent_path().string() + "/..",
                           strTtyDir + "/device");
        fs::create_symlink(strTtyDir, ClassDir() + '/' + strName);
    }

    CTempFolder m_dir;
};

TEST_F(UsbPortPathTest, NamesTheUsbDeviceAboveTheTerminal) {
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), "ttyACM0"), "1-1.2");
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), "ttyUSB0"), "1-3");
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), "ttyS0"), "");
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), "ttyGone"), "");
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), "ttyACM9"), "");
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), ""), "");
    EXPECT_EQ(UsbPortPathOfTerminal(ClassDir(), "../tty/ttyACM0"), "");
}
}  // namespace
