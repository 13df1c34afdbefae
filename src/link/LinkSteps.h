// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "link/LinkRules.h"

class CKelvoranUpdateToolDlg;
class CSerialPort;

// The ping, with its echo where the adapter gives one, and one answer byte into the receive buffer.
EPingOutcome PingDevice(CSerialPort& port, uint8_t nAnswer, uint32_t nAnswerTimeoutMs);

// Closes the port, falls to link state 0 and has the lamps repainted.
void LoseLink(CKelvoranUpdateToolDlg& dlg);

// Sets the link state and has the lamps repainted when it changed.
void MoveLinkState(CKelvoranUpdateToolDlg& dlg, uint8_t nLinkState);
