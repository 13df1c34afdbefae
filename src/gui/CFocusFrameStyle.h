// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The platform's style, with a dotted frame inside the push button that has the focus, as on
// Windows: some styles (Fusion among them) draw the focused button just like the default one.
class CFocusFrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    void drawControl(ControlElement element, const QStyleOption* pOption, QPainter* pPainter,
                     const QWidget* pWidget = nullptr) const override;
};
