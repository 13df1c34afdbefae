// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UpdateFile.h"
#include "cli/CoreText.h"

#include <QCryptographicHash>
#include <QFile>

#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliTexts.h"
#include "platform/posix/RegularDescriptor.h"
#include "update/UpdateFileCheck.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#ifdef Q_OS_WIN
CUpdateFile::~CUpdateFile() = default;

bool CUpdateFile::Open(const QString& strName) {
    QFile file(strName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strReason = file.errorString();
        return false;
    }
    m_strEnginePath = strName;
    return true;
}
#else
namespace {

QString SystemReason(int nError) {
    return QString::fromLocal8Bit(std::strerror(nError));
}

QString ReasonFor(int nError) {
    return nError == kNotRegularFile ? clitext::kNotARegularFile.toString() : SystemReason(nError);
}

// Linux names an open file by its descriptor; opening that name reads the file from its start,
// whatever bytes its own name holds. Elsewhere, or without /proc, the name itself.
QString EnginePath(int nFd, const struct stat& status, const QString& strName) {
#ifdef Q_OS_LINUX
    const QString strFdPath = QStringLiteral("/proc/self/fd/%1").arg(nFd);
    struct stat viaFd {};
    if (stat(QFile::encodeName(strFdPath).constData(), &viaFd) == 0 &&
        viaFd.st_dev == status.st_dev && viaFd.st_ino == status.st_ino) {
        return strFdPath;
    }
#else
    Q_UNUSED(nFd);
    Q_UNUSED(status);
#endif
    return strName;
}

}  // namespace

CUpdateFile::~CUpdateFile() {
    if (m_nFd >= 0) {
        close(m_nFd);
    }
}

// Without blocking: a FIFO or a terminal given as the file must not hold the program.
bool CUpdateFile::Open(const QString& strName) {
    int nError = 0;
    m_nFd = OpenRegularDescriptor(EncodeArgument(strName).toStdString(), nError);
    struct stat status {};
    if (m_nFd < 0 || fstat(m_nFd, &status) != 0) {
        m_strReason = ReasonFor(m_nFd < 0 ? nError : errno);
        return false;
    }
    m_strEnginePath = EnginePath(m_nFd, status, strName);
    return true;
}
#endif

// Through the engine's path: the very file the run reads.
QString CUpdateFile::Sha256Hex() const {
    QFile file(m_strEnginePath);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (m_strEnginePath.isEmpty() || !file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool OpenUpdateFileOrTell(CUpdateFile& file, const QString& strName, int32_t nDeviceKind,
                          CConsoleOutput& output) {
    if (file.Open(strName)) {
        return true;
    }
    output.Error(FromCore(OpenFailureText(nDeviceKind)));
    output.Error(clitext::kFileNotOpened.toString().arg(ShownArgument(strName), file.Reason()));
    return false;
}
