// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// How a control of a dialog template looks and behaves.
enum class EControlKind {
    RadioButton,
    DefaultPushButton,
    PushButton,
    StaticTextLeft,
    StaticTextCentred,
    GroupBox,
    ReadOnlyEditCentred,
    Picture,
    Icon,
    OwnerDrawnStatic,
};

// The id of a control that the program never addresses.
inline constexpr int kUnaddressedControlId = -1;

// One control: positions and sizes in dialog units. Tab reaches only the tab stops, in template
// order; the first of them that is enabled gets the focus when the dialog opens.
struct SControlTemplate {
    int nId;
    EControlKind kind;
    // UTF-8.
    std::string_view strText;
    int nX;
    int nY;
    int nCx;
    int nCy;
    bool bTabStop = false;
};

inline constexpr bool kTabStop = true;

struct SDialogTemplate {
    int nCx;
    int nCy;
    std::string_view strFontFamily;
    int nFontPoints;
    std::span<const SControlTemplate> controls;
};

// Dialog 102, the main window, its controls in tab order.
const SDialogTemplate& MainDialogTemplate();
// Dialog 100, the About box.
const SDialogTemplate& AboutDialogTemplate();
