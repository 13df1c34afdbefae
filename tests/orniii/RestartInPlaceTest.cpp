// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <chrono>

#include "OrniiiRig.h"
#include "update/OrniiiWire.h"

namespace {

constexpr size_t kRecords = 2;

struct SInPlaceCase {
    const char* szName;
    // A second ORNIII device, already in repair mode, listed behind the one updated.
    bool bOtherDevice;
};

void PrintTo(const SInPlaceCase& c, std::ostream* os) {
    *os << c.szName;
}

// How long after the restart command the first byte that followed it reached the device.
std::chrono::milliseconds QuietAfterRestart(const CDeviceSimulator& sim) {
    const std::vector<STraceEvent> trace = sim.Trace();
    const auto restart = std::find_if(trace.begin(), trace.end(), [](const STraceEvent& event) {
        return event.eDir == ETraceDir::ToDevice && event.byValue == orniii::kRestartCommandByte;
    });
    const auto next =
        std::find_if(restart == trace.end() ? restart : restart + 1, trace.end(),
                     [](const STraceEvent& event) { return event.eDir == ETraceDir::ToDevice; });
    if (next == trace.end()) {
        return std::chrono::milliseconds::zero();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(next->tTime - restart->tTime);
}

class OrniiiRestartInPlace : public testing::TestWithParam<SInPlaceCase> {};

// The device answers the restart and comes up in repair mode on the port it was on, never leaving
// the bus: it is found there once it has stayed past the moment a leaving device lingers, and the
// other device still hears nothing.
TEST_P(OrniiiRestartInPlace, IsFoundOnItsOwnPort) {
    const SInPlaceCase& c = GetParam();
    CControllerRig rig;
    SSimOptions options = OrniiiOptions();
    options.bRestartInPlace = true;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, options));
    SSimOptions otherOptions = OrniiiOptions();
    otherOptions.bStartInRepairMode = true;
    CDeviceSimulator other(otherOptions);
    if (c.bOtherDevice) {
        rig.source->Add(other);
        ASSERT_TRUE(other.Start());
    }

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "two-records.upd"));

    ASSERT_TRUE(rig.host.messageBoxes.empty()) << rig.host.messageBoxes[0].strText;
    EXPECT_EQ(rig.sim->Frames().size(), kRecords);
    EXPECT_EQ(rig.sim->Generation(), 1);
    EXPECT_TRUE(other.Received().empty()) << other.Received().size() << " bytes";
    // The host counts whole milliseconds from just after the restart command.
    EXPECT_GE(QuietAfterRestart(*rig.sim).count() + 1, orniii::kOldPortLeftAloneMs);
    EXPECT_LT(nRunMs, orniii::kWaitForRepairModeMs + kWaitMarginMs);
}

INSTANTIATE_TEST_SUITE_P(Devices, OrniiiRestartInPlace,
                         testing::Values(SInPlaceCase{"Alone", false},
                                         SInPlaceCase{"BesideAnotherInRepairMode", true}),
                         [](const testing::TestParamInfo<SInPlaceCase>& info) {
                             return info.param.szName;
                         });

}  // namespace
