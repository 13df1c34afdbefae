// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-devsim: one simulated device on a pseudo-terminal, served until interrupted.

#include <signal.h>
#include <unistd.h>

#include <QStringList>
#include <cstdio>
#include <ctime>

#include "CByteTrace.h"
#include "CDeviceSimulator.h"
#include "DevsimArgs.h"
#include "DevsimTexts.h"
#include "ListTarget.h"

namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;
// How often the port is looked at for a re-enumeration to report.
constexpr long kWatchPeriodNs = 250'000'000;

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
    }
    return args;
}

// Blocks the stop stopSignals in every thread, so that only the wait below takes them.
sigset_t BlockStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

// A gadget's own tty is the device's end, not a port the program opens: it is shown as such.
void ReportPort(const CDeviceSimulator& sim, bool bUsb) {
    const QString strPort = bUsb ? QString::fromStdString(sim.SlavePath()) : sim.PortName();
    const char* pLabel = bUsb ? "gadget" : "port";
    if (strPort.isEmpty()) {
        std::printf("%s: (away)\n", pLabel);
    } else {
        std::printf("%s: %s\n", pLabel, qPrintable(strPort));
    }
    std::fflush(stdout);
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
// is served no longer.
void ServeUntilStopped(const CDeviceSimulator& sim, bool bUsb, const sigset_t& stopSignals) {
    const timespec period{0, kWatchPeriodNs};
    QString strShown = sim.PortName();
    while (sigtimedwait(&stopSignals, nullptr, &period) < 0 && !sim.ListFileFault()) {
        if (sim.PortName() != strShown) {
            strShown = sim.PortName();
            ReportPort(sim, bUsb);
        }
    }
}

// Serves until stopped; the exit status.
int ServeDevice(const SDevsimConfig& config) {
    const QString& strListFile = config.options.strListFile;
    const sigset_t stopSignals = BlockStopSignals();
    CDeviceSimulator sim(config.options);
    sim.SetFaultPlan(config.plan);
    if (!sim.Start()) {
        if (!TellListFault(sim, strListFile)) {
            PrintError(config.options.bUsb ? devsimtext::kNoGadget.toString()
                                           : devsimtext::kNoTerminal.toString());
        }
        return kFailureExit;
    }
    ReportPort(sim, config.options.bUsb);
    if (!strListFile.isEmpty()) {
        std::printf("list: %s\n", qPrintable(strListFile));
        std::fflush(stdout);
    }
    ServeUntilStopped(sim, config.options.bUsb, stopSignals);
    sim.Stop();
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
