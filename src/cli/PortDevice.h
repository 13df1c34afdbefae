// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// Two ports that name one device, in the order given: the earlier, then the later.
using CSameDevicePorts = std::pair<QString, QString>;

// The first port of the list that names the same device as an earlier one ("/dev/ttyUSB0",
// "COM:/dev/ttyUSB0", a link to it, the same node by another path), with that earlier port;
// none when each names a device of its own.
std::optional<CSameDevicePorts> FindPortsOfOneDevice(const QStringList& ports);

// The ports in their order, each device once under the first of its names.
QStringList PortsOfDistinctDevices(const QStringList& ports);
