// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <functional>
#include <vector>

#include "CDeviceSimulator.h"
#include "CScriptedWindow.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"

namespace {

// The areas that the paint events of the object it watches covered.
class CPaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(pEvent)->region();
        }
        return false;
    }

    QRegion painted;
};

// The window with the file dialog answered, which reports every pump it made.
class CPumpNotingWindow : public CScriptedWindow {
public:
    void PumpMessage() override {
        CScriptedWindow::PumpMessage();
        if (afterPump) {
            afterPump();
        }
    }

    std::function<void()> afterPump;
};

void SettleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// A button of the test's own in the window, and clicks on it queued the way the window system
// queues them: a press and a release each, to the window.
class WindowEvents : public ::testing::Test {
protected:
    void TearDown() override { CSerialPort::SetDeviceSource(nullptr); }
    void SetUp() override {
        m_probe.setGeometry(2, 2, 30, 14);
        m_probe.raise();
        QObject::connect(&m_probe, &QPushButton::clicked, [this] { ++m_nClicks; });
        m_window.show();
        SettleEvents();
        m_window.installEventFilter(&m_paints);
        m_paints.painted = QRegion();
    }

    void QueueClicks(int nClicks) {
        const QPointF local = QRectF(m_probe.geometry()).center();
        const QPointF global = m_window.mapToGlobal(local);
        for (int i = 0; i < nClicks; ++i) {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held =
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                QCoreApplication::postEvent(m_window.windowHandle(),
                                            new QMouseEvent(type, local, local, global,
                                                            Qt::LeftButton, held, Qt::NoModifier));
            }
        }
    }

    bool LampsPainted() {
        const SRect& lamps = m_window.Dlg().LampsRect();
        return m_paints.painted.contains(
            QRect(lamps.left, lamps.top, lamps.Width(), lamps.Height()));
    }

    CPumpNotingWindow m_window;
    CPaintRecorder m_paints;
    QPushButton m_probe{QStringLiteral("probe"), &m_window};
    int m_nClicks = 0;
};

// One event a pump: a click is a press and a release, so five queued clicks take ten pumps. The
// lamp area invalidated before each pump is painted by it all the same.
TEST_F(WindowEvents, PumpHandsOutOneEventAndStillPaints) {
    QueueClicks(5);
    const int expectedClicks[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    for (size_t nPump = 0; nPump < std::size(expectedClicks); ++nPump) {
        m_paints.painted = QRegion();
        m_window.InvalidateRect(m_window.Dlg().LampsRect());
        m_window.PumpMessage();
        EXPECT_EQ(m_nClicks, expectedClicks[nPump]) << "after pump " << nPump + 1;
        EXPECT_TRUE(LampsPainted()) << "pump " << nPump + 1;
    }
}

// In a run the pump comes once a frame: six frames hand out six of the ten events, and the run's
// end hands out the rest.
TEST_F(WindowEvents, AnEscRunHandsOutOneQueuedEventAFrameAndTheRestAtItsEnd) {
    CDeviceSimulator sim(ESimFamily::Esc);
    ASSERT_TRUE(sim.Start());
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));
    QTemporaryDir dir;
    m_window.strAnswer = dir.filePath(QStringLiteral("six.kyc"));
    QFile file(m_window.strAnswer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(":00\n:11\n:22\n:33\n:44\n:55\n");
    file.close();
    m_window.Dlg().OnBnClickedEsc();
    for (int nTick = 0; nTick < 6 && m_window.Dlg().LinkState() != 2; ++nTick) {
        m_window.Dlg().OnTimer(POLL_TIMER_ID);
    }
    ASSERT_EQ(m_window.Dlg().LinkState(), 2);
    std::vector<int> clicksAtPump;
    m_window.afterPump = [&] { clicksAtPump.push_back(m_nClicks); };

    QueueClicks(5);
    qobject_cast<QAbstractButton*>(m_window.Control(IDC_UPDATE))->click();

    EXPECT_TRUE(m_window.messageBoxes.empty());
    EXPECT_EQ(m_window.Dlg().LinkState(), 3);
    EXPECT_EQ(clicksAtPump, (std::vector<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(m_nClicks, 5);
}

// Events held by a pump keep their turn: newer ones queue behind them.
TEST_F(WindowEvents, ClicksQueuedBetweenPumpsWaitBehindTheHeldOnes) {
    QueueClicks(1);
    m_window.PumpMessage();
    QueueClicks(1);
    for (int nPump = 2; nPump <= 4; ++nPump) {
        m_window.PumpMessage();
    }
    EXPECT_EQ(m_nClicks, 2);
    EXPECT_FALSE(m_probe.isDown());
}

// A sleep repaints but hands out no input; the clicks come with the next pumps.
TEST_F(WindowEvents, SleepPaintsAndHoldsTheInput) {
    QueueClicks(1);
    m_window.InvalidateRect(m_window.Dlg().LampsRect());
    const uint32_t nStart = m_window.GetTickCount();
    m_window.Sleep(50);
    EXPECT_GE(m_window.GetTickCount() - nStart, 50u);
    EXPECT_EQ(m_nClicks, 0);
    EXPECT_TRUE(LampsPainted());
    m_window.PumpMessage();
    m_window.PumpMessage();
    EXPECT_EQ(m_nClicks, 1);
}

}  // namespace
