// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateRuns.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <memory>

#include "CDeviceSimulator.h"
#include "CPumpClock.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "HostRuns.h"
#include "RigCores.h"
#include "SimDeviceKind.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "gui/CMainWindow.h"
#include "serial/CSerialPort.h"

namespace {

// Runs one whole update of a simulated device and gathers its outcome, frame timings and byte
// trace. RunWholeUpdate starts the simulator, makes it the serial port's device source and hands
// the run to the window or to a recording host. Both paths select the device, tick until the link
// answers, start the update and then read their clock and message count. If the link does not
// answer, bSucceeded stays false, but the trace is still taken.
constexpr int kMaxLinkTicks = 10;
constexpr uint8_t kLinkStateAnswering = 2;
constexpr uint8_t kLinkStateUpdated = 3;

// The window with the file dialog answered and the message boxes kept.
class CBenchWindow : public CMainWindow {
public:
    std::string GetOpenFileName(const std::string&) override { return strFile.toStdString(); }
    void MessageBox(const std::string& strText, EMessageBoxKind) override {
        messages.push_back(QString::fromStdString(strText));
    }
    void PumpMessage() override {
        // Marking after the base call puts the cost of this pump into the interval that ends here.
        CMainWindow::PumpMessage();
        clock.Mark();
    }

    QString strFile;
    std::vector<QString> messages;
    CPumpClock clock;
};

class CBenchRecordingHost : public CRecordingHost {
public:
    void PumpMessage() override {
        CRecordingHost::PumpMessage();
        clock.Mark();
    }

    CPumpClock clock;
};

int RadioButtonOf(ESimFamily eFamily) {
    switch (eFamily) {
        case ESimFamily::Esc:
            return IDC_RADIO_ESC;
        case ESimFamily::Zoke:
            return IDC_RADIO_ZOK;
        case ESimFamily::Orniii:
            return IDC_RADIO_ORNIII;
    }
    // The switch has no default, so a compiler can warn about a family without a case; this line
    // serves values outside the enumerators.
    return IDC_RADIO_ESC;
}

bool TickUntilAnswering(CKelvoranUpdateToolDlg& dlg) {
    // The timer handler is called directly, so no real timer interval is waited for. A link that
    // already answers takes no tick, and the loop gives up after 10.
    for (int nTick = 0; nTick < kMaxLinkTicks && dlg.LinkState() != kLinkStateAnswering; ++nTick) {
        dlg.OnTimer(POLL_TIMER_ID);
    }
    return dlg.LinkState() == kLinkStateAnswering;
}

// A successful run leaves the link updated (ESC, Zo-Ke) or dropped for a new search (ORNIII),
// and shows no message.
bool EndedWell(const CKelvoranUpdateToolDlg& dlg, ESimFamily eFamily, size_t nMessages) {
    const uint8_t nExpected = eFamily == ESimFamily::Orniii ? 0 : kLinkStateUpdated;
    return nMessages == 0 && dlg.LinkState() == nExpected && dlg.RefreshVersionFlag() == 1;
}

void RunInWindow(ESimFamily eFamily, const QString& strFile, SRunFigures& figures) {
    CBenchWindow window;
    window.strFile = strFile;
    window.show();
    QCoreApplication::processEvents();
    qobject_cast<QAbstractButton*>(window.Control(RadioButtonOf(eFamily)))->click();
    if (!TickUntilAnswering(window.Dlg())) {
        return;
    }
    // The figures are read straight after this, so the click has to carry the whole update through
    // before it returns.
    qobject_cast<QAbstractButton*>(window.Control(IDC_UPDATE))->click();
    figures.bSucceeded = EndedWell(window.Dlg(), eFamily, window.messages.size());
    figures.nFrames = window.clock.Pumps();
    figures.dMedianCpuPerFrameUs = window.clock.MedianCpuPerFrameUs();
    figures.dMeanCpuPerFrameUs = window.clock.MeanCpuPerFrameUs();
    figures.dMeanWallPerFrameUs = window.clock.MeanWallPerFrameUs();
}

void RunOnRecordingHost(ESimFamily eFamily, const QString& strFile, SRunFigures& figures) {
    CBenchRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    dlg.OnInitDialog();
    dlg.SelectDeviceKind(DeviceKindOf(eFamily));
    if (!TickUntilAnswering(dlg)) {
        return;
    }
    // The file name has to be in place before OnBnClickedUpdate, which takes the place of the
    // window's button click here.
    host.fileAnswers = {strFile.toStdString()};
    dlg.OnBnClickedUpdate();
    figures.bSucceeded = EndedWell(dlg, eFamily, host.messageBoxes.size());
    figures.nFrames = host.clock.Pumps();
    figures.dMedianCpuPerFrameUs = host.clock.MedianCpuPerFrameUs();
    figures.dMeanCpuPerFrameUs = host.clock.MeanCpuPerFrameUs();
    figures.dMeanWallPerFrameUs = host.clock.MeanWallPerFrameUs();
}

}  // namespace

SRunFigures RunWholeUpdate(ESimFamily eFamily, const QString& strFile, bool bWireTime,
                           EBenchHost eHost) {
    SSimOptions options;
    options.eFamily = eFamily;
    options.bWireTime = bWireTime;
    options.nAwaitHostUs = bWireTime ? kAwaitHostUs : 0;
    CDeviceSimulator sim(options);
    SRunFigures figures;
    // New threads and child processes inherit their creator's cores on Linux, so this must stand
    // before Start, and PlaceHost must come after it.
    CRigPlacement placement;
    if (!sim.Start()) {
        return figures;
    }
    placement.PlaceHost();
    CSerialPort::SetDeviceSource(
        std::make_shared<CSimDeviceSource>(std::initializer_list<const CDeviceSimulator*>{&sim}));
    if (eHost == EBenchHost::Window) {
        RunInWindow(eFamily, strFile, figures);
    } else {
        RunOnRecordingHost(eFamily, strFile, figures);
    }
    // The window or dialog was a local of its helper and is gone by now, before the simulator
    // stops.
    figures.trace = sim.Trace();
    sim.Stop();
    // The source was given a pointer to the local sim, so it is taken away before sim is
    // destroyed.
    CSerialPort::SetDeviceSource(nullptr);
    return figures;
}
