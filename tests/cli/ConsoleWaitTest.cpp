// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CDeviceSimulator.h"
#include "CSimDeviceSource.h"
#include "CSleepMeter.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/CConsoleHost.h"
#include "cli/CConsoleOutput.h"
#include "serial/CSerialPort.h"

namespace {

// Runs an ORNIII update against a simulated device that stays away for three seconds when it
// restarts, and checks that the host sleeps through the wait. CMeteredConsoleHost brackets each
// Sleep with its meter, which adds up elapsed and processor time. The test connects first, then
// delivers the update click and reads the meter afterwards.
class CMeteredConsoleHost : public CConsoleHost {
public:
    using CConsoleHost::CConsoleHost;
    void Sleep(uint32_t nMs) override {
        meter.SleepStarts();
        CConsoleHost::Sleep(nMs);
        meter.SleepEnded();
    }

    CSleepMeter meter;
};

SSimOptions OrniiiAwayThreeSeconds() {
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    options.nReenumerateDelayMs = 3000;
    return options;
}

// The console holds the run through the wait for the restarted device as the window does, and
// sleeps through it.
TEST(ConsoleWait, OrniiiWaitForTheRestartedDeviceGivesTheProcessorAway) {
    CDeviceSimulator sim(OrniiiAwayThreeSeconds());
    ASSERT_TRUE(sim.Start());
    // The source holds a pointer to the local simulator, so it is taken away again before the
    // simulator is destroyed.
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("one.upd"));
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(24, '\x5A'));
    file.close();
    CStringSink out;
    CStringSink err;
    CConsoleOutput output(out, err, false);
    CMeteredConsoleHost host(output, true);
    CKelvoranUpdateToolDlg dlg(host);
    host.SetController(&dlg);
    host.Deliver([&] { dlg.OnInitDialog(); });
    host.Deliver([&] { dlg.OnBnClickedOrniii(); });
    // The update is clicked only once the link has reached state 2.
    ASSERT_TRUE(host.RunUntil([&] { return dlg.LinkState() == 2; }, host.NowMs() + 5000));

    host.SetFileAnswer(strFile.toStdString());
    host.Deliver([&] { dlg.OnBnClickedUpdate(); });
    CSerialPort::SetDeviceSource(nullptr);
    ::testing::Test::RecordProperty("wait_ms", int(host.meter.nWaitMs));
    ::testing::Test::RecordProperty("wait_cpu_ms", int(host.meter.nWaitCpuMs));

    EXPECT_EQ(host.MessageBoxCount(), 0) << err.Bytes();
    EXPECT_EQ(dlg.RefreshVersionFlag(), 1);
    // Leaves 100 ms of slack below the three seconds away.
    EXPECT_GE(host.meter.nWaitMs, 2900);
    // Waiting in a busy loop would use processor time close to the whole wait.
    EXPECT_LT(host.meter.nWaitCpuMs, 100) << "over a wait of " << host.meter.nWaitMs << " ms";
}

}  // namespace
