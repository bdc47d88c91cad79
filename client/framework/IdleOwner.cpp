#include "client/framework/IdleOwner.h"

#include <algorithm>

namespace client {

bool IdleOwner::RunIdlers()
{
    const std::vector<Idler*> pass = idlers_;
    bool wantsMore = false;
    for (std::size_t index = 0; index < pass.size(); ++index) {
        // An entry still counts while the list holds at least as many copies of it as the pass
        // has called and is about to call.
        const auto due = std::count(pass.begin(), pass.begin() + static_cast<std::ptrdiff_t>(index) + 1, pass[index]);
        if (std::count(idlers_.begin(), idlers_.end(), pass[index]) >= due)
            wantsMore = pass[index]->DoIdle() || wantsMore;
    }
    return wantsMore;
}

void IdleOwner::AddIdler(Idler* idler)
{
    idlers_.push_back(idler);
}

void IdleOwner::RemoveIdler(Idler* idler)
{
    const auto found = std::find(idlers_.begin(), idlers_.end(), idler);
    if (found != idlers_.end())
        idlers_.erase(found);
}

void IdleOwner::RemoveAllIdlers()
{
    idlers_.clear();
}

} // namespace client
