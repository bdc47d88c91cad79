/*
 * Keeps one process-wide pointer to the rules, which look-ups read as a reference.
 */
#include "engine/enja/dict/AnalysisRules.h"

#include <atomic>
#include <stdexcept>

namespace enja {

namespace {

std::atomic<const AnalysisRules*> installed{nullptr};

} // namespace

void InstallAnalysisRules(const AnalysisRules* rules) { installed.store(rules, std::memory_order_release); }

const AnalysisRules& InstalledAnalysisRules()
{
    // Pairs with the release store, so a thread seeing the pointer also sees the rules' contents.
    const AnalysisRules* rules = installed.load(std::memory_order_acquire);
    if (!rules)
        throw std::logic_error("the English analysis rules are not installed");
    return *rules;
}

} // namespace enja
