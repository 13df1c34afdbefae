// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceListFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include "serial/UsbLocationRules.h"

namespace {

constexpr QChar kFieldSeparator = u'\t';

// Holds the advisory lock of the list file's directory, so that two simulators never
// interleave their rewrites of one file.
class CDirectoryLock {
public:
    explicit CDirectoryLock(const QString& strDir)
        : m_fd(open(QFile::encodeName(strDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_EX);
        }
    }
    ~CDirectoryLock() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    CDirectoryLock(const CDirectoryLock&) = delete;
    CDirectoryLock& operator=(const CDirectoryLock&) = delete;

private:
    int m_fd;
};

QStringList ReadLines(const QString& strPath) {
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

bool IsLineOf(const QString& strLine, const QString& strDevicePath) {
    return strLine.section(kFieldSeparator, 0, 0) == strDevicePath &&
           strLine.contains(kFieldSeparator);
}

QString ListLineOf(const SSerInfo& entry) {
    QString strLine = entry.strDevicePath + kFieldSeparator + entry.strFriendlyName;
    if (entry.location.IsKnown()) {
        strLine += kFieldSeparator + FormatUsbLocation(entry.location);
    }
    return strLine;
}

bool WriteLines(const QString& strPath, const QStringList& lines) {
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text;
    for (const QString& strLine : lines) {
        text += strLine.toUtf8() + '\n';
    }
    return file.write(text) == text.size() && file.commit();
}

}  // namespace

CDeviceListFile::CDeviceListFile(const QString& strPath) : m_strPath(strPath) {}

bool CDeviceListFile::WriteEntry(const SSerInfo& entry) {
    return Rewrite(entry.strDevicePath, &entry);
}

bool CDeviceListFile::RemoveEntry(const QString& strDevicePath) {
    return Rewrite(strDevicePath, nullptr);
}

bool CDeviceListFile::Rewrite(const QString& strDevicePath, const SSerInfo* pNewEntry) {
    CDirectoryLock lock(QFileInfo(m_strPath).absolutePath());
    QStringList lines = ReadLines(m_strPath);
    const qsizetype nBefore = lines.size();
    qsizetype nAt = nBefore;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (IsLineOf(lines[i], strDevicePath)) {
            lines.removeAt(i);
            nAt = i;
        }
    }
    if (pNewEntry) {
        lines.insert(std::min(nAt, lines.size()), ListLineOf(*pNewEntry));
    } else if (lines.size() == nBefore) {
        return true;
    }
    return WriteLines(m_strPath, lines);
}
