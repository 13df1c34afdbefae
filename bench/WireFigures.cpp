// SPDX-License-Identifier: GPL-3.0-or-later
#include "WireFigures.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace {

// Splits a byte trace into exchanges and works out the span, the least line time and the host's
// turnarounds. MeasureWire walks from the first handshake byte to the last device byte and closes
// an exchange when the host sends after the device has answered. ExchangeByteTimes turns the
// counts of each exchange into byte times.
constexpr uint8_t kHandshakeStartByte = 0x39;
constexpr double kBitsPerByte = 10;
constexpr double kBaudRate = 19200;
constexpr double kUsPerMs = 1000;
constexpr double kByteMs = kBitsPerByte * kUsPerMs / kBaudRate;

double MsBetween(SimTime tFrom, SimTime tTo) {
    return std::chrono::duration<double, std::milli>(tTo - tFrom).count();
}

// One write of the host and what the device sent back before the next write.
double ExchangeByteTimes(size_t nSent, size_t nReceived, bool bEcho) {
    if (!bEcho) {
        return double(nSent + nReceived);
    }
    // With 24 bytes sent and 25 received, the echo case gives 24 + 1 + 1 = 26 byte times; without
    // echo it is 49.
    const size_t nBeyondEcho = nReceived > nSent ? nReceived - nSent : 0;
    return double(nSent + 1 + nBeyondEcho);
}

}  // namespace

SWireFigures MeasureWire(const std::vector<STraceEvent>& trace, bool bEcho) {
    SWireFigures figures;
    const auto first = std::find_if(trace.begin(), trace.end(), [](const STraceEvent& event) {
        return event.eDir == ETraceDir::ToDevice && event.byValue == kHandshakeStartByte;
    });
    const auto last = std::find_if(trace.rbegin(), trace.rend(), [](const STraceEvent& event) {
        return event.eDir == ETraceDir::FromDevice;
    });
    // base() points just past the last device byte, so a trace with no device byte after the
    // handshake leaves the figures at zero.
    if (first == trace.end() || last == trace.rend() || last.base() <= first) {
        return figures;
    }
    figures.dSpanMs = MsBetween(first->tTime, last->tTime);
    double dByteTimes = 0;
    size_t nSent = 0;
    size_t nReceived = 0;
    for (auto it = first; it != last.base(); ++it) {
        if (it->eDir == ETraceDir::ToDevice && nReceived > 0) {
            // With nReceived above zero, the event before this one is a device byte.
            const double dTurnaroundMs = MsBetween(std::prev(it)->tTime, it->tTime);
            figures.dHostTurnaroundMs += dTurnaroundMs;
            figures.turnaroundsUs.push_back(dTurnaroundMs * kUsPerMs);
            dByteTimes += ExchangeByteTimes(nSent, nReceived, bEcho);
            ++figures.nExchanges;
            nSent = 0;
            nReceived = 0;
        }
        ++(it->eDir == ETraceDir::ToDevice ? nSent : nReceived);
    }
    // No host byte closes the last exchange, so it is added here; turnaroundsUs holds one entry
    // fewer than nExchanges.
    dByteTimes += ExchangeByteTimes(nSent, nReceived, bEcho);
    ++figures.nExchanges;
    figures.dWireMs = dByteTimes * kByteMs;
    return figures;
}
