// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The Windows serial line under Wine, driven through the line probe (LineProbe.cpp) from this
// side of a pseudo-terminal. Its Wine prefix is the run's ($WINEPREFIX, whose server the run
// keeps up) or else one of its own, made in TMPDIR and removed with its server at the end.
class CWineLineProbe {
public:
    CWineLineProbe();
    ~CWineLineProbe();
    CWineLineProbe(const CWineLineProbe&) = delete;
    CWineLineProbe& operator=(const CWineLineProbe&) = delete;

    // Gives the device a COM name in the prefix ("COM17"); an empty target removes the name.
    std::string MapPort(const std::string& strName, const std::string& strTarget);

    // One command and its answer, both without the end of line.
    std::string Ask(const std::string& strCommand);

    struct SRead {
        std::vector<uint8_t> bytes;
        long nElapsedMs = 0;
    };
    bool Open(const std::string& strPortName);
    SRead Read(size_t nCount, uint32_t nTimeoutMs);
    // Whether the write succeeded, and how long it took.
    std::pair<bool, long> Write(const std::vector<uint8_t>& bytes);
    bool Purge();
    bool IsOpen();

private:
    void SetWineEnvironment() const;
    void RunQuietly(const std::vector<std::string>& args) const;
    void StartProbe();

    std::string m_strPrefix;
    std::string m_strTempDir;
    bool m_bOwnPrefix = false;
    std::vector<std::string> m_mapped;
    pid_t m_pid = -1;
    int m_nToProbe = -1;
    int m_nFromProbe = -1;
    std::string m_strPending;
};
