// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "common/SSerInfo.h"

// The port an attach routine opened: the name it opened it by and the listed device it came from.
struct SAttachedPort {
    std::string strPortName;
    SSerInfo entry;
};
