// Wildcard patterns over Shift-JIS texts, as the transfer pattern rules write them: "?"
// matches one character, "*" any run of characters (as few as possible), and a backslash
// makes the next character literal. A match can report what each "?" and "*" took, and a
// rewrite builds a new text from a template that refers to those runs as \1 to \9.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// What one "?" or "*" of a pattern took: its position in the pattern and the byte range
// of the text it matched.
struct WildcardCapture {
    std::size_t patternPosition = 0;
    std::size_t start = 0;
    std::size_t end = 0;

    friend bool operator==(const WildcardCapture&, const WildcardCapture&) = default;
};
using WildcardCaptures = std::vector<WildcardCapture>;

// Whether the pattern matches the whole text.
bool WildcardMatch(std::string_view pattern, std::string_view text);

// The same, appending the captures of a match, in pattern order, to those already in the
// list; a failed match leaves the list unchanged.
bool WildcardMatchCaptures(WildcardCaptures& captures, std::string_view pattern, std::string_view text);

// The replacement with \1 to \9 standing for the captures of the match (a missing capture
// gives the digit itself) and a backslash before any other character giving that
// character; the text unchanged when the pattern does not match.
std::string WildcardRewrite(std::string_view pattern, std::string_view replacement, std::string_view text);

} // namespace enja
