// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "CDeviceSimulator.h"
#include "CScriptedWindow.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"

namespace {

// Checks that closing the tool's window in the middle of an update leaves it on screen until the
// run is over. A simulated Esc device is put behind the serial port, the window is ticked by hand
// until it links, and a close is queued to fire from inside the run. What the close saw is then
// compared with the state after the run.
class RunInWindow : public ::testing::Test {
protected:
    // The source was built from a pointer to a simulator local to the test, so it must not stay
    // set for the next one.
    void TearDown() override { CSerialPort::SetDeviceSource(nullptr); }

    QTemporaryDir m_dir;
};

// The run hands out window events between frames; a close among them waits for the run's end.
TEST_F(RunInWindow, CloseDuringAnEscRunEndsTheWindowOnlyAfterTheRun) {
    CDeviceSimulator sim(ESimFamily::Esc);
    ASSERT_TRUE(sim.Start());
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));
    const QString strPath = m_dir.filePath(QStringLiteral("three.kyc"));
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(":00\n:11\n:22\n");
    file.close();

    CScriptedWindow window;
    window.show();
    QCoreApplication::processEvents();
    window.Dlg().OnBnClickedEsc();
    for (int nTick = 0; nTick < 6 && window.Dlg().LinkState() != 2; ++nTick) {
        window.Dlg().OnTimer(POLL_TIMER_ID);
    }
    ASSERT_EQ(window.Dlg().LinkState(), 2);
    window.strAnswer = strPath;

    size_t nFramesAtClose = 0;
    bool bVisibleAfterClose = false;
    // Queued, not run: it fires when click() below lets events through, after the first frame.
    QTimer::singleShot(0, &window, [&] {
        nFramesAtClose = sim.Frames().size();
        window.close();
        bVisibleAfterClose = window.isVisible();
    });
    qobject_cast<QAbstractButton*>(window.Control(IDC_UPDATE))->click();

    EXPECT_EQ(nFramesAtClose, 1u);
    EXPECT_TRUE(bVisibleAfterClose);
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_EQ(sim.Frames().size(), 3u);
    EXPECT_EQ(window.Dlg().LinkState(), 3);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
