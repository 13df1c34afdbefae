// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CPaintLayer.h"

#include <QPainter>

CPaintLayer::CPaintLayer(QWidget* pDialog, std::function<void(QPainter&)> paint)
    : QWidget(pDialog), m_paint(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(pDialog->rect());
    raise();
}

void CPaintLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_paint(painter);
}
