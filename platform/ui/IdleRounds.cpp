#include "platform/ui/IdleRounds.h"

namespace ui {

void IdleRounds::Restart()
{
    armed_ = true;
    count_ = 0;
}

void IdleRounds::PassDone(bool wantsMore)
{
    armed_ = wantsMore;
    count_ = wantsMore ? count_ + 1 : 0;
}

} // namespace ui
