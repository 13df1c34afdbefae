// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "update/FrameSource.h"

class CKelvoranUpdateToolDlg;

// What sets the ESC and Zo-Ke engines apart; their runs are otherwise one and the same.
struct SEscZokEngine {
    QStringView strFilter;
    CFrameSource& source;
    uint32_t nFinalWaitMs;
};

// One whole run: file choice and counting, the handshake, every frame, and the end it leaves.
void RunEscZokUpdate(CKelvoranUpdateToolDlg& dlg, const SEscZokEngine& engine);
