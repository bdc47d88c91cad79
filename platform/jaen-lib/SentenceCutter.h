// Where the library cuts a text into sentences: after 。．！？ (with closing brackets that
// follow), and at line breaks; never inside a protected span, nor inside brackets, where a
// quotation that ends with its own sentence end ends the sentence unless と or って goes
// on ("「行こう。」と言った。" is one sentence), and never at a full stop inside Latin text
// (Mr. Gray, J. Kim, U.S.A.). Text is UTF-8 in the library's full-width form. A sentence
// that runs on past a bound without an end is cut at its last comma or blank before the
// bound (or at the bound), so that the time a sentence takes stays bounded however long
// the text runs on.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace jaenlib {

// The protected-span markers inside the library (code page 932 bytes 81 B2 and 81 B3).
inline constexpr std::string_view kProtectOpen = "\xEF\xB7\x90";  // U+FDD0
inline constexpr std::string_view kProtectClose = "\xEF\xB7\x91"; // U+FDD1

// The longest sentence, in bytes (about a thousand Japanese characters).
inline constexpr std::size_t kMaxSentenceBytes = 3000;

struct SentenceSpan {
    std::size_t start; // after leading white space
    std::size_t end;
};

// The next sentence at or after `from`; none when only white space is left.
std::optional<SentenceSpan> NextSentence(std::string_view text, std::size_t from);

// The length in bytes of white space (blank, tab, CR, LF, U+3000) at `at`, 0 for none.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at);

} // namespace jaenlib
