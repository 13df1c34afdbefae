#include "CAdapterProtocol.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"
#include "StepReply.h"

CAdapterProtocol::CAdapterProtocol(ESimFamily eFamily, CDeviceContext& context)
    : m_context(context),
      m_byPingAnswer(eFamily == ESimFamily::Zoke ? kSimZokPingAnswer : kSimEscPingAnswer),
      m_assembler(eFamily == ESimFamily::Zoke ? EFrameRule::LengthPrefixed : EFrameRule::GapEnded) {
}

void CAdapterProtocol::OnByte(uint8_t byValue, SimTime tArrival) {
    if (m_ePhase == EPhase::Frames) {
        TakeFrameByte(byValue, tArrival);
    } else {
        HandleCommand(byValue, tArrival, false);
    }
}

void CAdapterProtocol::TakeFrameByte(uint8_t byValue, SimTime tArrival) {
    if (m_assembler.Size() == 0) {
        m_frameActions = m_session.FrameActions(m_context.Faults());
    }
    Echo(byValue, tArrival, m_frameActions, m_assembler.Size());
    HandleBurst(m_assembler.Add(byValue, tArrival), tArrival);
}

void CAdapterProtocol::OnTimer(SimTime tNow) {
    if (m_ePhase == EPhase::Frames) {
        HandleBurst(m_assembler.Check(tNow), tNow);
    }
}

std::optional<SimTime> CAdapterProtocol::Deadline() const {
    return m_ePhase == EPhase::Frames ? m_assembler.Deadline() : std::nullopt;
}

void CAdapterProtocol::OnPowerUp() {
    m_ePhase = EPhase::Idle;
    m_assembler.Reset();
    m_session.End();
}

void CAdapterProtocol::HandleBurst(const SBurst& burst, SimTime tNow) {
    switch (burst.eKind) {
        case SBurst::EKind::Frame:
            m_session.AnswerFrame(m_context, m_frameActions, burst.abyBytes, tNow);
            break;
        case SBurst::EKind::Commands:
            EndUpdate();
            for (uint8_t byValue : burst.abyBytes) {
                HandleCommand(byValue, tNow, true);
            }
            break;
        case SBurst::EKind::Open:
        case SBurst::EKind::Dropped:
            break;
    }
}

void CAdapterProtocol::EndUpdate() {
    m_ePhase = EPhase::Idle;
    if (m_session.End()) {
        m_context.SetVersion(m_context.Options().abyUpdatedVersion);
    }
}

void CAdapterProtocol::HandleCommand(uint8_t byValue, SimTime tArrival, bool bEchoed) {
    ESimStep eStep{};
    if (!FindCommandStep(byValue, eStep) || eStep == ESimStep::Restart) {
        if (!bEchoed) {
            Echo(byValue, tArrival, m_context.Faults().Base(), 0);
        }
        return;
    }
    const SStepActions actions = m_context.Faults().TakeCommand(eStep);
    if (!bEchoed) {
        Echo(byValue, tArrival, actions, 0);
    }
    const bool bErase = eStep == ESimStep::Erase;
    if (bErase && m_ePhase != EPhase::Started) {
        return;
    }
    const int nWorkMs = bErase ? m_context.Options().nEraseMs : 0;
    SendStepReply(m_context, actions, AnswerTo(eStep), tArrival, nWorkMs);
}

std::vector<uint8_t> CAdapterProtocol::AnswerTo(ESimStep eStep) {
    switch (eStep) {
        case ESimStep::Ping:
            return {m_byPingAnswer};
        case ESimStep::Version: {
            const SVersionBytes abyVersion = m_context.Version();
            return {abyVersion.begin(), abyVersion.end()};
        }
        case ESimStep::Start:
            m_ePhase = EPhase::Started;
            return {kSimStartAnswer};
        case ESimStep::Erase:
            m_ePhase = EPhase::Frames;
            m_session.Begin();
            return {kSimEraseAnswer};
        case ESimStep::Restart:
        case ESimStep::Frame:
            break;
    }
    return {};
}

void CAdapterProtocol::Echo(uint8_t byValue, SimTime tArrival, const SStepActions& actions,
                            size_t nPosition) {
    if (actions.Echoes(nPosition)) {
        m_context.Send({byValue}, tArrival);
    }
}
