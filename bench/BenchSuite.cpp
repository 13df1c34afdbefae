// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchSuite.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "ChildProbes.h"
#include "CliRuns.h"
#include "HostRuns.h"
#include "IdleTicks.h"
#include "RigFloor.h"
#include "UpdateFiles.h"
#include "UpdateRuns.h"
#include "WireFigures.h"
#include "platform/UsbSerialListing.h"

namespace {

// Turns measurements into rows of the benchmark table. Typically a measurement is repeated a set
// number of times, the values of the successful runs are collected, and their median goes into a
// row beside a limit and, where there is a goal, the largest ratio allowed between the two. A
// failed run adds no value, so the list comes out short and MedianOrNone reports no figure.
// WriteUpdateFiles has to fill the folder before the rows that run updates from it are taken. The
// wire rows pass their window turnarounds on to the turnaround rows.
constexpr double kMaxWireRatio = 1.015;
constexpr double kMaxHostCpuPerFrameUs = 50;
constexpr double kMaxStartUpMs = 250;
constexpr double kMaxPeakMiB = 80;
constexpr double kMaxTickCpuMs = 2;
// Goal ratio for rows whose limit is itself the bound: with a limit of 50 us the median may be 50
// us at most.
constexpr double kWithinLimit = 1.0;
constexpr double kUsPerMs = 1000;
// What the wire-ratio goal leaves an ORNIII record beyond its 25 byte times.
constexpr double kOrniiiRecordBudgetUs = (kMaxWireRatio - 1) * 25 * 10 * 1e6 / 19200;
constexpr int kRigRecords = 300;
// The turnaround rows without a goal are shown against this, so that they compare with each other.
// It is no goal: a host that sleeps in poll cannot beat the wake-ups of the pseudo-terminal's
// kernel workers, which come to more than this on a virtual machine.
constexpr double kTurnaroundScaleUs = 50;
// How much slower than the plain termios host the program may turn a frame around.
constexpr double kMaxTurnaroundToReference = 1.15;
// Voluntary context switches a frame of a CLI update, those of its start and end left out: the
// wait for the echo and the answer, once each, and a spare one.
constexpr double kMaxWakeUpsPerEscFrame = 3;
// CPU time of a whole CLI run against the wire time of its update. A run that waits asleep costs
// its start-up, the link polls and its frames: 0.005 for ORNIII, about 0.02 for ESC and Zo-Ke,
// whose adapter wakes the host for every echoed byte. Eight runs on two cores leave each a quarter
// of a core; 0.05 keeps five times that margin and fails a wait that spins for a twentieth of a
// run.
constexpr double kMaxCpuToWire = 0.05;
constexpr int kFloorRoundTrips = 2000;
// The command line may take this much longer to start and end than a C program that only prints.
constexpr double kMaxStartToPrintOnly = 3;
constexpr double kMaxVersionWithDeviceMs = 100;
constexpr double kMaxCliResidentMiB = 8;
// The link wait row spells out 3 s and --wait 3 in its texts, so they have to change together with
// this number.
constexpr int kWaitSeconds = 3;
constexpr int kRestartWaitSampleMs = 3000;
constexpr double kPercent = 100;
// A wait for a device may keep this share of one core busy, in percent.
constexpr double kMaxWaitCpuPercent = 0.5;
// Shown in place of a figure that could not be taken; it misses every goal.
constexpr double kNoFigure = std::numeric_limits<double>::infinity();

struct SFamilyFile {
    ESimFamily eFamily;
    const char* pszName;
    const char* pszFileName;
    bool bEcho;
};

// The order is relied on: index 0 is taken as the ESC file for the memory run and index 2 as the
// ORNIII file for the restart wait, and the window turnarounds are matched to families by
// position.
constexpr SFamilyFile kFamilies[] = {
    {ESimFamily::Esc, "ESC", "firmware.kyc", true},
    {ESimFamily::Zoke, "Zo-Ke", "firmware-zoke.upd", true},
    {ESimFamily::Orniii, "ORNIII", "firmware-orniii.upd", false},
};

// An eighth of the firmware: the wake-ups of a run beyond its frames (the start, the link poll,
// the handshake, the final wait) cancel out between a whole update and this one.
constexpr size_t kShortFileShare = 8;
constexpr const char* kShortFilePrefix = "short-";

QString FilePath(const QString& strDir, const SFamilyFile& family) {
    return strDir + u'/' + QString::fromLatin1(family.pszFileName);
}

QString ShortFilePath(const QString& strDir, const SFamilyFile& family) {
    return strDir + u'/' + QString::fromLatin1(kShortFilePrefix) +
           QString::fromLatin1(family.pszFileName);
}

bool WriteFile(const QString& strPath, const QByteArray& content) {
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(content) == content.size();
}

// Builds the update content for a family at one nShare-th of the full size: 1 gives the whole
// file, 8 the short one. The integer division drops any remainder, and nShare must not be 0. ESC
// and Zo-Ke are sized in bytes, ORNIII in records.
QByteArray ContentFor(ESimFamily eFamily, size_t nShare) {
    switch (eFamily) {
        case ESimFamily::Esc:
            return MakeEscKyc(kFirmwareBytes / nShare);
        case ESimFamily::Zoke:
            return MakeZokUpd(kFirmwareBytes / nShare);
        case ESimFamily::Orniii:
            return MakeOrniiiUpd(kOrniiiRecords / nShare);
    }
    return {};
}

// Formats a row's note. The format has to take an int first and, if it wants one, a double second;
// a format with only %d leaves dExtra unused, which is why callers then pass 0. Text beyond 95
// characters is cut off.
std::string Note(const char* pszFormat, int nRuns, double dExtra) {
    char text[96];
    std::snprintf(text, sizeof text, pszFormat, nRuns, dExtra);
    return text;
}

// Demands a value from every run: with 3 runs expected and only 2 values, the result is kNoFigure
// and not the median of the two, so one failed run shows in the table.
double MedianOrNone(const std::vector<double>& values, int nExpected) {
    return int(values.size()) == nExpected ? Median(values) : kNoFigure;
}

// Goes to stderr, which keeps these lines out of the table that PrintTable writes to stdout.
void Progress(const std::string& strWhat) {
    std::fprintf(stderr, "bench: %s\n", strWhat.c_str());
}

}  // namespace

// Writes a whole and a short file for each family. It stops at the first failure and leaves the
// files already written in place, so on false the folder may be half filled.
bool WriteUpdateFiles(const QString& strDir) {
    for (const SFamilyFile& family : kFamilies) {
        if (!WriteFile(FilePath(strDir, family), ContentFor(family.eFamily, 1)) ||
            !WriteFile(ShortFilePath(strDir, family),
                       ContentFor(family.eFamily, kShortFileShare))) {
            return false;
        }
    }
    return true;
}

// Runs whole updates through the window and holds the span MeasureWire finds in the trace against
// its wire time, each as a median over the runs. With a wire time of 10000 ms the 1.015 goal
// allows a span of 10150 ms. One turnaround per family is appended to windowTurnarounds, in the
// order of kFamilies.
void AddWireRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows,
                 WindowTurnarounds& windowTurnarounds) {
    for (const SFamilyFile& family : kFamilies) {
        std::vector<double> spans;
        std::vector<double> wires;
        std::vector<double> turnarounds;
        std::vector<double> medianTurnarounds;
        for (int nRun = 0; nRun < runs.nWireRuns; ++nRun) {
            Progress(std::string("wire run ") + family.pszName);
            const SRunFigures run =
                RunWholeUpdate(family.eFamily, FilePath(strDir, family), true, EBenchHost::Window);
            const SWireFigures wire = MeasureWire(run.trace, family.bEcho);
            if (run.bSucceeded && wire.dWireMs > 0) {
                spans.push_back(wire.dSpanMs);
                wires.push_back(wire.dWireMs);
                // The note shows the mean turnaround of an exchange, the run's total over its
                // exchanges, while the next list keeps the run's median, which a few slow
                // exchanges hardly move.
                turnarounds.push_back(wire.dHostTurnaroundMs * kUsPerMs / double(wire.nExchanges));
                medianTurnarounds.push_back(Median(wire.turnaroundsUs));
            }
        }
        // Appended even when runs failed, as kNoFigure: a gap would shift the later families to
        // the wrong index in AddTurnaroundRows.
        windowTurnarounds.push_back(MedianOrNone(medianTurnarounds, runs.nWireRuns));
        // With no usable run Median(wires) is 0, and MeetsGoal counts a limit of 0 as missed.
        rows.push_back(SBenchRow{std::string("wire ratio, ") + family.pszName + ", 19200 baud",
                                 MedianOrNone(spans, runs.nWireRuns), Median(wires), "ms",
                                 kMaxWireRatio,
                                 Note("%d runs, host turnaround %.0f us/exchange", runs.nWireRuns,
                                      Median(turnarounds))});
    }
}

// Measures the bare port in one go over kRigRecords records. An ORNIII record of 25 bytes at ten
// bits each takes about 13.02 ms at 19200 baud, and 1.5 percent of that, about 195 us, is the
// limit shown. The row has no goal: it tells how much of the budget the rig uses up itself.
void AddRigRow(std::vector<SBenchRow>& rows) {
    Progress("rig turnaround");
    const std::optional<double> dUs = MeasureRigTurnaroundUs(kRigRecords);
    rows.push_back(SBenchRow{"  rig alone: bare port, ORNIII record", dUs.value_or(kNoFigure),
                             kOrniiiRecordBudgetUs, "us", std::nullopt,
                             Note("%d records, limit: the goal's share of one", kRigRecords, 0)});
}

namespace {

// The median exchange of each run, and the median of those over the runs.
struct SHostFigures {
    std::vector<double> turnaroundsUs;
    std::vector<double> cpuToWire;
    std::vector<double> wakeUpsPerFrame;
};

// Adds one run's median turnaround and its CPU share. A failed run, or a trace without turnarounds
// or wire time, adds to neither list, so both stay equally long and MedianOrNone notices the
// shortfall.
void AddHostRun(const SHostRun& run, bool bEcho, SHostFigures& figures) {
    const SWireFigures wire = MeasureWire(run.trace, bEcho);
    if (run.bSucceeded && !wire.turnaroundsUs.empty() && wire.dWireMs > 0) {
        figures.turnaroundsUs.push_back(Median(wire.turnaroundsUs));
        figures.cpuToWire.push_back(run.dCpuMs / wire.dWireMs);
    }
}

// The sleeps of a whole update beyond those of a short one, over the frames it has more.
void AddWakeUps(const SHostRun& whole, const SHostRun& shortRun, bool bEcho,
                SHostFigures& figures) {
    const size_t nWhole = MeasureWire(whole.trace, bEcho).nExchanges;
    const size_t nShort = MeasureWire(shortRun.trace, bEcho).nExchanges;
    // The test nWhole > nShort keeps the unsigned difference from wrapping and the divisor above
    // 0. For example, 9700 switches over 3200 exchanges against 1300 over 400 give 8400 / 2800, or
    // 3 wake-ups a frame.
    if (whole.bSucceeded && shortRun.bSucceeded && nWhole > nShort) {
        figures.wakeUpsPerFrame.push_back(
            double(whole.nVoluntarySwitches - shortRun.nVoluntarySwitches) /
            double(nWhole - nShort));
    }
}

double WindowTurnaroundUs(const QString& strDir, const SFamilyFile& family) {
    Progress(std::string("turnaround run ") + family.pszName + ", window");
    const SRunFigures run =
        RunWholeUpdate(family.eFamily, FilePath(strDir, family), true, EBenchHost::Window);
    const SWireFigures wire = MeasureWire(run.trace, family.bEcho);
    return run.bSucceeded && !wire.turnaroundsUs.empty() ? Median(wire.turnaroundsUs) : kNoFigure;
}

}  // namespace

// Runs the CLI and the reference host in turn for each family and adds the window's figure beside
// them. Goals apply only to the CLI: its turnaround against the reference host, its CPU share and,
// for ESC, its wake-ups.
void AddTurnaroundRows(const QString& strDir, const SBenchRuns& runs,
                       WindowTurnarounds windowTurnarounds, std::vector<SBenchRow>& rows) {
    Progress("pseudo-terminal floor");
    const std::optional<double> dFloorUs = MeasureFloorUs(kFloorRoundTrips);
    rows.push_back(SBenchRow{"turnaround floor: one byte there and back, pty",
                             dFloorUs.value_or(kNoFigure), kTurnaroundScaleUs, "us", std::nullopt,
                             Note("%d round trips, two plain processes", kFloorRoundTrips, 0)});
    const int nRuns = runs.nTurnaroundRuns;
    for (size_t nFamily = 0; nFamily < std::size(kFamilies); ++nFamily) {
        const SFamilyFile& family = kFamilies[nFamily];
        const QString strFile = FilePath(strDir, family);
        SHostFigures reference;
        SHostFigures cli;
        // Runs go in pairs, the CLI first in every other pair, so that a load that rises or falls
        // meanwhile weighs on both hosts alike.
        for (int nRun = 0; nRun < 2 * nRuns; ++nRun) {
            // True for the reference host's turn. Runs 0 to 3 go reference, CLI, CLI, reference,
            // then the pattern repeats, so over 2 * nRuns runs each host gets nRuns.
            if ((nRun % 2 == 0) == (nRun / 2 % 2 == 0)) {
                Progress(std::string("turnaround run ") + family.pszName + ", reference host");
                AddHostRun(RunReferenceUpdate(family.eFamily, strFile), family.bEcho, reference);
            } else {
                Progress(std::string("turnaround run ") + family.pszName + ", CLI");
                const SHostRun whole = RunCliUpdate(family.eFamily, strFile);
                AddHostRun(whole, family.bEcho, cli);
                AddWakeUps(whole, RunCliUpdate(family.eFamily, ShortFilePath(strDir, family)),
                           family.bEcho, cli);
            }
        }
        // The index matches because AddWireRows appends one entry per family in the order of
        // kFamilies. An empty list sends every family to a window run of its own.
        const double dWindowUs = nFamily < windowTurnarounds.size()
                                     ? windowTurnarounds[nFamily]
                                     : WindowTurnaroundUs(strDir, family);
        const double dReferenceUs = MedianOrNone(reference.turnaroundsUs, nRuns);
        const double dCliUs = MedianOrNone(cli.turnaroundsUs, nRuns);
        const std::string strFamily = family.pszName;
        const std::string strNote = Note("%d runs, median exchange of a whole update", nRuns, 0);
        rows.push_back(SBenchRow{"turnaround, CLI, " + strFamily, dCliUs, kTurnaroundScaleUs, "us",
                                 std::nullopt, strNote});
        // Here the limit is itself measured: a reference median of 100 us lets the CLI take 115
        // us. That keeps the machine's own speed largely out of the goal.
        rows.push_back(SBenchRow{"  CLI against the reference host, " + strFamily, dCliUs,
                                 dReferenceUs, "us", kMaxTurnaroundToReference,
                                 "limit: the reference host's turnaround"});
        rows.push_back(SBenchRow{"  reference host (termios, poll), " + strFamily, dReferenceUs,
                                 kTurnaroundScaleUs, "us", std::nullopt, strNote});
        rows.push_back(SBenchRow{"  window, " + strFamily, dWindowUs, kTurnaroundScaleUs, "us",
                                 std::nullopt, "the wire rows' runs when taken, else one"});
        rows.push_back(SBenchRow{"CPU of a whole run / wire time, CLI, " + strFamily,
                                 MedianOrNone(cli.cpuToWire, nRuns), 1.0, "", kMaxCpuToWire,
                                 Note("%d runs, process CPU time from its rusage", nRuns, 0)});
        // The note's 1/8 repeats kShortFileShare and has to follow it.
        SBenchRow wakeUps{
            "wake-ups per frame, CLI, " + strFamily,
            MedianOrNone(cli.wakeUpsPerFrame, nRuns),
            1.0,
            "",
            std::nullopt,
            Note("%d runs, voluntary switches beyond a run of 1/8 the frames", nRuns, 0)};
        if (family.eFamily == ESimFamily::Esc) {
            wakeUps.dMaxRatio = kMaxWakeUpsPerEscFrame;
        }
        rows.push_back(wakeUps);
    }
}

// Takes the CPU and wall time per frame of whole updates, first in the window, then in the
// recording host. For each host the median rows come first and the mean rows follow as a block;
// only the window's medians have a goal.
void AddHostCostRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows) {
    struct SHostKind {
        EBenchHost eHost;
        const char* pszName;
        bool bGoal;
    };
    constexpr SHostKind kHosts[] = {{EBenchHost::Window, "window", true},
                                    {EBenchHost::Recording, "recording host", false}};
    for (const SHostKind& host : kHosts) {
        std::vector<SBenchRow> meanRows;
        for (const SFamilyFile& family : kFamilies) {
            std::vector<double> medians;
            std::vector<double> means;
            std::vector<double> walls;
            for (int nRun = 0; nRun < runs.nHostRuns; ++nRun) {
                Progress(std::string("host run ") + family.pszName + ", " + host.pszName);
                const SRunFigures run =
                    RunWholeUpdate(family.eFamily, FilePath(strDir, family), false, host.eHost);
                if (run.bSucceeded && run.nFrames > 1) {
                    medians.push_back(run.dMedianCpuPerFrameUs);
                    means.push_back(run.dMeanCpuPerFrameUs);
                    walls.push_back(run.dMeanWallPerFrameUs);
                }
            }
            const std::string strWhere = std::string(host.pszName) + ", " + family.pszName;
            SBenchRow row{"host CPU per frame, " + strWhere,
                          MedianOrNone(medians, runs.nHostRuns),
                          kMaxHostCpuPerFrameUs,
                          "us",
                          std::nullopt,
                          Note("%d runs, wall %.0f us/frame", runs.nHostRuns, Median(walls))};
            if (host.bGoal) {
                row.dMaxRatio = kWithinLimit;
            }
            rows.push_back(row);
            meanRows.push_back(SBenchRow{"  mean, repaints spread, " + strWhere,
                                         MedianOrNone(means, runs.nHostRuns), kMaxHostCpuPerFrameUs,
                                         "us", std::nullopt, Note("%d runs", runs.nHostRuns, 0)});
        }
        rows.insert(rows.end(), meanRows.begin(), meanRows.end());
    }
}

// Both figures come from probe processes, a fresh one for each run. The memory figure depends on
// that, since VmHWM is a high-water mark that does not fall when memory is freed, so a second
// update in the same process would still show the first one's peak.
void AddStartUpRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows) {
    std::vector<double> startUps;
    for (int nRun = 0; nRun < runs.nStartUps; ++nRun) {
        Progress("start-up");
        if (const std::optional<double> dMs = MeasureStartUpMs()) {
            startUps.push_back(*dMs);
        }
    }
    rows.push_back(SBenchRow{"start-up to first paint, offscreen",
                             MedianOrNone(startUps, runs.nStartUps), kMaxStartUpMs, "ms",
                             kWithinLimit, Note("%d runs", runs.nStartUps, 0)});
    std::vector<double> peaks;
    for (int nRun = 0; nRun < runs.nMemoryRuns; ++nRun) {
        Progress("peak memory");
        if (const std::optional<double> dMiB =
                MeasureEscRunPeakMiB(FilePath(strDir, kFamilies[0]))) {
            peaks.push_back(*dMiB);
        }
    }
    rows.push_back(SBenchRow{"peak memory (VmHWM), whole ESC run",
                             MedianOrNone(peaks, runs.nMemoryRuns), kMaxPeakMiB, "MiB",
                             kWithinLimit, Note("%d runs", runs.nMemoryRuns, 0)});
}

// Times the poll tick in three states of adapter and device. One MeasureIdleTicks call takes all
// ticks of a case, and a number of CPU values other than nIdleTicks turns the row's figure into
// kNoFigure.
void AddIdleRows(const SBenchRuns& runs, std::vector<SBenchRow>& rows) {
    struct SIdleKind {
        EIdleCase eCase;
        const char* pszName;
    };
    constexpr SIdleKind kCases[] = {
        {EIdleCase::NoAdapter, "CPU per poll tick, no adapter"},
        {EIdleCase::SilentDevice, "CPU per poll tick, silent device"},
        {EIdleCase::AnsweringDevice, "CPU per poll tick, answering device"},
    };
    for (const SIdleKind& idle : kCases) {
        Progress(idle.pszName);
        const STickFigures ticks = MeasureIdleTicks(idle.eCase, runs.nIdleTicks);
        std::string strNote =
            Note("%d ticks, wall %.2f ms/tick", runs.nIdleTicks, Median(ticks.wallMs));
        if (idle.eCase == EIdleCase::NoAdapter && MayHaveUsbSerialPorts()) {
            strNote += ", a USB serial port is plugged in";
        }
        rows.push_back(SBenchRow{idle.pszName, MedianOrNone(ticks.cpuMs, runs.nIdleTicks),
                                 kMaxTickCpuMs, "ms", kWithinLimit, strNote});
    }
}

namespace {

// Compares the CLI's start with that of a program that only prints, so what the system needs to
// start any process is in both figures. A print-only time of 2 ms lets the CLI take 6 ms.
void AddStartRow(const SBenchRuns& runs, std::vector<SBenchRow>& rows) {
    Progress("CLI start");
    const std::optional<SStartFigures> start = MeasureCliStart(runs.nCliStarts);
    // When nothing was measured the limit becomes 1, so the ratio column shows infinity and the
    // goal is missed; with 0 there PrintTable would show a ratio of 0.
    rows.push_back(SBenchRow{"CLI start (--version) / C program that prints",
                             start ? start->dCliMs : kNoFigure, start ? start->dPrintOnlyMs : 1,
                             "ms", kMaxStartToPrintOnly,
                             Note("%d runs each, alternating, wall time", runs.nCliStarts, 0)});
}

// Takes the version command with a device present, then a small ESC update. The 100 ms goal holds
// for the first output, not for the end of the run, whose wall time appears only in the note.
void AddVersionRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows) {
    std::vector<double> firstOutputs;
    std::vector<double> walls;
    std::vector<double> residents;
    for (int nRun = 0; nRun < runs.nVersionRuns; ++nRun) {
        Progress("CLI version, device there");
        if (const std::optional<SChildRun> run = RunVersionWithDevice()) {
            firstOutputs.push_back(run->dFirstOutputMs);
            walls.push_back(run->dWallMs);
            residents.push_back(run->dMaxResidentMiB);
        }
    }
    std::vector<double> updateResidents;
    for (int nRun = 0; nRun < runs.nSmallUpdateRuns; ++nRun) {
        Progress("CLI small update");
        if (const std::optional<SChildRun> run = RunSmallUpdate(strDir)) {
            updateResidents.push_back(run->dMaxResidentMiB);
        }
    }
    rows.push_back(SBenchRow{"CLI version printed, ESC device there",
                             MedianOrNone(firstOutputs, runs.nVersionRuns), kMaxVersionWithDeviceMs,
                             "ms", kWithinLimit,
                             Note("%d runs, whole run %.0f ms", runs.nVersionRuns, Median(walls))});
    rows.push_back(SBenchRow{"max resident memory, CLI version",
                             MedianOrNone(residents, runs.nVersionRuns), kMaxCliResidentMiB, "MiB",
                             kWithinLimit, Note("%d runs, VmHWM", runs.nVersionRuns, 0)});
    rows.push_back(SBenchRow{"max resident memory, CLI update, ESC",
                             MedianOrNone(updateResidents, runs.nSmallUpdateRuns),
                             kMaxCliResidentMiB, "MiB", kWithinLimit,
                             Note("%d runs, VmHWM, 64 records", runs.nSmallUpdateRuns, 0)});
}

void AddWaitRows(const QString& strOrniiiFile, const SBenchRuns& runs,
                 std::vector<SBenchRow>& rows) {
    std::vector<double> linkWaits;
    for (int nRun = 0; nRun < runs.nLinkWaitRuns; ++nRun) {
        Progress("CLI ORNIII link wait");
        if (const std::optional<double> dShare = MeasureLinkWaitCpuShare(kWaitSeconds)) {
            linkWaits.push_back(*dShare * kPercent);
        }
    }
    rows.push_back(SBenchRow{
        "CPU of a 3 s ORNIII link wait, system's listing",
        MedianOrNone(linkWaits, runs.nLinkWaitRuns), kMaxWaitCpuPercent, "%", kWithinLimit,
        Note("%d runs, version --wait 3, no device, the whole run", runs.nLinkWaitRuns, 0)});
    std::vector<double> restartWaits;
    for (int nRun = 0; nRun < runs.nRestartWaitRuns; ++nRun) {
        Progress("CLI ORNIII restart wait");
        if (const std::optional<double> dShare =
                MeasureRestartWaitCpuShare(strOrniiiFile, kRestartWaitSampleMs)) {
            restartWaits.push_back(*dShare * kPercent);
        }
    }
    rows.push_back(SBenchRow{
        "CPU of 3 s of the ORNIII restart wait, listing",
        MedianOrNone(restartWaits, runs.nRestartWaitRuns), kMaxWaitCpuPercent, "%", kWithinLimit,
        Note("%d runs, update --port, the device gone at the restart", runs.nRestartWaitRuns, 0)});
}

}  // namespace

// The whole ORNIII file must already be in strDir, as the restart wait runs its update from it.
void AddCliRows(const QString& strDir, const SBenchRuns& runs, std::vector<SBenchRow>& rows) {
    AddStartRow(runs, rows);
    AddVersionRows(strDir, runs, rows);
    AddWaitRows(FilePath(strDir, kFamilies[2]), runs, rows);
}
