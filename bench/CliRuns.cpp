// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRuns.h"

#include <poll.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <vector>

#include "BenchClock.h"
#include "BenchTable.h"
#include "CDeviceSimulator.h"
#include "UpdateFiles.h"

namespace {

constexpr int kRunTimeoutMs = 60000;
constexpr int kMsPerSecond = 1000;
constexpr double kNsPerMs = 1e6;
// Longer than the program's start and its first try of the device.
constexpr int kRestartSentMs = 10000;
// The restart command is tried again for up to 100 ms after its first try; then only the wait is
// left, 5 s of it.
constexpr auto kSettleAfterHangUp = std::chrono::milliseconds(500);
constexpr int kMemorySampleMs = 2;
// 64 records of 16 bytes.
constexpr size_t kSmallFirmwareBytes = 1024;

// Through a device list, as a script on a bench with the device plugged in runs it.
std::optional<SChildRun> RunWithEscDevice(const std::vector<std::string>& arguments) {
    QTemporaryDir dir;
    SSimOptions options;
    options.eFamily = ESimFamily::Esc;
    options.bWireTime = true;
    options.strListFile = dir.filePath(QStringLiteral("devices.txt"));
    CDeviceSimulator sim(options);
    if (!dir.isValid() || !sim.Start()) {
        return std::nullopt;
    }
    std::vector<std::string> args{KELVORAN_CLI_PROGRAM};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::optional<SChildRun> run =
        RunChild(args, {"KELVORAN_DEVICE_LIST=" + options.strListFile.toStdString()}, kRunTimeoutMs,
                 kMemorySampleMs);
    sim.Stop();
    return run && run->nExitCode == 0 ? run : std::nullopt;
}

bool IsRunning(const SChildProcess& child) {
    pollfd end{child.nPidFd, POLLIN, 0};
    return poll(&end, 1, 0) == 0;
}

}  // namespace

std::optional<SStartFigures> MeasureCliStart(int nRuns) {
    std::vector<double> cliMs;
    std::vector<double> printOnlyMs;
    // Alternating, so that a load that rises or falls weighs on both alike.
    for (int nRun = 0; nRun < nRuns; ++nRun) {
        const std::optional<SChildRun> cli =
            RunChild({KELVORAN_CLI_PROGRAM, "--version"}, {}, kRunTimeoutMs);
        const std::optional<SChildRun> printOnly =
            RunChild({KELVORAN_PRINT_ONLY_PROGRAM}, {}, kRunTimeoutMs);
        if (!cli || cli->nExitCode != 0 || !printOnly || printOnly->nExitCode != 0) {
            return std::nullopt;
        }
        cliMs.push_back(cli->dWallMs);
        printOnlyMs.push_back(printOnly->dWallMs);
    }
    return SStartFigures{Median(cliMs), Median(printOnlyMs)};
}

std::optional<SChildRun> RunVersionWithDevice() {
    std::optional<SChildRun> run = RunWithEscDevice({"version", "--family", "esc", "--quiet"});
    return run && !run->strOut.empty() ? run : std::nullopt;
}

std::optional<SChildRun> RunSmallUpdate(const QString& strDir) {
    const QString strFile = strDir + QStringLiteral("/small-firmware.kyc");
    QFile file(strFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(MakeEscKyc(kSmallFirmwareBytes)) <= 0) {
        return std::nullopt;
    }
    file.close();
    return RunWithEscDevice({"update", "--family", "esc", "--file", strFile.toStdString()});
}

std::optional<double> MeasureLinkWaitCpuShare(int nWaitSeconds) {
    const std::optional<SChildRun> run =
        RunChild({KELVORAN_CLI_PROGRAM, "version", "--family", "orniii", "--wait",
                  std::to_string(nWaitSeconds)},
                 {}, kRunTimeoutMs);
    if (!run || run->dWallMs < nWaitSeconds * kMsPerSecond) {
        return std::nullopt;
    }
    return run->dCpuMs / run->dWallMs;
}

std::optional<double> MeasureRestartWaitCpuShare(const QString& strFile, int nSampleMs) {
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    options.bWireTime = true;
    CDeviceSimulator sim(options);
    // Gone before it could answer: the program cannot attach at once to the port it left, as it
    // might in the 50 ms a device that answered lingers there.
    SFaultPlan plan;
    plan.Add(SFaultPlan::UnplugAt(ESimStep::Restart));
    sim.SetFaultPlan(plan);
    if (!sim.Start()) {
        return std::nullopt;
    }
    std::optional<SChildProcess> child =
        StartChild({KELVORAN_CLI_PROGRAM, "update", "--family", "orniii", "--file",
                    strFile.toStdString(), "--port", sim.SlavePath()},
                   {});
    if (!child) {
        return std::nullopt;
    }
    std::optional<double> dShare;
    if (sim.WaitForPresent(false, kRestartSentMs)) {
        std::this_thread::sleep_for(kSettleAfterHangUp);
        const int64_t nStartNs = MonotonicNs();
        const std::optional<double> dCpuStartMs = RunningChildCpuMs(*child);
        std::this_thread::sleep_for(std::chrono::milliseconds(nSampleMs));
        const std::optional<double> dCpuEndMs = RunningChildCpuMs(*child);
        const double dWallMs = double(MonotonicNs() - nStartNs) / kNsPerMs;
        if (dCpuStartMs && dCpuEndMs && IsRunning(*child)) {
            dShare = (*dCpuEndMs - *dCpuStartMs) / dWallMs;
        }
    }
    FinishChild(*child, kRunTimeoutMs);
    sim.Stop();
    return dShare;
}
