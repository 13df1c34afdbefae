// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/CConsoleHost.h"
#include "cli/CConsoleOutput.h"
#include "common/ControlIds.h"
#include "serial/CDeviceSource.h"
#include "serial/CSerialPort.h"

namespace {

// Drives CConsoleHost on the test's own thread and checks what reaches the two sinks, when ticks
// fall due and when painting happens. Some tests call the window functions directly, others put a
// real CKelvoranUpdateToolDlg on the host. The tests that count ticks install a CTickRecorder as
// the device source before polling starts, let RunUntil deliver ticks, then compare the recorded
// times. The source is shared through a static setter, so the fixture takes it away again after
// each test.
constexpr int64_t kPeriodMs = 500;
// Allowance for a late wake-up. It must stay below kPeriodMs: a tick due at 500 ms may start until
// 800 ms and still can't be taken for the one due at 1000 ms.
constexpr int64_t kLateMarginMs = 300;

// Discovery runs once per ESC poll while no adapter is attached, so its calls are the ticks.
class CTickRecorder : public CDeviceSource {
public:
    explicit CTickRecorder(int nFirstCallBlockMs = 0) : m_nFirstCallBlockMs(nFirstCallBlockMs) {}
    std::vector<SSerInfo> ListDevices() const override {
        const int64_t nStart = Now();
        // The list is still empty only during the first call, because the start is stored after
        // the sleep; later calls return at once.
        if (starts.empty() && m_nFirstCallBlockMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_nFirstCallBlockMs));
        }
        // The stored start was read before the sleep and the end is read after it, so a blocking
        // call spans starts[i] to ends[i].
        starts.push_back(nStart);
        ends.push_back(Now());
        return {};
    }
    // A steady clock, so a change of the system time can't bend the measured gaps. Recorded times
    // are compared only with this clock; deadlines for RunUntil come from host.NowMs().
    int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Mutable because ListDevices is const in the interface but has to record.
    mutable std::vector<int64_t> starts;
    mutable std::vector<int64_t> ends;

private:
    int m_nFirstCallBlockMs;
};

class ConsoleHost : public ::testing::Test {
protected:
    // The host and dialog are locals of the test body and are gone before this runs, so the
    // recorder is removed only after polling has ended.
    ~ConsoleHost() override { CSerialPort::SetDeviceSource(nullptr); }

    const std::string& Out() const { return out.Bytes(); }
    const std::string& Err() const { return err.Bytes(); }

    // The window opened and ESC clicked; the time of the click on the recorder's clock.
    int64_t StartEscPolling(CConsoleHost& host, CKelvoranUpdateToolDlg& dlg,
                            const CTickRecorder& recorder) {
        host.SetController(&dlg);
        host.Deliver([&] { dlg.OnInitDialog(); });
        // Read before the click is delivered: the timer can't start earlier, so click time plus a
        // period is a sound lower bound for the first tick.
        const int64_t nClickMs = recorder.Now();
        host.Deliver([&] { dlg.OnBnClickedEsc(); });
        return nClickMs;
    }

    CStringSink out;
    CStringSink err;
    // Built from the two sinks, so it has to be declared after them. False means no terminal:
    // progress comes out as plain lines.
    CConsoleOutput output{out, err, false};
};

TEST_F(ConsoleHost, PrintsEachStatusChangeAndEachNewFirmwareVersionOnce) {
    CConsoleHost host(output, false);
    host.SetDlgItemText(IDC_STATUS, "Connect your USB adapter");
    host.SetDlgItemText(IDC_STATUS, "Connect your USB adapter");
    // An empty version prints nothing, not even an empty line.
    host.SetDlgItemText(IDC_FIRMWARE_VERSION, "");
    host.SetDlgItemText(IDC_STATUS, "The software update is ready.");
    host.SetDlgItemText(IDC_FIRMWARE_VERSION, "01.02.0A.05");
    // Texts of other controls are kept and can be read back, but are not printed.
    host.SetDlgItemText(IDC_UPDATE, "Update");
    host.SetDlgItemText(IDC_GROUP_VERSION, "Device S/W Version");
    EXPECT_EQ(Out(), "Connect your USB adapter\nThe software update is ready.\n01.02.0A.05\n");
    EXPECT_EQ(host.GetDlgItemText(IDC_UPDATE), "Update");
    EXPECT_EQ(Err(), "");
}

