// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "CControllerRig.h"

SSimOptions OrniiiOptions();

// Plugs one ORNIII device and selects its family. Link state 0: no tick yet; 1: attached; 2:
// the device answers. The device's records and the host's log are cleared afterwards.
void BuildLink(CControllerRig& rig, uint8_t nLinkState,
               const SSimOptions& options = OrniiiOptions());

// A copy of a file of tests/fixtures/orniii in the rig's folder, free to change during a run.
std::string CopyFixture(CControllerRig& rig, const std::string& strName);
std::string ReadFixture(const std::string& strName);

// What the device received on one of its terminals (1 for the first, one more after every
// comeback).
std::string ReceivedOn(const CControllerRig& rig, int nGeneration);
// What reached the terminal the device came back on, with the wait's pings counted once: a
// ping whose answer misses its 100 ms on a loaded machine is simply sent again.
std::string ReceivedInRepairMode(const CControllerRig& rig);
// A restarted device's old terminal lingers a moment after the restart answer; a ping sent
// there then goes unanswered, and is all that may reach it.
void ExpectOnlyPings(const std::string& abyBytes);
