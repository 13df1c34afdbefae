// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CFramedProtocol.h"

// An ORNIII device on its own USB serial port: no echo, a restart into repair mode.
class COrniiiProtocol : public CFramedProtocol {
public:
    explicit COrniiiProtocol(CDeviceContext& context);

    bool InRepairMode() const override { return m_bRepairMode; }

private:
    void HandleCommand(uint8_t byValue, SimTime tArrival, bool bEchoed) override;
    void OnFrameByte(uint8_t, SimTime, const SStepActions&, size_t) override {}
    void OnUpdateAccepted() override { m_bRepairMode = false; }
    void Restart(const SStepActions& actions, SimTime tArrival);
    bool Accepts(ESimStep eStep) const;

    bool m_bRepairMode;
};
