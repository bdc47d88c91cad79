// The tokenizer of markup-scheme files: splits the text of a scheme into keyword tags
// (the root tag, TAG, CHARREF and the four name lists), unknown tags, comments, white
// space and words, for the scheme reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace framework {

enum class SchemeToken {
    UnknownStartTag = 1,
    UnknownEndTag = 2,
    End = 3,
    Comment = 4,
    WhiteSpace = 5,
    Word = 6,
    RootTag = 7,
    TagOpen = 8,
    TagClose = 9,
    CanContainOpen = 10,
    CanContainClose = 11,
    RequiredContainersOpen = 12,
    RequiredContainersClose = 13,
    DontCopyAttributesOpen = 14,
    DontCopyAttributesClose = 15,
    TranslateAttributesOpen = 16,
    TranslateAttributesClose = 17,
    CharRef = 18,
};

class MarkupTagsTokenizer {
public:
    // The scheme's text, already converted from code page 1252.
    explicit MarkupTagsTokenizer(std::u16string text) : text_(std::move(text)) {}

    // The next token and its text; End, with an empty text, at the end and after it.
    SchemeToken NextToken(std::u16string& text);

private:
    SchemeToken ReadTag(std::u16string& text);
    // The keyword token of a tag whose name starts at `nameStart`, or an unknown tag.
    SchemeToken ClassifyTag(std::size_t nameStart, bool closing) const;

    std::u16string text_;
    std::size_t at_ = 0;
};

// The characters that separate words and attributes of a scheme.
bool IsSchemeWhiteSpace(char16_t c);

} // namespace framework
