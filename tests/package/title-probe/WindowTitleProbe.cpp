// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin for the package test: loaded into the installed window through
// QT_QPA_GENERIC_PLUGINS, it waits until a top-level window is on screen, lets the program run
// for a while, prints the title of every visible top-level window and then quits the program.
// The program itself carries nothing for the test.
#include <QCoreApplication>
#include <QGenericPlugin>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

constexpr int kLookPeriodMs = 50;
// Two ticks of the poll timer, so a fault in the first poll shows.
constexpr int kRunAfterShownMs = 1000;

bool AnyWindowExposed() {
    for (const QWindow* pWindow : QGuiApplication::topLevelWindows()) {
        if (pWindow->isExposed()) {
            return true;
        }
    }
    return false;
}

void PrintTitlesAndQuit() {
    for (const QWindow* pWindow : QGuiApplication::topLevelWindows()) {
        if (pWindow->isVisible()) {
            std::printf("window title: %s\n", pWindow->title().toUtf8().constData());
        }
    }
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

class CTitleWatch : public QObject {
public:
    CTitleWatch() {
        m_look.setInterval(kLookPeriodMs);
        connect(&m_look, &QTimer::timeout, this, &CTitleWatch::Look);
        m_look.start();
    }

private:
    void Look() {
        if (!AnyWindowExposed()) {
            return;
        }
        m_look.stop();
        QTimer::singleShot(kRunAfterShownMs, this, &PrintTitlesAndQuit);
    }

    QTimer m_look;
};

}  // namespace

class CWindowTitleProbe : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowTitleProbe.json")

public:
    QObject* create(const QString&, const QString&) override { return new CTitleWatch; }
};

#include "WindowTitleProbe.moc"
