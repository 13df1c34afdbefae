// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CConsoleOutput.h"

#include <chrono>

#include "cli/ProgressBar.h"
#include "cli/TextColumns.h"

namespace {
// Clears the whole line, so that a shorter bar, or one on a resized terminal, leaves nothing of
// the one before behind it.
constexpr std::string_view kEraseLine = "\x1b[2K";

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

CConsoleOutput::CConsoleOutput(CByteSink& out, CByteSink& err, bool bTerminal, ColumnsQuery columns)
    : m_out(out), m_err(err), m_bTerminal(bTerminal), m_columns(std::move(columns)) {}

void CConsoleOutput::Line(const std::string& strText) {
    EndBar();
    m_out.Write(strText + '\n');
}

void CConsoleOutput::Error(const std::string& strText) {
    EndBar();
    m_err.Write(strText + '\n');
}

void CConsoleOutput::Progress(const std::string& strField) {
    if (IsBlankText(strField)) {
        EndBar();
        return;
    }
    if (!m_bTerminal) {
        m_out.Write(strField + '\n');
        return;
    }
    const int nTerminalColumns = Columns();
    const std::string strLine = ProgressBarLine(strField, RateSuffix(strField), nTerminalColumns);
    const int nBarColumns = TextColumns(strLine);
    const bool bErase =
        m_bBarShown && (nBarColumns < m_nBarColumns || nTerminalColumns != m_nTerminalColumns);
    m_out.Write((bErase ? std::string(kEraseLine) : std::string()) + '\r' + strLine);
    m_bBarShown = true;
    m_nBarColumns = nBarColumns;
    m_nTerminalColumns = nTerminalColumns;
}

int CConsoleOutput::Columns() const {
    const std::optional<int> nColumns = m_columns ? m_columns() : std::nullopt;
    return nColumns && *nColumns > 0 ? *nColumns : kFallbackTerminalColumns;
}

void CConsoleOutput::EndBar() {
    if (m_bBarShown) {
        m_bBarShown = false;
        m_nBarColumns = 0;
        m_out.Write("\n");
    }
    m_nFirstPercent = -1;
}

std::string CConsoleOutput::RateSuffix(const std::string& strField) {
    const auto nPercent = ProgressPercent(strField);
    if (m_nTransferTotal == 0 || !nPercent) {
        return {};
    }
    if (m_nFirstPercent < 0) {
        m_nFirstPercent = *nPercent;
        m_nFirstPercentNs = NowNs();
    }
    // In nanoseconds: a fast device covers many percent within the first millisecond.
    return ProgressRateText(m_nTransferTotal, m_nFirstPercent, *nPercent,
                            NowNs() - m_nFirstPercentNs);
}
