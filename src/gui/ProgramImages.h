// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

// The program icon in all its sizes.
QIcon ProgramIcon();
// The maker's logo, 138 by 58 pixels; drawn at twice the density for high-density screens.
QPixmap LogoPixmap(qreal dDevicePixelRatio);
