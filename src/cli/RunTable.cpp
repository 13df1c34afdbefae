// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunTable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "cli/CliTexts.h"

namespace {

constexpr size_t kColumns = std::size(clitext::kTableHeader);
constexpr int kSecondsDecimals = 1;
const QString kColumnGap = QStringLiteral("  ");

using CRow = std::array<QString, kColumns>;

QString VersionCell(const QString& strVersion) {
    return strVersion.isEmpty() ? clitext::kTableNoVersion.toString() : strVersion;
}

CRow RowOf(const SRunEnd& run) {
    return {run.strPort,
            VersionCell(run.strVersionBefore),
            VersionCell(run.strVersionAfter),
            run.strResult,
            clitext::kTableSeconds.toString().arg(run.dSeconds, 0, 'f', kSecondsDecimals),
            run.strMessage};
}

QString LineOf(const CRow& row, const std::array<qsizetype, kColumns>& widths) {
    QString strLine;
    for (size_t i = 0; i + 1 < kColumns; ++i) {
        strLine += row[i].leftJustified(widths[i]) + kColumnGap;
    }
    return (strLine + row.back()).trimmed();
}

}  // namespace

QStringList RunTableLines(const QList<SRunEnd>& runs) {
    std::vector<CRow> rows;
    CRow header;
    std::transform(std::begin(clitext::kTableHeader), std::end(clitext::kTableHeader),
                   header.begin(), [](QStringView name) { return name.toString(); });
    rows.push_back(header);
    std::transform(runs.begin(), runs.end(), std::back_inserter(rows), RowOf);
    std::array<qsizetype, kColumns> widths{};
    for (const CRow& row : rows) {
        for (size_t i = 0; i < kColumns; ++i) {
            widths[i] = std::max(widths[i], row[i].size());
        }
    }
    QStringList lines;
    for (const CRow& row : rows) {
        lines.append(LineOf(row, widths));
    }
    return lines;
}
