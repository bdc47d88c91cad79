// Holds the GUI thread's events while it waits in an outgoing call: an application-wide
// filter that, while active, keeps a copy of each user input, timer tick, posted program
// message and idle pass instead of delivering it, and posts the copies again, in their
// order, at the first turn of a loop after the wait.
#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <memory>
#include <vector>

namespace ui {

class EventHold : public QObject {
public:
    EventHold();
    ~EventHold() override;

    // Holds between Begin and End; the pairs may nest.
    void Begin() { ++depth_; }
    void End() { --depth_; }
    // Keeps the held events back (while a notice is shown) until Resume.
    void Pause() { ++paused_; }
    void Resume();

    bool InputHeld() const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    static bool Holds(const QEvent& event);
    bool IsNewTick(const QObject* receiver, const QTimerEvent& tick) const;
    void Keep(QObject* receiver, const QEvent& event);
    void Release();

    int depth_ = 0;
    int paused_ = 0;
    std::vector<Held> held_;
    QBasicTimer release_;
};

} // namespace ui
