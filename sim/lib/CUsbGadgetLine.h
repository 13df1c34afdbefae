// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CDeviceLine.h"
#include "CUsbGadget.h"

// A line on a USB gadget's serial function: connecting opens the gadget's tty and plugs the
// gadget in, hanging up unplugs it, so the host's driver sees a real disconnect.
class CUsbGadgetLine : public CDeviceLine {
public:
    explicit CUsbGadgetLine(SUsbIdentity identity);
    ~CUsbGadgetLine() override;
    CUsbGadgetLine(const CUsbGadgetLine&) = delete;
    CUsbGadgetLine& operator=(const CUsbGadgetLine&) = delete;

    bool Connect() override;
    void HangUp() override;
    void Release() override;
    bool IsConnected() const override { return m_fd >= 0; }
    int Fd() const override { return m_fd; }
    std::string Path() const override;
    size_t ReadSome(uint8_t* pData, size_t nMax) override;
    size_t WriteSome(const uint8_t* pData, size_t nCount) override;

    const CUsbGadget& Gadget() const { return m_gadget; }

private:
    bool OpenTtyRaw();
    void CloseTty();

    CUsbGadget m_gadget;
    int m_fd = -1;
};
