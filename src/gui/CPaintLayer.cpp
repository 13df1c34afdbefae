// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CPaintLayer.h"

#include <QPaintEvent>
#include <QPainter>

CPaintLayer::CPaintLayer(QWidget* pDialog, std::function<void(QPainter&, const QRegion&)> paint)
    : QWidget(pDialog), m_paint(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pDialog->rect());
    raise();
}

void CPaintLayer::paintEvent(QPaintEvent* pEvent) {
    QPainter painter(this);
    m_paint(painter, pEvent->region());
}
