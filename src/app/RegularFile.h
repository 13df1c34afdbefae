// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

// Files that come from outside (update files, the device list, the texts, the settings) are taken
// only when they are regular files: a FIFO would block the open for ever, and a device such as
// /dev/zero never ends. Anything else reads as a file that does not open.

// No device list, text file or settings file of ours comes near this size.
inline constexpr qint64 kMaxSmallFileBytes = qint64{1} << 20;

// Opens the file read-only when the path names a regular file; never blocks while opening.
bool OpenRegularFile(QFile& file, const QString& strPath,
                     QIODevice::OpenMode extraMode = QIODevice::NotOpen);

#ifndef Q_OS_WIN
#include <fcntl.h>

// What OpenRegularDescriptor gives in nError for a path that names no regular file and no folder.
inline constexpr int kNotRegularFile = -1;

// The descriptor of the regular file at path, opened with nAccessFlags (read-only unless told)
// and blocking again once open; -1 otherwise, with nError the system's error number (EISDIR for a
// folder) or kNotRegularFile.
int OpenRegularDescriptor(const QByteArray& path, int& nError, int nAccessFlags = O_RDONLY);
#endif

// The whole content of a regular file of at most nMaxBytes; none when it does not open, is
// bigger, or cannot be read.
std::optional<QByteArray> ReadSmallRegularFile(const QString& strPath,
                                               qint64 nMaxBytes = kMaxSmallFileBytes);
