#include "platform/ui/ProgramMessage.h"

#include <QCoreApplication>

namespace ui {

ProgramMessageEvent::ProgramMessageEvent(const ProgramMessage& message, bool posted)
    : QEvent(Kind()), message_(message), posted_(posted)
{
}

QEvent::Type ProgramMessageEvent::Kind()
{
    static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
    return kind;
}

const ProgramMessage* AsProgramMessage(const QEvent& event)
{
    if (event.type() != ProgramMessageEvent::Kind()) {
        return nullptr;
    }
    return &static_cast<const ProgramMessageEvent&>(event).Message();
}

void PostProgramMessage(QObject* receiver, const ProgramMessage& message)
{
    QCoreApplication::postEvent(receiver, new ProgramMessageEvent(message, true));
}

std::intptr_t SendProgramMessage(QObject* receiver, const ProgramMessage& message)
{
    ProgramMessageEvent event(message);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Result();
}

} // namespace ui
