// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RegularFile.h"

#ifdef Q_OS_WIN

#include <QFileInfo>

bool OpenRegularFile(QFile& file, const QString& strPath, QIODevice::OpenMode extraMode) {
    file.close();
    file.setFileName(strPath);
    return QFileInfo(strPath).isFile() && file.open(QIODevice::ReadOnly | extraMode);
}

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int NotRegularError(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
}

}  // namespace

// Nothing but a regular file is opened, so a terminal's lines never move. The path may be swapped
// for a FIFO after it was looked at, so the open does not wait for a writer and what was opened is
// looked at again.
int OpenRegularDescriptor(const QByteArray& path, int& nError, int nAccessFlags) {
    struct stat info {};
    if (path.isEmpty() || ::stat(path.constData(), &info) != 0) {
        nError = path.isEmpty() ? ENOENT : errno;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        nError = NotRegularError(info);
        return -1;
    }
    const int nFd = ::open(path.constData(), nAccessFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        nError = errno;
        return -1;
    }
    const int nFlags = ::fcntl(nFd, F_GETFL);
    if (::fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode) || nFlags < 0 ||
        ::fcntl(nFd, F_SETFL, nFlags & ~O_NONBLOCK) != 0) {
        nError = NotRegularError(info);
        ::close(nFd);
        return -1;
    }
    return nFd;
}

bool OpenRegularFile(QFile& file, const QString& strPath, QIODevice::OpenMode extraMode) {
    file.close();
    int nError = 0;
    const int nFd = OpenRegularDescriptor(QFile::encodeName(strPath), nError);
    if (nFd < 0) {
        return false;
    }
    if (!file.open(nFd, QIODevice::ReadOnly | extraMode, QFileDevice::AutoCloseHandle)) {
        ::close(nFd);
        return false;
    }
    return true;
}

#endif

std::optional<QByteArray> ReadSmallRegularFile(const QString& strPath, qint64 nMaxBytes) {
    QFile file;
    if (!OpenRegularFile(file, strPath) || file.size() > nMaxBytes) {
        return std::nullopt;
    }
    // Room for one byte more than the size shows a file that grew since the size was taken.
    QByteArray content(file.size() + 1, Qt::Uninitialized);
    qint64 nHave = 0;
    for (;;) {
        if (nHave == content.size()) {
            if (nHave > nMaxBytes) {
                return std::nullopt;
            }
            content.resize(nMaxBytes + 1);
        }
        const qint64 nRead = file.read(content.data() + nHave, content.size() - nHave);
        if (nRead < 0) {
            return std::nullopt;
        }
        if (nRead == 0) {
            content.resize(nHave);
            return content;
        }
        nHave += nRead;
    }
}
