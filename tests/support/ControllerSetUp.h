// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CKelvoranUpdateToolDlg.h"

// The state a case puts the controller in before the call under test; what is left empty stays
// as it is.
struct SControllerSetUp {
    std::optional<uint8_t> nShownLinkState = {};
    std::optional<uint8_t> nLinkState = {};
    std::optional<int32_t> nDeviceKind = {};
    std::optional<uint8_t> bPortOpen = {};
    std::optional<int32_t> bRefreshVersion = {};
    std::optional<std::array<uint8_t, 8>> abyVersion = {};
    std::optional<int32_t> nBaudRate = {};
    std::optional<SRect> rcLamps = {};
    std::optional<std::vector<SSerInfo>> ports = {};
    std::optional<bool> bNoEcho = {};
    std::vector<std::pair<std::string SUiTexts::*, std::string>> texts = {};
};

// The one place where tests write the controller's state.
void SetUpController(CKelvoranUpdateToolDlg& dlg, const SControllerSetUp& setUp);

// The state a case puts a port in, as for the controller's port above.
struct SPortSetUp {
    std::optional<std::vector<SSerInfo>> ports = {};
    std::optional<bool> bNoEcho = {};
};

void SetUpPort(CSerialPort& port, const SPortSetUp& setUp);

// The open port's descriptor, for a case that waits on the line itself; -1 while closed.
int PortHandle(const CSerialPort& port);

// The controller's port, for tests that open it on a pseudo-terminal or read the device's bytes
// themselves.
CSerialPort& ControllerPort(CKelvoranUpdateToolDlg& dlg);
