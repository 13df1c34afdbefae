// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CEventGate.h"

#include <QCoreApplication>
#include <QThread>
#include <typeinfo>

namespace {

bool IsInputOrClose(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Close:
            return true;
        default:
            return false;
    }
}

}  // namespace

CEventGate::CEventGate(const QObject& window, HeldEvents& held, int nAllowed)
    : m_window(window),
      m_held(held),
      m_nAllowed(nAllowed),
      m_nLoopLevel(QThread::currentThread()->loopLevel()) {
    QCoreApplication::instance()->installEventFilter(this);
}

CEventGate::~CEventGate() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CEventGate::eventFilter(QObject* pReceiver, QEvent* pEvent) {
    if (!IsCounted(pReceiver, pEvent)) {
        return false;
    }
    if (m_nAllowed > 0) {
        --m_nAllowed;
        return false;
    }
    if (pEvent->type() == QEvent::Timer) {
        return true;
    }
    return HoldBack(pReceiver, pEvent);
}

// Input counts where the platform delivers it, to a window; the window's own delivery to a
// widget is part of the same event.
bool CEventGate::IsCounted(const QObject* pReceiver, const QEvent* pEvent) const {
    if (QThread::currentThread()->loopLevel() > m_nLoopLevel) {
        return false;
    }
    if (pEvent->type() == QEvent::Timer) {
        return pReceiver == &m_window;
    }
    return pReceiver->isWindowType() && IsInputOrClose(pEvent->type());
}

// An event that cannot be copied whole goes through rather than being lost.
bool CEventGate::HoldBack(QObject* pReceiver, const QEvent* pEvent) {
    std::unique_ptr<QEvent> pCopy(pEvent->clone());
    if (typeid(*pCopy) != typeid(*pEvent)) {
        return false;
    }
    m_held.push_back(SHeldEvent{pReceiver, std::move(pCopy)});
    return true;
}

bool DeliverOldestHeld(HeldEvents& held) {
    while (!held.empty()) {
        SHeldEvent oldest = std::move(held.front());
        held.pop_front();
        if (oldest.pReceiver) {
            QCoreApplication::sendEvent(oldest.pReceiver, oldest.pEvent.get());
            return true;
        }
    }
    return false;
}
