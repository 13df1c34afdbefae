// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CMemoryDeviceSource.h"
#include "TempFolder.h"
#include "app/DeviceFamilies.h"
#include "cli/DeviceFit.h"
#include "cli/GivenPort.h"
#include "common/ControlIds.h"

namespace {

using Lines = std::vector<std::string>;

// The attach routines end a port name at its first ")": a path that holds one is named by the
// device it leads to.
TEST(CliGivenPort, APathHoldingAParenthesisIsNamedByItsDevice) {
    CTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string strDevice = dir.FilePath("ttyUSB0");
    ASSERT_TRUE(WriteWholeFile(strDevice, ""));
    const std::string strLink = dir.FilePath("adapter (left)");
    ASSERT_EQ(::symlink(strDevice.c_str(), strLink.c_str()), 0);
    const std::string strPortName = "COM:" + std::filesystem::canonical(strDevice).string();
    for (const int32_t nDeviceKind : {DEVICE_ESC, DEVICE_ORNIII}) {
        const SDeviceFamily& family = *FindDeviceFamily(nDeviceKind);
        for (const std::string& strGiven : {strLink, "COM:" + strLink}) {
            SCOPED_TRACE(strGiven);
            EXPECT_EQ(FamilyPortNames(family, {GivenPortEntry(family, strGiven)}),
                      Lines({strPortName}));
        }
    }
}

// A port that the machine's sources never list has no USB location to follow: it is answered
// while its device is there, and nothing while it is away, so that a wait for it (the ORNIII
// restart's) sleeps until a change instead of opening a missing port again and again.
TEST(CliGivenPort, APortWithoutALocationIsListedWhileItsDeviceIsThere) {
    CTempFolder dir;
    ASSERT_TRUE(dir.IsValid());
    const std::string strDevice = dir.FilePath("ttyKSIM0");
    ASSERT_TRUE(WriteWholeFile(strDevice, ""));
    const SDeviceFamily& family = *FindDeviceFamily(DEVICE_ORNIII);
    const CGivenPortSource source(family, strDevice, std::make_shared<CMemoryDeviceSource>());
    const std::vector<SSerInfo> there = source.ListDevices();
    ASSERT_EQ(there.size(), 1U);
    EXPECT_EQ(FamilyPortNames(family, there),
              Lines({"COM:" + std::filesystem::canonical(strDevice).string()}));
    std::filesystem::remove(strDevice);
    EXPECT_TRUE(source.ListDevices().empty());
    ASSERT_TRUE(WriteWholeFile(strDevice, ""));
    EXPECT_EQ(source.ListDevices().size(), 1U);
}

// Stands in for the machine's sources with a wait that ends as told.
class CWaitingSource : public CMemoryDeviceSource {
public:
    explicit CWaitingSource(EDeviceWait eEnd) : m_eEnd(eEnd) {}
    EDeviceWait WaitForChange(uint32_t) const override { return m_eEnd; }

private:
    EDeviceWait m_eEnd;
};

TEST(CliGivenPort, WaitsForTheChangesOfTheMachinesSources) {
    const SDeviceFamily& family = *FindDeviceFamily(DEVICE_ORNIII);
    for (const EDeviceWait eEnd :
         {EDeviceWait::Changed, EDeviceWait::TimedOut, EDeviceWait::Unwatched}) {
        const CGivenPortSource source(family, "/dev/ttyUSB0",
                                      std::make_shared<CWaitingSource>(eEnd));
        EXPECT_EQ(source.WaitForChange(100), eEnd);
    }
}

}  // namespace
