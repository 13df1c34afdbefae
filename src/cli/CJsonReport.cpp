// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CJsonReport.h"

#include <QIODevice>

#include "cli/ProgressBar.h"
#include "cli/RunEvents.h"

CJsonReport::CJsonReport(QIODevice& out, const QString& strGivenPort)
    : m_out(out), m_strGivenPort(strGivenPort), m_strPort(strGivenPort) {}

void CJsonReport::Status(const QString& strText) {
    Write(runevent::kStatus.toString(), strText);
}

void CJsonReport::Version(const QString& strText) {
    Write(runevent::kVersion.toString(), strText);
}

// The blank field between runs is no progress.
void CJsonReport::Progress(const QString& strField) {
    if (strField.trimmed().isEmpty()) {
        return;
    }
    SRunEvent event{runevent::kProgress.toString(), m_strPort, strField, {}, {}, {}};
    event.nPercent = ProgressPercent(strField);
    m_out.write(EventLine(event));
}

void CJsonReport::Message(const QString& strText) {
    Write(runevent::kMessage.toString(), strText);
}

// A port given stays the run's name for it, also when the device comes back on another.
void CJsonReport::Attached(const QString& strPort, const QString& strLocation) {
    if (m_strGivenPort.isEmpty()) {
        m_strPort = strPort;
    }
    m_out.write(EventLine({runevent::kAttached.toString(), m_strPort, {}, strLocation, {}, {}}));
}

void CJsonReport::End(const SRunEnd& end) {
    SRunEvent event{runevent::kEnd.toString(), m_strPort, {}, {}, {}, end};
    m_out.write(EventLine(event));
}

void CJsonReport::Write(const QString& strEvent, const QString& strText) {
    m_out.write(EventLine({strEvent, m_strPort, strText, {}, {}, {}}));
}
