// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CControllerRig.h"
#include "ControllerSetUp.h"
#include "DeviceBehaviour.h"
#include "VersionTextExpectation.h"
#include "common/ControlIds.h"
#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"
#include "update/OrniiiWire.h"

namespace {

// One row of the ORNIII machine, which runs on m_bPortOpen and writes the link state.
struct SOrniiiRow {
    const char* szName;
    uint8_t bPortOpenBefore;
    uint8_t nStateBefore;
    bool bRefreshBefore;
    EDevice eDevice;
    uint8_t bPortOpenAfter;
    uint8_t nStateAfter;
    bool bRefreshAfter;
    size_t nInvalidations;
    int nVersionRequests;
    EVersionText eVersionText;
    // The time-out the tick waits out, in ms.
    qint64 nWaitMs;
};

constexpr qint64 kPing = kOrniiiPingAnswerTimeoutMs;
constexpr qint64 kReply = kVersionReplyTimeoutMs;

using enum EDevice;
constexpr EVersionText kKept = EVersionText::Kept;
constexpr EVersionText kShown = EVersionText::Shown;
constexpr EVersionText kEmpty = EVersionText::Emptied;

// clang-format off
const SOrniiiRow kRows[] = {
    // name, port flag, state and refresh flag before, device, port flag, state and refresh flag
    // after, invalidations, version requests, version text, time-out waited out
    {"AttachWhenNoPort",       0, 0, false, Answers,          1, 1, false, 1, 0, kKept,  0},
    {"NoPortPresent",          0, 0, false, Absent,           0, 0, false, 0, 0, kKept,  0},
    {"Unplugged",              1, 2, false, Unplugged,        0, 0, false, 1, 0, kKept,  -1},
    {"PortClosedBehind",       1, 0, true,  PortClosedBehind, 0, 0, true,  1, 0, kKept,  0},
    {"AnswerInState1",         1, 1, false, Answers,          1, 2, false, 1, 1, kShown, 0},
    {"AnswerInState2",         1, 2, false, Answers,          1, 2, false, 0, 0, kKept,  0},
    {"AnswerInState2Refresh",  1, 2, true,  Answers,          1, 2, false, 1, 1, kShown, 0},
    {"AnswerInState3",         1, 3, false, Answers,          1, 2, false, 1, 1, kShown, 0},
    {"AnswerWithoutVersion",   1, 1, false, SilentVersion,    1, 2, false, 1, 1, kKept,  kReply},
    {"AnswerWithShortVersion", 1, 1, true,  ShortVersion,     1, 2, false, 1, 1, kKept,  kReply},
    {"SilentInState1",         1, 1, false, Silent,           1, 1, false, 0, 0, kKept,  kPing},
    {"SilentInState2",         1, 2, false, Silent,           1, 1, false, 1, 0, kKept,  kPing},
    {"OtherByteInState2",      1, 2, true,  OtherByte,        1, 1, true,  1, 0, kKept,  0},
    {"OtherFlagDoesNothing",   2, 2, true,  Answers,          2, 2, true,  0, 0, kKept,  0},
};
// clang-format on

void PrintTo(const SOrniiiRow& row, std::ostream* os) {
    *os << row.szName;
}

class OrniiiPollTable : public testing::TestWithParam<SOrniiiRow> {
protected:
    CControllerRig rig;
};

TEST_P(OrniiiPollTable, Row) {
    const SOrniiiRow& row = GetParam();
    CDeviceSimulator& sim = rig.Plug(ESimFamily::Orniii);
    rig.Select(ESimFamily::Orniii);
    if (row.eDevice == Absent) {
        sim.Unplug();
    }
    if (row.bPortOpenBefore != 0) {
        rig.Tick();
        ASSERT_EQ(rig.dlg.PortOpenFlag(), 1);
        ASSERT_TRUE(rig.dlg.Port().IsOpen());
        rig.Prepare({.bPortOpen = row.bPortOpenBefore});
    }
    rig.Prepare({.nLinkState = row.nStateBefore, .bRefreshVersion = row.bRefreshBefore});
    rig.host.SetDlgItemText(IDC_FIRMWARE_VERSION, kEarlierVersion);
    rig.host.ClearLog();
    sim.ClearRecords();
    ApplyDeviceBehaviour(row.eDevice, sim, ControllerPort(rig.dlg));

    const qint64 nElapsedMs = rig.Tick();

    EXPECT_EQ(rig.dlg.PortOpenFlag(), row.bPortOpenAfter);
    EXPECT_EQ(rig.dlg.LinkState(), row.nStateAfter);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag() != 0, row.bRefreshAfter);
    EXPECT_EQ(rig.host.invalidated.size(), row.nInvalidations);
    EXPECT_TRUE(rig.OnlyLampsInvalidated());
    EXPECT_EQ(rig.VersionRequests(), row.nVersionRequests);
    EXPECT_EQ(rig.VersionText(), ExpectedVersionText(row.eVersionText));
    EXPECT_EQ(rig.dlg.Port().IsOpen(), row.bPortOpenAfter == 1 || row.bPortOpenBefore > 1);
    EXPECT_TRUE(rig.host.messageBoxes.empty());
    if (row.nWaitMs >= 0) {
        EXPECT_GE(nElapsedMs, row.nWaitMs);
        EXPECT_LE(nElapsedMs, row.nWaitMs + kWaitMarginMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OrniiiPollTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SOrniiiRow>& info) {
                             return std::string(info.param.szName);
                         });

}  // namespace
