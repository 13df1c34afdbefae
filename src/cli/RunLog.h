// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <mutex>

// One update run as --log records it.
struct SRunRecord {
    QDateTime time;
    QString strPort;
    QString strLocation;
    QString strFamily;
    QString strFile;
    // Lower-case hexadecimal; empty when the file did not open.
    QString strSha256;
    QString strVersionBefore;
    QString strVersionAfter;
    QString strResult;
    double dSeconds = 0;
};

// The record as one JSON object on one line, with its line feed.
QByteArray RunLogLine(const SRunRecord& record);

class CUpdateFile;

// How long a record waits for the lock that another program holds on the log.
inline constexpr int kLogLockWaitMs = 5000;

enum class ELogAppend { Written, Failed, Interrupted };

// The log that --log names, opened for appending before the run, created when missing; anything
// but a regular file is refused. Several processes append to one log at once: each line is one
// write at the end of the file, under an exclusive lock, so no line is lost or cut into another.
class CRunLog {
public:
    CRunLog() = default;
    ~CRunLog();
    CRunLog(const CRunLog&) = delete;
    CRunLog& operator=(const CRunLog&) = delete;

    // strName as decoded from the command line. False with the reason otherwise.
    bool Open(const QString& strName);
    QString Reason() const { return m_strReason; }
    bool IsOpen() const { return m_nFd >= 0; }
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
    bool WriteLine(QByteArray line, bool bFirstOnly);

    int m_nFd = -1;
    std::mutex m_writing;
    bool m_bWritten = false;
    QString m_strReason;
};
