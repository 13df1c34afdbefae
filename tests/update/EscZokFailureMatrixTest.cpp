// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"

#include <algorithm>
#include <filesystem>

#include "Fifo.h"
#include "FileBytes.h"
#include "ui/MessageTexts.h"

namespace {

enum class EPath { File, Cancel, Missing, Unreadable, Fifo, Zeros, Random };
enum class EBefore { Nothing, Unplug };
enum class EBetweenPasses { Nothing, Remove, Replace, Unreadable };
enum class ETimerAfter { KeptRunning, Restarted };

struct SFailureCase {
    const char* pszName;
    ESimFamily eFamily;
    uint8_t nLinkState;
    std::string file;
    std::vector<SStepFault> faults;
    std::string_view strText;
    EMessageBoxKind kind;
    bool bPortOpen;
    ETimerAfter timer;
    // After the link was up: everything the device got from the run.
    std::string received;
    // The time-outs the run must wait out before it fails.
    int nWaitedMs = 0;
    EPath path = EPath::File;
    EBefore before = EBefore::Nothing;
    EBetweenPasses between = EBetweenPasses::Nothing;
    std::string changedFile = {};
};

constexpr ESimFamily kEsc = ESimFamily::Esc;
constexpr ESimFamily kZok = ESimFamily::Zoke;
constexpr EMessageBoxKind kIcon = EMessageBoxKind::ErrorIcon;
constexpr EMessageBoxKind kOk = EMessageBoxKind::OkOnly;
constexpr ETimerAfter kKept = ETimerAfter::KeptRunning;
constexpr ETimerAfter kRestarted = ETimerAfter::Restarted;
// A run takes its real time-outs; this much more is allowed on a loaded machine, and covers the
// device's held-back answer while a test changes the file.
constexpr int64_t kRunMarginMs = 1500;

const std::string kKyc = ":1A2B\n:00\n";
const std::string kKycFrames = Bytes({0x3A, 0x1A, 0x2B, 0x3A, 0x00});
const std::string kUpd = Bytes({0x03, 0xAA, 0xBB, 0x01});
const std::string kHandshake = Bytes({0x39, 0x31});

using P = SFaultPlan;
using S = ESimStep;
constexpr EPath kCancel = EPath::Cancel;
constexpr EPath kMissing = EPath::Missing;
constexpr EPath kUnreadable = EPath::Unreadable;
constexpr EPath kFile = EPath::File;
constexpr EPath kFifo = EPath::Fifo;
constexpr EPath kZeros = EPath::Zeros;
constexpr EPath kRandom = EPath::Random;
constexpr EBefore kUnplug = EBefore::Unplug;
constexpr EBefore kNothing = EBefore::Nothing;
constexpr EBetweenPasses kRemove = EBetweenPasses::Remove;
constexpr EBetweenPasses kReplace = EBetweenPasses::Replace;
constexpr EBetweenPasses kMadeUnreadable = EBetweenPasses::Unreadable;

// clang-format off
const SFailureCase kCases[] = {
    // name, family, link state, file, device faults,
    //     text, box, port open afterwards, timer, bytes the device got, time-outs waited out, ...
    {"EscNoAdapter", kEsc, 0, kKyc, {},
        msg::kUsbConnectionError, kIcon, false, kKept, {}},
    {"EscSilentDevice", kEsc, 1, kKyc, {},
        msg::kDeviceConnectionError, kIcon, true, kKept, {}},
    {"EscCancelledDialog", kEsc, 2, kKyc, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kCancel},
    {"EscMissingFile", kEsc, 2, kKyc, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kMissing},
    {"EscUnreadableFile", kEsc, 2, kKyc, {},
        msg::kReadFileFailed, kIcon, true, kKept, {}, 0, kUnreadable},
    {"EscFifo", kEsc, 2, kKyc, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kFifo},
    {"EscDevZero", kEsc, 2, kKyc, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kZeros},
    {"EscDevUrandom", kEsc, 2, kKyc, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kRandom},
    {"EscEmptyFile", kEsc, 2, "", {},
        msg::kFileIsEmpty, kIcon, true, kKept, {}},
    {"EscOnlyLineEnds", kEsc, 2, "\r\n\n", {},
        msg::kFileIsEmpty, kIcon, true, kKept, {}},
    {"EscSmallLetters", kEsc, 2, ":00\n:1a2b\n", {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    {"EscOddDigits", kEsc, 2, ":00\n:1A2\n", {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    {"EscEmptyLastLine", kEsc, 2, ":00\n:01\n\n", {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    {"EscByteOrderMark", kEsc, 2, "\xEF\xBB\xBF:00\n", {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    {"EscLineOf256Characters", kEsc, 2, ":" + std::string(255, 'A') + "\n", {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    // A hung-up terminal refuses the purge; the vanished device takes the port with it.
    {"EscPurgeRefused", kEsc, 2, kKyc, {},
        msg::kPurgeFailed, kIcon, false, kRestarted, {}, 0, kFile, kUnplug},
    {"EscNoEchoOf39", kEsc, 2, kKyc, {P::NoEchoAt(S::Start), P::SilenceAt(S::Start)},
        msg::kTx39Timeover, kOk, false, kRestarted, Bytes({0x39}), 500},
    {"EscNoAnswerTo39", kEsc, 2, kKyc, {P::SilenceAt(S::Start)},
        msg::kRx39Timeover, kOk, false, kRestarted, Bytes({0x39}), 1000},
    {"EscWrongAnswerTo39", kEsc, 2, kKyc, {P::OtherByteAt(S::Start, 0x60)},
        msg::kRx39Timeover, kOk, false, kRestarted, Bytes({0x39})},
    {"EscNoEchoOf31", kEsc, 2, kKyc, {P::NoEchoAt(S::Erase), P::SilenceAt(S::Erase)},
        msg::kTx31Timeover, kOk, false, kRestarted, kHandshake, 500},
    {"EscNoAnswerTo31", kEsc, 2, kKyc, {P::SilenceAt(S::Erase)},
        msg::kRx31Timeover, kOk, false, kRestarted, kHandshake, 1000},
    {"EscWrongAnswerTo31", kEsc, 2, kKyc, {P::OtherByteAt(S::Erase, 0x00)},
        msg::kRx31Timeover, kOk, false, kRestarted, kHandshake},
    {"EscFileGoneAfterHandshake", kEsc, 2, kKyc, {},
        msg::kReadFileFailed, kIcon, true, kRestarted, kHandshake, 0, kFile, kNothing, kRemove},
    {"EscReadErrorWhileSending", kEsc, 2, kKyc, {},
        msg::kReadFileFailed, kIcon, true, kRestarted, kHandshake, 0, kFile, kNothing, kMadeUnreadable},
    {"EscBadLineWrittenAfterCounting", kEsc, 2, kKyc, {},
        msg::kUpdateFileFormatError, kOk, false, kRestarted,
        kHandshake + Bytes({0x3A, 0x1A, 0x2B}), 0, kFile, kNothing, kReplace, ":1A2B\n:0g\n"},
    {"EscFrameNotEchoed", kEsc, 2, kKyc, {P::NoEchoAt(S::Frame), P::SilenceAt(S::Frame)},
        msg::kDataTransferError, kOk, false, kRestarted,
        kHandshake + Bytes({0x3A, 0x1A, 0x2B}), 2000},
    {"EscFrameEchoedShort", kEsc, 2, kKyc, {P::ShortEchoAt(S::Frame, 1, 1), P::SilenceAt(S::Frame, 1)},
        msg::kDataTransferError, kOk, false, kRestarted, kHandshake + kKycFrames, 2000},
    {"EscUnpluggedAtFrame", kEsc, 2, kKyc, {P::UnplugAt(S::Frame, 1)},
        msg::kDataTransferError, kOk, false, kRestarted, kHandshake + kKycFrames},
    {"EscFrameNeverAcknowledged", kEsc, 2, kKyc, {P::SilenceAt(S::Frame, 1)},
        msg::kRepeatOverFourTimes, kOk, false, kRestarted,
        kHandshake + Bytes({0x3A, 0x1A, 0x2B, 0x3A, 0x00, 0x3A, 0x00, 0x3A, 0x00, 0x3A, 0x00}),
        4 * 2000},
    {"EscFileGrewAfterCounting", kEsc, 2, kKyc, {},
        msg::kTransferBytesNumberError, kOk, false, kRestarted,
        kHandshake + kKycFrames, 0, kFile, kNothing, kReplace, kKyc + ":7F\n"},
    {"EscFileChangedInPlaceAfterCounting", kEsc, 2, kKyc, {},
        msg::kTransferBytesNumberError, kOk, false, kRestarted,
        kHandshake + Bytes({0x3A, 0x1A, 0x2C, 0x3A, 0x00}), 0, kFile, kNothing, kReplace,
        ":1A2C\n:00\n"},

    {"ZokNoAdapter", kZok, 0, kUpd, {},
        msg::kUsbConnectionError, kIcon, false, kKept, {}},
    {"ZokSilentDevice", kZok, 1, kUpd, {},
        msg::kDeviceConnectionError, kIcon, true, kKept, {}},
    {"ZokCancelledDialog", kZok, 2, kUpd, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kCancel},
    {"ZokUnreadableFile", kZok, 2, kUpd, {},
        msg::kReadFileFailed, kIcon, true, kKept, {}, 0, kUnreadable},
    {"ZokFifo", kZok, 2, kUpd, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kFifo},
    {"ZokDevZero", kZok, 2, kUpd, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kZeros},
    {"ZokDevUrandom", kZok, 2, kUpd, {},
        msg::kFailToOpenFile, kIcon, true, kKept, {}, 0, kRandom},
    {"ZokEmptyFile", kZok, 2, "", {},
        msg::kFileIsEmpty, kIcon, true, kKept, {}},
    {"ZokLengthByteZero", kZok, 2, Bytes({0x01, 0x00, 0x01}), {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    {"ZokLastRecordCutShort", kZok, 2, Bytes({0x01, 0x04, 0xAA, 0xBB}), {},
        msg::kUpdateFileFormatError, kIcon, true, kKept, {}},
    {"ZokPurgeRefused", kZok, 2, kUpd, {},
        msg::kPurgeFailed, kIcon, false, kRestarted, {}, 0, kFile, kUnplug},
    {"ZokNoEchoOf39", kZok, 2, kUpd, {P::NoEchoAt(S::Start), P::SilenceAt(S::Start)},
        msg::kTx39Timeover, kOk, false, kRestarted, Bytes({0x39}), 500},
    {"ZokWrongAnswerTo39", kZok, 2, kUpd, {P::OtherByteAt(S::Start, 0x01)},
        msg::kRx39Timeover, kOk, false, kRestarted, Bytes({0x39})},
    {"ZokNoEchoOf31", kZok, 2, kUpd, {P::NoEchoAt(S::Erase), P::SilenceAt(S::Erase)},
        msg::kTx31Timeover, kOk, false, kRestarted, kHandshake, 500},
    {"ZokNoAnswerTo31", kZok, 2, kUpd, {P::SilenceAt(S::Erase)},
        msg::kRx31Timeover, kOk, false, kRestarted, kHandshake, 1000},
    {"ZokFileGoneAfterHandshake", kZok, 2, kUpd, {},
        msg::kReadFileFailed, kIcon, true, kRestarted, kHandshake, 0, kFile, kNothing, kRemove},
    {"ZokReadErrorWhileSending", kZok, 2, kUpd, {},
        msg::kReadFileFailed, kIcon, true, kRestarted, kHandshake, 0, kFile, kNothing, kMadeUnreadable},
    {"ZokRecordCutShortAfterCounting", kZok, 2, kUpd, {},
        msg::kUpdateFileFormatError, kOk, false, kRestarted,
        kHandshake + Bytes({0x03, 0xAA, 0xBB}), 0, kFile, kNothing, kReplace,
        Bytes({0x03, 0xAA, 0xBB, 0x02})},
    {"ZokRecordNotEchoed", kZok, 2, kUpd, {P::NoEchoAt(S::Frame, 1), P::SilenceAt(S::Frame, 1)},
        msg::kDataTransferError, kOk, false, kRestarted, kHandshake + kUpd, 2000},
    {"ZokUnpluggedAtRecord", kZok, 2, kUpd, {P::UnplugAt(S::Frame, 0)},
        msg::kDataTransferError, kOk, false, kRestarted, kHandshake + Bytes({0x03, 0xAA, 0xBB})},
    {"ZokRecordNeverAcknowledged", kZok, 2, kUpd, {P::SilenceAt(S::Frame, 0)},
        msg::kRepeatOverFourTimes, kOk, false, kRestarted,
        kHandshake + Bytes({0x03, 0xAA, 0xBB, 0x03, 0xAA, 0xBB, 0x03, 0xAA, 0xBB, 0x03, 0xAA, 0xBB}),
        4 * 2000},
    {"ZokFileGrewAfterCounting", kZok, 2, kUpd, {},
        msg::kTransferBytesNumberError, kOk, false, kRestarted,
        kHandshake + kUpd, 0, kFile, kNothing, kReplace, kUpd + Bytes({0x02, 0x55})},
    {"ZokFileChangedInPlaceAfterCounting", kZok, 2, kUpd, {},
        msg::kTransferBytesNumberError, kOk, false, kRestarted,
        kHandshake + Bytes({0x03, 0xAA, 0xBC, 0x01}), 0, kFile, kNothing, kReplace,
        Bytes({0x03, 0xAA, 0xBC, 0x01})},
    {"ZokFirstRecordPastTheTotal", kZok, 2, kUpd, {},
        msg::kTransferBytesNumberError, kOk, false, kRestarted,
        kHandshake, 0, kFile, kNothing, kReplace, Bytes({0x05, 0x11, 0x22, 0x33, 0x44})},
};
// clang-format on

void PrintTo(const SFailureCase& c, std::ostream* os) {
    *os << c.pszName;
}

class EscZokFailureMatrix : public RunFixture, public ::testing::WithParamInterface<SFailureCase> {
protected:
    std::string PathFor(const SFailureCase& c) {
        switch (c.path) {
            case EPath::Cancel:
                return std::string();
            case EPath::Missing:
                return PathInRig(std::string("missing"));
            case EPath::Unreadable:
                // Opens like a file; reading its start fails with an I/O error.
                return std::string("/proc/self/mem");
            case EPath::Fifo:
                return MakeFifo(PathInRig(std::string("fifo")));
            case EPath::Zeros:
                return std::string("/dev/zero");
            case EPath::Random:
                return std::string("/dev/urandom");
            case EPath::File:
                break;
        }
        return WriteFile(c.file);
    }

    void PlanFileChange(const SFailureCase& c, const std::string& strPath) {
        if (c.between == EBetweenPasses::Remove) {
            ChangeFileBetweenPasses([strPath] { std::filesystem::remove(strPath); });
        } else if (c.between == EBetweenPasses::Unreadable) {
            // Opens again, but reading it fails with an I/O error.
            ChangeFileBetweenPasses([strPath] {
                std::filesystem::remove(strPath);
                std::filesystem::create_symlink("/proc/self/mem", strPath);
            });
        } else if (c.between == EBetweenPasses::Replace) {
            ChangeFileBetweenPasses(
                [this, strPath, changed = c.changedFile] { WriteFileBytes(strPath, changed); });
        }
    }
};

TEST_P(EscZokFailureMatrix, EndsWithItsMessageAndLeavesItsState) {
    const SFailureCase& c = GetParam();
    SFaultPlan plan;
    plan.bSilent = c.nLinkState == 1;
    for (const SStepFault& fault : c.faults) {
        plan.Add(fault);
    }
    if (c.between != EBetweenPasses::Nothing) {
        plan.Add(SFaultPlan::DelayAt(ESimStep::Erase, kFileChangeWindowMs));
    }
    LinkUp(c.eFamily, plan, c.nLinkState);
    if (HasFatalFailure()) {
        return;
    }
    const std::string strPath = PathFor(c);
    PlanFileChange(c, strPath);
    if (c.before == EBefore::Unplug) {
        sim->Unplug();
        ASSERT_TRUE(WaitForHangUpSeen(5000));
    }
    const std::string strStatusBefore = host.GetDlgItemText(IDC_STATUS);

    RunUpdate(strPath);

    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].strText, c.strText);
    EXPECT_EQ(host.messageBoxes[0].kind, c.kind);
    EXPECT_EQ(dlg.Port().IsOpen(), c.bPortOpen);
    EXPECT_EQ(dlg.LinkState(), c.nLinkState);
    EXPECT_EQ(dlg.RefreshVersionFlag(), 0);
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), std::optional<unsigned>(kPollPeriodMs));
    const bool bLinkMissing = c.nLinkState < 2;
    EXPECT_EQ(host.fileFilters.size(), bLinkMissing ? 0u : 1u);
    if (c.timer == kKept) {
        EXPECT_TRUE(host.timerLog.empty());
        EXPECT_TRUE(host.History(IDC_PROGRESS).empty());
        EXPECT_EQ(host.GetDlgItemText(IDC_STATUS), strStatusBefore);
    } else {
        EXPECT_EQ(host.timerLog,
                  std::vector<std::string>({std::string("kill 1"), std::string("set 1 500")}));
        const std::vector<std::string> progress = host.History(IDC_PROGRESS);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress[0], std::string(" "));
        EXPECT_EQ(std::ranges::count(progress, std::string()), 0);
    }
    EXPECT_EQ(Received(c.received.size()), ToVector(c.received));
    EXPECT_GE(nRunMs, c.nWaitedMs);
    EXPECT_LE(nRunMs, c.nWaitedMs + kRunMarginMs);
}

INSTANTIATE_TEST_SUITE_P(Runs, EscZokFailureMatrix, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SFailureCase>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace
