// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostRuns.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "CDeviceSimulator.h"
#include "ChildRun.h"
#include "RigCores.h"

namespace {

// Runs one firmware update by a host program in a process of its own against a simulator in the
// bench's process, and brings back the wire trace with the host's CPU cost. The two update
// functions differ in their simulator options and command line, then share one path that places
// the host, runs it, takes the trace and stops the simulator. The floor measurement needs no
// simulator and reads one number from the reference host's output.
constexpr int kRunTimeoutMs = 120000;
constexpr double kNsPerUs = 1000;

std::string FamilyArgument(ESimFamily eFamily) {
    switch (eFamily) {
        case ESimFamily::Esc:
            return "esc";
        case ESimFamily::Zoke:
            return "zoke";
        case ESimFamily::Orniii:
            return "orniii";
    }
    return {};
}

// The reference host is looked for beside the bench's own executable, so the application object
// must exist before this is called.
std::string ReferenceHostPath() {
    return (QCoreApplication::applicationDirPath() +
            QStringLiteral("/kelvoran-bench-reference-host"))
        .toStdString();
}

SHostRun RunAgainst(CDeviceSimulator& sim, CRigPlacement& placement,
                    const std::vector<std::string>& args,
                    const std::vector<std::string>& environment) {
    SHostRun run;
    placement.PlaceHost();
    const std::optional<SChildRun> child = RunChild(args, environment, kRunTimeoutMs);
    // The trace is taken once the simulator is quiet and before it is stopped. A failed run keeps
    // its trace too, with bSucceeded left false.
    sim.WaitUntilQuiet(kRunTimeoutMs);
    run.trace = sim.Trace();
    sim.Stop();
    if (child) {
        run.bSucceeded = child->nExitCode == 0;
        run.dCpuMs = child->dCpuMs;
        run.nVoluntarySwitches = child->nVoluntarySwitches;
    }
    return run;
}

}  // namespace

SHostRun RunCliUpdate(ESimFamily eFamily, const QString& strFile) {
    QTemporaryDir dir;
    SSimOptions options;
    options.eFamily = eFamily;
    options.bWireTime = true;
    options.nAwaitHostUs = kAwaitHostUs;
    options.strListFile = dir.filePath(QStringLiteral("devices.txt"));
    CDeviceSimulator sim(options);
    CRigPlacement placement;
    if (!dir.isValid() || !sim.Start()) {
        return {};
    }
    return RunAgainst(sim, placement,
                      {KELVORAN_CLI_PROGRAM, "update", "--family", FamilyArgument(eFamily),
                       "--file", strFile.toStdString()},
                      {"KELVORAN_DEVICE_LIST=" + options.strListFile.toStdString()});
}

SHostRun RunReferenceUpdate(ESimFamily eFamily, const QString& strFile) {
    SSimOptions options;
    options.eFamily = eFamily;
    options.bWireTime = true;
    options.nAwaitHostUs = kAwaitHostUs;
    // The reference host opens with the handshake and has no step that would bring an ORNIII
    // device into repair mode.
    options.bStartInRepairMode = eFamily == ESimFamily::Orniii;
    CDeviceSimulator sim(options);
    CRigPlacement placement;
    if (!sim.Start()) {
        return {};
    }
    return RunAgainst(sim, placement,
                      {ReferenceHostPath(), "update", FamilyArgument(eFamily), sim.SlavePath(),
                       strFile.toStdString()},
                      {});
}

std::optional<double> MeasureFloorUs(int nRoundTrips) {
    const std::optional<SChildRun> child =
        RunChild({ReferenceHostPath(), "floor", std::to_string(nRoundTrips)}, {}, kRunTimeoutMs);
    // No child and output without a number both give 0, which the next check rejects; 12500 ns
    // comes back as 12.5.
    const long long nNs = child ? std::strtoll(child->strOut.c_str(), nullptr, 10) : 0;
    if (!child || child->nExitCode != 0 || nNs <= 0) {
        return std::nullopt;
    }
    return double(nNs) / kNsPerUs;
}
