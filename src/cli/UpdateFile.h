// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/HeldFile.h"

struct SDeviceFamily;

class CConsoleOutput;

// The update file named on the command line, opened before any wait for the device so that a
// file that cannot be read is told at once. It is opened by the bytes the user gave and kept
// open for the run, and the engines are pointed at this very file.
class CUpdateFile {
public:
    // The bytes the user gave. False with the system's reason otherwise.
    bool Open(const std::string& strName);
    const std::string& Reason() const { return m_strReason; }
    // The path to answer the file dialog with.
    std::string PathForEngine() const { return m_file.NameToReopen(); }
    // The SHA-256 of the file's bytes from its start, in lower-case hexadecimal; empty when they
    // cannot be read.
    std::string Sha256Hex() const;
    // None where the system does not tell.
    std::optional<SFileIdentity> Identity() const { return m_file.Identity(); }

private:
    CHeldFile m_file;
    bool m_bOpen = false;
    std::string m_strReason;
};

// Why a file from outside did not open, in the words the command line shows.
std::string FileFailureText(const SFileFailure& failure);

// Opens the file named on the command line, or tells why not: the family's engine text for a
// file that does not open, then a line with the file as given and the system's reason.
bool OpenUpdateFileOrTell(CUpdateFile& file, const std::string& strName,
                          const SDeviceFamily& family, CConsoleOutput& output);
