#pragma once

#include "CDeviceProtocol.h"
#include "CFrameAssembler.h"
#include "CUpdateSession.h"

class CDeviceContext;

// An ESC or Zo-Ke device behind its echoing USB adapter.
class CAdapterProtocol : public CDeviceProtocol {
public:
    CAdapterProtocol(ESimFamily eFamily, CDeviceContext& context);

    void OnByte(uint8_t byValue, SimTime tArrival) override;
    void OnTimer(SimTime tNow) override;
    std::optional<SimTime> Deadline() const override;
    void OnPowerUp() override;
    bool InRepairMode() const override { return false; }

private:
    enum class EPhase { Idle, Started, Frames };

    void TakeFrameByte(uint8_t byValue, SimTime tArrival);
    void HandleBurst(const SBurst& burst, SimTime tNow);
    void HandleCommand(uint8_t byValue, SimTime tArrival, bool bEchoed);
    std::vector<uint8_t> AnswerTo(ESimStep eStep);
    void Echo(uint8_t byValue, SimTime tArrival, const SStepActions& actions, size_t nPosition);
    void EndUpdate();

    CDeviceContext& m_context;
    uint8_t m_byPingAnswer;
    EPhase m_ePhase = EPhase::Idle;
    CFrameAssembler m_assembler;
    CUpdateSession m_session;
    SStepActions m_frameActions;
};
