// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// One serial port of this machine, held by this process alone while it is open. Every call
// blocks the calling thread for at most its own limit. Once the device has gone (unplugged, its
// line hung up), the line lets the port go and every later call fails at once.
class CSerialLine {
public:
    CSerialLine();
    ~CSerialLine();
    CSerialLine(const CSerialLine&) = delete;
    CSerialLine& operator=(const CSerialLine&) = delete;

    // Opens the port by the system's name for it (the device path, "/dev/ttyUSB0"; "COM3" on
    // Windows) for this process alone: raw, 8 data bits, no parity, one stop bit, no flow
    // control, at the rate. Input that waited before the open is discarded. False, and the line
    // stays closed, when the port is open already, is not there, is no serial port, is held by
    // another program (also when this one runs as root) or cannot take the rate.
    bool Open(const std::string& strPortName, uint32_t nBaudRate);
    void Close();
    // Open, and its device not seen gone; looks without waiting and without reading.
    bool IsOpen() const;
    // The port the open line is on, as the system names it (a link resolved: "/dev/pts/3");
    // empty while closed.
    std::string PortName() const;

    // Reads nCount bytes into pData, waiting until all of them have arrived or nTimeoutMs have
    // passed; bytes that come one by one at the line's rate wake the thread a few times, not
    // once a byte. On the time-out the bytes that did arrive are consumed and stand at the start
    // of pData. Returns how many were read: nCount on success.
    size_t Read(uint8_t* pData, size_t nCount, uint32_t nTimeoutMs);
    // Hands every byte over to the line within its time on the wire and kWriteSlackMs more.
    // A write that stalls that long gives up and discards what is still pending.
    bool Write(const uint8_t* pData, size_t nCount);
    // Discards input received but not read and output not yet sent.
    bool Purge();

    // How much longer than the bytes' own time on the wire a write may take.
    static constexpr uint32_t kWriteSlackMs = 2000;
    // Start bit, eight data bits, stop bit.
    static constexpr uint32_t kWireBitsPerByte = 10;
    // The longest a write of nCount bytes may take at the rate.
    static uint32_t WriteLimitMs(size_t nCount, uint32_t nBaudRate);

    // The system's handle of the open line, for tests that watch it from outside; -1 while
    // closed.
    intptr_t NativeHandle() const;

private:
    struct SOpenLine;
    std::unique_ptr<SOpenLine> m_line;
};
