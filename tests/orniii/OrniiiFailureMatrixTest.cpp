// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FileBytes.h"

#include <string>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "Fifo.h"
#include "OrniiiRig.h"
#include "common/ControlIds.h"
#include "ui/MessageTexts.h"

// Every way an ORNIII run can end without success, one row each: what the user is told, how the
// port and the poll are left, and what reached the device.
using namespace std::chrono_literals;

namespace {

enum class EFile {
    Cancel,
    Missing,
    Folder,
    Fifo,
    Zeros,
    Empty,
    TwentyFiveBytes,
    OneRecord,
    TwoRecords,
    Many
};

// Faults the device shows once the link is up, and changes made while the run pumps.
using FArrange = void (*)(CControllerRig& rig, const std::string& strFile);

struct SFailureRow {
    const char* pszName;
    uint8_t nLinkState;
    EFile eFile;
    FArrange arrange;
    std::string_view strText;  // empty: no message at all
    EMessageBoxKind kind;
    bool bPortOpenAfter;
    unsigned nTimerAfterMs;
    // Whether the restart command reached the device's first terminal; what the device then
    // received on the terminal it came back on: command bytes, then the file's first records.
    bool bRestartSent;
    std::string abyRepairCommands;
    int nRecords;
    // A row that waits for a time-out takes at least that long.
    int64_t nMinRunMs;
};

constexpr EMessageBoxKind kErrorIcon = EMessageBoxKind::ErrorIcon;
constexpr EMessageBoxKind kOkOnly = EMessageBoxKind::OkOnly;

void SetPlan(CControllerRig& rig, const SFaultPlan& plan) {
    rig.sim->SetFaultPlan(plan);
}

void AtPump(CControllerRig& rig, int nPump, std::function<void()> action) {
    rig.host.pumpActions[nPump] = std::move(action);
}

// The terminal goes once the simulator's serving thread lets go of it, a moment after the unplug.
void UnplugAndWaitForHangUp(CControllerRig& rig) {
    const std::string strTerminal = std::string(rig.sim->SlavePath());
    rig.sim->Unplug();
    const auto start = std::chrono::steady_clock::now();
    while (FileExists(strTerminal) && std::chrono::steady_clock::now() - start < 2s) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(FileExists(strTerminal));
}

void ResizeFile(const std::string& strFile, int64_t nSize) {
    std::error_code error;
    std::filesystem::resize_file(strFile, uintmax_t(nSize), error);
    ASSERT_FALSE(error);
}

void AppendToFile(const std::string& strFile, const std::string& abyBytes) {
    std::ofstream file(strFile, std::ios::binary | std::ios::app);
    ASSERT_TRUE(file.write(abyBytes.data(), std::streamsize(abyBytes.size())));
}

const std::string kUpToStart = Bytes({0xD6, 0x39});
const std::string kUpToErase = Bytes({0xD6, 0x39, 0x31});

const SFailureRow kRows[] = {
    {"LinkDown",
     0,
     EFile::OneRecord,
     nullptr,
     msg::kUsbConnectionError,
     kErrorIcon,
     false,
     500,
     false,
     {},
     0,
     0},
    {"DeviceSilent",
     1,
     EFile::OneRecord,
     nullptr,
     msg::kDeviceConnectionError,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"DialogCancelled", 2, EFile::Cancel, nullptr, {}, kErrorIcon, true, 500, false, {}, 0, 0},
    {"FileMissing",
     2,
     EFile::Missing,
     nullptr,
     msg::kFailedToReadFile,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"FolderChosen",
     2,
     EFile::Folder,
     nullptr,
     msg::kFailedToReadFile,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"FifoChosen",
     2,
     EFile::Fifo,
     nullptr,
     msg::kFailedToReadFile,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"DevZeroChosen",
     2,
     EFile::Zeros,
     nullptr,
     msg::kFailedToReadFile,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"NotWholeRecords",
     2,
     EFile::TwentyFiveBytes,
     nullptr,
     msg::kInvalidUpgradeFile,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"EmptyFile",
     2,
     EFile::Empty,
     nullptr,
     msg::kOrniiiFileIsEmpty,
     kErrorIcon,
     true,
     500,
     false,
     {},
     0,
     0},
    {"NeverComesBack",
     2,
     EFile::OneRecord,
     [](CControllerRig& s, const std::string&) {
         SFaultPlan plan;
         plan.bNeverReturns = true;
         SetPlan(s, plan);
     },
     msg::kRestartIntoRepairModeFail,
     kOkOnly,
     false,
     200,
     true,
     {},
     0,
     5000},
    {"NoAnswerToStart", 2, EFile::OneRecord,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::SilenceAt(ESimStep::Start)));
     },
     msg::kTx39Timeover, kOkOnly, false, 200, true, kUpToStart, 0, 1000},
    {"WrongAnswerToStart", 2, EFile::OneRecord,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::OtherByteAt(ESimStep::Start, 0x60)));
     },
     msg::kTx39Timeover, kOkOnly, false, 200, true, kUpToStart, 0, 0},
    {"GoneAtStart", 2, EFile::OneRecord,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::UnplugAt(ESimStep::Start)));
     },
     msg::kTx39Timeover, kOkOnly, false, 200, true, kUpToStart, 0, 0},
    {"NoEraseDone", 2, EFile::OneRecord,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::SilenceAt(ESimStep::Erase)));
     },
     msg::kEraseFlashTimeout, kOkOnly, false, 200, true, kUpToErase, 0, 3000},
    {"WrongEraseAnswer", 2, EFile::OneRecord,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::OtherByteAt(ESimStep::Erase, 0x61)));
     },
     msg::kEraseFlashTimeout, kOkOnly, false, 200, true, kUpToErase, 0, 0},
    {"FamilySwitchedBetweenRecords", 2, EFile::Many,
     [](CControllerRig& s, const std::string&) { AtPump(s, 1, [&s] { s.dlg.OnBnClickedEsc(); }); },
     msg::kDataTransferError, kOkOnly, false, 200, true, kUpToErase, 1, 0},
    {"UnpluggedBetweenRecords", 2, EFile::Many,
     [](CControllerRig& s, const std::string&) {
         AtPump(s, 2, [&s] { UnplugAndWaitForHangUp(s); });
     },
     msg::kDataTransferError, kOkOnly, false, 200, true, kUpToErase, 2, 0},
    {"NoReplyToRecord", 2, EFile::Many,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::SilenceAt(ESimStep::Frame, 1)));
     },
     msg::kNoReturnMessage, kOkOnly, false, 200, true, kUpToErase, 2, 2000},
    {"NakForRecord", 2, EFile::Many,
     [](CControllerRig& s, const std::string&) {
         SetPlan(s, SFaultPlan().Add(SFaultPlan::NakFrame(0, 1, 0x02)));
     },
     msg::kDataFrameError, kOkOnly, false, 200, true, kUpToErase, 1, 0},
    {"FileGrewByARecord", 2, EFile::OneRecord,
     [](CControllerRig& s, const std::string& strFile) {
         AtPump(s, 1, [strFile] { AppendToFile(strFile, ReadFixture("one-record.upd")); });
     },
     msg::kTransferBytesNumberError, kOkOnly, false, 200, true, kUpToErase, 1, 0},
    {"FileCutInsideARecord", 2, EFile::TwoRecords,
     [](CControllerRig& s, const std::string& strFile) {
         AtPump(s, 1, [strFile] { ResizeFile(strFile, 30); });
     },
     msg::kTransferBytesNumberError, kOkOnly, false, 200, true, kUpToErase, 1, 0},
    {"FileCutByARecord", 2, EFile::TwoRecords,
     [](CControllerRig& s, const std::string& strFile) {
         AtPump(s, 1, [strFile] { ResizeFile(strFile, 24); });
     },
     msg::kTransferBytesNumberError, kOkOnly, false, 200, true, kUpToErase, 1, 0},
};

