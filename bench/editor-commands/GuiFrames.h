// The GUI thread's frames: each turn of its event loop that does work, timed from dispatch
// to return. A frame is an event dispatched at the top of the loop (an engine callback
// served when the apartment's call notifier wakes, or any other event) or an idle pass of
// the document. Waits in the thread's outgoing calls inside a frame (its repaints served
// meanwhile) are taken out of the frame and kept apart, to within a millisecond.
#pragma once

#include "platform/com/Apartment.h"

#include <QApplication>

#include <chrono>
#include <cstddef>
#include <vector>

namespace editor::bench {

struct Frames {
    std::vector<double> frames; // each frame's work in ms, its waits taken out
    std::vector<double> waits;  // each wait in an outgoing call, in ms
    std::size_t callbacks = 0;  // frames that served engine callbacks
    std::size_t idlePasses = 0;
    std::size_t events = 0; // the other dispatched events
};

// Records the frames of the GUI thread while it lives; made and ended on that thread, after
// its apartment's wait hook, which it wraps.
class FrameRecorder : public com::CallWaitHook {
public:
    enum class Kind { callback, idlePass, event };

    FrameRecorder();
    ~FrameRecorder() override;
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // The recorder of the GUI thread, or null.
    static FrameRecorder* Active();

    // Brackets a piece of work; only the outermost one makes a frame.
    void Begin();
    void End(Kind kind);
    Frames Take();

    int EventDescriptor() override;
    // Wakes each millisecond to time the wait; the wrapped hook is called at its own pace.
    DWORD IntervalMs() override { return 1; }
    void OnWait(DWORD elapsedMs) override;
    DWORD CallTimeLimitMs() override;

private:
    void CloseWait();

    com::CallWaitHook* inner_ = nullptr;
    Frames frames_;
    int depth_ = 0;
    std::chrono::steady_clock::time_point start_;
    double waitedInFrame_ = 0;
    DWORD currentWait_ = 0;
    DWORD nextInnerCall_ = 0;
};

// The benchmark's application: every event dispatched while a recorder lives is a frame
// (or part of the frame that dispatched it).
class FramedApplication : public QApplication {
public:
    FramedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace editor::bench
