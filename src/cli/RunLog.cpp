// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunLog.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "cli/ArgumentBytes.h"
#include "cli/CliTexts.h"
#include "cli/FileIdentity.h"
#include "cli/InterruptRequest.h"
#include "cli/UpdateFile.h"
#include "platform/posix/RegularDescriptor.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#endif

namespace {

QJsonValue TextOrNull(const QString& strText) {
    return strText.isEmpty() ? QJsonValue() : QJsonValue(strText);
}

}  // namespace

QByteArray RunLogLine(const SRunRecord& record) {
    const QJsonObject object{
        {QStringLiteral("time"), record.time.toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("port"), TextOrNull(record.strPort)},
        {QStringLiteral("location"), record.strLocation},
        {QStringLiteral("family"), record.strFamily},
        {QStringLiteral("file"), record.strFile},
        {QStringLiteral("sha256"), TextOrNull(record.strSha256)},
        {QStringLiteral("version_before"), TextOrNull(record.strVersionBefore)},
        {QStringLiteral("version_after"), TextOrNull(record.strVersionAfter)},
        {QStringLiteral("result"), record.strResult},
        {QStringLiteral("duration"), record.dSeconds},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

#ifdef Q_OS_WIN
CRunLog::~CRunLog() = default;

bool CRunLog::Open(const QString&) {
    m_strReason = clitext::kNotARegularFile.toString();
    return false;
}

bool CRunLog::KeepApartFrom(const CUpdateFile&) {
    return true;
}

ELogAppend CRunLog::Append(const SRunRecord&, int) {
    return ELogAppend::Failed;
}

bool CRunLog::AppendAtOnce(const SRunRecord&) {
    return false;
}
#else
namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND;
// Read access, where the log grants it, shows whether its last line was ended.
constexpr int kReadAppendFlags = O_RDWR | O_APPEND;
constexpr mode_t kNewLogMode = 0666;
// Between two tries for the lock: a Ctrl+C is seen within this.
constexpr auto kLockRetryPause = std::chrono::milliseconds(10);
// What WriteAll gives when the system took no byte and named no error.
constexpr int kWrittenShort = -1;

QString ReasonFor(int nError) {
    if (nError == kNotRegularFile) {
        return clitext::kNotARegularFile.toString();
    }
    if (nError == kWrittenShort) {
        return clitext::kLogWrittenShort.toString();
    }
    return QString::fromLocal8Bit(std::strerror(nError));
}

int OpenForAppending(const QByteArray& path, int& nError) {
    const int nFd = OpenRegularDescriptor(path.toStdString(), nError, kReadAppendFlags);
    if (nFd >= 0 || nError != EACCES) {
        return nFd;
    }
    return OpenRegularDescriptor(path.toStdString(), nError, kAppendFlags);
}

// A missing log is made afresh; O_EXCL never follows a link another process put in its place.
int OpenOrCreate(const QByteArray& path, int& nError) {
    for (int nTry = 0; nTry < 2; ++nTry) {
        const int nFd = OpenForAppending(path, nError);
        if (nFd >= 0 || nError != ENOENT) {
            return nFd;
        }
        const int nNewFd =
            ::open(path.constData(), kReadAppendFlags | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                   kNewLogMode);
        if (nNewFd >= 0 || errno != EEXIST) {
            nError = errno;
            return nNewFd;
        }
    }
    return -1;
}

// 0 once the lock is taken; EWOULDBLOCK when its holder kept it for the whole wait, EINTR at a
// Ctrl+C beyond nInterruptsBefore, or the system's error. Tried without blocking, since a Ctrl+C
// restarts a blocked flock.
int TakeLock(int nFd, int nInterruptsBefore) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kLogLockWaitMs);
    for (;;) {
        if (::flock(nFd, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        if (InterruptCount() > nInterruptsBefore) {
            return EINTR;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return EWOULDBLOCK;
        }
        std::this_thread::sleep_for(kLockRetryPause);
    }
}

QString LockReason(int nError) {
    switch (nError) {
        case EWOULDBLOCK:
            return clitext::kLogLockHeld.toString();
        case EINTR:
            return clitext::kLogLockInterrupted.toString();
        default:
            return ReasonFor(nError);
    }
}

// A log that cannot be read back is taken as ended.
bool EndsWithLineFeed(int nFd, off_t nSize) {
    char ch = '\n';
    return ::pread(nFd, &ch, 1, nSize - 1) != 1 || ch == '\n';
}

// 0 when every byte was taken.
int WriteAll(int nFd, const QByteArray& bytes) {
    for (qsizetype nDone = 0; nDone < bytes.size();) {
        const ssize_t nWritten =
            ::write(nFd, bytes.constData() + nDone, size_t(bytes.size() - nDone));
        if (nWritten < 0 && errno != EINTR) {
            return errno;
        }
        if (nWritten == 0) {
            return kWrittenShort;
        }
        nDone += nWritten > 0 ? nWritten : 0;
    }
    return 0;
}

}  // namespace

CRunLog::~CRunLog() {
    if (m_nFd >= 0) {
        ::close(m_nFd);
    }
}

bool CRunLog::Open(const QString& strName) {
    int nError = 0;
    m_nFd = OpenOrCreate(EncodeArgument(strName), nError);
    if (m_nFd < 0) {
        m_strReason = ReasonFor(nError);
        return false;
    }
    return true;
}

bool CRunLog::KeepApartFrom(const CUpdateFile& file) {
    if (!AreOneFile(DescriptorIdentity(m_nFd), file.Identity())) {
        return true;
    }
    ::close(m_nFd);
    m_nFd = -1;
    m_strReason = clitext::kLogIsTheUpdateFile.toString();
    return false;
}

ELogAppend CRunLog::Append(const SRunRecord& record, int nInterruptsBefore) {
    if (m_nFd < 0) {
        return ELogAppend::Failed;
    }
    if (const int nError = TakeLock(m_nFd, nInterruptsBefore); nError != 0) {
        m_strReason = LockReason(nError);
        return nError == EINTR ? ELogAppend::Interrupted : ELogAppend::Failed;
    }
    const bool bWritten = WriteLine(RunLogLine(record), false);
    ::flock(m_nFd, LOCK_UN);
    return bWritten ? ELogAppend::Written : ELogAppend::Failed;
}

bool CRunLog::AppendAtOnce(const SRunRecord& record) {
    return m_nFd >= 0 && WriteLine(RunLogLine(record), true);
}

// Under the lock, at the end of the log: after a line feed of its own when the last line has
// none, so that the record is never glued to it; what a failed write left is cut off again.
// Only the first line when so asked: the last words of a run whose own record may be on its way.
bool CRunLog::WriteLine(QByteArray line, bool bFirstOnly) {
    const std::lock_guard lock(m_writing);
    if (bFirstOnly && m_bWritten) {
        return true;
    }
    m_bWritten = true;
    struct stat status {};
    if (::fstat(m_nFd, &status) != 0) {
        m_strReason = ReasonFor(errno);
        return false;
    }
    if (status.st_size > 0 && !EndsWithLineFeed(m_nFd, status.st_size)) {
        line.prepend('\n');
    }
    if (const int nError = WriteAll(m_nFd, line); nError != 0) {
        [[maybe_unused]] const int nCut = ::ftruncate(m_nFd, status.st_size);
        m_strReason = ReasonFor(nError);
        return false;
    }
    return true;
}
#endif
