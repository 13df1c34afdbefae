// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/AttachRules.h"

namespace {
const std::string kPrefix = std::string("\\\\?\\usb#");
const std::string kSuffix = std::string("#0001#{a5dcbf10-6530-11d2-901f-00c04fb951ed}");

struct SPathCase {
    std::string strPath;
    bool bUsbAdapter;
    bool bOrniiiPort;
};

TEST(AttachRules, IdentitiesAndTheirCaseRules) {
    const SPathCase cases[] = {
        {kPrefix + "vid_10c4&pid_ea60" + kSuffix, true, false},
        {kPrefix + "vid_10c8&pid_ea61" + kSuffix, true, false},
        {kPrefix + "VID_10C4&PID_EA60" + kSuffix, false, false},
        {kPrefix + "vid_10C8&pid_EA61" + kSuffix, false, false},
        {kPrefix + "vid_10c4&pid_ea61" + kSuffix, false, false},
        {kPrefix + "vid_0483&pid_5740" + kSuffix, false, true},
        {kPrefix + "VID_0483&PID_5740" + kSuffix, false, true},
        {kPrefix + "Vid_0483&pId_5740" + kSuffix, false, true},
        {"vid_10c4&pid_ea60" + kSuffix, false, false},
        {"vid_0483&pid_5740" + kSuffix, false, false},
        {"xvid_10c4&pid_ea60", true, false},
        {"xvid_0483&pid_5740", false, true},
        {"vid_10c4&pid_ea60#vid_10c4&pid_ea60", false, false},
        {"", false, false},
    };
    for (const SPathCase& c : cases) {
        SCOPED_TRACE(c.strPath);
        EXPECT_EQ(IsUsbAdapterPath(c.strPath), c.bUsbAdapter);
        EXPECT_EQ(IsOrniiiPortPath(c.strPath), c.bOrniiiPort);
    }
}

struct SNameCase {
    std::string strFriendlyName;
    std::string strAdapterPort;
    std::optional<std::string> strOrniiiPort;
};

TEST(AttachRules, PortNamesFromFriendlyNames) {
    const SNameCase cases[] = {
        {"Bridge (COM4)", "COM4", "COM4"},
        {"XCOM Bridge (COM4)", "COM Bridge (COM4", "COM4"},
        {"Bridge", "", std::nullopt},
        {"Bridge (COM4", "", std::nullopt},
        {"Bridge (port 4)", "Bridge (port 4", std::nullopt},
        {"COM4)", "COM4", std::nullopt},
        {"(COM12)", "COM12", "COM12"},
        {"Bridge (COM4) (COM5)", "COM4", "COM4"},
        {"USB Serial (COM:/dev/ttyUSB0)", "COM:/dev/ttyUSB0", "COM:/dev/ttyUSB0"},
        {"", "", std::nullopt},
    };
    for (const SNameCase& c : cases) {
        SCOPED_TRACE(c.strFriendlyName);
        EXPECT_EQ(UsbAdapterPortName(c.strFriendlyName), c.strAdapterPort);
        EXPECT_EQ(OrniiiPortName(c.strFriendlyName), c.strOrniiiPort);
    }
}
}  // namespace
