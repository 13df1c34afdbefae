// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CSerialPort.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QSerialPort>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "serial/PortName.h"

namespace {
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

enum class EReady { Ready, TimedOut, Gone };

// A hang-up or an error on the descriptor means the device has gone, even with bytes pending.
EReady WaitUntilReady(int nFd, short nEvents, const QDeadlineTimer& deadline) {
    pollfd wait{nFd, nEvents, 0};
    for (;;) {
        const int nReady = poll(&wait, 1, RemainingMs(deadline));
        if (nReady > 0) {
            return (wait.revents & (POLLERR | POLLHUP | POLLNVAL)) ? EReady::Gone : EReady::Ready;
        }
        if (nReady == 0) {
            return EReady::TimedOut;
        }
        if (errno != EINTR) {
            return EReady::Gone;
        }
    }
}

bool IsRetryable(ssize_t nMoved) {
    return nMoved < 0 && (errno == EAGAIN || errno == EINTR);
}
}  // namespace

struct CSerialPort::SLine : QSerialPort {};

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() {
    Close();
}

bool CSerialPort::Open(const std::string& strPortName, bool bNoEcho, uint32_t nBaudRate) {
    m_bNoEcho = bNoEcho;
    if (IsOpen()) {
        return false;
    }
    m_pVanishedPort.reset();
    const std::string strDevice = DeviceForPortName(strPortName);
    if (strDevice.empty()) {
        return false;
    }
    auto port = std::make_unique<SLine>();
    port->setPortName(QString::fromStdString(strDevice));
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

std::string CSerialPort::SystemPortName() const {
    return m_hComm ? m_hComm->portName().toStdString() : std::string();
}

intptr_t CSerialPort::NativeHandle() const {
    return m_hComm ? intptr_t(m_hComm->handle()) : -1;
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

// Straight to the descriptor: the port's own write queue would wake the event loop twice and
// wait for the line before every write.
bool CSerialPort::Write(const uint8_t* pData, uint8_t nCount) {
    QSerialPort* port = m_hComm.get();
    if (!port || nCount == 0) {
        return false;
    }
    const int nFd = int(port->handle());
    const QDeadlineTimer deadline(WriteTimeoutMs(nCount, m_nLineBaudRate));
    for (uint8_t nDone = 0; nDone < nCount;) {
        const ssize_t nWritten = write(nFd, pData + nDone, nCount - nDone);
        if (nWritten > 0) {
            nDone += uint8_t(nWritten);
            continue;
        }
        if (!IsRetryable(nWritten)) {
            DropVanishedPort();
            return false;
        }
        const EReady ready = WaitUntilReady(nFd, POLLOUT, deadline);
        if (ready == EReady::Gone) {
            DropVanishedPort();
            return false;
        }
        if (ready == EReady::TimedOut) {
            tcflush(nFd, TCOFLUSH);
            return false;
        }
    }
    return true;
}

// Bytes the port buffered while the event loop ran come first; the rest straight from the
// descriptor, woken by the kernel as they arrive.
bool CSerialPort::Read(uint8_t* pData, uint8_t nCount, uint32_t nTimeoutMs) {
    QSerialPort* port = m_hComm.get();
    if (!port) {
        return false;
    }
    qint64 nGot =
        port->bytesAvailable() > 0 ? port->read(reinterpret_cast<char*>(pData), nCount) : 0;
    const int nFd = int(port->handle());
    const QDeadlineTimer deadline{qint64(nTimeoutMs)};
    while (nGot < nCount) {
        const EReady ready = WaitUntilReady(nFd, POLLIN, deadline);
        if (ready == EReady::TimedOut) {
            return false;
        }
        if (ready == EReady::Gone) {
            DropVanishedPort();
            return false;
        }
        // Through a buffer of known size, so that the fortified read checks the count.
        uint8_t abyChunk[std::numeric_limits<uint8_t>::max()];
        const ssize_t nRead = read(nFd, abyChunk, size_t(nCount - nGot));
        if (nRead > 0) {
            std::memcpy(pData + nGot, abyChunk, size_t(nRead));
            nGot += nRead;
        } else if (!IsRetryable(nRead)) {
            // Nothing from a descriptor that was ready: the line hung up meanwhile.
            DropVanishedPort();
            return false;
        }
    }
    return true;
}

bool CSerialPort::SendByte(int nValue) {
    if (!Purge()) {
        return false;
    }
    const uint8_t byValue = static_cast<uint8_t>(nValue & 0xFF);
    if (!Write(&byValue, 1)) {
        return false;
    }
    return ReadEcho(1, kEchoTimeoutMs);
}

bool CSerialPort::ReadEcho(uint8_t nCount, uint32_t nTimeoutMs) {
    return m_bNoEcho || Read(m_abyRx, nCount, nTimeoutMs);
}

bool CSerialPort::ReadReply(uint8_t nCount, uint32_t nTimeoutMs) {
    return Read(m_abyRx, nCount, nTimeoutMs);
}

std::optional<uint8_t> CSerialPort::ReadByte(uint32_t nTimeoutMs) {
    if (!Read(m_abyRx, 1, nTimeoutMs)) {
        return std::nullopt;
    }
    return m_abyRx[0];
}

bool CSerialPort::ReadByteEquals(uint8_t nExpected, uint32_t nTimeoutMs) {
    return ReadByte(nTimeoutMs) == nExpected;
}
