// Placeholder until the serial transport lands; removed with it.
#include "app/CKelvoranUpdateToolDlg.h"
#include "serial/CDeviceSource.h"

#include <QSerialPort>

CSerialPort::CSerialPort() = default;
CSerialPort::~CSerialPort() = default;
bool CSerialPort::Open(const QString&, bool bNoEcho, uint32_t) {
    m_bNoEcho = bNoEcho;
    return false;
}
void CSerialPort::Close() {
    m_hComm.reset();
}
bool CSerialPort::Purge() {
    return false;
}
bool CSerialPort::Write(const uint8_t*, uint8_t) {
    return false;
}
bool CSerialPort::Read(uint8_t*, uint8_t, uint32_t) {
    return false;
}
bool CSerialPort::SendByte(int) {
    return false;
}
bool CSerialPort::IsOpen() const {
    return m_hComm != nullptr;
}
void CSerialPort::EnumUsbDevices(CSerInfoArray&) {}
void CSerialPort::SetDeviceSource(std::shared_ptr<CDeviceSource>) {}
bool CKelvoranUpdateToolDlg::AttachUsbAdapter() {
    return false;
}
bool CKelvoranUpdateToolDlg::AttachOrniiiPort() {
    return false;
}
