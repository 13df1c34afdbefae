// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/win32/UsbInterfaceRules.h"

// Checks, on plain strings alone, the rules that take a port name, a serial number and the first
// of several texts out of what the system reports. A port name needs both parentheses, with COM
// right after the opening one: "XCOM Bridge (COM4)" gives COM4, while "Bridge COM4" and "Bridge
// (COM4" give an empty text.
TEST(UsbInterfaceRules, ThePortIsTheFirstParenthesisedCom) {
    const std::pair<const char*, const char*> cases[] = {
        {"Silicon Labs CP210x USB to UART Bridge (COM3)", "COM3"},
        {"Bridge (COM12)", "COM12"},
        {"XCOM Bridge (COM4)", "COM4"},
        {"(COM:/dev/ttyUSB0) CP2102", "COM:/dev/ttyUSB0"},
        {"USB Input Device", ""},
        {"Bridge COM4", ""},
        {"Bridge (COM4", ""},
        {"", ""},
    };
    for (const auto& [pszName, pszPort] : cases) {
        EXPECT_EQ(PortNameInFriendlyName(pszName), pszPort) << pszName;
    }
}

TEST(UsbInterfaceRules, TheSerialNumberIsTheInstanceIdsLastPartUnlessTheSystemMadeItUp) {
    // The last part 6&2B1A3C&0&2 is of the kind Windows makes up, so it gives an empty text, as
    // does an id with no backslash or with nothing after its last one.
    const std::pair<const char*, const char*> cases[] = {
        {"USB\\VID_10C4&PID_EA60\\0001", "0001"},
        {"USB\\VID_0483&PID_5740\\206A35A4524B", "206A35A4524B"},
        {"USB\\VID_0483&PID_5740\\6&2B1A3C&0&2", ""},
        {"USB\\VID_10C4&PID_EA60\\", ""},
        {"NOSEPARATOR", ""},
        {"", ""},
    };
    for (const auto& [pszId, pszSerial] : cases) {
        EXPECT_EQ(SerialNumberOfInstanceId(pszId), pszSerial) << pszId;
    }
}

TEST(UsbInterfaceRules, TheFirstOfSeveralTextsEndsAtItsNul) {
    using namespace std::literals;
    // The sv suffix keeps the inner NULs in the view; made from a plain pointer, the view would
    // already end at the first one.
    EXPECT_EQ(FirstOfTexts(L"PCIROOT(0)#USB(2)\0ACPI(_SB_)\0\0"sv), L"PCIROOT(0)#USB(2)");
    EXPECT_EQ(FirstOfTexts(L"no end"sv), L"no end");
    EXPECT_EQ(FirstOfTexts(L""sv), L"");
}
