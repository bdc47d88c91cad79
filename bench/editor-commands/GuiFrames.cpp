/*
 * Times the work of the GUI thread and keeps its waits apart. FramedApplication::notify brackets a
 * dispatched event with Begin and End on the active recorder; callers bracket other work the same
 * way. Meanwhile the recorder, installed as the call-wait hook, learns of waits through OnWait,
 * and End subtracts them from the elapsed time. Begin and End must be balanced, because a depth
 * counter decides which pair is the outermost.
 */
#include "bench/editor-commands/GuiFrames.h"

#include <QEvent>
#include <QSocketNotifier>

#include <algorithm>
#include <utility>

namespace editor::bench {
namespace {

FrameRecorder* active = nullptr;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

FrameRecorder::FrameRecorder()
{
    // The hook found here keeps being served through this one and is put back by the destructor,
    // so recorders must end in the reverse order of their making.
    inner_ = com::SetCallWaitHook(this);
    active = this;
}

FrameRecorder::~FrameRecorder()
{
    active = nullptr;
    com::SetCallWaitHook(inner_);
}

FrameRecorder* FrameRecorder::Active()
{
    return active;
}

void FrameRecorder::Begin()
{
    if (depth_++ > 0)
        return;
    start_ = std::chrono::steady_clock::now();
    waitedInFrame_ = 0;
    currentWait_ = 0;
}

void FrameRecorder::End(Kind kind)
{
    if (--depth_ > 0)
        return;
    // A wait is known to be over only when another starts or the frame ends, so the last one is
    // closed before the subtraction. A 12 ms frame with a 5 ms wait is stored as 7; the floor of 0
    // covers waits rounded to whole milliseconds.
    CloseWait();
    frames_.frames.push_back(std::max(0.0, MsSince(start_) - waitedInFrame_));
    switch (kind) {
    case Kind::callback:
        ++frames_.callbacks;
        break;
    case Kind::idlePass:
        ++frames_.idlePasses;
        break;
    case Kind::event:
        ++frames_.events;
        break;
    }
}

Frames FrameRecorder::Take()
{
    return std::exchange(frames_, Frames{});
}

int FrameRecorder::EventDescriptor()
{
    return inner_ != nullptr ? inner_->EventDescriptor() : -1;
}

// The layer calls the hook with the time waited so far in the current call: a smaller time
// than the last one is a new call's wait.
void FrameRecorder::OnWait(DWORD elapsedMs)
{
    // Reports of 1, 2, 3 and then 1 mean that a 3 ms wait ended and a new one began.
    if (currentWait_ == 0 || elapsedMs <= currentWait_) {
        CloseWait();
        nextInnerCall_ = inner_ != nullptr ? inner_->IntervalMs() : 0;
    }
    currentWait_ = elapsedMs;
    if (inner_ != nullptr && elapsedMs >= nextInnerCall_) {
        inner_->OnWait(elapsedMs);
        nextInnerCall_ = elapsedMs + inner_->IntervalMs();
    }
}

DWORD FrameRecorder::CallTimeLimitMs()
{
    return inner_ != nullptr ? inner_->CallTimeLimitMs() : INFINITE;
}

void FrameRecorder::CloseWait()
{
    if (currentWait_ == 0)
        return;
    frames_.waits.push_back(static_cast<double>(currentWait_));
    waitedInFrame_ += static_cast<double>(currentWait_);
    currentWait_ = 0;
}

bool FramedApplication::notify(QObject* receiver, QEvent* event)
{
    FrameRecorder* recorder = FrameRecorder::Active();
    if (recorder == nullptr)
        return QApplication::notify(receiver, event);
    // Decided before dispatch, since a handler may destroy the receiver.
    const bool callback = event->type() == QEvent::SockAct && qobject_cast<QSocketNotifier*>(receiver) != nullptr;
    recorder->Begin();
    const bool handled = QApplication::notify(receiver, event);
    recorder->End(callback ? FrameRecorder::Kind::callback : FrameRecorder::Kind::event);
    return handled;
}

} // namespace editor::bench
