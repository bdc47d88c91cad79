// Markup tags in a text, read the simple way: a tag runs from a "<" to the next ">" after
// it, both included, with no regard to quoting or nesting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

// The position of the first tag at or after `from`, with the tag itself; -1 when there is
// no "<" there or none with a ">" after it.
std::int64_t FindNextTag(std::u16string_view text, std::size_t from, std::u16string& tag);

// The text without its tags: each tag found is removed and the search goes on from where
// it stood. Linear in the text's length.
std::u16string EraseTags(std::u16string_view text);

} // namespace editor
