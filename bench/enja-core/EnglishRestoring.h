// The fixed rule that turns a line of lower-cased, tokenised English, as parallel corpora
// give it ("i 'm sorry , i can 't ."), back into written English ("I'm sorry, I can't.")
// before the benchmarks translate it.
#pragma once

#include <string>
#include <string_view>

namespace bench {

// Joins clitics to the word before them (a blank followed by an apostrophe and a letter
// goes), removes the blank before . , ? ! ; and :, and capitalises the line's first
// letter (when the first letter or digit is a letter) and the pronoun "i".
std::string RestoreEnglish(std::string_view line);

} // namespace bench
