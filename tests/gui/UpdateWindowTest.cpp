// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CMainWindow.h"

namespace {

// The areas painted while it watches, in the window's coordinates.
class CPaintWatch : public QObject {
public:
    explicit CPaintWatch(QWidget& window) : m_window(window) {}

    bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        QWidget* pWidget = qobject_cast<QWidget*>(pObject);
        if (pEvent->type() == QEvent::Paint && pWidget && pWidget->window() == &m_window) {
            const QRegion area = static_cast<QPaintEvent*>(pEvent)->region();
            painted += area.translated(pWidget->mapTo(&m_window, QPoint(0, 0)));
        }
        return false;
    }

    QRegion painted;

private:
    QWidget& m_window;
};

class UpdateWindow : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.show();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::instance()->installEventFilter(&m_watch);
    }
    void TearDown() override { QCoreApplication::instance()->removeEventFilter(&m_watch); }

    QRect ControlArea(int nId) const { return m_window.Control(nId)->geometry(); }

    CMainWindow m_window;
    CPaintWatch m_watch{m_window};
};

// A progress step repaints its field before the run goes on, and nothing else of the window.
TEST_F(UpdateWindow, PaintsTheChangedProgressFieldAtOnceAndNoMore) {
    m_window.SetDlgItemText(IDC_PROGRESS, "Transferring.. 42%");
    EXPECT_TRUE(m_watch.painted.isEmpty());
    m_window.UpdateWindow();
    EXPECT_TRUE(m_watch.painted.contains(ControlArea(IDC_PROGRESS)));
    EXPECT_EQ(m_watch.painted.subtracted(QRegion(ControlArea(IDC_PROGRESS))), QRegion());
}

TEST_F(UpdateWindow, PaintsAnInvalidatedAreaAtOnceAndNothingWhenAllIsValid) {
    m_window.UpdateWindow();
    EXPECT_TRUE(m_watch.painted.isEmpty());
    const SRect& rcLamps = m_window.Dlg().LampsRect();
    const QRect lamps(rcLamps.left, rcLamps.top, rcLamps.Width(), rcLamps.Height());
    m_window.InvalidateRect(rcLamps);
    m_window.UpdateWindow();
    EXPECT_TRUE(m_watch.painted.contains(lamps));
}

}  // namespace
