#include "platform/ui/EventHold.h"

#include "platform/ui/EventKinds.h"
#include "platform/ui/ProgramMessage.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>

namespace ui {

EventHold::EventHold()
{
    QCoreApplication::instance()->installEventFilter(this);
}

EventHold::~EventHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool EventHold::InputHeld() const
{
    return std::any_of(held_.begin(), held_.end(), [](const Held& held) { return IsInputEvent(held.event->type()); });
}

bool EventHold::IsNewTick(const QObject* receiver, const QTimerEvent& tick) const
{
    return receiver != this && std::none_of(held_.begin(), held_.end(), [&](const Held& held) {
               return held.receiver == receiver && held.event->type() == QEvent::Timer &&
                      static_cast<const QTimerEvent&>(*held.event).timerId() == tick.timerId();
           });
}

bool EventHold::Holds(const QEvent& event)
{
    if (event.type() == ProgramMessageEvent::Kind()) {
        return static_cast<const ProgramMessageEvent&>(event).Posted();
    }
    // A shortcut's override question passes: the shortcut or the key it leads to is held.
    return (IsInputEvent(event.type()) && event.type() != QEvent::ShortcutOverride) || event.type() == IdlePassKind();
}

void EventHold::Keep(QObject* receiver, const QEvent& event)
{
    held_.push_back({receiver, std::unique_ptr<QEvent>(event.clone())});
    if (!release_.isActive()) {
        release_.start(0, this);
    }
}

// Every timer tick is held, and a timer's later ticks add nothing: it ticks again anyway.
bool EventHold::eventFilter(QObject* receiver, QEvent* event)
{
    if (depth_ == 0) {
        return false;
    }
    if (event->type() == QEvent::Timer) {
        if (IsNewTick(receiver, static_cast<const QTimerEvent&>(*event))) {
            Keep(receiver, *event);
        }
        return true;
    }
    if (!Holds(*event)) {
        return false;
    }
    Keep(receiver, *event);
    return true;
}

void EventHold::Resume()
{
    if (--paused_ == 0 && !held_.empty()) {
        release_.start(0, this);
    }
}

void EventHold::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != release_.timerId()) {
        return;
    }
    release_.stop();
    if (paused_ == 0) {
        Release();
    }
}

void EventHold::Release()
{
    std::vector<Held> held = std::move(held_);
    held_.clear();
    for (Held& each : held) {
        if (each.receiver) {
            QCoreApplication::postEvent(each.receiver, each.event.release());
        }
    }
}

} // namespace ui
