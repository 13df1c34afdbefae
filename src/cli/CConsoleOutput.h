// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cli/CByteSink.h"
#include "cli/CRunReport.h"

// Where the console writes: lines on stdout, diagnostics on stderr. On a terminal the progress is
// one bar redrawn in place, fitted to the terminal's width as it is at each redraw, with the rate
// and the time left once the bytes to send are known; anywhere else each new progress text is a
// line of its own.
class CConsoleOutput : public CRunReport {
public:
    // The terminal's columns as it tells them now; none when it does not.
    using ColumnsQuery = std::function<std::optional<int>()>;

    CConsoleOutput(CByteSink& out, CByteSink& err, bool bTerminal, ColumnsQuery columns = {});

    CByteSink& Out() { return m_out; }
    bool IsTerminal() const { return m_bTerminal; }

    void Line(const std::string& strText);
    void Error(const std::string& strText);
    // The bytes the run is going to send, for the rate on a terminal.
    void SetTransferTotal(uint64_t nBytes) { m_nTransferTotal = nBytes; }

    void Status(const std::string& strText) override { Line(strText); }
    void Version(const std::string& strText) override { Line(strText); }
    void Progress(const std::string& strField) override;
    void Message(const std::string& strText) override { Error(strText); }
    void Attached(const std::string&, const std::string&) override {}
    void End(const SRunEnd&) override {}

private:
    void EndBar();
    int Columns() const;
    std::string RateSuffix(const std::string& strField);

    CByteSink& m_out;
    CByteSink& m_err;
    bool m_bTerminal;
    ColumnsQuery m_columns;
    bool m_bBarShown = false;
    // The bar's columns and the terminal's when it was drawn.
    int m_nBarColumns = 0;
    int m_nTerminalColumns = 0;
    uint64_t m_nTransferTotal = 0;
    // The first percentage of the bar and when it was shown, on the monotonic clock.
    int m_nFirstPercent = -1;
    int64_t m_nFirstPercentNs = 0;
};
