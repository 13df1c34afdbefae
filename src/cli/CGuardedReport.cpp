// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CGuardedReport.h"

void CGuardedReport::Status(const QString& strText) {
    const std::lock_guard lock(m_mutex);
    m_report.Status(strText);
}

void CGuardedReport::Version(const QString& strText) {
    const std::lock_guard lock(m_mutex);
    m_report.Version(strText);
}

void CGuardedReport::Progress(const QString& strField) {
    const std::lock_guard lock(m_mutex);
    m_report.Progress(strField);
}

void CGuardedReport::Message(const QString& strText) {
    const std::lock_guard lock(m_mutex);
    m_report.Message(strText);
}

void CGuardedReport::Attached(const QString& strPort, const QString& strLocation) {
    const std::lock_guard lock(m_mutex);
    m_report.Attached(strPort, strLocation);
}

void CGuardedReport::End(const SRunEnd& end) {
    const std::lock_guard lock(m_mutex);
    m_report.End(end);
}
