// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// A port's device that is there but that this user may not open for reading and writing.
struct SDeniedPort {
    // A group whose members may read and write it, and which is not the system's own.
    bool bGroupGrantsAccess = false;
    // That group's name; none when the system does not know it.
    std::optional<std::string> strGroupName;
};

// None when the user may open the device, when it is not there, and where access is not
// granted this way.
std::optional<SDeniedPort> DeniedPortAccess(const std::string& strDevice);

// What opening the device for a moment shows, without changing its lines.
enum class EPortProbe { NotOpenable, Busy, Terminal, NoTerminal };
EPortProbe ProbePortDevice(const std::string& strDevice);

// Another process that has the device open.
struct SPortHolder {
    long nProcessId = 0;
    std::string strProgram;
};

// Every other process that has the device open, in the order of its id; those of other users
// that this one may not look at stay unlisted.
std::vector<SPortHolder> ProgramsHoldingDevice(const std::string& strDevice);
