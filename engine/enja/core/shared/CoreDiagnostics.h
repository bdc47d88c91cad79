// The translation core's debug log: texts that describe faults in the grammar or the
// dictionary data met while translating (an inflected word whose ending is not where its
// class expects it, a grammar slot with nothing to fill it). Any thread may write; the
// log keeps the most recent entries for inspection and is never read by the translation.
#pragma once

#include <string>
#include <vector>

namespace enja {

struct CoreDiagnostic {
    std::string text;  // the full sentence
    std::string brief; // the same facts, comma-separated
};

// Appends an entry; the oldest entries are dropped beyond a fixed number.
void RecordCoreDiagnostic(CoreDiagnostic diagnostic);

// The entries kept, oldest first.
std::vector<CoreDiagnostic> CoreDiagnostics();

// Empties the log.
void ClearCoreDiagnostics();

} // namespace enja
