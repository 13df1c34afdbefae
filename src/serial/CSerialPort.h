// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SSerInfo.h"
#include "platform/SerialLine.h"

class CDeviceSource;
struct SPortSetUp;

// How "send this byte, expect that one within T" ended.
enum class EByteExchange {
    ExchangeFailed,  // the purge, the write or the echo failed: the byte was not sent
    NoRightAnswer,   // no byte in time, or another byte
    RightAnswer,
};

// The program's one serial port. Every transfer blocks the calling thread for at most its own
// limit; a vanished device makes every later call fail at once.
class CSerialPort {
public:
    CSerialPort();
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Port names: "COM3" on Windows, "COM:<device path>" elsewhere.
    bool Open(const std::string& strPortName, bool bNoEcho, uint32_t nBaudRate);
    void Close();
    bool Purge();
    bool Write(const uint8_t* pData, uint8_t nCount);
    bool Read(uint8_t* pData, uint8_t nCount, uint32_t nTimeoutMs);
    bool IsOpen() const;
    // Opened for a line without the adapter's echo.
    bool NoEcho() const { return m_bNoEcho; }
    // The open port's name as the system gives it; empty while closed.
    std::string SystemPortName() const;

    // The exchanges every poll, handshake, query and transfer is made of. The adapters send back
    // every byte written; a port opened without echo has none to read.
    static constexpr uint32_t kEchoTimeoutMs = 500;
    // Purge, write the low byte of the value and read its echo within kEchoTimeoutMs.
    bool SendByte(int nValue);
    // The echo of the nCount bytes just written, into the receive buffer; content not checked.
    bool ReadEcho(uint8_t nCount, uint32_t nTimeoutMs);
    // nCount reply bytes within the time, into the receive buffer.
    bool ReadReply(uint8_t nCount, uint32_t nTimeoutMs);
    // One reply byte within the time, or none.
    std::optional<uint8_t> ReadByte(uint32_t nTimeoutMs);
    // One reply byte within the time, and the expected one; any other fails at once.
    bool ReadByteEquals(uint8_t nExpected, uint32_t nTimeoutMs);
    // SendByte, then ReadByteEquals: every one-byte command and its one-byte answer.
    EByteExchange ExchangeByte(uint8_t nSend, uint8_t nAnswer, uint32_t nAnswerTimeoutMs) {
        if (!SendByte(nSend)) {
            return EByteExchange::ExchangeFailed;
        }
        return ReadByteEquals(nAnswer, nAnswerTimeoutMs) ? EByteExchange::RightAnswer
                                                         : EByteExchange::NoRightAnswer;
    }
    const uint8_t* Received() const { return m_abyRx; }

    // Appends one entry per present USB device interface that has a friendly name.
    static void EnumUsbDevices(std::vector<SSerInfo>& list);
    // Replaces the device source of every later discovery; null restores the default (the
    // KELVORAN_DEVICE_LIST file when that variable is set, the system's ports otherwise).
    static void SetDeviceSource(std::shared_ptr<CDeviceSource> source);
    // The present devices, listed afresh for an attach routine to choose from.
    const std::vector<SSerInfo>& ListDevices() {
        m_ports.clear();
        EnumUsbDevices(m_ports);
        return m_ports;
    }
    // The devices the last attach routine chose from.
    const std::vector<SSerInfo>& ListedDevices() const { return m_ports; }

private:
    // The tests' seam (tests/support/ControllerSetUp.h).
    friend void SetUpPort(CSerialPort& port, const SPortSetUp& setUp);
    friend int PortHandle(const CSerialPort& port);

    // The system's handle of the open line, for the tests' seam; -1 while closed.
    intptr_t NativeHandle() const { return m_line.NativeHandle(); }

    CSerialLine m_line;
    bool m_bNoEcho = false;
    std::vector<SSerInfo> m_ports;
    uint8_t m_abyRx[512] = {};
};
