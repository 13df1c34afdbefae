// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDeviceFamily;

enum class ECliCommand { List, Version, Update, Check };

inline constexpr uint32_t kDefaultWaitMs = 10000;
inline constexpr double kMaxWaitSeconds = 86400;

// One invocation of kelvoran-update-cli, checked.
struct SCliOptions {
    ECliCommand command = ECliCommand::List;
    // Null for list, which takes no family.
    const SDeviceFamily* pFamily = nullptr;
    // As the user gave it, byte for byte, as every name below.
    std::string strFile;
    // Empty: discovery as usual, or several devices.
    std::string strPort;
    // Every --port given, in order; more than one runs on several devices at once.
    std::vector<std::string> ports;
    // Every port that the family's discovery finds at the start.
    bool bAll = false;
    bool bJson = false;
    // Empty: no log.
    std::string strLog;
    uint32_t nWaitMs = kDefaultWaitMs;
    bool bQuiet = false;

    bool RunsOnSeveralDevices() const { return bAll || ports.size() > 1; }
};
