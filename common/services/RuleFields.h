// Reading the TAB-separated fields of a rule-file line (pre- and post-edit rules, user
// sentence-end rules), and the trace hook through which the rule loaders report what they
// skip. A field runs from its start to the next TAB or the end of the line; each reader
// stores in `next` where it ended (the TAB's index, or the line's length), so that the
// following field starts at next + 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// What a field reader found.
inline constexpr int kFieldEmpty = 0;
inline constexpr int kFieldInvalid = -1;
inline constexpr int kFieldRead = 1;

// A field of the characters 0 to 9 only, read as a decimal value; a value beyond a signed
// 32-bit number counts as invalid.
int ReadIntegerField(std::u16string_view line, std::size_t start, std::size_t& next, std::int32_t& value);
// A field of the characters 0 and 1 only; true when its first character is 1.
int ReadFlagField(std::u16string_view line, std::size_t start, std::size_t& next, bool& flag);
// Any characters, unescaped with UnescapeFieldText.
int ReadTextField(std::u16string_view line, std::size_t start, std::size_t& next, std::u16string& text);

// Backslash-backslash gives a backslash, backslash-underscore a space, backslash-n, -r
// and -t LF, CR and TAB; a backslash before any other character is dropped and the
// character kept, and a backslash at the end is dropped.
std::u16string UnescapeFieldText(std::u16string_view text);

// Takes the entry into a rule list: before `position` when that is the index of an entry
// held, otherwise at the end.
template <class Entry>
void InsertRuleEntry(std::vector<std::unique_ptr<Entry>>& entries, int position, std::unique_ptr<Entry> entry)
{
    if (position >= 0 && static_cast<std::size_t>(position) < entries.size())
        entries.insert(entries.begin() + position, std::move(entry));
    else
        entries.push_back(std::move(entry));
}

// Where rule-loader diagnostics go: nowhere until a hook is installed.
using TraceHook = void (*)(std::string_view message);
void SetTraceHook(TraceHook hook);
// Formats `format`, whose one "%d" takes `argument`, and hands it to the hook.
void TraceMessage(std::string_view format, int argument = 0);

} // namespace client
