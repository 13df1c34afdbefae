// SPDX-License-Identifier: GPL-3.0-or-later
// One whole ESC update in the window against a simulated device, then the process's peak
// resident memory: prints VmHWM in KiB, or nothing when the run did not succeed.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>

#include "CDeviceSimulator.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CKelvoranUpdateToolApp.h"
#include "gui/CMainWindow.h"
#include "serial/CSerialPort.h"

namespace {

// Drives the real window through its own buttons, so the memory measured includes the GUI.
// RunEscUpdate makes a simulator the port's device source, selects the device, ticks the link up
// and clicks the update button. Only after it succeeds does main ask PeakResidentKiB for the
// figure; a missing file argument or a failed run returns 1.
constexpr int kMaxLinkTicks = 10;
constexpr uint8_t kLinkStateAnswering = 2;
constexpr uint8_t kLinkStateUpdated = 3;

class CAnsweringWindow : public CMainWindow {
public:
    std::string GetOpenFileName(const std::string&) override { return strFile.toStdString(); }
    // Counting in place of showing keeps the run from waiting for a user; a single message fails
    // it.
    void MessageBox(const std::string&, EMessageBoxKind) override { ++nMessages; }

    QString strFile;
    int nMessages = 0;
};

long PeakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // readLine keeps the newline, so an empty result means the end of the file or an error, not a
    // blank line.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmHWM:")) {
            // The label is 6 characters long; "VmHWM:  51200 kB" gives 51200.
            return line.mid(6).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}

bool RunEscUpdate(const QString& strFile) {
    // Declared before the window, the simulator is destroyed after it.
    CDeviceSimulator sim(ESimFamily::Esc);
    if (!sim.Start()) {
        return false;
    }
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));
    CAnsweringWindow window;
    window.strFile = strFile;
    window.show();
    QCoreApplication::processEvents();
    qobject_cast<QAbstractButton*>(window.Control(IDC_RADIO_ESC))->click();
    for (int nTick = 0; nTick < kMaxLinkTicks && window.Dlg().LinkState() != kLinkStateAnswering;
         ++nTick) {
        window.Dlg().OnTimer(POLL_TIMER_ID);
    }
    qobject_cast<QAbstractButton*>(window.Control(IDC_UPDATE))->click();
    return window.nMessages == 0 && window.Dlg().LinkState() == kLinkStateUpdated;
}

}  // namespace

int main(int argc, char** argv) {
    CKelvoranUpdateToolApp app(argc, argv);
    if (argc < 2 || !RunEscUpdate(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    // The window is already destroyed here, but a high-water mark still covers it.
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
}
