// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "update/FrameSource.h"

// What sets the ESC and Zo-Ke engines apart; their runs are otherwise one and the same.
struct SEscZokEngine {
    QStringView strFilter;
    CFrameSource& source;
    uint32_t nFinalWaitMs;
};
