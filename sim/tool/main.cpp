// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-devsim: one simulated device on a pseudo-terminal, served until interrupted.

#include <signal.h>
#include <unistd.h>

#include <QStringList>
#include <cstdio>
#include <ctime>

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

void ReportPort(const CDeviceSimulator& sim) {
    const QString strPort = sim.PortName();
    if (strPort.isEmpty()) {
        std::printf("port: (away)\n");
    } else {
        std::printf("port: %s\n", qPrintable(strPort));
    }
    std::fflush(stdout);
}

void ServeUntilStopped(const CDeviceSimulator& sim, const sigset_t& stopSignals) {
    const timespec period{0, kWatchPeriodNs};
    QString strShown = sim.PortName();
    while (sigtimedwait(&stopSignals, nullptr, &period) < 0) {
        if (sim.PortName() != strShown) {
            strShown = sim.PortName();
            ReportPort(sim);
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
        std::fprintf(stderr, "kelvoran-devsim: no pseudo-terminal could be opened\n");
        return kStartFailureExit;
    }
    ReportPort(sim);
    if (!config.options.strListFile.isEmpty()) {
        std::printf("list: %s\n", qPrintable(config.options.strListFile));
        std::fflush(stdout);
    }
    ServeUntilStopped(sim, stopSignals);
    sim.Stop();
    return 0;
}
