// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CGuardedReport.h"

void CGuardedReport::Status(const std::string& strText) {
    const std::lock_guard lock(m_mutex);
    m_report.Status(strText);
}

void CGuardedReport::Version(const std::string& strText) {
    const std::lock_guard lock(m_mutex);
    m_report.Version(strText);
}

void CGuardedReport::Progress(const std::string& strField) {
    const std::lock_guard lock(m_mutex);
    m_report.Progress(strField);
}

void CGuardedReport::Message(const std::string& strText) {
    const std::lock_guard lock(m_mutex);
    m_report.Message(strText);
}

void CGuardedReport::Attached(const std::string& strPort, const std::string& strLocation) {
    const std::lock_guard lock(m_mutex);
    m_report.Attached(strPort, strLocation);
}

void CGuardedReport::End(const SRunEnd& end) {
    const std::lock_guard lock(m_mutex);
    m_report.End(end);
}
