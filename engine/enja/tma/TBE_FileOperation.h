// Internal to the archive file: what every searching or editing operation does on entry,
// and the change bracket that closes the file when a change fails.
#pragma once

#include "engine/enja/tma/TBE_File.h"

namespace enja {

// Requires an open file and holds its shared (and when asked exclusive) lock; taking the
// shared lock reads the header afresh.
class TBE_File::Operation {
public:
    Operation(TBE_File& file, bool exclusive) : scope_((file.RequireOpen(), file), exclusive) {}

private:
    ArchiveLockScope scope_;
};

template <class Step>
auto TBE_File::InChange(Step step)
{
    BeginChange();
    try {
        if constexpr (std::is_void_v<decltype(step())>) {
            step();
            EndChange();
        } else {
            auto result = step();
            EndChange();
            return result;
        }
    } catch (...) {
        MarkChangeFailed();
        throw;
    }
}

} // namespace enja
