// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CSerialPort.h"

#include <string_view>

#include "serial/PortName.h"

namespace {
// The system's name for a port under /dev, as the port was always named without that folder.
constexpr std::string_view kDeviceFolder = "/dev/";
}  // namespace

CSerialPort::CSerialPort() = default;

CSerialPort::~CSerialPort() {
    Close();
}

bool CSerialPort::Open(const std::string& strPortName, bool bNoEcho, uint32_t nBaudRate) {
    m_bNoEcho = bNoEcho;
    if (IsOpen()) {
        return false;
    }
    const std::string strDevice = DeviceForPortName(strPortName);
    return !strDevice.empty() && m_line.Open(strDevice, nBaudRate);
}

void CSerialPort::Close() {
    m_line.Close();
}

bool CSerialPort::IsOpen() const {
    return m_line.IsOpen();
}

std::string CSerialPort::SystemPortName() const {
    const std::string strName = m_line.IsOpen() ? m_line.PortName() : std::string();
    return strName.starts_with(kDeviceFolder) ? strName.substr(kDeviceFolder.size()) : strName;
}

bool CSerialPort::Purge() {
    return m_line.Purge();
}

bool CSerialPort::Write(const uint8_t* pData, uint8_t nCount) {
    return nCount > 0 && m_line.Write(pData, nCount);
}

// The whole count in one wait, however its bytes come: an echo wakes the caller once.
bool CSerialPort::Read(uint8_t* pData, uint8_t nCount, uint32_t nTimeoutMs) {
    if (nCount == 0) {
        return IsOpen();
    }
    return m_line.Read(pData, nCount, nTimeoutMs) == nCount;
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
