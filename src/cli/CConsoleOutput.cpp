// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CConsoleOutput.h"

#include <QIODevice>

#include "cli/ProgressBar.h"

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
    Write(m_out, u'\r' + ProgressBarLine(strField));
    m_bBarShown = true;
}

void CConsoleOutput::EndBar() {
    if (m_bBarShown) {
        m_bBarShown = false;
        Write(m_out, QStringLiteral("\n"));
    }
}

void CConsoleOutput::Write(QIODevice& device, const QString& strText) {
    device.write(strText.toUtf8());
}
