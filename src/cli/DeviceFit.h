// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/SSerInfo.h"

struct SDeviceFamily;

// One line per present device that an attach routine would take: the families it fits, the port
// that routine would open and the friendly name, separated by tabs, as the user names them.
std::vector<std::string> DeviceListLines(const std::vector<SSerInfo>& devices);
// The same devices for list --json: one JSON object a line, each with its line feed.
std::string DeviceListJsonLines(const std::vector<SSerInfo>& devices);

// The ports the family's attach routine would try, in the order of the list.
std::vector<std::string> FamilyPortNames(const SDeviceFamily& family,
                                         const std::vector<SSerInfo>& devices);
