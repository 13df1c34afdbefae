// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/CByteSink.h"
#include "cli/CRunReport.h"

// --json: every report of a run as one JSON Lines event on stdout, each naming the port: the port
// given, or else the port the run attached.
class CJsonReport : public CRunReport {
public:
    CJsonReport(CByteSink& out, const std::string& strGivenPort);

    void Status(const std::string& strText) override;
    void Version(const std::string& strText) override;
    void Progress(const std::string& strField) override;
    void Message(const std::string& strText) override;
    void Attached(const std::string& strPort, const std::string& strLocation) override;
    void End(const SRunEnd& end) override;

private:
    void Write(std::string_view event, const std::string& strText);

    CByteSink& m_out;
    std::string m_strGivenPort;
    std::string m_strPort;
};
