// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFramedProtocol.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"

// Leads a device through the phases Idle, Started and Frames. Outside Frames a byte goes straight
// to HandleCommand; within it bytes go to the assembler, and HandleBurst acts on the outcome,
// whether a byte or the timer brought it about. Frames are answered by the session, while a burst
// of commands ends the update and is then replayed as commands.
CFramedProtocol::CFramedProtocol(CDeviceContext& context, EFrameRule eFrameRule,
                                 uint8_t byPingAnswer)
    : m_context(context), m_byPingAnswer(byPingAnswer), m_assembler(eFrameRule) {}

void CFramedProtocol::OnByte(uint8_t byValue, SimTime tArrival) {
    if (m_ePhase == EPhase::Frames) {
        TakeFrameByte(byValue, tArrival);
    } else {
        HandleCommand(byValue, tArrival, false);
    }
}

void CFramedProtocol::TakeFrameByte(uint8_t byValue, SimTime tArrival) {
    // The faults are looked up once, at the first byte, so that all echoes of a frame and its
    // answer follow the same actions.
    if (m_assembler.Size() == 0) {
        m_frameActions = m_session.FrameActions(m_context.Faults());
    }
    // Must come before Add, which can complete the burst: the position would then be back at 0,
    // and an echo would follow the answer.
    OnFrameByte(byValue, tArrival, m_frameActions, m_assembler.Size());
    HandleBurst(m_assembler.Add(byValue, tArrival), tArrival);
}

void CFramedProtocol::OnTimer(SimTime tNow) {
    if (m_ePhase == EPhase::Frames) {
        HandleBurst(m_assembler.Check(tNow), tNow);
    }
}

std::optional<SimTime> CFramedProtocol::Deadline() const {
    return m_ePhase == EPhase::Frames ? m_assembler.Deadline() : std::nullopt;
}

void CFramedProtocol::OnPowerUp() {
    m_ePhase = EPhase::Idle;
    m_assembler.Reset();
    // The result is ignored, so an update cut off by a power-up does not bring in the updated
    // version.
    m_session.End();
}

void CFramedProtocol::HandleBurst(const SBurst& burst, SimTime tNow) {
    switch (burst.eKind) {
        case SBurst::EKind::Frame:
            m_session.AnswerFrame(m_context, m_frameActions, burst.abyBytes, tNow);
            break;
        case SBurst::EKind::Commands:
            // Ending the update first puts the phase back to Idle and sets any new version, so a
            // version request in this very burst already gets it.
            EndUpdate();
            for (uint8_t byValue : burst.abyBytes) {
                HandleCommand(byValue, tNow, true);
            }
            break;
        case SBurst::EKind::Open:
        // A dropped frame gets no answer and the phase stays Frames; the next byte starts a new
        // frame.
        case SBurst::EKind::Dropped:
            break;
    }
}

void CFramedProtocol::EndUpdate() {
    m_ePhase = EPhase::Idle;
    if (m_session.End()) {
        OnUpdateAccepted();
        m_context.SetVersion(m_context.Options().abyUpdatedVersion);
    }
}

// Does more than build the reply: Start and Erase also move the phase. It does not check the order
// of commands, so the caller must refuse an early erase before calling, as CAdapterProtocol does.
std::vector<uint8_t> CFramedProtocol::AnswerTo(ESimStep eStep) {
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
