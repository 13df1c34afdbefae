// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DeviceFamilies.h"
#include "cli/DeviceFit.h"
#include "cli/GivenPort.h"
#include "common/ControlIds.h"

namespace {

using Lines = std::vector<std::string>;

// The text cut at each line feed; the part after the last one stays, empty or not.
Lines SplitLines(const std::string& strText) {
    // Starts with one empty part, so an empty text gives one part, not none.
    Lines lines{{}};
    for (const char ch : strText) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

// The path carries the identity and the friendly name carries the port in parentheses. A port that
// is a device path has "COM:" before it.
const SSerInfo kEscAdapter{
    "\\\\?\\usb#vid_10c4&pid_ea60#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}",
    "CP210x Bridge (COM:/dev/ttyUSB0)"};
const SSerInfo kSecondAdapter{"\\\\?\\usb#vid_10c8&pid_ea61#0002#{guid}", "Bridge (COM4)"};
const SSerInfo kOrniiiPort{"\\\\?\\usb#VID_0483&PID_5740#KSIM3#{guid}",
                           "ORNIII Virtual Port (COM:/dev/ttyACM0)"};
// The ORNIII identity is taken in small and in capital letters; the next entry shows that the
// adapters' identity is not taken in capitals.
const SSerInfo kOrniiiLowerCase{"\\\\?\\usb#vid_0483&pid_5740#7#{guid}", "ORNIII (COM12)"};
const SSerInfo kCapitalAdapter{"\\\\?\\usb#VID_10C4&PID_EA60#9#{guid}", "Bridge (COM5)"};
const SSerInfo kOtherDevice{"\\\\?\\usb#vid_1a86&pid_7523#5#{guid}",
                            "USB Serial (COM:/dev/ttyUSB1)"};
// This entry and the next have no port in parentheses, so neither is listed although the identity
// fits.
const SSerInfo kAdapterWithoutPort{"\\\\?\\usb#vid_10c4&pid_ea60#6#{guid}", "Bridge"};
const SSerInfo kOrniiiWithoutPort{"\\\\?\\usb#VID_0483&PID_5740#8#{guid}", "ORNIII COM7"};
// The identity opens the path here instead of following a prefix, and the entry isn't listed.
const SSerInfo kIdentityAtStart{"vid_10c4&pid_ea60#1", "Bridge (COM6)"};
// The port name runs from the first "COM" to the first ")", so the X is skipped and the name
// becomes "COM Bridge (COM4".
const SSerInfo kXcomAdapter{"\\\\?\\usb#vid_10c4&pid_ea60#10#{guid}", "XCOM Bridge (COM4)"};

TEST(CliDeviceList, OneLinePerDeviceAnAttachRoutineTakes) {
    // Nine devices go in and four lines come out, in the order of the list.
    const std::vector<SSerInfo> devices{kEscAdapter,         kOtherDevice,       kOrniiiPort,
                                        kSecondAdapter,      kOrniiiLowerCase,   kCapitalAdapter,
                                        kAdapterWithoutPort, kOrniiiWithoutPort, kIdentityAtStart};
    // Families, port and friendly name are separated by tabs, and "COM:" is dropped from both port
    // and name.
    EXPECT_EQ(DeviceListLines(devices),
              Lines({"esc,zoke\t/dev/ttyUSB0\tCP210x Bridge (/dev/ttyUSB0)",
                     "orniii\t/dev/ttyACM0\tORNIII Virtual Port (/dev/ttyACM0)",
                     "esc,zoke\tCOM4\tBridge (COM4)", "orniii\tCOM12\tORNIII (COM12)"}));
}

TEST(CliDeviceList, JsonHasOneObjectPerLineForTheSameDevices) {
    SSerInfo located = kOrniiiPort;
    // The two parts are joined with a slash in the output; devices without a location get an empty
    // string.
    located.location = {"1-2.4", "KSIM3"};
    // Each object ends with a line feed, which is why the split leaves an empty last part.
    const std::vector<std::string> lines =
        SplitLines(DeviceListJsonLines({kEscAdapter, kOtherDevice, located, kSecondAdapter}));
    EXPECT_EQ(
        lines,
        Lines({R"j({"event":"device","families":["esc","zoke"],"friendly_name":"CP210x Bridge )j"
               R"j((/dev/ttyUSB0)","location":"","port":"/dev/ttyUSB0"})j",
               R"j({"event":"device","families":["orniii"],"friendly_name":"ORNIII Virtual )j"
               R"j(Port (/dev/ttyACM0)","location":"1-2.4/KSIM3","port":"/dev/ttyACM0"})j",
               R"j({"event":"device","families":["esc","zoke"],"friendly_name":"Bridge )j"
               R"j((COM4)","location":"","port":"COM4"})j",
               ""}));
    // With no fitting device the text is empty, without even a line feed.
    EXPECT_EQ(DeviceListJsonLines({kOtherDevice}), "");
}

