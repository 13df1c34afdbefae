// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>

#include "platform/UsbSerialRules.h"

namespace {
// Checks how the facts about one terminal become a serial port entry, or none, without touching a
// device. The table cases start from one adapter's facts and change only the fields they are
// about; expected entries are mostly built the same way from the adapter's entry. The plain tests
// at the end call the id parser, the port path check and the name marking directly.
constexpr const char* kInterfaceClass = "#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";

SUsbTerminalFacts Adapter() {
    SUsbTerminalFacts facts;
    facts.strName = "ttyUSB0";
    facts.strDeviceNode = "/dev/ttyUSB0";
    facts.bHasParent = true;
    facts.strVendorId = "10c4";
    facts.strProductId = "ea60";
    // Underscores come out as blanks in the friendly name.
    facts.strModel = "CP2102_USB_to_UART";
    facts.strSerialNumber = "0001";
    facts.strUsbPortPath = "1-1.2";
    return facts;
}

SUsbSerialPort AdapterPort() {
    // The fields are filled by position, so swapping two strings here still compiles. The path is
    // built from vendor, product and serial number, followed by the interface class.
    return SUsbSerialPort{std::string("\\\\?\\usb#vid_10c4&pid_ea60#0001") + kInterfaceClass,
                          "(COM:/dev/ttyUSB0) CP2102 USB to UART", "/dev/ttyUSB0", "1-1.2", "0001"};
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. An empty port means that the terminal gets no entry.
struct SFactsCase {
    const char* pszName;
    SUsbTerminalFacts facts;
    std::optional<SUsbSerialPort> port;
};

template <typename TChange>
SUsbTerminalFacts AdapterWith(TChange change) {
    // Each call changes a fresh copy, so no case sees the changes of another.
    SUsbTerminalFacts facts = Adapter();
    change(facts);
    return facts;
}

template <typename TChange>
SUsbSerialPort AdapterPortWith(TChange change) {
    SUsbSerialPort port = AdapterPort();
    change(port);
    return port;
}

class UsbSerialRules : public testing::TestWithParam<SFactsCase> {};

TEST_P(UsbSerialRules, MakeTheEntryOfATerminalThatTellsItsUsbIdentity) {
    EXPECT_EQ(UsbSerialPortOf(GetParam().facts), GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, UsbSerialRules,
    testing::Values(
        SFactsCase{"AnAdapter", Adapter(), AdapterPort()},
        SFactsCase{"WithoutSerialNumberThePortStandsInThePath",
                   AdapterWith([](SUsbTerminalFacts& f) {
                       f.strName = "ttyACM0";
                       f.strDeviceNode = "/dev/ttyACM0";
                       f.strVendorId = "0483";
                       f.strProductId = "5740";
                       f.strModel = "";
                       f.strSerialNumber = "";
                       // With no serial number, the marked port name COM:/dev/ttyACM0 takes its
                       // place in the path, while the entry's own serial number stays empty. The
                       // empty model leaves just the bracketed port, with no blank after it.
                       f.strUsbPortPath = "";
                   }),
                   SUsbSerialPort{std::string("\\\\?\\usb#vid_0483&pid_5740#COM:/dev/ttyACM0") +
                                      kInterfaceClass,
                                  "(COM:/dev/ttyACM0)", "/dev/ttyACM0", "", ""}},
        SFactsCase{"UpperCaseIdentityComesOutInLowerCase", AdapterWith([](SUsbTerminalFacts& f) {
                       f.strVendorId = "10C4";
                       f.strProductId = "EA60";
                   }),
                   AdapterPort()},
        SFactsCase{"TheProductStringMayHoldAnything",
                   AdapterWith([](SUsbTerminalFacts& f) { f.strModel = "Bridge_(COM9"; }),
                   AdapterPortWith([](SUsbSerialPort& p) {
                       // The unclosed bracket and second "(COM" are kept as they are; the real
                       // port still comes first.
                       p.strFriendlyName = "(COM:/dev/ttyUSB0) Bridge (COM9";
                   })},
        SFactsCase{"TrailingBlanksOfTheNameGo",
                   AdapterWith([](SUsbTerminalFacts& f) { f.strModel = "Bridge__"; }),
                   AdapterPortWith([](SUsbSerialPort& p) {
                       // "Bridge__" first turns into "Bridge" with two blanks, which are then cut
                       // off.
                       p.strFriendlyName = "(COM:/dev/ttyUSB0) Bridge";
                   })},
        SFactsCase{"BytesBeyondAsciiAreReadAsLatin1", AdapterWith([](SUsbTerminalFacts& f) {
                       // The literal is split because a hex escape takes in every hex digit after
                       // it, and the "c" of "cke" is one.
                       f.strModel =
                           "Br\xFC"
                           "cke";
                       f.strSerialNumber = "\xB5";
                   }),
                   AdapterPortWith([](SUsbSerialPort& p) {
                       // Latin-1 B5 becomes the UTF-8 pair C2 B5, in the path as well as in the
                       // serial number.
                       p.strDevicePath =
                           std::string("\\\\?\\usb#vid_10c4&pid_ea60#\xC2\xB5") + kInterfaceClass;
                       p.strFriendlyName =
                           "(COM:/dev/ttyUSB0) Br\xC3\xBC"
                           "cke";
                       p.strSerialNumber = "\xC2\xB5";
                   })},
        SFactsCase{"AVirtualTerminalIsNone",
                   AdapterWith([](SUsbTerminalFacts& f) { f.bHasParent = false; }), std::nullopt},
        SFactsCase{"WithoutVendorIsNone",
                   AdapterWith([](SUsbTerminalFacts& f) { f.strVendorId = ""; }), std::nullopt},
        SFactsCase{"WithoutProductIsNone",
                   AdapterWith([](SUsbTerminalFacts& f) { f.strProductId = ""; }), std::nullopt},
        SFactsCase{"AnIdentityThatIsNoNumberIsNone",
                   AdapterWith([](SUsbTerminalFacts& f) { f.strVendorId = "10c4x"; }),
                   std::nullopt}),
    [](const testing::TestParamInfo<SFactsCase>& info) { return info.param.pszName; });

TEST(UsbSerialRule, ReadsAnIdentityAsTheDatabaseWritesIt) {
    EXPECT_EQ(ParseUsbId("10c4"), std::optional<uint16_t>(0x10C4));
    EXPECT_EQ(ParseUsbId("0x8086"), std::optional<uint16_t>(0x8086));
    EXPECT_EQ(ParseUsbId(" ea60 "), std::optional<uint16_t>(0xEA60));
    EXPECT_EQ(ParseUsbId(""), std::nullopt);
    EXPECT_EQ(ParseUsbId("g1"), std::nullopt);
    // Blanks around an id are dropped, but one inside it makes the whole text invalid rather than
    // yielding 1.
    EXPECT_EQ(ParseUsbId("1 2"), std::nullopt);
}

TEST(UsbSerialRule, TellsAUsbPortPath) {
    for (const char* pszPath : {"1-1", "1-1.2", "12-3.4.15"}) {
        EXPECT_TRUE(IsUsbPortPath(pszPath)) << pszPath;
    }
    // A bus number, a dash and at least one port number are required, with dots between further
    // ports. A root hub such as usb1 and an interface such as 1-1:1.0 are therefore refused.
    for (const char* pszPath : {"", "1", "usb1", "1-", "-1", "1-1.", "1-1:1.0", "a-1", "1-1.x"}) {
        EXPECT_FALSE(IsUsbPortPath(pszPath)) << pszPath;
    }
}

TEST(UsbSerialRule, MarksAPortNameForTheAttachRules) {
    EXPECT_EQ(MarkedPortName("/dev/ttyUSB0"), "COM:/dev/ttyUSB0");
}
}  // namespace
