// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-devsim: one simulated device on a pseudo-terminal, served until interrupted.

#include <unistd.h>

#include <QStringList>
#include <cstdio>

#include "CByteTrace.h"
#include "CDeviceSimulator.h"
#include "CStopSignals.h"
#include "DevsimArgs.h"
#include "DevsimTexts.h"
#include "ListTarget.h"

namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;
// How often the port is looked at for a re-enumeration to report.
constexpr int kWatchPeriodMs = 250;

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

// The terminal's own path, as the programs show their ports; a gadget's own tty is the device's
// end, not a port the program opens, and is labelled as such.
void ReportPort(const CDeviceSimulator& sim, bool bUsb, CStopSignals& stop) {
    const QString strPort = QString::fromStdString(sim.SlavePath());
    const QStringView label = bUsb ? devsimtext::kGadgetLabel : devsimtext::kPortLabel;
    stop.Print(devsimtext::kPortLine.toString()
                   .arg(label, strPort.isEmpty() ? devsimtext::kAway.toString() : strPort)
                   .toLocal8Bit());
}

void PrintError(const QString& strText) {
    std::fprintf(stderr, "%s", qPrintable(strText));
}

// Said before anything is opened or written, as a usage error is.
bool RefuseListPath(const QString& strListFile) {
    SListTarget target;
    const std::optional<SListFault> fault = ResolveListTarget(strListFile, target);
    if (!fault || fault->eKind != EListFault::NotRegular) {
        return false;
    }
    PrintError(devsimtext::kUsageError.toString().arg(
        devsimtext::kListNotRegular.toString().arg(strListFile)));
    return true;
}

bool TellListFault(const CDeviceSimulator& sim, const QString& strListFile) {
    const std::optional<SListFault> fault = sim.ListFileFault();
    if (fault) {
        PrintError(devsimtext::kListNotKept.toString().arg(strListFile, DescribeListFault(*fault)));
    }
    return fault.has_value();
}

// Until a stop signal, or until the list can no longer be kept: a device the programs cannot find
// is served no longer. False when the device could not be started.
bool ServeUntilStopped(CDeviceSimulator& sim, const SDevsimConfig& config) {
    CStopSignals stop;
    if (!sim.Start()) {
        return false;
    }
    const bool bUsb = config.options.bUsb;
    ReportPort(sim, bUsb, stop);
    if (!config.options.strListFile.isEmpty()) {
        stop.Print(devsimtext::kListLine.toString().arg(config.options.strListFile).toLocal8Bit());
    }
    QString strShown = sim.PortName();
    while (!stop.Wait(kWatchPeriodMs) && !sim.ListFileFault()) {
        if (sim.PortName() != strShown) {
            strShown = sim.PortName();
            ReportPort(sim, bUsb, stop);
        }
    }
    sim.Stop();
    return true;
}

// Serves until stopped; the exit status.
int ServeDevice(const SDevsimConfig& config) {
    const QString& strListFile = config.options.strListFile;
    CDeviceSimulator sim(config.options);
    sim.SetFaultPlan(config.plan);
    if (!ServeUntilStopped(sim, config)) {
        if (!TellListFault(sim, strListFile)) {
            PrintError(config.options.bUsb ? devsimtext::kNoGadget.toString()
                                           : devsimtext::kNoTerminal.toString());
        }
        return kFailureExit;
    }
    bool bFailed = TellListFault(sim, strListFile);
    if (!config.strTraceFile.isEmpty() && !WriteTraceText(config.strTraceFile, sim.Trace())) {
        PrintError(devsimtext::kTraceNotWritten.toString().arg(config.strTraceFile));
        bFailed = true;
    }
    return bFailed ? kFailureExit : 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDevsimConfig config;
    config.options.nSerial = static_cast<int>(getpid());
    QString strError;
    if (!ParseDevsimArgs(ArgumentsOf(argc, argv), config, strError)) {
        PrintError(devsimtext::kUsageError.toString().arg(strError));
        return kUsageExit;
    }
    if (config.bHelp) {
        std::printf("%s", qPrintable(DevsimHelpText()));
        return 0;
    }
    if (config.bVersion) {
        std::printf("%s", qPrintable(DevsimVersionText()));
        return 0;
    }
    const QString& strListFile = config.options.strListFile;
    if (!strListFile.isEmpty() && RefuseListPath(strListFile)) {
        return kUsageExit;
    }
    return ServeDevice(config);
}