TEST(CliDeviceList, PortNameIsTheOneTheAttachRoutineWouldOpen) {
    EXPECT_EQ(DeviceListLines({kXcomAdapter}),
              Lines({"esc,zoke\tCOM Bridge (COM4\tXCOM Bridge (COM4)"}));
}

TEST(CliDeviceList, FamilyPortsFollowTheFamilysRoutineInListOrder) {
    const std::vector<SSerInfo> devices{kOrniiiPort, kEscAdapter, kOtherDevice, kSecondAdapter};
    // These names keep "COM:", unlike the printed list. ESC and ZOKE share their adapters and so
    // get the same ports.
    EXPECT_EQ(FamilyPortNames(*FindDeviceFamily(DEVICE_ESC), devices),
              Lines({"COM:/dev/ttyUSB0", "COM4"}));
    EXPECT_EQ(FamilyPortNames(*FindDeviceFamily(DEVICE_ZOKE), devices),
              Lines({"COM:/dev/ttyUSB0", "COM4"}));
    EXPECT_EQ(FamilyPortNames(*FindDeviceFamily(DEVICE_ORNIII), devices),
              Lines({"COM:/dev/ttyACM0"}));
}

// A port as the user gives it, the name the family's routine should open, and the families column
// of its list line.
struct SGivenPortCase {
    int32_t nDeviceKind;
    const char* pPort;
    const char* pPortName;
    const char* pFamilies;
};

TEST(CliGivenPort, TheFamilysRoutineTakesTheEntryAndOpensThePortGiven) {
    // A bare device path gets "COM:" put before it; a port that already has it, or a plain COM9,
    // stays as given.
    const SGivenPortCase cases[] = {
        {DEVICE_ESC, "/dev/ttyUSB3", "COM:/dev/ttyUSB3", "esc,zoke"},
        {DEVICE_ZOKE, "COM:/dev/pts/7", "COM:/dev/pts/7", "esc,zoke"},
        {DEVICE_ORNIII, "/dev/ttyACM1", "COM:/dev/ttyACM1", "orniii"},
        {DEVICE_ORNIII, "COM9", "COM9", "orniii"},
    };
    for (const SGivenPortCase& c : cases) {
        SCOPED_TRACE(c.pPort);
        const SSerInfo entry = GivenPortEntry(*FindDeviceFamily(c.nDeviceKind), c.pPort);
        // The made-up entry goes through the same matching as real devices, so its identity and
        // its name both have to fit the family.
        EXPECT_EQ(FamilyPortNames(*FindDeviceFamily(c.nDeviceKind), {entry}), Lines({c.pPortName}));
        const std::vector<std::string> lines = DeviceListLines({entry});
        ASSERT_EQ(lines.size(), 1u);
        // The tab is part of the comparison, so the families column must match as a whole and not
        // just in its beginning.
        EXPECT_TRUE(lines[0].starts_with(std::string(c.pFamilies) + '\t')) << lines[0];
    }
}

}  // namespace
