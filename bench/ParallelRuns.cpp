// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParallelRuns.h"

#include <sched.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CByteTrace.h"
#include "RigCores.h"
#include "UpdateFiles.h"
#include "WireFigures.h"

namespace {

// Updates many simulated ESC devices at once with one run of the command-line program and turns
// the result into two table rows for each case. Every device is a process that enters itself in a
// shared list file and writes a trace file. Once all are listed the program runs on its own cores,
// then the devices are stopped and their traces read. The worst and best ratio and the frame count
// gather in one SParallelFigures, and a failure at any stage makes the rows show infinity.
constexpr double kMaxParallelRatio = 1.03;
constexpr double kCpuPerFrameReferenceUs = 50;
// The CPU per frame of the whole program updating 32 devices on two cores, as this row measured it
// on 2026-12-31 before the command line left Qt and waited for a frame's whole echo at once: the
// median of three runs (274-341 us), on the 15-core virtual machine of the README's figures.
constexpr double kCpuPerFrameOf32BeforeUs = 312;
constexpr int kListedMs = 10000;
constexpr int kUpdateMs = 300000;
constexpr int kStopMs = 10000;
constexpr int kPollMs = 20;
constexpr double kUsPerSecond = 1e6;
// The two commands of the handshake before the frames.
constexpr size_t kHandshakeExchanges = 2;
// The ESC run waits 1000 ms after its last frame; the trace of the update ends before that.
constexpr auto kEndOfUpdateGap = std::chrono::milliseconds(500);
constexpr uint8_t kHandshakeStartByte = 0x39;
// Infinity also serves as the start value of the running minimum dBestRatio.
constexpr double kNoFigure = std::numeric_limits<double>::infinity();
const QString kDevsim = QStringLiteral(KELVORAN_DEVSIM_PROGRAM);
const QString kCli = QStringLiteral(KELVORAN_CLI_PROGRAM);

// The devices stand in for hardware: theirs are the cores the bench may use but the program's.
void KeepOffTheProgramsCores(const std::vector<int>& programCores) {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return;
    }
    // With cores 0-7 allowed and 2 and 3 given to the program, the devices get 0, 1 and 4-7.
    cpu_set_t others = cores;
    for (const int nCore : programCores) {
        CPU_CLR(nCore, &others);
    }
    // The kernel refuses an empty set, so when the program's cores are all there is, the devices
    // keep the mask they inherited.
    if (CPU_COUNT(&others) > 0) {
        sched_setaffinity(0, sizeof others, &others);
    }
}

// A QProcess can be neither copied nor moved; the pointer lets the struct live in a vector.
struct SDevice {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString strTraceFile;
};

bool StartDevice(SDevice& device, const QString& strList, const QString& strTrace,
                 const std::string& strProgramCores) {
    device.strTraceFile = strTrace;
    // The modifier runs in the child between fork and exec, where little more than plain system
    // calls is allowed. The core list is therefore parsed here in the parent and captured ready to
    // use. The affinity set there survives the exec.
    device.process->setChildProcessModifier(
        [programCores = CoreNumbers(strProgramCores)] { KeepOffTheProgramsCores(programCores); });
    device.process->start(
        kDevsim, {"--family", "esc", "--wire-time", "--list", strList, "--trace", strTrace});
    return device.process->waitForStarted();
}

struct SParallelCase {
    int nDevices;
    // The CPU per frame the run is held against, and whether that is a goal.
    double dCpuPerFrameLimitUs;
    bool bCpuGoal;
};

// The goal for 32 devices is half the earlier figure, 312 / 2 = 156 us a frame. The 50 us beside 8
// devices is shown for comparison and sets no goal.
constexpr SParallelCase kCases[] = {
    {8, kCpuPerFrameReferenceUs, false},
    {32, kCpuPerFrameOf32BeforeUs / 2, true},
};

// A list that cannot be opened counts as empty, so the wait may begin before any device has
// created the file.
int ListedDevices(const QString& strList) {
    QFile file(strList);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return int(file.readAll().count("(COM:"));
}

