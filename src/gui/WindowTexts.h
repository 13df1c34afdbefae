// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

// Every text the window's command line prints of its own.
namespace wintext {

// A usage error: one line on stderr, "%1" names what is wrong.
inline constexpr QStringView kUsageLine = u"kelvoran-update-tool: %1 (see --help)";
inline constexpr QStringView kUnknownOption = u"unknown option '%1'";
inline constexpr QStringView kUnexpectedArgument = u"unexpected argument '%1'";

// --version: "%1" the version.
inline constexpr QStringView kVersion = u"kelvoran-update-tool %1\nLicense GPL-3.0-or-later";

inline constexpr QStringView kHelp =
    u"Usage: kelvoran-update-tool [OPTION]...\n"
    u"Open the window that writes new firmware into Kelvoran ESC, Zo-Ke and ORNIII devices over\n"
    u"USB serial: select the device family, wait for both lamps to turn green, press Update and\n"
    u"choose the update file (*.kyc for ESC, *.upd for Zo-Ke and ORNIII).\n"
    u"\n"
    u"Options:\n"
    u"  -h, --help     Print this help and exit.\n"
    u"      --version  Print the program's version and exit.\n"
    u"\n"
    u"Qt's own options, such as -platform, apply as well.\n"
    u"\n"
    u"Environment:\n"
    u"  KELVORAN_DEVICE_LIST  A file that lists the devices instead of the system's USB\n"
    u"                        devices (see kelvoran-devsim(1)).\n"
    u"\n"
    u"Exit status: 0, or 2 for a usage error.\n"
    u"For scripts and the console, see kelvoran-update-cli(1).\n";

}  // namespace wintext
