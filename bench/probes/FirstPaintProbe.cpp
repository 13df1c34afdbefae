// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start, up to the moment its window has been painted for the first time:
// then it prints the monotonic clock in nanoseconds and ends.

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "BenchClock.h"
#include "gui/CKelvoranUpdateToolApp.h"
#include "gui/CMainWindow.h"

namespace {

class CFirstPaintWatch : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        if (!m_bSeen && pEvent->type() == QEvent::Paint && IsInMainWindow(pObject)) {
            m_bSeen = true;
            // Runs once the paint that is under way has been finished and flushed.
            QTimer::singleShot(0, [] {
                std::printf("%lld\n", static_cast<long long>(MonotonicNs()));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    static bool IsInMainWindow(QObject* pObject) {
        const QWidget* pWidget = qobject_cast<QWidget*>(pObject);
        return pWidget && qobject_cast<const CMainWindow*>(pWidget->window()) != nullptr;
    }

    bool m_bSeen = false;
};

}  // namespace

int main(int argc, char** argv) {
    CKelvoranUpdateToolApp app(argc, argv);
    CFirstPaintWatch watch;
    app.installEventFilter(&watch);
    app.InitInstance();
    return 1;
}
