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
#include "update/EscZokWire.h"

namespace {

// One row of the ESC and Zo-Ke machine: the state before the tick, what the device does, and
// what the tick leaves behind.
struct SEscZokRow {
    const char* szName;
    ESimFamily eFamily;
    uint8_t nStateBefore;
    bool bRefreshBefore;
    EDevice eDevice;
    uint8_t nStateAfter;
    bool bRefreshAfter;
    size_t nInvalidations;
    int nVersionRequests;
    EVersionText eVersionText;
    bool bPortOpenAfter;
    // The time-out the tick waits out, in ms.
    qint64 nWaitMs;
};

constexpr qint64 kPing = kEscZokPingAnswerTimeoutMs;
constexpr qint64 kEcho = CSerialPort::kEchoTimeoutMs;
constexpr qint64 kReply = kVersionReplyTimeoutMs;

using enum EDevice;
constexpr EVersionText kKept = EVersionText::Kept;
constexpr EVersionText kShown = EVersionText::Shown;
constexpr EVersionText kEmpty = EVersionText::Emptied;
constexpr ESimFamily kEsc = ESimFamily::Esc;
constexpr ESimFamily kZok = ESimFamily::Zoke;

// clang-format off
const SEscZokRow kRows[] = {
    // name, family, state and refresh flag before, device, state and flag after, invalidations,
    // version requests, version text, port open after, time-out waited out
    {"AttachInState0",        kEsc, 0, false, Answers,       1, false, 1, 0, kEmpty, true,  0},
    {"NoAdapterInState0",     kEsc, 0, false, Absent,        0, false, 0, 0, kKept,  false, 0},
    {"UnplugInState1",        kEsc, 1, false, Unplugged,     0, false, 1, 0, kKept,  false, -1},
    {"NoEchoInState1",        kEsc, 1, false, NoEcho,        0, false, 1, 0, kKept,  false, kEcho},
    {"SilentInState1",        kEsc, 1, false, Silent,        1, false, 0, 0, kKept,  true,  kPing},
    {"OtherByteInState1",     kEsc, 1, false, OtherByte,     1, false, 0, 0, kKept,  true,  0},
    {"ShortVersionInState1",  kEsc, 1, false, ShortVersion,  1, false, 0, 1, kKept,  true,  kReply},
    {"AnswerInState1",        kEsc, 1, false, Answers,       2, false, 1, 1, kShown, true,  0},
    {"UnplugInState2",        kEsc, 2, false, Unplugged,     0, false, 1, 0, kKept,  false, -1},
    {"AnswerInState2Refresh", kEsc, 2, true,  Answers,       2, true,  0, 0, kKept,  true,  0},
    {"SilentInState2",        kEsc, 2, false, Silent,        1, false, 1, 0, kKept,  true,  kPing},
    {"NoEchoInState3",        kEsc, 3, true,  NoEcho,        0, true,  1, 0, kKept,  false, kEcho},
    {"SilentInState3",        kEsc, 3, true,  Silent,        1, true,  1, 0, kKept,  true,  kPing},
    {"AnswerInState3",        kEsc, 3, false, Answers,       3, false, 0, 0, kKept,  true,  0},
    {"AnswerInState3Refresh", kEsc, 3, true,  Answers,       3, false, 0, 1, kShown, true,  0},
    {"NoVersionInState3",     kEsc, 3, true,  SilentVersion, 3, true,  0, 1, kKept,  true,  kReply},
    {"OtherStateDoesNothing", kEsc, 4, true,  Answers,       4, true,  0, 0, kKept,  true,  0},
    {"ZokAttachInState0",     kZok, 0, false, Answers,       1, false, 1, 0, kEmpty, true,  0},
    {"ZokAnswerInState1",     kZok, 1, false, Answers,       2, false, 1, 1, kShown, true,  0},
    {"ZokOtherByteInState1",  kZok, 1, false, OtherByte,     1, false, 0, 0, kKept,  true,  0},
    {"ZokOtherByteInState2",  kZok, 2, false, OtherByte,     1, false, 1, 0, kKept,  true,  0},
    {"ZokUnplugInState3",     kZok, 3, true,  Unplugged,     0, true,  1, 0, kKept,  false, -1},
};
// clang-format on

void PrintTo(const SEscZokRow& row, std::ostream* os) {
    *os << row.szName;
}

class EscZokPollTable : public testing::TestWithParam<SEscZokRow> {
protected:
    CControllerRig rig;
};

TEST_P(EscZokPollTable, Row) {
    const SEscZokRow& row = GetParam();
    CDeviceSimulator& sim = rig.Plug(row.eFamily);
    rig.Select(row.eFamily);
    if (row.eDevice == Absent) {
        sim.Unplug();
    }
    if (row.nStateBefore != 0) {
        rig.Tick();
        ASSERT_EQ(rig.dlg.LinkState(), 1);
        rig.Paint();
        rig.Prepare({.nLinkState = row.nStateBefore});
    }
    rig.Prepare({.bRefreshVersion = row.bRefreshBefore});
    rig.host.SetDlgItemText(IDC_FIRMWARE_VERSION, kEarlierVersion);
    rig.host.ClearLog();
    sim.ClearRecords();
    ApplyDeviceBehaviour(row.eDevice, sim, ControllerPort(rig.dlg));

    const qint64 nElapsedMs = rig.Tick();

    EXPECT_EQ(rig.dlg.LinkState(), row.nStateAfter);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag() != 0, row.bRefreshAfter);
    EXPECT_EQ(rig.host.invalidated.size(), row.nInvalidations);
    EXPECT_TRUE(rig.OnlyLampsInvalidated());
    EXPECT_EQ(rig.VersionRequests(), row.nVersionRequests);
    EXPECT_EQ(rig.VersionText(), ExpectedVersionText(row.eVersionText));
    EXPECT_EQ(rig.dlg.Port().IsOpen(), row.bPortOpenAfter);
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 0) << "the ORNIII flag is not this machine's";
    EXPECT_TRUE(rig.host.messageBoxes.empty());
    if (row.nWaitMs >= 0) {
        EXPECT_GE(nElapsedMs, row.nWaitMs);
        EXPECT_LE(nElapsedMs, row.nWaitMs + kWaitMarginMs);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EscZokPollTable, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SEscZokRow>& info) {
                             return std::string(info.param.szName);
                         });

// The attach shows the adapter's status text at once, before any paint.
TEST(EscZokPoll, AttachWritesTheStatusLineAtOnce) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Esc);
    rig.Select(ESimFamily::Esc);
    rig.Paint();
    rig.host.ClearLog();

    rig.Tick();

    EXPECT_EQ(rig.dlg.ShownLinkState(), 1);
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBCONNESCNO);
    EXPECT_EQ(rig.host.History(IDC_STATUS).size(), 1);
    EXPECT_TRUE(rig.VersionText().empty());
    EXPECT_TRUE(rig.host.filledRects.empty()) << "no paint ran in the tick";
}

}  // namespace
