// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Files that come from outside (update files, the device list, the texts, the settings) are taken
// only when they are regular files: a FIFO would block the open for ever, and a device such as
// /dev/zero never ends. Anything else reads as a file that does not open.

// No device list, text file or settings file of ours comes near this size.
inline constexpr int64_t kMaxSmallFileBytes = int64_t{1} << 20;

// A regular file opened read-only by its name's own bytes (UTF-8 where the system names files in
// UTF-16); the open never blocks.
class CRegularFile {
public:
    CRegularFile() = default;
    ~CRegularFile();
    CRegularFile(const CRegularFile&) = delete;
    CRegularFile& operator=(const CRegularFile&) = delete;

    // Closes any file opened before; false when the name names no regular file or it does not
    // open.
    bool Open(const std::string& strPath);
    bool IsOpen() const { return m_nHandle != kClosed; }
    void Close();
    // Up to nMaxBytes into pData: the count read, 0 at the end, -1 on a read error.
    int64_t Read(void* pData, int64_t nMaxBytes);
    // Back to the start.
    bool Rewind();
    // The size now; none when it cannot be told.
    std::optional<int64_t> Size() const;

private:
    static constexpr intptr_t kClosed = -1;
    // The system's handle of the open file.
    intptr_t m_nHandle = kClosed;
};

// The whole content of a regular file of at most nMaxBytes; none when it does not open, is
// bigger, or cannot be read.
std::optional<std::vector<uint8_t>> ReadSmallRegularFile(const std::string& strPath,
                                                         int64_t nMaxBytes = kMaxSmallFileBytes);
