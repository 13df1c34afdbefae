// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunTable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "cli/CliTexts.h"
#include "cli/FillText.h"

namespace {

constexpr size_t kColumns = std::size(clitext::kTableHeader);
constexpr int kSecondsDecimals = 1;
constexpr std::string_view kColumnGap = "  ";
constexpr std::string_view kBlanks = " \t\r\n\v\f";

using CRow = std::array<std::string, kColumns>;

std::string VersionCell(const std::string& strVersion) {
    return strVersion.empty() ? std::string(clitext::kTableNoVersion) : strVersion;
}

CRow RowOf(const SRunEnd& run) {
    return {run.strPort,
            VersionCell(run.strVersionBefore),
            VersionCell(run.strVersionAfter),
            run.strResult,
            FillText(clitext::kTableSeconds, {FixedText(run.dSeconds, kSecondsDecimals)}),
            run.strMessage};
}

std::string Trimmed(const std::string& strText) {
    const size_t nFirst = strText.find_first_not_of(kBlanks);
    if (nFirst == std::string::npos) {
        return {};
    }
    return strText.substr(nFirst, strText.find_last_not_of(kBlanks) - nFirst + 1);
}

// A cell's width as the table has always counted it: in UTF-16 units.
int CellWidth(const std::string& strCell) {
    int nUnits = 0;
    for (const char ch : strCell) {
        const auto byByte = static_cast<unsigned char>(ch);
        nUnits += (byByte & 0xC0u) != 0x80u ? 1 : 0;
        nUnits += byByte >= 0xF0u ? 1 : 0;
    }
    return nUnits;
}

std::string LeftJustified(const std::string& strCell, int nWidth) {
    return strCell + std::string(size_t(std::max(0, nWidth - CellWidth(strCell))), ' ');
}

std::string LineOf(const CRow& row, const std::array<int, kColumns>& widths) {
    std::string strLine;
    for (size_t i = 0; i + 1 < kColumns; ++i) {
        strLine += LeftJustified(row[i], widths[i]);
        strLine += kColumnGap;
    }
    return Trimmed(strLine + row.back());
}

}  // namespace

std::vector<std::string> RunTableLines(const std::vector<SRunEnd>& runs) {
    std::vector<CRow> rows;
    CRow header;
    std::transform(std::begin(clitext::kTableHeader), std::end(clitext::kTableHeader),
                   header.begin(), [](std::string_view name) { return std::string(name); });
    rows.push_back(header);
    std::transform(runs.begin(), runs.end(), std::back_inserter(rows), RowOf);
    std::array<int, kColumns> widths{};
    for (const CRow& row : rows) {
        for (size_t i = 0; i < kColumns; ++i) {
            widths[i] = std::max(widths[i], CellWidth(row[i]));
        }
    }
    std::vector<std::string> lines;
    for (const CRow& row : rows) {
        lines.push_back(LineOf(row, widths));
    }
    return lines;
}
