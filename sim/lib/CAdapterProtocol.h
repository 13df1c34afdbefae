// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CFramedProtocol.h"

// An ESC or Zo-Ke device behind its echoing USB adapter.
class CAdapterProtocol : public CFramedProtocol {
public:
    CAdapterProtocol(ESimFamily eFamily, CDeviceContext& context);

    bool InRepairMode() const override { return false; }

private:
    void HandleCommand(uint8_t byValue, SimTime tArrival, bool bEchoed) override;
    void OnFrameByte(uint8_t byValue, SimTime tArrival, const SStepActions& actions,
                     size_t nPosition) override;
    void Echo(uint8_t byValue, SimTime tArrival, const SStepActions& actions, size_t nPosition);
};
