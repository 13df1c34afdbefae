// SPDX-License-Identifier: GPL-3.0-or-later
#include "CWireModel.h"

#include <algorithm>

SimClock::duration CWireModel::ByteTime() {
    constexpr auto kSecond =
        std::chrono::duration_cast<SimClock::duration>(std::chrono::seconds(1));
    return kSecond * kBitsPerByte / kBaudRate;
}

SimTime CWireModel::Arrival(SimTime tRead) {
    if (!m_bEnabled) {
        return tRead;
    }
    m_tReceiveFree = std::max(tRead, m_tReceiveFree) + ByteTime();
    return m_tReceiveFree;
}

SimTime CWireModel::Departure(SimTime tReady) {
    const SimTime tStart = std::max(tReady, m_tTransmitFree);
    m_tTransmitFree = m_bEnabled ? tStart + ByteTime() : tStart;
    return m_tTransmitFree;
}

void CWireModel::Reset() {
    m_tReceiveFree = {};
    m_tTransmitFree = {};
}
