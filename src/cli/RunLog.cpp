// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RunLog.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "app/RegularFile.h"
#include "cli/ArgumentBytes.h"
#include "cli/CliTexts.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

bool CRunLog::Append(const SRunRecord&) {
    return false;
}

bool CRunLog::AppendAtOnce(const SRunRecord&) {
    return false;
}
#else
namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND;
constexpr mode_t kNewLogMode = 0666;

QString ReasonFor(int nError) {
    return nError == kNotRegularFile ? clitext::kNotARegularFile.toString()
                                     : QString::fromLocal8Bit(std::strerror(nError));
}

// A missing log is made afresh; O_EXCL never follows a link another process put in its place.
int OpenOrCreate(const QByteArray& path, int& nError) {
    for (int nTry = 0; nTry < 2; ++nTry) {
        const int nFd = OpenRegularDescriptor(path, nError, kAppendFlags);
        if (nFd >= 0 || nError != ENOENT) {
            return nFd;
        }
        const int nNewFd = ::open(
            path.constData(), kAppendFlags | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, kNewLogMode);
        if (nNewFd >= 0 || errno != EEXIST) {
            nError = errno;
            return nNewFd;
        }
    }
    return -1;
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

bool CRunLog::Append(const SRunRecord& record) {
    const QByteArray line = RunLogLine(record);
    if (m_nFd < 0 || ::flock(m_nFd, LOCK_EX) != 0) {
        return false;
    }
    const bool bWritten = Write(line, false);
    ::flock(m_nFd, LOCK_UN);
    return bWritten;
}

bool CRunLog::AppendAtOnce(const SRunRecord& record) {
    return m_nFd >= 0 && Write(RunLogLine(record), true);
}

bool CRunLog::Write(const QByteArray& line, bool bFirstOnly) {
    const std::lock_guard lock(m_writing);
    if (bFirstOnly && m_bWritten) {
        return true;
    }
    m_bWritten = true;
    return ::write(m_nFd, line.constData(), size_t(line.size())) == line.size();
}
#endif
