// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

#include <algorithm>

namespace {

constexpr QChar kDoneMark = u'#';
constexpr QChar kToDoMark = u'-';
constexpr int kPercentFieldWidth = 3;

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
