// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "cli/CRunReport.h"

class QIODevice;

// Where the console writes: lines on stdout, diagnostics on stderr. On a terminal the progress is
// one bar redrawn in place, fitted to the terminal's width as it is at each redraw, with the rate
// and the time left once the bytes to send are known; anywhere else each new progress text is a
// line of its own.
class CConsoleOutput : public CRunReport {
public:
    // The terminal's columns as it tells them now; none when it does not.
    using ColumnsQuery = std::function<std::optional<int>()>;

    CConsoleOutput(QIODevice& out, QIODevice& err, bool bTerminal, ColumnsQuery columns = {});

    QIODevice& Out() { return m_out; }
    bool IsTerminal() const { return m_bTerminal; }

    void Line(const QString& strText);
    void Error(const QString& strText);
    // The bytes the run is going to send, for the rate on a terminal.
    void SetTransferTotal(uint64_t nBytes) { m_nTransferTotal = nBytes; }

    void Status(const QString& strText) override { Line(strText); }
    void Version(const QString& strText) override { Line(strText); }
    void Progress(const QString& strField) override;
    void Message(const QString& strText) override { Error(strText); }
    void Attached(const QString&, const QString&) override {}
    void End(const SRunEnd&) override {}

private:
    void EndBar();
    int Columns() const;
    QString RateSuffix(const QString& strField);
    static void Write(QIODevice& device, const QString& strText);

    QIODevice& m_out;
    QIODevice& m_err;
    bool m_bTerminal;
    ColumnsQuery m_columns;
    bool m_bBarShown = false;
    // The bar's columns and the terminal's when it was drawn.
    int m_nBarColumns = 0;
    int m_nTerminalColumns = 0;
    uint64_t m_nTransferTotal = 0;
    // The first percentage of the bar and when it was shown.
    int m_nFirstPercent = -1;
    QElapsedTimer m_sinceFirstPercent;
};