TEST_F(ConsoleHost, ProgressFieldBecomesProgressLines) {
    CConsoleHost host(output, false);
    // The blank and the empty text frame the transfer and must leave no line behind.
    for (const char* pField : {" ", "Transferring.. 50%", "Transferring.. 100%", ""}) {
        host.SetDlgItemText(IDC_PROGRESS, pField);
    }
    EXPECT_EQ(Out(), "Transferring.. 50%\nTransferring.. 100%\n");
}

TEST_F(ConsoleHost, MessageBoxIsOneLineOnStderrAndQuietLeavesOnlyThat) {
    CConsoleHost host(output, true);
    host.SetDlgItemText(IDC_STATUS, "Connect your USB adapter");
    host.SetDlgItemText(IDC_FIRMWARE_VERSION, "01.02.0A.05");
    host.SetDlgItemText(IDC_PROGRESS, "Transferring.. 50%");
    // The box kind makes no difference to the output: both kinds give the bare text on stderr, and
    // both are counted.
    host.MessageBox("Update Error: RX=0x39, TX Timeover!", EMessageBoxKind::OkOnly);
    host.MessageBox("The file is empty!", EMessageBoxKind::ErrorIcon);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(Err(), "Update Error: RX=0x39, TX Timeover!\nThe file is empty!\n");
    EXPECT_EQ(host.MessageBoxCount(), 2);
}

TEST_F(ConsoleHost, FileDialogAnswersTheGivenFileAsAFullPath) {
    CConsoleHost host(output, false);
    // Without a file answer the dialog returns an empty path.
    EXPECT_EQ(host.GetOpenFileName("Config Files (*.kyc)|*.kyc||"), "");
    host.SetFileAnswer("fw/new.kyc");
    EXPECT_EQ(host.GetOpenFileName("Config Files (*.kyc)|*.kyc||"),
              (std::filesystem::current_path() / "fw/new.kyc").string());
}

TEST_F(ConsoleHost, TicksFallDueAtThePeriodTheControllerSets) {
    auto recorder = std::make_shared<CTickRecorder>();
    CSerialPort::SetDeviceSource(recorder);
    CConsoleHost host(output, false);
    CKelvoranUpdateToolDlg dlg(host);
    const int64_t nClickMs = StartEscPolling(host, dlg, *recorder);
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), 500u);

    // The condition never holds, so the run lasts to its deadline. At 1700 ms it has passed the
    // ticks due at 500, 1000 and 1500 and stops short of the one at 2000.
    EXPECT_FALSE(host.RunUntil([] { return false; }, host.NowMs() + 3 * kPeriodMs + 200));
    ASSERT_EQ(recorder->starts.size(), 3u);
    for (size_t i = 0; i < recorder->starts.size(); ++i) {
        const int64_t nDueMs = nClickMs + static_cast<int64_t>(i + 1) * kPeriodMs;
        EXPECT_GE(recorder->starts[i], nDueMs) << "tick " << i;
        EXPECT_LE(recorder->starts[i], nDueMs + kLateMarginMs) << "tick " << i;
    }
}

// A poll that blocks for 2.4 periods gets one tick right after it, not the three it missed.
TEST_F(ConsoleHost, ABlockingPollDelaysTheNextTickAndMissedTicksDoNotPileUp) {
    constexpr int kBlockMs = 1200;
    auto recorder = std::make_shared<CTickRecorder>(kBlockMs);
    CSerialPort::SetDeviceSource(recorder);
    CConsoleHost host(output, false);
    CKelvoranUpdateToolDlg dlg(host);
    StartEscPolling(host, dlg, *recorder);

    // The first poll runs from about 500 to 1700 ms, the second follows at once and the third
    // comes at about 2200. A fourth is due near 2700, past the deadline; if missed ticks piled up,
    // it would arrive early and fail the count below.
    host.RunUntil([&] { return recorder->starts.size() == 4; }, host.NowMs() + 2400);
    ASSERT_EQ(recorder->starts.size(), 3u);
    EXPECT_GE(recorder->starts[1], recorder->ends[0]);
    EXPECT_LE(recorder->starts[1], recorder->ends[0] + kLateMarginMs);
    // After the late tick a full period passes again.
    EXPECT_GE(recorder->starts[2], recorder->ends[0] + kPeriodMs);
}

