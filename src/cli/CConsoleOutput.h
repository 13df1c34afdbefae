// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QIODevice;

// Where the console writes: lines on stdout, diagnostics on stderr. On a terminal the progress is
// one bar redrawn in place; anywhere else each new progress text is a line of its own.
class CConsoleOutput {
public:
    CConsoleOutput(QIODevice& out, QIODevice& err, bool bTerminal);

    void Line(const QString& strText);
    void Error(const QString& strText);
    // The progress field's text; a blank or empty field ends the bar.
    void Progress(const QString& strField);

private:
    void EndBar();
    static void Write(QIODevice& device, const QString& strText);

    QIODevice& m_out;
    QIODevice& m_err;
    bool m_bTerminal;
    bool m_bBarShown = false;
};
