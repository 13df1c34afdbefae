// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "SUsbIdentity.h"

// A USB device made of a configfs gadget with one serial function, plugged into a USB device
// controller of the machine (dummy_hcd's in the test guest). The gadget keeps the controller it
// was first bound to, so that unplugging and plugging again puts it back into the same socket.
class CUsbGadget {
public:
    explicit CUsbGadget(SUsbIdentity identity);
    // Unplugs and removes the gadget.
    ~CUsbGadget();
    CUsbGadget(const CUsbGadget&) = delete;
    CUsbGadget& operator=(const CUsbGadget&) = delete;

    // Makes the gadget in configfs; false when configfs or the function is not there.
    bool Create();
    // Binds to the gadget's controller (a free one the first time); false when none is free.
    bool Plug();
    // Unbinds: the host sees the device vanish.
    void Unplug();
    bool IsPlugged() const { return m_bPlugged; }
    // The device side of the serial function ("/dev/ttyGS0"); empty before Create().
    const std::string& TtyPath() const { return m_strTtyPath; }
    const std::string& Controller() const { return m_strController; }

private:
    void Remove();

    SUsbIdentity m_identity;
    std::string m_strDirectory;
    std::string m_strTtyPath;
    std::string m_strController;
    bool m_bCreated = false;
    bool m_bPlugged = false;
};
