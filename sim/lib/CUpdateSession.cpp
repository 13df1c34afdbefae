// SPDX-License-Identifier: GPL-3.0-or-later
#include "CUpdateSession.h"

#include "CDeviceContext.h"
#include "SimProtocolBytes.h"
#include "StepReply.h"

void CUpdateSession::Begin() {
    m_nIndex = 0;
    m_nTry = 0;
    m_bLastAcknowledged = false;
    m_bOpen = true;
}

SStepActions CUpdateSession::FrameActions(const CFaultState& faults) const {
    return faults.ForFrame(m_nIndex, m_nTry);
}

void CUpdateSession::AnswerFrame(CDeviceContext& context, const SStepActions& actions,
                                 const std::vector<uint8_t>& abyFrame, SimTime tNow) {
    const int nReply = SendStepReply(context, actions, {kSimFrameAck}, tNow);
    context.RecordFrame(SFrameRecord{abyFrame, m_nIndex, m_nTry, nReply});
    m_bLastAcknowledged = nReply == kSimFrameAck;
    if (m_bLastAcknowledged) {
        ++m_nIndex;
        m_nTry = 0;
    } else {
        ++m_nTry;
    }
}

bool CUpdateSession::End() {
    const bool bAccepted = m_bOpen && m_bLastAcknowledged;
    m_bOpen = false;
    m_bLastAcknowledged = false;
    return bAccepted;
}
