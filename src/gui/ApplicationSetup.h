// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QApplication;

// The name of the desktop entry, which Wayland compositors match against the app id.
inline constexpr QStringView kDesktopFileName = u"io.kelvoran.UpdateTool";

// What the program sets on its application before any window opens: the icon, the desktop
// entry it belongs to and the style.
void SetUpApplication(QApplication& app);
