// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

// An input event or close request that a window held back, to be handed out later in its turn.
struct SHeldEvent {
    QPointer<QObject> pReceiver;
    std::unique_ptr<QEvent> pEvent;
};
using HeldEvents = std::deque<SHeldEvent>;

// While it stands, lets at most the allowed number of events through: the user's input and close
// requests as they reach a window, and the ticks of the given window's timers. An input event
// beyond that is held back at the end of the queue; a tick beyond it is dropped, as the timer
// brings the next one itself. Paints, and all that a window sends on to its widgets, pass, and so
// does everything inside a modal loop that a handed-out event opened.
class CEventGate : public QObject {
public:
    CEventGate(const QObject& window, HeldEvents& held, int nAllowed);
    ~CEventGate() override;
    CEventGate(const CEventGate&) = delete;
    CEventGate& operator=(const CEventGate&) = delete;

protected:
    bool eventFilter(QObject* pReceiver, QEvent* pEvent) override;

private:
    bool IsCounted(const QObject* pReceiver, const QEvent* pEvent) const;
    bool HoldBack(QObject* pReceiver, const QEvent* pEvent);

    const QObject& m_window;
    HeldEvents& m_held;
    int m_nAllowed;
    int m_nLoopLevel;
};

// Hands out the oldest held event whose receiver still exists; false when none was held.
bool DeliverOldestHeld(HeldEvents& held);
