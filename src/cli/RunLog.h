// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <mutex>
#include <string>

#include "platform/LogFile.h"

// One update run as --log records it.
struct SRunRecord {
    std::chrono::system_clock::time_point time;
    std::string strPort;
    std::string strLocation;
    std::string strFamily;
    std::string strFile;
    // Lower-case hexadecimal; empty when the file did not open.
    std::string strSha256;
    std::string strVersionBefore;
    std::string strVersionAfter;
    std::string strResult;
    double dSeconds = 0;
};

// The record as one JSON object on one line, with its line feed.
std::string RunLogLine(const SRunRecord& record);
// The time in UTC to the millisecond, as the record writes it: "2026-12-31T13:05:07.250Z".
std::string UtcTimeText(std::chrono::system_clock::time_point time);

class CUpdateFile;

// How long a record waits for the lock that another program holds on the log.
inline constexpr int kLogLockWaitMs = 5000;

enum class ELogAppend { Written, Failed, Interrupted };

// The log that --log names, opened for appending before the run, created when missing; anything
// but a regular file is refused. Several processes append to one log at once: each line is one
// write at the end of the file, under an exclusive lock, so no line is lost or cut into another.
class CRunLog {
public:
    // The bytes the user gave. False with the reason otherwise.
    bool Open(const std::string& strName);
    const std::string& Reason() const { return m_strReason; }
    bool IsOpen() const { return m_file.IsOpen(); }
    // The update file itself is never a log: when both are one file, however named or linked, the
    // log is closed and false comes with the reason.
    bool KeepApartFrom(const CUpdateFile& file);
    // The record on a line of its own. The lock is waited for at most kLogLockWaitMs, and not past
    // a Ctrl+C beyond the nInterruptsBefore counted so far; a record written only in part is
    // taken back. Written, or the reason otherwise.
    ELogAppend Append(const SRunRecord& record, int nInterruptsBefore);
    // The record of a run whose program ends at once, from another thread, unless a line went
    // through this log already: without waiting for the lock, which another program may hold for
    // long; one write at the end of the file all the same.
    bool AppendAtOnce(const SRunRecord& record);

private:
    enum class ELock { Taken, Held, Interrupted, Failed };

    ELock TakeLock(int nInterruptsBefore);
    bool WriteLine(const std::string& strLine, bool bFirstOnly);

    CLogFile m_file;
    std::mutex m_writing;
    bool m_bWritten = false;
    std::string m_strReason;
};
