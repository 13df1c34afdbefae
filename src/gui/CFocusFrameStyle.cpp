// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CFocusFrameStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kInsetPx = 2;

}  // namespace

void CFocusFrameStyle::drawControl(ControlElement element, const QStyleOption* pOption,
                                   QPainter* pPainter, const QWidget* pWidget) const {
    QProxyStyle::drawControl(element, pOption, pPainter, pWidget);
    if (element != CE_PushButton || !(pOption->state & State_HasFocus)) {
        return;
    }
    // Inside the bevel and clear of its highlighted outline, as Windows places it.
    const QRect frame = subElementRect(SE_PushButtonFocusRect, pOption, pWidget)
                            .adjusted(kInsetPx, kInsetPx, -kInsetPx, -kInsetPx);
    pPainter->save();
    pPainter->setPen(QPen(pOption->palette.buttonText().color(), 1, Qt::DotLine));
    pPainter->setBrush(Qt::NoBrush);
    pPainter->drawRect(frame.adjusted(0, 0, -1, -1));
    pPainter->restore();
}
