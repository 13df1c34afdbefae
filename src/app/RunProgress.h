// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

class CDialogHost;

// The progress of a run.

// The progress field's text: the Transferring text as it stands, a blank and the percentage.
std::string FormatProgressText(const std::string& strTransferring, uint64_t nPercent);

// The progress step: counts acknowledged bytes and writes the whole percentage when it changes.
class CRunProgress {
public:
    CRunProgress(CDialogHost& host, const std::string& strTransferring, uint64_t nTotal);
    // Counts the bytes and shows the percentage at once.
    void AddAcknowledged(uint64_t nFrameBytes);
    // Counts the bytes; the percentage waits for ShowPercent, so that a run can show it while the
    // next bytes are on the line.
    void Acknowledge(uint64_t nFrameBytes) { m_nSent += nFrameBytes; }
    void ShowPercent();
    // A frame that would take the count past the total comes from a file changed since it was
    // counted: it is never sent.
    bool WouldPassTotal(uint64_t nFrameBytes) const { return m_nSent + nFrameBytes > m_nTotal; }
    uint64_t Sent() const { return m_nSent; }
    uint64_t Total() const { return m_nTotal; }

private:
    CDialogHost& m_host;
    std::string m_strTransferring;
    uint64_t m_nTotal;
    uint64_t m_nSent = 0;
    uint64_t m_nLastPercent = 0;
};
