// Helpers of the dictionary tests: Shift-JIS texts written as UTF-8 literals, and a table
// set installed for the length of a scope.
#pragma once

#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

#include <string>
#include <string_view>

namespace enja::test {

// The Shift-JIS bytes of a UTF-8 text.
inline std::string Sjis(std::u8string_view utf8)
{
    const std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    return text::FromUtf16Strict(text::FromUtf8(bytes), 932);
}

// Installs a table set and puts the one it replaced back when it ends.
class ScopedGrammarTables {
public:
    explicit ScopedGrammarTables(const GrammarTableSet& tables) : previous_(GrammarTables())
    {
        InstallGrammarTables(tables);
    }
    ~ScopedGrammarTables() { InstallGrammarTables(previous_); }
    ScopedGrammarTables(const ScopedGrammarTables&) = delete;
    ScopedGrammarTables& operator=(const ScopedGrammarTables&) = delete;

private:
    const GrammarTableSet& previous_;
};

} // namespace enja::test
