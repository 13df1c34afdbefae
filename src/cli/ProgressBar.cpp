// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "cli/CliTexts.h"

namespace {

constexpr QChar kDoneMark = u'#';
constexpr QChar kToDoMark = u'-';
constexpr int kPercentFieldWidth = 3;
constexpr int kFullPercent = 100;
constexpr double kNsPerSecond = 1e9;
constexpr int64_t kSecondsPerMinute = 60;

}  // namespace

std::optional<int> ProgressPercent(const QString& strField) {
    if (!strField.endsWith(u'%')) {
        return std::nullopt;
    }
    const qsizetype nBlank = strField.lastIndexOf(u' ');
    const QStringView digits = QStringView(strField).sliced(nBlank + 1).chopped(1);
    bool bNumber = false;
    const int nPercent = digits.toInt(&bNumber);
    if (!bNumber || digits.isEmpty() || !digits.front().isDigit()) {
        return std::nullopt;
    }
    return nPercent;
}

QString ProgressBarLine(const QString& strField) {
    const auto nPercent = ProgressPercent(strField);
    if (!nPercent) {
        return strField;
    }
    const QString strLabel = strField.left(strField.lastIndexOf(u' ') + 1).trimmed();
    const int nDone = std::clamp(*nPercent, 0, 100) * kProgressBarWidth / 100;
    return QStringLiteral("%1 [%2%3] %4%")
        .arg(strLabel, QString(nDone, kDoneMark), QString(kProgressBarWidth - nDone, kToDoMark))
        .arg(*nPercent, kPercentFieldWidth);
}

QString ProgressRateText(uint64_t nTotalBytes, int nFirstPercent, int nPercent,
                         int64_t nElapsedNs) {
    if (nElapsedNs <= 0 || nPercent <= nFirstPercent || nPercent >= kFullPercent) {
        return {};
    }
    const double dBytesPerPercent = double(nTotalBytes) / kFullPercent;
    const double dRate =
        dBytesPerPercent * (nPercent - nFirstPercent) * kNsPerSecond / double(nElapsedNs);
    const auto nSecondsLeft =
        static_cast<int64_t>(std::ceil(dBytesPerPercent * (kFullPercent - nPercent) / dRate));
    return clitext::kProgressRate.toString()
        .arg(std::llround(dRate))
        .arg(nSecondsLeft / kSecondsPerMinute)
        .arg(nSecondsLeft % kSecondsPerMinute, 2, 10, QChar(u'0'));
}
