// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "serial/SSerInfo.h"

class QSerialPort;
class CDeviceSource;

// The program's one serial port. Every transfer blocks the calling thread for at most its own
// limit; a vanished device makes every later call fail at once.
class CSerialPort {
public:
    CSerialPort();
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Port names: "COM3" on Windows, "COM:<device path>" elsewhere.
    bool Open(const QString& strPortName, bool bNoEcho, uint32_t nBaudRate);
    void Close();
    bool Purge();
    bool Write(const uint8_t* pData, uint8_t nCount);
    bool Read(uint8_t* pData, uint8_t nCount, uint32_t nTimeoutMs);
    bool SendByte(int nValue);
    bool IsOpen() const;

    // Appends one entry per present USB device interface that has a friendly name.
    static void EnumUsbDevices(CSerInfoArray& list);
    // Replaces the device source of every later discovery; null restores the default (the
    // KELVORAN_DEVICE_LIST file when that variable is set, the system's ports otherwise).
    static void SetDeviceSource(std::shared_ptr<CDeviceSource> source);

    // The open port; null while closed.
    std::unique_ptr<QSerialPort> m_hComm;
    bool m_bNoEcho = false;
    CSerInfoArray m_ports;
    uint8_t m_abyRx[512] = {};

private:
    // Closes a port whose device has gone; safe while the port itself is signalling.
    void DropVanishedPort();

    uint32_t m_nLineBaudRate = 0;
    // A vanished port, closed but kept until no call of its own can still be running.
    std::unique_ptr<QSerialPort> m_pVanishedPort;
};
