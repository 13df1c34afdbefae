// SPDX-License-Identifier: GPL-3.0-or-later
#include "CUsbGadgetLine.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <utility>

#include "FdTransfer.h"

CUsbGadgetLine::CUsbGadgetLine(SUsbIdentity identity) : m_gadget(std::move(identity)) {}

CUsbGadgetLine::~CUsbGadgetLine() {
    Release();
}

// The tty is opened before the plug, so that the function moves data from the first moment the
// host can talk to it.
bool CUsbGadgetLine::Connect() {
    if (IsConnected()) {
        return true;
    }
    if (!m_gadget.Create() || !OpenTtyRaw() || !m_gadget.Plug()) {
        CloseTty();
        return false;
    }
    return true;
}

void CUsbGadgetLine::HangUp() {
    m_gadget.Unplug();
    CloseTty();
}

void CUsbGadgetLine::Release() {
    HangUp();
}

std::string CUsbGadgetLine::Path() const {
    return IsConnected() ? m_gadget.TtyPath() : std::string();
}

// The gadget's tty echoes and edits lines by default; the device needs every byte as it is.
bool CUsbGadgetLine::OpenTtyRaw() {
    m_fd = open(m_gadget.TtyPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios settings{};
    if (m_fd < 0 || tcgetattr(m_fd, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    return tcsetattr(m_fd, TCSANOW, &settings) == 0;
}

void CUsbGadgetLine::CloseTty() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

size_t CUsbGadgetLine::ReadSome(uint8_t* pData, size_t nMax) {
    return ReadSomeFrom(m_fd, pData, nMax);
}

size_t CUsbGadgetLine::WriteSome(const uint8_t* pData, size_t nCount) {
    return WriteSomeTo(m_fd, pData, nCount);
}
