// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CConsoleOutput.h"

#include <QIODevice>

#include "cli/ProgressBar.h"

namespace {
// Clears the whole line, so a shorter bar leaves nothing of the longer one behind it.
constexpr QStringView kEraseLine = u"\x1b[2K";
}  // namespace

CConsoleOutput::CConsoleOutput(QIODevice& out, QIODevice& err, bool bTerminal)
    : m_out(out), m_err(err), m_bTerminal(bTerminal) {}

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
    const QString strLine = ProgressBarLine(strField) + RateSuffix(strField);
    const bool bShorter = m_bBarShown && strLine.size() < m_nBarLength;
    Write(m_out, (bShorter ? kEraseLine.toString() : QString()) + u'\r' + strLine);
    m_bBarShown = true;
    m_nBarLength = strLine.size();
}

void CConsoleOutput::EndBar() {
    if (m_bBarShown) {
        m_bBarShown = false;
        m_nBarLength = 0;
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
