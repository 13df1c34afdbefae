// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "UsbRig.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CMainWindow.h"
#include "serial/CSerialPort.h"

namespace {

// Runs the main window against a simulated USB device and measures how soon link state and version
// text follow the plug in, out and in again. No application loop runs here, so RunUntil and RunFor
// pump the events by hand, and the window's timers stand still between them. TimeToGreen first
// waits for the host's node and only then starts the clock that ExpectWithinTwoTicks judges. All
// times are in milliseconds.
constexpr int kPollMs = 500;
constexpr int kTicksAllowed = 2;
// Room for the exchange itself on the emulated machine.
constexpr int kSlackMs = 500;
// Far above the 1500 ms that a change may take, so a late change is reported with its real time
// and only a missing one as -1.
constexpr int kWaitMs = 10000;
constexpr const char* kVersionText = "01.02.0A.05";

struct SHotPlugRow {
    ESimFamily eFamily;
    int nButton;
};

// Runs the window's event loop until the condition holds or the wait ends; the time it took, or
// -1.
int64_t RunUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer deadline(kWaitMs);
    // The condition is tested before the deadline, so one that already holds returns at about 0
    // without pumping any events.
    while (!condition()) {
        if (deadline.hasExpired()) {
            return -1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short sleep keeps the loop from using a whole core when no events are pending.
        QThread::msleep(5);
    }
    return clock.elapsed();
}

// Pumps events for the full time whatever happens, for checks that nothing changes.
void RunFor(int nMs) {
    const QDeadlineTimer deadline(nMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

class UsbHotPlugTest : public testing::TestWithParam<SHotPlugRow> {
protected:
    void SetUp() override {
        // Null leaves no substitute source in place, so the window finds ports through the system.
        // This comes before the window is built so that its first poll is covered too.
        CSerialPort::SetDeviceSource(nullptr);
        window = std::make_unique<CMainWindow>();
        window->show();
    }
    void TearDown() override { window.reset(); }

    // Only 2 counts as linked and only 0 as red; a state in between satisfies neither and ends no
    // wait.
    bool Linked() { return window->Dlg().LinkState() == 2; }
    bool Red() { return window->Dlg().LinkState() == 0; }
    QString Version() const {
        return QString::fromStdString(window->GetDlgItemText(IDC_FIRMWARE_VERSION));
    }

    static void ExpectWithinTwoTicks(int64_t nMs) {
        // The lower bound catches the -1 of RunUntil, which would pass the upper one of 2 * 500 +
        // 500 = 1500 ms.
        EXPECT_GE(nMs, 0);
        EXPECT_LE(nMs, kTicksAllowed * kPollMs + kSlackMs);
    }

    // From the moment udev shows the device to both lamps green with the version shown; the
    // kernel's and udev's part before it is kept in nEnumerateMs.
    int64_t TimeToGreen(int nSerial) {
        QElapsedTimer enumeration;
        enumeration.start();
        // An EXPECT, because a fatal assertion can't be used in a function that returns a value.
        // The wait sleeps without pumping events, so the window's timers don't run during it.
        EXPECT_FALSE(WaitForHostNode(nSerial).isEmpty());
        nEnumerateMs = enumeration.elapsed();
        const int64_t nMs = RunUntil([&] { return Linked() && Version() == kVersionText; });
        ExpectWithinTwoTicks(nMs);
        return nMs;
    }

    std::unique_ptr<CMainWindow> window;
    int64_t nEnumerateMs = 0;
};

// The window started without a device: the lamps follow the cable in and out through the
// system's own discovery, within two ticks each way.
TEST_P(UsbHotPlugTest, LampsFollowTheDeviceInOutAndInAgain) {
    const SHotPlugRow& row = GetParam();
    auto* pButton = qobject_cast<QAbstractButton*>(window->Control(row.nButton));
    ASSERT_NE(pButton, nullptr);
    pButton->click();
    const int nSerial = NextUsbSerial();
    const auto sim = MakeUsbSimulator(row.eFamily, nSerial);
    // The simulator exists but isn't started, so for these 1500 ms the window must stay red with
    // no version.
    RunFor(kTicksAllowed * kPollMs + kSlackMs);
    EXPECT_TRUE(Red());
    EXPECT_TRUE(Version().isEmpty());

    ASSERT_TRUE(sim->Start());
    const int64_t nGreenMs = TimeToGreen(nSerial);
    // Printed before the second plug, as the next TimeToGreen overwrites nEnumerateMs.
    std::printf("[ figure ] %s: the node with its udev properties %lld ms after the plug\n",
                qPrintable(FamilyArgument(row.eFamily)), static_cast<long long>(nEnumerateMs));

    sim->Unplug();
    const int64_t nRedMs = RunUntil([&] { return Red(); });
    ExpectWithinTwoTicks(nRedMs);
    EXPECT_TRUE(Version().isEmpty());

    ASSERT_TRUE(sim->Plug());
    const int64_t nAgainMs = TimeToGreen(nSerial);
    std::printf(
        "[ figure ] %s window: green %lld ms after the plug, red %lld ms after the pull, "
        "green again %lld ms after the plug\n",
        qPrintable(FamilyArgument(row.eFamily)), static_cast<long long>(nGreenMs),
        static_cast<long long>(nRedMs), static_cast<long long>(nAgainMs));
}

INSTANTIATE_TEST_SUITE_P(Families, UsbHotPlugTest,
                         testing::Values(SHotPlugRow{ESimFamily::Esc, IDC_RADIO_ESC},
                                         SHotPlugRow{ESimFamily::Zoke, IDC_RADIO_ZOK},
                                         SHotPlugRow{ESimFamily::Orniii, IDC_RADIO_ORNIII}),
                         [](const testing::TestParamInfo<SHotPlugRow>& info) {
                             return FamilyArgument(info.param.eFamily).toStdString();
                         });

}  // namespace
