// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

class QPainter;

// A transparent layer over the whole client area of a dialog, on top of its controls, on which the
// dialog's own painting happens. Painting on the dialog itself would lie beneath the group boxes,
// which some styles shade. Clicks go through to the controls below. The layer repaints with every
// control beneath it; the paint is told which area it covers.
class CPaintLayer : public QWidget {
    Q_OBJECT

public:
    CPaintLayer(QWidget* pDialog, std::function<void(QPainter&, const QRegion&)> paint);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    std::function<void(QPainter&, const QRegion&)> m_paint;
};