bool WaitUntilListed(const QString& strList, int nDevices) {
    QElapsedTimer clock;
    clock.start();
    while (ListedDevices(strList) < nDevices) {
        if (clock.elapsed() > kListedMs) {
            return false;
        }
        QThread::msleep(kPollMs);
    }
    return true;
}

// The kernel adds a child to this figure only once it has ended and been waited for, together with
// the descendants it waited for itself. Children still running count for nothing, so a difference
// of two readings covers just those that were reaped in between.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& time) {
        return double(time.tv_sec) + double(time.tv_usec) / kUsPerSecond;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The update alone: from the handshake to the last answer before the run's end wait.
std::vector<STraceEvent> UpdatePart(const std::vector<STraceEvent>& trace) {
    auto first = std::find_if(trace.begin(), trace.end(), [](const STraceEvent& event) {
        return event.eDir == ETraceDir::ToDevice && event.byValue == kHandshakeStartByte;
    });
    // Walks on while the next event follows within 500 ms. Events at 0, 40, 80 and 1080 ms give a
    // part that ends with the one at 80.
    auto last = first;
    while (last != trace.end() && std::next(last) != trace.end() &&
           std::next(last)->tTime - last->tTime < kEndOfUpdateGap) {
        ++last;
    }
    // Without a handshake byte both iterators stand at the end, and stepping past it would be
    // undefined, hence the empty result.
    return first == trace.end() ? std::vector<STraceEvent>{}
                                : std::vector<STraceEvent>(first, std::next(last));
}

// The start values let the first device replace both ratios. If no trace can be used, the worst
// pair stays at infinity over 1, which cannot pass for a good run.
struct SParallelFigures {
    bool bSucceeded = false;
    double dWorstRatio = 0;
    double dWorstSpanMs = kNoFigure;
    double dWorstWireMs = 1;
    double dBestRatio = kNoFigure;
    size_t nFrames = 0;
    double dCpuSeconds = 0;
};

bool RunAll(const QString& strList, const QString& strFile, const std::string& strProgramCores,
            SParallelFigures& figures) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVORAN_DEVICE_LIST", strList);
    cli.setProcessEnvironment(environment);
    // The JSON output is discarded, so the bench has no pipe to drain while the update runs.
    cli.setStandardOutputFile(QProcess::nullDevice());
    // The devices are children of the bench as well. They must still be running at both readings,
    // or their CPU time would be charged to the program.
    const double dCpuBefore = ChildrenCpuSeconds();
    // taskset replaces itself with the program by exec, so the exit code and CPU time read below
    // are the program's own, and the processes it starts inherit the two cores.
    cli.start("taskset", {"-c", QString::fromStdString(strProgramCores), kCli, "update", "--all",
                          "--family", "esc", "--file", strFile, "--json"});
    const bool bFinished = cli.waitForFinished(kUpdateMs);
    figures.dCpuSeconds = ChildrenCpuSeconds() - dCpuBefore;
    return bFinished && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
}

// All are asked to end before the first is waited for, so they wind down side by side; only one
// that outlasts its wait is killed.
void StopDevices(std::vector<SDevice>& devices) {
    for (SDevice& device : devices) {
        device.process->terminate();
    }
    for (SDevice& device : devices) {
        if (!device.process->waitForFinished(kStopMs)) {
            device.process->kill();
            device.process->waitForFinished();
        }
    }
}

void AddTraceFigures(const SDevice& device, SParallelFigures& figures) {
    const auto trace = ReadTraceText(device.strTraceFile);
    const SWireFigures wire = trace ? MeasureWire(UpdatePart(*trace), true) : SWireFigures{};
    // A missing trace, or one without an update in it, fails the whole case instead of being left
    // out, and the division below never sees zero.
    if (wire.dWireMs <= 0) {
        figures.bSucceeded = false;
        return;
    }
    // A span of 10200 ms over 10000 ms on the wire gives 1.02, within the limit of 1.03.
    const double dRatio = wire.dSpanMs / wire.dWireMs;
    if (dRatio > figures.dWorstRatio) {
        figures.dWorstRatio = dRatio;
        figures.dWorstSpanMs = wire.dSpanMs;
        figures.dWorstWireMs = wire.dWireMs;
    }
    figures.dBestRatio = std::min(figures.dBestRatio, dRatio);
    // The counts are unsigned: 66 exchanges add 64 frames, and the minimum makes a single exchange
    // add 0 instead of wrapping round.
    figures.nFrames += wire.nExchanges - std::min(wire.nExchanges, kHandshakeExchanges);
}

