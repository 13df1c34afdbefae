// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunEvents.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "cli/CliTexts.h"

namespace {

const QString kEventKey = QStringLiteral("event");
const QString kPortKey = QStringLiteral("port");
const QString kTextKey = QStringLiteral("text");
const QString kLocationKey = QStringLiteral("location");
const QString kPercentKey = QStringLiteral("percent");
const QString kResultKey = QStringLiteral("result");
const QString kExitKey = QStringLiteral("exit");
const QString kDurationKey = QStringLiteral("duration");
const QString kVersionBeforeKey = QStringLiteral("version_before");
const QString kVersionAfterKey = QStringLiteral("version_after");
const QString kLastMessageKey = QStringLiteral("message");
const QString kRunsKey = QStringLiteral("runs");
// How many runs ended with each result word.
struct SResultCount {
    QStringView result;
    QString strKey;
};
const SResultCount kResultCounts[] = {{clitext::kResultSuccess, QStringLiteral("succeeded")},
                                      {clitext::kResultFailure, QStringLiteral("failed")},
                                      {clitext::kResultInterrupted, QStringLiteral("interrupted")}};

constexpr double kMsPerSecond = 1000;

bool HasText(QStringView event) {
    return event == runevent::kStatus || event == runevent::kVersion ||
           event == runevent::kProgress || event == runevent::kMessage;
}

// Empty text is null: no port yet, no version read.
QJsonValue TextOrNull(const QString& strText) {
    return strText.isEmpty() ? QJsonValue() : QJsonValue(strText);
}

void PutEnd(QJsonObject& object, const SRunEnd& end) {
    object.insert(kResultKey, end.strResult);
    object.insert(kExitKey, end.nExit);
    object.insert(kDurationKey, end.dSeconds);
    object.insert(kVersionBeforeKey, TextOrNull(end.strVersionBefore));
    object.insert(kVersionAfterKey, TextOrNull(end.strVersionAfter));
    object.insert(kLastMessageKey, TextOrNull(end.strMessage));
}

SRunEnd TakeEnd(const QJsonObject& object, const QString& strPort) {
    SRunEnd end;
    end.strPort = strPort;
    end.strResult = object.value(kResultKey).toString();
    end.nExit = object.value(kExitKey).toInt();
    end.dSeconds = object.value(kDurationKey).toDouble();
    end.strVersionBefore = object.value(kVersionBeforeKey).toString();
    end.strVersionAfter = object.value(kVersionAfterKey).toString();
    end.strMessage = object.value(kLastMessageKey).toString();
    return end;
}

}  // namespace

QByteArray EventLine(const SRunEvent& event) {
    QJsonObject object;
    object.insert(kEventKey, event.strEvent);
    object.insert(kPortKey, TextOrNull(event.strPort));
    if (HasText(event.strEvent)) {
        object.insert(kTextKey, event.strText);
    }
    if (event.nPercent) {
        object.insert(kPercentKey, *event.nPercent);
    }
    if (event.strEvent == runevent::kAttached) {
        object.insert(kLocationKey, event.strLocation);
    }
    if (event.strEvent == runevent::kEnd) {
        PutEnd(object, event.end);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray SummaryLine(const QList<SRunEnd>& runs, int nExit) {
    QJsonArray array;
    for (const SRunEnd& run : runs) {
        QJsonObject object{{kPortKey, run.strPort}};
        PutEnd(object, run);
        array.append(object);
    }
    QJsonObject summary{{kEventKey, runevent::kSummary.toString()},
                        {kPortKey, QJsonValue()},
                        {kExitKey, nExit},
                        {kRunsKey, array}};
    for (const SResultCount& count : kResultCounts) {
        summary.insert(count.strKey,
                       int(std::count_if(runs.begin(), runs.end(), [&](const SRunEnd& run) {
                           return run.strResult == count.result;
                       })));
    }
    return QJsonDocument(summary).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<SRunEvent> ParseEventLine(const QByteArray& line) {
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonObject object = document.object();
    if (!document.isObject() || !object.value(kEventKey).isString()) {
        return std::nullopt;
    }
    SRunEvent event;
    event.strEvent = object.value(kEventKey).toString();
    event.strPort = object.value(kPortKey).toString();
    event.strText = object.value(kTextKey).toString();
    event.strLocation = object.value(kLocationKey).toString();
    if (object.value(kPercentKey).isDouble()) {
        event.nPercent = object.value(kPercentKey).toInt();
    }
    if (event.strEvent == runevent::kEnd) {
        event.end = TakeEnd(object, event.strPort);
    }
    return event;
}

double RoundedSeconds(qint64 nMs) {
    return double(nMs) / kMsPerSecond;
}
