// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A sample update file of the source tree (res/samples), by its name.
inline std::string SamplePath(const char* pszName) {
    return std::string(KELVORAN_FIXTURES_DIR "/../../res/samples/") + pszName;
}
