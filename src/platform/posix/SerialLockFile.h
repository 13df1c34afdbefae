// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The lock file ("LCK..ttyUSB0") by which programs that use serial ports, Qt's among them, tell
// each other that a port is in use: honoured before a port opens and held while it is open, in
// the first of the usual lock folders that can take it, in the form Qt writes.
class CSerialLockFile {
public:
    CSerialLockFile() = default;
    ~CSerialLockFile();
    CSerialLockFile(const CSerialLockFile&) = delete;
    CSerialLockFile& operator=(const CSerialLockFile&) = delete;

    // Takes the lock of the device (its canonical path). False when a live process holds it,
    // also this one, or when no lock folder can take it; a lock left by a process that is gone
    // is taken over.
    bool Take(const std::string& strDevice);
    // Removes the lock taken; nothing when none was.
    void Release();

private:
    std::string m_strPath;
    int m_fd = -1;
};

// "LCK..ttyUSB0" for /dev/ttyUSB0, "LCK..pts_3" for /dev/pts/3.
std::string SerialLockFileName(const std::string& strDevice);
// Where the lock of the device is kept or would be; empty when no lock folder can take it.
std::string SerialLockFilePath(const std::string& strDevice);
