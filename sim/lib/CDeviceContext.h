// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "CFaultState.h"
#include "SSimOptions.h"
#include "SimTypes.h"

// What a device's protocol can do to the world around it.
class CDeviceContext {
public:
    virtual ~CDeviceContext() = default;

    virtual const SSimOptions& Options() const = 0;
    virtual CFaultState& Faults() = 0;
    virtual SVersionBytes Version() const = 0;
    virtual void SetVersion(const SVersionBytes& abyVersion) = 0;
    // Sends the bytes once they are ready at tReady, after everything sent before.
    virtual void Send(const std::vector<uint8_t>& abyBytes, SimTime tReady) = 0;
    // Hangs up once what is queued has gone out; comes back after the re-enumeration delay.
    virtual void HangUpAfterReply(bool bComeBack) = 0;
    // Stays on the line but hears nothing for the re-enumeration delay once what is queued has
    // gone out.
    virtual void RestartInPlaceAfterReply() = 0;
    virtual void UnplugNow() = 0;
    virtual void RecordFrame(const SFrameRecord& frame) = 0;
};
