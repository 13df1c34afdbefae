// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "SSimOptions.h"

// The device's end of the line the program talks to: a pseudo-terminal or a USB gadget's tty.
class CDeviceLine {
public:
    virtual ~CDeviceLine() = default;

    // Comes onto the line; true when the device is reachable, also when it already was.
    virtual bool Connect() = 0;
    // Leaves the line as an unplugged device does: the program's open port fails.
    virtual void HangUp() = 0;
    // Leaves the line for good, at the end of the simulator.
    virtual void Release() = 0;
    virtual bool IsConnected() const = 0;
    // The descriptor to wait on while connected.
    virtual int Fd() const = 0;
    // The path of the device's own tty ("/dev/pts/7", "/dev/ttyGS0"); empty while away.
    virtual std::string Path() const = 0;

    // Non-blocking; the count moved, 0 when nothing could be moved now.
    virtual size_t ReadSome(uint8_t* pData, size_t nMax) = 0;
    virtual size_t WriteSome(const uint8_t* pData, size_t nCount) = 0;
};

// A pseudo-terminal line, or a USB gadget line when the options ask for one.
std::unique_ptr<CDeviceLine> MakeDeviceLine(const SSimOptions& options, int nSerial);
