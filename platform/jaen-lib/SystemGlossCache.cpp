/*
 * Look-up and store each take the mutex on their own, so the collecting between them runs
 * unlocked.
 */
#include "platform/jaen-lib/SystemGlossCache.h"

namespace jaenlib {

std::shared_ptr<const SystemGlosses> SystemGlossCache::Known(const std::string& key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = known_.find(key);
    return found == known_.end() ? nullptr : found->second;
}

std::shared_ptr<const SystemGlosses> SystemGlossCache::Remember(const std::string& key,
                                                                std::shared_ptr<const SystemGlosses> made)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (known_.size() >= kCapacity)
        known_.clear();
    // When another thread has stored the key meanwhile, its answer is kept and returned.
    return known_.try_emplace(key, made).first->second;
}

} // namespace jaenlib
