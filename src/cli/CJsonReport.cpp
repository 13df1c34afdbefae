// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CJsonReport.h"

#include "cli/ProgressBar.h"
#include "cli/RunEvents.h"

CJsonReport::CJsonReport(CByteSink& out, const std::string& strGivenPort)
    : m_out(out), m_strGivenPort(strGivenPort), m_strPort(strGivenPort) {}

void CJsonReport::Status(const std::string& strText) {
    Write(runevent::kStatus, strText);
}

void CJsonReport::Version(const std::string& strText) {
    Write(runevent::kVersion, strText);
}

// The blank field between runs is no progress.
void CJsonReport::Progress(const std::string& strField) {
    if (IsBlankText(strField)) {
        return;
    }
    SRunEvent event{std::string(runevent::kProgress), m_strPort, strField, {}, {}, {}};
    event.nPercent = ProgressPercent(strField);
    m_out.Write(EventLine(event));
}

void CJsonReport::Message(const std::string& strText) {
    Write(runevent::kMessage, strText);
}

// A port given stays the run's name for it, also when the device comes back on another.
void CJsonReport::Attached(const std::string& strPort, const std::string& strLocation) {
    if (m_strGivenPort.empty()) {
        m_strPort = strPort;
    }
    m_out.Write(EventLine({std::string(runevent::kAttached), m_strPort, {}, strLocation, {}, {}}));
}

void CJsonReport::End(const SRunEnd& end) {
    m_out.Write(EventLine({std::string(runevent::kEnd), m_strPort, {}, {}, {}, end}));
}

void CJsonReport::Write(std::string_view event, const std::string& strText) {
    m_out.Write(EventLine({std::string(event), m_strPort, strText, {}, {}, {}}));
}
