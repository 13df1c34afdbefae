// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Two ports that name one device, in the order given: the earlier, then the later.
using CSameDevicePorts = std::pair<std::string, std::string>;

// The first port of the list that names the same device as an earlier one ("/dev/ttyUSB0",
// "COM:/dev/ttyUSB0", a link to it, the same node by another path), with that earlier port;
// none when each names a device of its own.
std::optional<CSameDevicePorts> FindPortsOfOneDevice(const std::vector<std::string>& ports);

// The ports in their order, each device once under the first of its names.
std::vector<std::string> PortsOfDistinctDevices(const std::vector<std::string>& ports);
