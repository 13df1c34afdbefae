// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The JSON Lines that --json writes: one object a line, each with "event" and "port". A run on
// several devices is the same protocol: each device's process writes these, the parent reads them.
namespace runevent {
inline constexpr QStringView kAttached = u"attached";
inline constexpr QStringView kStatus = u"status";
inline constexpr QStringView kVersion = u"version";
inline constexpr QStringView kProgress = u"progress";
inline constexpr QStringView kMessage = u"message";
inline constexpr QStringView kEnd = u"end";
inline constexpr QStringView kSummary = u"summary";
// check --json: the whole result, the only line.
inline constexpr QStringView kCheck = u"check";
// list --json: one present device a line.
inline constexpr QStringView kDevice = u"device";
}  // namespace runevent

// How a run ended, as "end" tells it; also one row of the table of several devices.
struct SRunEnd {
    QString strPort;
    // One of the result words of CliTexts.
    QString strResult;
    int nExit = 0;
    double dSeconds = 0;
    QString strVersionBefore;
    QString strVersionAfter;
    // The run's last message, empty when it had none.
    QString strMessage;
};

struct SRunEvent {
    QString strEvent;
    QString strPort;
    // The text of status, version, progress and message.
    QString strText;
    QString strLocation;
    std::optional<int> nPercent;
    SRunEnd end;
};

// One line, with its line feed.
QByteArray EventLine(const SRunEvent& event);
// The last event of a run on several devices: the exit status, the runs' end in the order of
// their ports, and how many ended which way.
QByteArray SummaryLine(const QList<SRunEnd>& runs, int nExit);
// The line feed already taken off; none for a line that is no event.
std::optional<SRunEvent> ParseEventLine(const QByteArray& line);

// Seconds to the millisecond, as the JSON and the table show them.
double RoundedSeconds(qint64 nMs);
