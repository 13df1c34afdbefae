// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include "SimTypes.h"

class CDeviceContext;

// One family's side of the line: takes the bytes as they arrive and answers them.
class CDeviceProtocol {
public:
    virtual ~CDeviceProtocol() = default;

    virtual void OnByte(uint8_t byValue, SimTime tArrival) = 0;
    virtual void OnTimer(SimTime tNow) = 0;
    virtual std::optional<SimTime> Deadline() const = 0;
    // The device is on a new terminal: back to its first state; the repair mode stays.
    virtual void OnPowerUp() = 0;
    virtual bool InRepairMode() const = 0;
};

std::unique_ptr<CDeviceProtocol> MakeDeviceProtocol(ESimFamily eFamily, CDeviceContext& context);
