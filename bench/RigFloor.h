// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// What the test rig itself takes per ORNIII record: a bare port, no controller and no window,
// sending 24-byte records to the simulator with its wire model on. The wall time per record
// beyond its 25 byte times is the terminal's and the simulator's own latency, which every
// program on this rig pays.
std::optional<double> MeasureRigTurnaroundUs(int nRecords);
