// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "cli/CliTexts.h"
#include "cli/TextColumns.h"

namespace {

constexpr QChar kDoneMark = u'#';
constexpr QChar kToDoMark = u'-';
constexpr int kPercentFieldWidth = 3;
constexpr int kFullPercent = 100;
constexpr double kNsPerSecond = 1e9;
constexpr int64_t kSecondsPerMinute = 60;
// The brackets around the bar.
constexpr int kBarFrameColumns = 2;

struct SBarLayout {
    bool bLabel;
    bool bTail;
    int nMinBarWidth;
};

// From the fullest line to the barest; the first that fits is drawn.
constexpr SBarLayout kLayouts[] = {{true, true, 10}, {false, true, 10}, {false, false, 5}};

QString BarText(int nPercent, int nWidth) {
    const int nDone = std::clamp(nPercent, 0, kFullPercent) * nWidth / kFullPercent;
    return u'[' + QString(nDone, kDoneMark) + QString(nWidth - nDone, kToDoMark) + u']';
}

// The percentage alone, in as much of the room as it can have.
QString PercentOnly(const QString& strPercent, int nRoom) {
    if (TextColumns(strPercent) <= nRoom) {
        return strPercent;
    }
    const QString strBare = strPercent.trimmed();
    return TextColumns(strBare) <= nRoom ? strBare : QString();
}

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

QString ProgressBarLine(const QString& strField, const QString& strTail, int nColumns) {
    const int nRoom = nColumns - 1;
    const auto nPercent = ProgressPercent(strField);
    if (!nPercent) {
        return CutToColumns(strField, std::max(nRoom, 0));
    }
    const QString strLabel = strField.left(strField.lastIndexOf(u' ') + 1).trimmed();
    const QString strPercent = QStringLiteral("%1%").arg(*nPercent, kPercentFieldWidth);
    for (const SBarLayout& layout : kLayouts) {
        const QString strHead = layout.bLabel && !strLabel.isEmpty() ? strLabel + u' ' : QString();
        const QString strEnd = u' ' + strPercent + (layout.bTail ? strTail : QString());
        const int nBarWidth =
            std::min(kProgressBarWidth,
                     nRoom - TextColumns(strHead) - TextColumns(strEnd) - kBarFrameColumns);
        if (nBarWidth >= layout.nMinBarWidth) {
            return strHead + BarText(*nPercent, nBarWidth) + strEnd;
        }
    }
    return PercentOnly(strPercent, nRoom);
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
