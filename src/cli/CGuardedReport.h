// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>

#include "cli/CRunReport.h"

// A report that another thread may also write to: each call holds the mutex given, which that
// thread takes too before it writes to the report within.
class CGuardedReport : public CRunReport {
public:
    CGuardedReport(CRunReport& report, std::mutex& mutex) : m_report(report), m_mutex(mutex) {}

    void Status(const std::string& strText) override;
    void Version(const std::string& strText) override;
    void Progress(const std::string& strField) override;
    void Message(const std::string& strText) override;
    void Attached(const std::string& strPort, const std::string& strLocation) override;
    void End(const SRunEnd& end) override;

private:
    CRunReport& m_report;
    std::mutex& m_mutex;
};