SParallelFigures MeasureParallelUpdate(const QString& strDir, int nDevices,
                                       const std::string& strProgramCores) {
    SParallelFigures figures;
    const QString strList = strDir + QStringLiteral("/parallel-%1-devices.list").arg(nDevices);
    const QString strFile = strDir + "/parallel-firmware.kyc";
    QFile file(strFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(MakeEscKyc(kFirmwareBytes)) <= 0) {
        return figures;
    }
    // Closing flushes the firmware to disk before the other process opens it.
    file.close();
    std::vector<SDevice> devices(static_cast<size_t>(nDevices));
    bool bStarted = true;
    for (int i = 0; i < nDevices; ++i) {
        // The call stands left of the && so that every device is started, even after one has
        // failed.
        bStarted =
            StartDevice(devices[size_t(i)], strList,
                        strDir + QStringLiteral("/parallel-%1-trace-%2").arg(nDevices).arg(i),
                        strProgramCores) &&
            bStarted;
    }
    // Each step runs only if the one before succeeded; the update never starts with devices
    // missing from the list.
    figures.bSucceeded = bStarted && WaitUntilListed(strList, nDevices) &&
                         RunAll(strList, strFile, strProgramCores, figures);
    // Also done after a failed start. The traces are read only afterwards, when the devices have
    // stopped writing them.
    StopDevices(devices);
    for (const SDevice& device : devices) {
        AddTraceFigures(device, figures);
    }
    return figures;
}

// The format must take one string and two doubles, in that order. Text beyond 127 characters is
// cut off.
std::string Note(const char* pszFormat, const std::string& strCores, double dFirst,
                 double dSecond) {
    char text[128];
    std::snprintf(text, sizeof text, pszFormat, strCores.c_str(), dFirst, dSecond);
    return text;
}

std::string FramesNote(double dFrames, double dCpuSeconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f frames, %.2f s CPU (rusage)", dFrames, dCpuSeconds);
    return text;
}

}  // namespace

void AddParallelRows(const QString& strDir, const std::string& strProgramCores,
                     std::vector<SBenchRow>& rows) {
    for (const SParallelCase& parallel : kCases) {
        std::fprintf(stderr, "bench: parallel update of %d devices\n", parallel.nDevices);
        const SParallelFigures figures =
            MeasureParallelUpdate(strDir, parallel.nDevices, strProgramCores);
        const std::string strDevices = std::to_string(parallel.nDevices);
        rows.push_back(SBenchRow{"parallel: " + strDevices + " ESC by one update --all, worst run",
                                 figures.bSucceeded ? figures.dWorstSpanMs : kNoFigure,
                                 figures.dWorstWireMs, "ms", kMaxParallelRatio,
                                 Note("taskset -c %s, ratios %.3f-%.3f", strProgramCores,
                                      figures.dBestRatio, figures.dWorstRatio)});
        // The frames are those of all devices together: 2 s of CPU over 10000 frames is 200 us
        // each. No frames gives infinity instead of a division by zero.
        const double dCpuPerFrameUs =
            figures.nFrames > 0 ? figures.dCpuSeconds * kUsPerSecond / double(figures.nFrames)
                                : kNoFigure;
        // One process for each device and the one that starts them, so 33 for 32 devices. Without
        // a goal the row gets no limit.
        rows.push_back(SBenchRow{"  CPU per frame, whole program (" +
                                     std::to_string(parallel.nDevices + 1) + " processes)",
                                 figures.bSucceeded ? dCpuPerFrameUs : kNoFigure,
                                 parallel.dCpuPerFrameLimitUs, "us",
                                 parallel.bCpuGoal ? std::optional<double>(1.0) : std::nullopt,
                                 FramesNote(double(figures.nFrames), figures.dCpuSeconds)});
    }
}
