#include "platform/jaen-lib/SystemGlossCache.h"

namespace jaenlib {

std::shared_ptr<const SystemGlosses> SystemGlossCache::Find(const std::string& key,
                                                            const std::function<SystemGlosses()>& collect)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = known_.find(key);
        if (found != known_.end())
            return found->second;
    }
    auto made = std::make_shared<const SystemGlosses>(collect());
    std::lock_guard<std::mutex> lock(mutex_);
    if (known_.size() >= kCapacity)
        known_.clear();
    return known_.try_emplace(key, made).first->second;
}

} // namespace jaenlib
