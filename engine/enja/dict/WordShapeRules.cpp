/*
 * Holds one process-wide rules pointer; the release store and acquire load let readers on other
 * threads see finished rules.
 */
#include "engine/enja/dict/WordShapeRules.h"

#include <atomic>

namespace enja {

namespace {

std::atomic<const WordShapeRules*> installed{nullptr};

} // namespace

void InstallWordShapeRules(const WordShapeRules* rules) { installed.store(rules, std::memory_order_release); }

const WordShapeRules* InstalledWordShapeRules() { return installed.load(std::memory_order_acquire); }

} // namespace enja
