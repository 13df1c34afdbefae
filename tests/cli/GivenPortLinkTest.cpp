// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace
