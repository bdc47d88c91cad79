// Texts that end in line ends, or hold nothing else, with each kind of line end and counts
// from one to fifty thousand, and the check that a translation gives back every line end and
// blank after the last word: shared by the chain's tests and the engine's.
#pragma once

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace enja::testing {

struct LineEndText {
    const char* name;
    std::u16string text;
};

inline std::u16string Repeated(std::u16string_view piece, std::size_t count)
{
    std::u16string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

inline std::vector<LineEndText> LineEndTexts()
{
    return {
        {"a sentence and three line ends", u"The bird sings.\n\n\n"},
        {"a sentence and five blank lines", u"The bird sings.\r\n" + Repeated(u"\r\n", 5)},
        {"blanks among the last line ends", u"The bird sings.  \n \t\r  "},
        {"blanks and no line end after a sentence", u"The bird sings.   "},
        {"one line end", u"\n"},
        {"ten CR LF", Repeated(u"\r\n", 10)},
        {"a thousand lone CRs", Repeated(u"\r", 1000)},
        {"fifty thousand LFs", Repeated(u"\n", 50000)},
        {"each kind of line end", u"\r\n\n\r\r\n\n\r"},
    };
}

// The text after its last character that is no blank and no line end.
inline std::u16string_view Tail(std::u16string_view text)
{
    const std::size_t last = text.find_last_not_of(u" \t\r\n");
    return last == std::u16string_view::npos ? text : text.substr(last + 1);
}

// The text with each line end, CR LF, lone CR or LF, as one LF.
inline std::u16string OneLFEach(std::u16string_view text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i] == u'\r' ? u'\n' : text[i]);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

// The translation ends in the text's own line ends and blanks after its last word, and
// holds a word exactly when the text does; a text without words comes back as it is, each
// line end as the client gave it.
inline void ExpectLineEndsKept(const LineEndText& text, std::u16string_view translated)
{
    if (Tail(text.text).size() == text.text.size()) {
        EXPECT_TRUE(translated == text.text) << translated.size() << " characters for " << text.text.size();
    }
    EXPECT_EQ(OneLFEach(Tail(translated)), OneLFEach(Tail(text.text)));
    EXPECT_EQ(Tail(translated).size() == translated.size(), Tail(text.text).size() == text.text.size())
        << text::ToUtf8(translated.substr(0, 100));
}

} // namespace enja::testing
