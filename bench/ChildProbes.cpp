// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProbes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include "BenchClock.h"

namespace {

// Runs a probe program from the bench's own folder and reads a single number from its output.
// RunProbe reports a failed start, a time-out, a crash, a non-zero exit or an unreadable number as
// no value, and its callers pass that on.
constexpr int kProbeTimeoutMs = 60000;
constexpr double kNsPerMs = 1e6;
constexpr double kKiBPerMiB = 1024;

QString ProbePath(const char* pszName) {
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(pszName);
}

// The probe's one line of output, or nothing when it failed.
std::optional<qint64> RunProbe(const char* pszName, const QStringList& arguments,
                               int64_t* pStartNs = nullptr) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keeps a device list set in the bench's environment from reaching the probe.
    environment.remove(QStringLiteral("KELVORAN_DEVICE_LIST"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (pStartNs) {
        *pStartNs = MonotonicNs();
    }
    probe.start(ProbePath(pszName), arguments);
    if (!probe.waitForFinished(kProbeTimeoutMs) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0) {
        probe.kill();
        probe.waitForFinished();
        return std::nullopt;
    }
    bool bNumber = false;
    const qint64 nValue = probe.readAllStandardOutput().trimmed().toLongLong(&bNumber);
    return bNumber ? std::optional<qint64>(nValue) : std::nullopt;
}

}  // namespace

// The probe has to print its paint time from the same monotonic clock in nanoseconds, since the
// start is subtracted from it: 5180000000 - 5000000000 gives 180 ms.
std::optional<double> MeasureStartUpMs() {
    int64_t nStartNs = 0;
    const std::optional<qint64> nPaintNs = RunProbe("kelvoran-bench-first-paint", {}, &nStartNs);
    if (!nPaintNs) {
        return std::nullopt;
    }
    return double(*nPaintNs - nStartNs) / kNsPerMs;
}

// A peak of 0 or less counts as no figure; 61440 KiB gives 60 MiB.
std::optional<double> MeasureEscRunPeakMiB(const QString& strKycFile) {
    const std::optional<qint64> nPeakKiB = RunProbe("kelvoran-bench-esc-memory", {strKycFile});
    if (!nPeakKiB || *nPeakKiB <= 0) {
        return std::nullopt;
    }
    return double(*nPeakKiB) / kKiBPerMiB;
}
