// When the GUI thread's next idle pass is due and with which count: passes run with count
// 0, 1, 2 ... while the last one asked for more, and an idle-restarting event starts again
// at 0.
#pragma once

namespace ui {

class IdleRounds {
public:
    // A thread starts armed, so its first pass runs once its first events are done.
    bool Armed() const { return armed_; }
    // The count of the pass to run now.
    long Count() const { return count_; }

    // An idle-restarting event arrived.
    void Restart();
    // The pass with Count() ran and asked, or did not ask, for another.
    void PassDone(bool wantsMore);

private:
    bool armed_ = true;
    long count_ = 0;
};

} // namespace ui
