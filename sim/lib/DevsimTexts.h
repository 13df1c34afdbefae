// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// The texts kelvoran-devsim writes of its own, beside its help.
namespace devsimtext {

// A usage error, "%1" what is wrong.
inline constexpr QStringView kUsageError = u"kelvoran-devsim: %1\nTry --help.\n";
// A --list path that is not a file the list may be kept in: "%1" the path as given.
inline constexpr QStringView kListNotRegular =
    u"--list %1: not a regular file (the device list is a regular file, a symbolic link to one, "
    u"or a new file in an existing folder)";
// "%1" the list's path as given, "%2" why.
inline constexpr QStringView kListNotKept =
    u"kelvoran-devsim: the device list %1 could not be kept up to date: %2\n";
inline constexpr QStringView kReasonNotRegular = u"not a regular file";
inline constexpr QStringView kReasonTooLarge = u"larger than %1 bytes";
inline constexpr QStringView kReasonLockHeld =
    u"its folder stayed locked by another process for %1 ms";

// "%1" the label, "%2" the port, or kAway while an ORNIII device is away after its restart.
inline constexpr QStringView kPortLine = u"%1: %2\n";
inline constexpr QStringView kPortLabel = u"port";
// A gadget's own tty is the device's end, not a port the program opens.
inline constexpr QStringView kGadgetLabel = u"gadget";
inline constexpr QStringView kAway = u"(away)";
inline constexpr QStringView kListLine = u"list: %1\n";

inline constexpr QStringView kNoTerminal = u"kelvoran-devsim: no pseudo-terminal could be opened\n";
inline constexpr QStringView kNoGadget =
    u"kelvoran-devsim: no USB gadget could be plugged in (configfs, a free USB device controller "
    u"and root are needed)\n";
inline constexpr QStringView kTraceNotWritten =
    u"kelvoran-devsim: the trace could not be written to %1\n";

}  // namespace devsimtext
