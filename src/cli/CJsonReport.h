// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "cli/CRunReport.h"

class QIODevice;

// --json: every report of a run as one JSON Lines event on stdout, each naming the port: the port
// given, or else the port the run attached.
class CJsonReport : public CRunReport {
public:
    CJsonReport(QIODevice& out, const QString& strGivenPort);

    void Status(const QString& strText) override;
    void Version(const QString& strText) override;
    void Progress(const QString& strField) override;
    void Message(const QString& strText) override;
    void Attached(const QString& strPort, const QString& strLocation) override;
    void End(const SRunEnd& end) override;

private:
    void Write(const QString& strEvent, const QString& strText);

    QIODevice& m_out;
    QString m_strGivenPort;
    QString m_strPort;
};
