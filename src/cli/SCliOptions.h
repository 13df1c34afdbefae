// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/ControlIds.h"

enum class ECliCommand { List, Version, Update, Check };

inline constexpr uint32_t kDefaultWaitMs = 10000;
inline constexpr double kMaxWaitSeconds = 86400;

// One invocation of kelvoran-update-cli, checked.
struct SCliOptions {
    ECliCommand command = ECliCommand::List;
    int32_t nDeviceKind = DEVICE_NONE;
    QString strFile;
    // Empty: discovery as usual, or several devices.
    QString strPort;
    // Every --port given, in order; more than one runs on several devices at once.
    QStringList ports;
    // Every port that the family's discovery finds at the start.
    bool bAll = false;
    bool bJson = false;
    // Empty: no log.
    QString strLog;
    uint32_t nWaitMs = kDefaultWaitMs;
    bool bQuiet = false;

    bool RunsOnSeveralDevices() const { return bAll || ports.size() > 1; }
};
