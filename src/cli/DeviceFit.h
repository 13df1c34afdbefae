// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "common/SSerInfo.h"

// One line per present device that an attach routine would take: the families it fits, the port
// that routine would open and the friendly name, separated by tabs, as the user names them.
QStringList DeviceListLines(const std::vector<SSerInfo>& devices);
// The same devices for list --json: one JSON object a line, each with its line feed.
QByteArray DeviceListJsonLines(const std::vector<SSerInfo>& devices);

// The ports the family's attach routine would try, in the order of the list.
QStringList FamilyPortNames(int32_t nDeviceKind, const std::vector<SSerInfo>& devices);
