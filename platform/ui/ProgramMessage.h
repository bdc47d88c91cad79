// Program messages: a number with two parameters, posted to a window or the application
// from any thread and handled on the receiver's thread, or sent there and answered.
#pragma once

#include <QEvent>

#include <cstdint>

class QObject;

namespace ui {

struct ProgramMessage {
    unsigned id = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// The message that carries a command, its number in wParam.
inline constexpr unsigned kCommand = 0x0111;
// The message that asks the GUI thread for an idle pass.
inline constexpr unsigned kKickIdle = 0x036A;

// The event that carries a program message to its receiver, which stores its answer.
class ProgramMessageEvent : public QEvent {
public:
    explicit ProgramMessageEvent(const ProgramMessage& message, bool posted = false);
    static QEvent::Type Kind();
    ProgramMessageEvent* clone() const override { return new ProgramMessageEvent(*this); }

    // Whether the message was posted (and may wait) rather than sent.
    bool Posted() const { return posted_; }
    const ProgramMessage& Message() const { return message_; }
    std::intptr_t Result() const { return result_; }
    void SetResult(std::intptr_t result) { result_ = result; }

private:
    ProgramMessage message_;
    std::intptr_t result_ = 0;
    bool posted_;

protected:
    ProgramMessageEvent(const ProgramMessageEvent&) = default;
};

// The program message an event carries, or null.
const ProgramMessage* AsProgramMessage(const QEvent& event);

// Queues the message for the receiver; safe from any thread.
void PostProgramMessage(QObject* receiver, const ProgramMessage& message);

// Has the receiver handle the message now, on the receiver's thread; its answer.
std::intptr_t SendProgramMessage(QObject* receiver, const ProgramMessage& message);

} // namespace ui
