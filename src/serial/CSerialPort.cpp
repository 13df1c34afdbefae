// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CSerialPort.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <algorithm>
#include <limits>

#include "serial/PortName.h"

namespace {
constexpr uint32_t kEchoTimeoutMs = 500;
// A write may take this long beyond the bytes' own time on the wire before it counts as stalled.
constexpr int64_t kWriteSlackMs = 2000;
// Start bit, eight data bits, stop bit.
constexpr int64_t kWireBitsPerByte = 10;
constexpr int64_t kMsPerSecond = 1000;

bool IsDeviceGone(QSerialPort::SerialPortError error) {
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

bool ConfigureLine(QSerialPort& port, uint32_t nBaudRate) {
    if (nBaudRate == 0 || nBaudRate > uint32_t(std::numeric_limits<qint32>::max())) {
        return false;
    }
    return port.setBaudRate(static_cast<qint32>(nBaudRate)) &&
           port.setDataBits(QSerialPort::Data8) && port.setParity(QSerialPort::NoParity) &&
           port.setStopBits(QSerialPort::OneStop) &&
           port.setFlowControl(QSerialPort::NoFlowControl);
}

int64_t WriteTimeoutMs(uint8_t nCount, uint32_t nBaudRate) {
    const int64_t nBits = int64_t(nCount) * kWireBitsPerByte;
    const int64_t nWireMs = (nBits * kMsPerSecond + nBaudRate - 1) / nBaudRate;
    return kWriteSlackMs + nWireMs;
}

int RemainingMs(const QDeadlineTimer& deadline) {
    return int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max()));
}
}  // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() {
    Close();
}

bool CSerialPort::Open(const QString& strPortName, bool bNoEcho, uint32_t nBaudRate) {
    m_bNoEcho = bNoEcho;
    if (IsOpen()) {
        return false;
    }
    m_pVanishedPort.reset();
    const QString strDevice = DeviceForPortName(strPortName);
    if (strDevice.isEmpty()) {
        return false;
    }
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(strDevice);
    if (!port->open(QIODevice::ReadWrite) || !ConfigureLine(*port, nBaudRate)) {
        return false;
    }
    port->clear(QSerialPort::AllDirections);
    port->clearError();
    QObject::connect(port.get(), &QSerialPort::errorOccurred, port.get(),
                     [this](QSerialPort::SerialPortError error) {
                         if (IsDeviceGone(error)) {
                             DropVanishedPort();
                         }
                     });
    m_hComm = std::move(port);
    m_nLineBaudRate = nBaudRate;
    return true;
}

void CSerialPort::Close() {
    m_hComm.reset();
    m_pVanishedPort.reset();
}

bool CSerialPort::IsOpen() const {
    return m_hComm != nullptr;
}

void CSerialPort::DropVanishedPort() {
    if (!m_hComm) {
        return;
    }
    m_pVanishedPort = std::move(m_hComm);
    QObject::disconnect(m_pVanishedPort.get(), &QSerialPort::errorOccurred, nullptr, nullptr);
    m_pVanishedPort->close();
}

bool CSerialPort::Purge() {
    QSerialPort* port = m_hComm.get();
    return port && port->clear(QSerialPort::AllDirections) && IsOpen();
}

bool CSerialPort::Write(const uint8_t* pData, uint8_t nCount) {
    QSerialPort* port = m_hComm.get();
    if (!port || nCount == 0) {
        return false;
    }
    if (port->write(reinterpret_cast<const char*>(pData), nCount) != nCount) {
        if (IsOpen()) {
            port->clear(QSerialPort::Output);
        }
        return false;
    }
    return WaitUntilWritten(*port, nCount);
}

bool CSerialPort::WaitUntilWritten(QSerialPort& port, uint8_t nCount) {
    const QDeadlineTimer deadline(WriteTimeoutMs(nCount, m_nLineBaudRate));
    while (port.bytesToWrite() > 0) {
        const bool bProgress = port.waitForBytesWritten(RemainingMs(deadline));
        if (!IsOpen()) {
            return false;
        }
        if (!bProgress) {
            port.clearError();
        }
        if (deadline.hasExpired() && port.bytesToWrite() > 0) {
            port.clear(QSerialPort::Output);
            port.clearError();
            return false;
        }
    }
    // Closes the finished write here, so the event loop is not woken for it at the next pump.
    port.flush();
    return true;
}

bool CSerialPort::Read(uint8_t* pData, uint8_t nCount, uint32_t nTimeoutMs) {
    QSerialPort* port = m_hComm.get();
    if (!port) {
        return false;
    }
    const QDeadlineTimer deadline{qint64(nTimeoutMs)};
    qint64 nGot = 0;
    while (true) {
        const qint64 nRead = port->read(reinterpret_cast<char*>(pData) + nGot, nCount - nGot);
        if (nRead > 0) {
            nGot += nRead;
        }
        if (nGot == nCount) {
            return true;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        const bool bArrived = port->waitForReadyRead(RemainingMs(deadline));
        if (!IsOpen()) {
            return false;
        }
        if (!bArrived) {
            port->clearError();
        }
    }
}

bool CSerialPort::SendByte(int nValue) {
    if (!Purge()) {
        return false;
    }
    const uint8_t byValue = static_cast<uint8_t>(nValue & 0xFF);
    if (!Write(&byValue, 1)) {
        return false;
    }
    return m_bNoEcho || Read(m_abyRx, 1, kEchoTimeoutMs);
}
