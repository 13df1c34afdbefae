// kelvoran-bench: how close whole updates come to the wire's limit, and what the program costs
// while it works and while it waits. Prints one table; exits 1 when a goal is missed.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "BenchSuite.h"

namespace {

// --wire-runs N and --host-runs N shorten or lengthen the two slow parts.
SBenchRuns ParseRuns(int argc, char** argv) {
    SBenchRuns runs;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int nValue = std::atoi(argv[i + 1]);
        if (nValue <= 0) {
            continue;
        }
        if (std::strcmp(argv[i], "--wire-runs") == 0) {
            runs.nWireRuns = nValue;
        } else if (std::strcmp(argv[i], "--host-runs") == 0) {
            runs.nHostRuns = nValue;
        }
    }
    return runs;
}

void PrintMachine() {
    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    QByteArray load = "?";
    if (loadAverage.open(QIODevice::ReadOnly)) {
        load = loadAverage.readAll().trimmed();
    }
    std::printf("machine: %u cores, load average %s\n", std::thread::hardware_concurrency(),
                load.constData());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qunsetenv("KELVORAN_DEVICE_LIST");
    QApplication app(argc, argv);
    const SBenchRuns runs = ParseRuns(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !WriteUpdateFiles(dir.path())) {
        std::fprintf(stderr, "bench: cannot write the update files\n");
        return 2;
    }
    PrintMachine();
    std::vector<SBenchRow> rows;
    AddWireRows(dir.path(), runs, rows);
    AddHostCostRows(dir.path(), runs, rows);
    AddStartUpRows(dir.path(), runs, rows);
    AddIdleRows(runs, rows);
    PrintMachine();
    return PrintTable(rows) ? 0 : 1;
}
