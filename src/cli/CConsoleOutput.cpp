// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CConsoleOutput.h"

#include <QIODevice>

#include "cli/ProgressBar.h"
#include "cli/TextColumns.h"

namespace {
// Clears the whole line, so that a shorter bar, or one on a resized terminal, leaves nothing of
// the one before behind it.
constexpr QStringView kEraseLine = u"\x1b[2K";
}  // namespace

CConsoleOutput::CConsoleOutput(QIODevice& out, QIODevice& err, bool bTerminal, ColumnsQuery columns)
    : m_out(out), m_err(err), m_bTerminal(bTerminal), m_columns(std::move(columns)) {}

void CConsoleOutput::Line(const QString& strText) {
    EndBar();
    Write(m_out, strText + u'\n');
}

void CConsoleOutput::Error(const QString& strText) {
    EndBar();
    Write(m_err, strText + u'\n');
}

void CConsoleOutput::Progress(const QString& strField) {
    if (strField.trimmed().isEmpty()) {
        EndBar();
        return;
    }
    if (!m_bTerminal) {
        Write(m_out, strField + u'\n');
        return;
    }
    const int nTerminalColumns = Columns();
    const QString strLine = ProgressBarLine(strField, RateSuffix(strField), nTerminalColumns);
    const int nBarColumns = TextColumns(strLine);
    const bool bErase =
        m_bBarShown && (nBarColumns < m_nBarColumns || nTerminalColumns != m_nTerminalColumns);
    Write(m_out, (bErase ? kEraseLine.toString() : QString()) + u'\r' + strLine);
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
        Write(m_out, QStringLiteral("\n"));
    }
    m_nFirstPercent = -1;
}

QString CConsoleOutput::RateSuffix(const QString& strField) {
    const auto nPercent = ProgressPercent(strField);
    if (m_nTransferTotal == 0 || !nPercent) {
        return {};
    }
    if (m_nFirstPercent < 0) {
        m_nFirstPercent = *nPercent;
        m_sinceFirstPercent.start();
    }
    // In nanoseconds: a fast device covers many percent within the first millisecond.
    return ProgressRateText(m_nTransferTotal, m_nFirstPercent, *nPercent,
                            m_sinceFirstPercent.nsecsElapsed());
}

void CConsoleOutput::Write(QIODevice& device, const QString& strText) {
    device.write(strText.toUtf8());
}
