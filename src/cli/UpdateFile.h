// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "cli/FileIdentity.h"

class CConsoleOutput;

// The update file named on the command line, opened before any wait for the device so that a
// file that cannot be read is told at once. It is opened by the bytes the user gave and kept
// open for the run, and the engines are pointed at this very file.
class CUpdateFile {
public:
    CUpdateFile() = default;
    ~CUpdateFile();
    CUpdateFile(const CUpdateFile&) = delete;
    CUpdateFile& operator=(const CUpdateFile&) = delete;

    // strName as decoded from the command line. False with the system's reason otherwise.
    bool Open(const QString& strName);
    QString Reason() const { return m_strReason; }
    // The path to answer the file dialog with.
    QString PathForEngine() const { return m_strEnginePath; }
    // The SHA-256 of the file's bytes from its start, in lower-case hexadecimal; empty when they
    // cannot be read.
    QString Sha256Hex() const;
    // None where the system does not tell.
    std::optional<SFileIdentity> Identity() const { return DescriptorIdentity(m_nFd); }

private:
    int m_nFd = -1;
    QString m_strReason;
    QString m_strEnginePath;
};

// Opens the file named on the command line, or tells why not: the family's engine text for a
// file that does not open, then a line with the file as given and the system's reason.
bool OpenUpdateFileOrTell(CUpdateFile& file, const QString& strName, int32_t nDeviceKind,
                          CConsoleOutput& output);
