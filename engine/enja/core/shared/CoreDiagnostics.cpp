/*
 * Keeps one process-wide queue of entries behind a mutex: writing drops the oldest once 64 are
 * held, and reading hands out a copy, so callers never touch the live queue.
 */
#include "engine/enja/core/shared/CoreDiagnostics.h"

#include <deque>
#include <mutex>

namespace enja {

namespace {

constexpr std::size_t kKeptEntries = 64;

struct DiagnosticLog {
    std::mutex mutex;
    std::deque<CoreDiagnostic> entries;
};

DiagnosticLog& Log()
{
    // Built on first use, which C++ makes thread-safe, so even static initialisers can record.
    static DiagnosticLog log;
    return log;
}

} // namespace

void RecordCoreDiagnostic(CoreDiagnostic diagnostic)
{
    DiagnosticLog& log = Log();
    const std::lock_guard lock(log.mutex);
    if (log.entries.size() == kKeptEntries)
        log.entries.pop_front();
    log.entries.push_back(std::move(diagnostic));
}

std::vector<CoreDiagnostic> CoreDiagnostics()
{
    DiagnosticLog& log = Log();
    const std::lock_guard lock(log.mutex);
    return {log.entries.begin(), log.entries.end()};
}

void ClearCoreDiagnostics()
{
    DiagnosticLog& log = Log();
    const std::lock_guard lock(log.mutex);
    log.entries.clear();
}

} // namespace enja
