// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ProgramImages.h"

#include <array>

namespace {

constexpr std::array kIconSizes = {16, 32, 48, 64, 128, 256};

}  // namespace

// The images live in a static library: the resources must be pulled in by name.
static void InitProgramResources() {
    Q_INIT_RESOURCE(kelvoran);
}

QIcon ProgramIcon() {
    InitProgramResources();
    QIcon icon;
    for (const int nSize : kIconSizes) {
        icon.addFile(QStringLiteral(":/kelvoran/icons/hicolor/%1x%1/apps/kelvoran-update-tool.png")
                         .arg(nSize),
                     QSize(nSize, nSize));
    }
    return icon;
}

QPixmap LogoPixmap(qreal dDevicePixelRatio) {
    InitProgramResources();
    if (dDevicePixelRatio <= 1.0) {
        return QPixmap(QStringLiteral(":/kelvoran/logo.png"));
    }
    QPixmap logo(QStringLiteral(":/kelvoran/logo@2x.png"));
    logo.setDevicePixelRatio(2.0);
    return logo;
}
