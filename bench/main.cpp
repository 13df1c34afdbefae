// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-bench: how close whole updates come to the wire's limit, and what the program costs
// while it works and while it waits. Prints one table; exits 1 when a goal is missed.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "BenchSuite.h"
#include "ParallelRuns.h"
#include "RigCores.h"

namespace {

struct SBenchOptions {
    SBenchRuns runs;
    // Empty: every part; otherwise one of wire, turnaround, host, start, idle, cli, parallel.
    std::string strOnly;
    // The two cores the parallel rows give the program, and the rows of one device its host and
    // the device; pick two that nothing else uses.
    std::string strProgramCores = "0,1";
};

// --wire-runs N, --host-runs N and --turnaround-runs N shorten or lengthen the slow parts;
// --only PART takes one part alone, for profiling; --program-cores A,B gives the program of the
// parallel rows, and the host and device of the other rows, two other cores than 0 and 1.
SBenchOptions ParseOptions(int argc, char** argv) {
    SBenchOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int nValue = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--only") == 0) {
            options.strOnly = argv[i + 1];
        } else if (std::strcmp(argv[i], "--program-cores") == 0) {
            options.strProgramCores = argv[i + 1];
        } else if (nValue <= 0) {
            continue;
        } else if (std::strcmp(argv[i], "--wire-runs") == 0) {
            options.runs.nWireRuns = nValue;
        } else if (std::strcmp(argv[i], "--host-runs") == 0) {
            options.runs.nHostRuns = nValue;
        } else if (std::strcmp(argv[i], "--turnaround-runs") == 0) {
            options.runs.nTurnaroundRuns = nValue;
        }
    }
    return options;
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
    const SBenchOptions options = ParseOptions(argc, argv);
    const SBenchRuns& runs = options.runs;
    UseRigCores(options.strProgramCores);
    const auto wanted = [&options](const char* pszPart) {
        return options.strOnly.empty() || options.strOnly == pszPart;
    };
    QTemporaryDir dir;
    if (!dir.isValid() || !WriteUpdateFiles(dir.path())) {
        std::fprintf(stderr, "bench: cannot write the update files\n");
        return 2;
    }
    PrintMachine();
    std::vector<SBenchRow> rows;
    WindowTurnarounds windowTurnarounds;
    if (wanted("wire")) {
        AddWireRows(dir.path(), runs, rows, windowTurnarounds);
        AddRigRow(rows);
    }
    if (wanted("turnaround")) {
        AddTurnaroundRows(dir.path(), runs, windowTurnarounds, rows);
    }
    if (wanted("host")) {
        AddHostCostRows(dir.path(), runs, rows);
    }
    if (wanted("start")) {
        AddStartUpRows(dir.path(), runs, rows);
    }
    if (wanted("idle")) {
        AddIdleRows(runs, rows);
    }
    if (wanted("cli")) {
        AddCliRows(dir.path(), runs, rows);
    }
    if (wanted("parallel")) {
        AddParallelRows(dir.path(), options.strProgramCores, rows);
    }
    PrintMachine();
    return PrintTable(rows) ? 0 : 1;
}
