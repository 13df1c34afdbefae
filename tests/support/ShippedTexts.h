// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "FileBytes.h"
#include "platform/ProgramFolder.h"

// The JapHugm.ini that the program ships.
inline std::string ShippedTextFilePath() {
    return KELVORAN_FIXTURES_DIR "/../../res/JapHugm.ini";
}

// Puts the shipped JapHugm.ini beside the test program, where the loader looks for it. Test
// programs running side by side write the same bytes, each in one step, so a reader never sees a
// file in between.
inline bool InstallShippedTextsBesideTheProgram() {
    const std::string bytes = ReadFileBytes(ShippedTextFilePath());
    if (bytes.empty()) {
        return false;
    }
    const std::string strBeside = ProgramFolder() + "/JapHugm.ini";
    if (ReadFileBytes(strBeside) == bytes) {
        return true;
    }
    const std::string strPart = strBeside + '.' + std::to_string(::getpid());
    if (!WriteFileBytes(strPart, bytes)) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(strPart, strBeside, error);
    return !error;
}
