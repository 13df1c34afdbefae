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

namespace {

constexpr int kUsageExit = 2;
constexpr int kStartFailureExit = 1;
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

void ServeUntilStopped(const CDeviceSimulator& sim, bool bUsb, const sigset_t& stopSignals) {
    const timespec period{0, kWatchPeriodNs};
    QString strShown = sim.PortName();
    while (sigtimedwait(&stopSignals, nullptr, &period) < 0) {
        if (sim.PortName() != strShown) {
            strShown = sim.PortName();
            ReportPort(sim, bUsb);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    SDevsimConfig config;
    config.options.nSerial = static_cast<int>(getpid());
    QString strError;
    if (!ParseDevsimArgs(ArgumentsOf(argc, argv), config, strError)) {
        std::fprintf(stderr, "kelvoran-devsim: %s\nTry --help.\n", qPrintable(strError));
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
    const sigset_t stopSignals = BlockStopSignals();
    CDeviceSimulator sim(config.options);
    sim.SetFaultPlan(config.plan);
    if (!sim.Start()) {
        std::fprintf(stderr, "kelvoran-devsim: %s\n",
                     config.options.bUsb ? "no USB gadget could be plugged in (configfs, a free "
                                           "USB device controller and root are needed)"
                                         : "no pseudo-terminal could be opened");
        return kStartFailureExit;
    }
    ReportPort(sim, config.options.bUsb);
    if (!config.options.strListFile.isEmpty()) {
        std::printf("list: %s\n", qPrintable(config.options.strListFile));
        std::fflush(stdout);
    }
    ServeUntilStopped(sim, config.options.bUsb, stopSignals);
    sim.Stop();
    if (!config.strTraceFile.isEmpty() && !WriteTraceText(config.strTraceFile, sim.Trace())) {
        std::fprintf(stderr, "kelvoran-devsim: the trace could not be written to %s\n",
                     qPrintable(config.strTraceFile));
        return kStartFailureExit;
    }
    return 0;
}
