// SPDX-License-Identifier: GPL-3.0-or-later
// The SetupAPI walk over a fake of the system's listing calls.
#include <gtest/gtest.h>

#include "CFakeDeviceSetup.h"
#include "platform/win32/UsbInterfaceWalk.h"

namespace {
// Runs ListUsbDeviceInterfaces over CFakeDeviceSetup and compares the ports it returns with
// expected ones. Each row given to the fake holds an interface's path, friendly name, location
// texts and instance id, and may add an error code and a flag for a failing read. The fake also
// records what it was asked for, the misuses of its calls and the releases of the set, so the
// tests check the handling of the set as well as the result.
constexpr GUID kUsbDeviceInterface = {
    0xa5dcbf10, 0x6530, 0x11d2, {0x90, 0x1f, 0x00, 0xc0, 0x4f, 0xb9, 0x51, 0xed}};
// Compared as a whole, so a flag too many in the call fails the test as much as a missing one.
constexpr DWORD kPresentInterfaces = 0x12;

const wchar_t kCp210xPath[] =
    L"\\\\?\\usb#vid_10c4&pid_ea60#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
const wchar_t kOrniiiPath[] =
    L"\\\\?\\USB#VID_0483&PID_5740#6&2B1A3C&0&2#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
const wchar_t kMousePath[] =
    L"\\\\?\\usb#vid_046d&pid_c077#5&3a1f&0&1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
// The char forms of the paths above must keep their exact case, since the results are compared
// byte for byte.
const char kCp210xPathUtf8[] =
    "\\\\?\\usb#vid_10c4&pid_ea60#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
const char kOrniiiPathUtf8[] =
    "\\\\?\\USB#VID_0483&PID_5740#6&2B1A3C&0&2#{A5DCBF10-6530-11D2-901F-00C04FB951ED}";
const char kMousePathUtf8[] =
    "\\\\?\\usb#vid_046d&pid_c077#5&3a1f&0&1#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";

// Ends each text with its own NUL, as the system hands over several texts in one buffer: "a" and
// "b" become a, NUL, b, NUL.
std::wstring Texts(std::initializer_list<std::wstring> texts) {
    std::wstring strAll;
    for (const std::wstring& strText : texts) {
        strAll += strText;
        // Added as a character; a literal holding just a NUL would be taken as an empty string and
        // add nothing.
        strAll += L'\0';
    }
    return strAll;
}
}  // namespace

TEST(UsbInterfaceWalk, AsksForThePresentUsbDeviceInterfaces) {
    const CFakeDeviceSetup calls({});
    EXPECT_TRUE(ListUsbDeviceInterfaces(calls).empty());
    EXPECT_TRUE(IsEqualGUID(calls.askedClass, kUsbDeviceInterface));
    EXPECT_EQ(calls.nAskedFlags, kPresentInterfaces);
    // A set that was obtained is released exactly once, even when it holds no interface.
    EXPECT_EQ(calls.nReleased, 1);
}

// Paths keep the system's case, whichever it wrote: the attach routines' rules decide on it.
TEST(UsbInterfaceWalk, ListsEveryInterfaceWithAFriendlyNameInTheSystemsOrder) {
    // The second row has no friendly name and must be left out; the last has the same path with a
    // name and must be kept.
    const CFakeDeviceSetup calls({
        {kCp210xPath, L"Silicon Labs CP210x USB to UART Bridge (COM3)",
         Texts({L"PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)", L"ACPI(_SB_)#ACPI(PCI0)#ACPI(XHC_)"}),
         L"USB\\VID_10C4&PID_EA60\\0001"},
        {kMousePath, L"", L"", L"USB\\VID_046D&PID_C077\\5&3A1F&0&1"},
        {kOrniiiPath, L"XCOM Bridge (COM12)", L"", L"USB\\VID_0483&PID_5740\\6&2B1A3C&0&2"},
        {kMousePath, L"USB Input Device", Texts({L"PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(7)"}),
         L"USB\\VID_046D&PID_C077\\5&3A1F&0&1"},
    });
    // Of the first row's two location texts just the PCIROOT one remains. The last two serial
    // numbers are empty because those instance ids end in made-up parts.
    const std::vector<SUsbSerialPort> expected = {
        {kCp210xPathUtf8, "Silicon Labs CP210x USB to UART Bridge (COM3)", "COM3",
         "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)", "0001"},
        {kOrniiiPathUtf8, "XCOM Bridge (COM12)", "COM12", "", ""},
        {kMousePathUtf8, "USB Input Device", "", "PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(7)", ""},
    };
    EXPECT_EQ(ListUsbDeviceInterfaces(calls), expected);
    EXPECT_EQ(calls.nMisuses, 0);
    EXPECT_EQ(calls.nReleased, 1);
}

TEST(UsbInterfaceWalk, GoesOnPastAnInterfaceItCannotReadUntilTheSetEnds) {
    // The first row fails with ERROR_INVALID_DATA and the second is marked unreadable by its last
    // field; neither may end the walk before the third row.
    const CFakeDeviceSetup calls({
        {L"", L"", L"", L"", ERROR_INVALID_DATA},
        {kMousePath, L"Unreadable (COM4)", L"", L"", ERROR_SUCCESS, true},
        {kCp210xPath, L"CP2102 (COM5)", L"", L"USB\\VID_10C4&PID_EA60\\0001"},
    });
    const std::vector<SUsbSerialPort> ports = ListUsbDeviceInterfaces(calls);
    // Stops the test here on a wrong count, since ports[0] does not exist in an empty list.
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].strPortName, "COM5");
    EXPECT_EQ(calls.nMisuses, 0);
    EXPECT_EQ(calls.nReleased, 1);
}

TEST(UsbInterfaceWalk, ASetThatCannotBeHadListsNothing) {
    // The false makes the fake refuse the set; with nothing obtained, a release would be a misuse,
    // so none is expected.
    const CFakeDeviceSetup calls({{kCp210xPath, L"CP2102 (COM5)", L"", L""}}, false);
    EXPECT_TRUE(ListUsbDeviceInterfaces(calls).empty());
    EXPECT_EQ(calls.nReleased, 0);
}

// Friendly names arrive as the system's UTF-16.
TEST(UsbInterfaceWalk, GivesTextsBeyondAsciiAsUtf8) {
    const CFakeDeviceSetup calls({{kCp210xPath, L"\u30d6\u30ea\u30c3\u30b8 (COM7)", L"", L""}});
    const std::vector<SUsbSerialPort> ports = ListUsbDeviceInterfaces(calls);
    ASSERT_EQ(ports.size(), 1u);
    // Four characters of three UTF-8 bytes each; the port name is still found behind them.
    EXPECT_EQ(ports[0].strFriendlyName, "\xe3\x83\x96\xe3\x83\xaa\xe3\x83\x83\xe3\x82\xb8 (COM7)");
    EXPECT_EQ(ports[0].strPortName, "COM7");
}
