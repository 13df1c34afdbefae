// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "SimTypes.h"

// An update as the simulator's trace shows it, from the first handshake byte to the last byte
// the device sent.
struct SWireFigures {
    // How long it took.
    double dSpanMs = 0;
    // The least time its bytes need on a 19200-baud line, 10 bits a byte.
    double dWireMs = 0;
    size_t nExchanges = 0;
    // The time from each last byte of the device to the host's next byte: what the host took to
    // answer, the terminal's own latency both ways included.
    double dHostTurnaroundMs = 0;
    // The same, one entry an exchange, in microseconds.
    std::vector<double> turnaroundsUs;
};

// bEcho: the adapter sends back every byte as it receives it, on the other line, so the echo of
// a write overlaps the write but for its last byte.
SWireFigures MeasureWire(const std::vector<STraceEvent>& trace, bool bEcho);
