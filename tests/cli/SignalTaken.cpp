// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignalTaken.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

constexpr int kTakenWithinMs = 30000;
constexpr int kLookAgainMs = 10;

// Whether the signal stands in the process's pending sets, where a process that has ended takes
// none; nullopt when it is gone.
std::optional<bool> IsPending(qint64 nPid, int nSignal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(nPid));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const quint64 nBit = quint64{1} << (nSignal - 1);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("State:") && line.contains("zombie")) {
            return false;
        }
        if ((line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) &&
            (line.mid(7).trimmed().toULongLong(nullptr, 16) & nBit) != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool WaitUntilSignalTaken(qint64 nPid, int nSignal) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kTakenWithinMs) {
        const std::optional<bool> bPending = IsPending(nPid, nSignal);
        if (!bPending || !*bPending) {
            return bPending.has_value();
        }
        QThread::msleep(kLookAgainMs);
    }
    return false;
}