// The first try of a run waits for no period: a tick at once, and the next a period after it.
TEST_F(ConsoleHost, ATickAtOnceComesWithoutWaitingAndTheNextOneAPeriodLater) {
    auto recorder = std::make_shared<CTickRecorder>();
    CSerialPort::SetDeviceSource(recorder);
    CConsoleHost host(output, false);
    CKelvoranUpdateToolDlg dlg(host);
    const int64_t nClickMs = StartEscPolling(host, dlg, *recorder);

    EXPECT_TRUE(host.TickAtOnce(POLL_TIMER_ID));
    ASSERT_EQ(recorder->starts.size(), 1u);
    // Sooner than a period after the click, so this can't be the regular first tick.
    EXPECT_LT(recorder->starts[0], nClickMs + kPeriodMs);
    EXPECT_EQ(host.TicksDelivered(), 1);
    // Waits 300 ms, too short for the tick that is due a full period after the immediate one.
    EXPECT_FALSE(host.RunUntil([] { return false; }, host.NowMs() + kPeriodMs - 200));
    EXPECT_EQ(recorder->starts.size(), 1u);
    host.RunUntil([&] { return recorder->starts.size() == 2; }, host.NowMs() + 2 * kPeriodMs);
    ASSERT_EQ(recorder->starts.size(), 2u);
    EXPECT_GE(recorder->starts[1], nClickMs + kPeriodMs);
    EXPECT_LE(recorder->starts[1], recorder->ends[0] + kPeriodMs + kLateMarginMs);

    // Without its timer an immediate tick is refused and the controller isn't polled.
    host.KillTimer(POLL_TIMER_ID);
    EXPECT_FALSE(host.TickAtOnce(POLL_TIMER_ID));
    EXPECT_EQ(recorder->starts.size(), 2u);
}

TEST_F(ConsoleHost, RunUntilEndsWithoutATickWhenDoneAlreadyOrNoTickFallsDueInTime) {
    auto recorder = std::make_shared<CTickRecorder>();
    CSerialPort::SetDeviceSource(recorder);
    CConsoleHost host(output, false);
    CKelvoranUpdateToolDlg dlg(host);
    StartEscPolling(host, dlg, *recorder);

    EXPECT_TRUE(host.RunUntil([] { return true; }, host.NowMs() + 5000));
    // The deadline of 300 ms lies before the first tick at 500 ms.
    EXPECT_FALSE(host.RunUntil([] { return false; }, host.NowMs() + kPeriodMs - 200));
    EXPECT_TRUE(recorder->starts.empty());
}

TEST_F(ConsoleHost, InvalidatedAreaIsPaintedAfterTheHandlerAndAtThePump) {
    CConsoleHost host(output, false);
    CKelvoranUpdateToolDlg dlg(host);
    host.SetController(&dlg);
    host.Deliver([&] { dlg.OnInitDialog(); });

    host.Deliver([&] {
        SetUpController(dlg, {.nLinkState = 1});
        host.InvalidateRect(dlg.LampsRect());
        // Still the old state: invalidating inside a handler only marks the area, and the painting
        // follows once the handler has returned.
        EXPECT_EQ(dlg.ShownLinkState(), 0);
    });
    EXPECT_EQ(dlg.ShownLinkState(), 1);

    // Changed outside Deliver, so no handler end paints it; the pump has to.
    SetUpController(dlg, {.nLinkState = 2});
    host.InvalidateRect(dlg.LampsRect());
    host.PumpMessage();
    EXPECT_EQ(dlg.ShownLinkState(), 2);

    SetUpController(dlg, {.nLinkState = 0});
    host.InvalidateRect(dlg.LampsRect());
    // Paints without a message being pumped.
    host.UpdateWindow();
    EXPECT_EQ(dlg.ShownLinkState(), 0);
}

TEST_F(ConsoleHost, SettingATimerAgainReplacesItsPeriodAndKillingStopsIt) {
    CConsoleHost host(output, false);
    host.SetTimer(POLL_TIMER_ID, 500);
    host.SetTimer(POLL_TIMER_ID, 200);
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), 200u);
    host.KillTimer(POLL_TIMER_ID);
    // A period of 0 stands for a timer that isn't set.
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), 0u);
    EXPECT_FALSE(host.RunUntil([] { return false; }, host.NowMs() + 10000));
}

}  // namespace
