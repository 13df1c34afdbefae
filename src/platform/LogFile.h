// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/FileFailure.h"
#include "platform/FileIdentity.h"

enum class ELogLock { Taken, HeldElsewhere, Failed };

// A file that several processes append lines to: opened for appending, created when missing,
// refused when it is anything but a regular file. Each line goes in one write at the end of the
// file under an exclusive lock that every process of this program takes.
class CLogFile {
public:
    CLogFile();
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // The name's own bytes.
    bool Open(const std::string& strName);
    bool IsOpen() const;
    void Close();
    const SFileFailure& Failure() const { return m_failure; }
    std::optional<SFileIdentity> Identity() const;

    // Without waiting: another process may hold the lock.
    ELogLock TryLock();
    void Unlock();
    // The line at the end of the file, after a line feed of its own when the file's last line
    // has none; what a failed write left is cut off again.
    bool AppendLine(std::string line);

    struct SHandle;

private:
    std::unique_ptr<SHandle> m_handle;
    SFileFailure m_failure;
};