std::string FixtureName(EFile eFile) {
    switch (eFile) {
        case EFile::Empty:
            return std::string("empty.upd");
        case EFile::TwentyFiveBytes:
            return std::string("twenty-five-bytes.upd");
        case EFile::TwoRecords:
            return std::string("two-records.upd");
        case EFile::Many:
            return std::string("two-hundred-records.upd");
        default:
            return std::string("one-record.upd");
    }
}

std::string PrepareFile(CControllerRig& rig, EFile eFile) {
    switch (eFile) {
        case EFile::Cancel:
            return std::string();
        case EFile::Missing:
            return rig.PathInRig(std::string("missing.upd"));
        case EFile::Folder:
            std::filesystem::create_directory(rig.PathInRig("folder.upd"));
            return rig.PathInRig(std::string("folder.upd"));
        case EFile::Fifo:
            return MakeFifo(rig.PathInRig(std::string("fifo.upd")));
        case EFile::Zeros:
            return std::string("/dev/zero");
        default:
            return CopyFixture(rig, FixtureName(eFile));
    }
}

void PrintTo(const SFailureRow& row, std::ostream* pOut) {
    *pOut << row.pszName;
}

class OrniiiFailure : public testing::TestWithParam<SFailureRow> {};

}  // namespace

TEST_P(OrniiiFailure, EndsAsTheTableSays) {
    const SFailureRow& row = GetParam();
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, row.nLinkState));
    const std::string strFile = PrepareFile(rig, row.eFile);
    if (row.arrange != nullptr) {
        row.arrange(rig, strFile);
    }
    const bool bNoFixture = row.eFile == EFile::Cancel || row.eFile == EFile::Missing ||
                            row.eFile == EFile::Folder || row.eFile == EFile::Fifo ||
                            row.eFile == EFile::Zeros;
    const std::string abyFileBefore =
        bNoFixture ? std::string() : ReadFixture(FixtureName(row.eFile));

    const uint8_t bPortOpenBefore = rig.dlg.PortOpenFlag();
    const int32_t bRefreshVersionBefore = rig.dlg.RefreshVersionFlag();

    const int64_t nRunMs = rig.RunUpdate(strFile);

    if (row.strText.empty()) {
        EXPECT_TRUE(rig.host.messageBoxes.empty());
    } else {
        ASSERT_EQ(rig.host.messageBoxes.size(), 1u);
        EXPECT_EQ(rig.host.messageBoxes[0].strText, row.strText);
        EXPECT_EQ(rig.host.messageBoxes[0].kind, row.kind);
    }
    EXPECT_EQ(rig.dlg.Port().IsOpen(), row.bPortOpenAfter);
    EXPECT_EQ(rig.host.TimerPeriod(POLL_TIMER_ID), row.nTimerAfterMs);
    const std::string abyFirstTerminal = ReceivedOn(rig, 1);
    if (row.bRestartSent) {
        ASSERT_FALSE(abyFirstTerminal.empty());
        EXPECT_EQ(abyFirstTerminal.at(0), char(0xDC));
        ExpectOnlyPings(abyFirstTerminal.substr(1));
    } else {
        EXPECT_TRUE(abyFirstTerminal.empty());
    }
    EXPECT_EQ(ReceivedInRepairMode(rig),
              row.abyRepairCommands + abyFileBefore.substr(0, 24 * row.nRecords));
    // The run tells the user with its box alone; the lamps and the status line are the poll's.
    if (rig.dlg.DeviceKind() == DEVICE_ORNIII) {
        EXPECT_EQ(rig.dlg.LinkState(), row.nLinkState);
    }
    EXPECT_EQ(rig.dlg.PortOpenFlag(), bPortOpenBefore);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag(), bRefreshVersionBefore);
    EXPECT_TRUE(rig.host.History(IDC_STATUS).empty());
    if (!row.bRestartSent) {
        EXPECT_TRUE(rig.host.timerLog.empty());
        EXPECT_TRUE(rig.host.History(IDC_PROGRESS).empty());
    }
    EXPECT_GE(nRunMs, row.nMinRunMs);
    EXPECT_LE(nRunMs, row.nMinRunMs + 2000);
}

INSTANTIATE_TEST_SUITE_P(Table, OrniiiFailure, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<SFailureRow>& info) {
                             return std::string(info.param.pszName);
                         });
