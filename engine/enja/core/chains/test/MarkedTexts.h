// Texts with zeros and unpaired surrogates between and around two sentences, and the check
// that a translation gives each mark back where it stood, untranslated, with every sentence
// around it translated as it is on its own: shared by the chain's tests and the engine's.
#pragma once

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace enja::testing {

struct MarkedText {
    const char* name;
    char16_t mark;
    std::u16string text;
};

inline std::vector<MarkedText> MarkedTexts()
{
    using namespace std::string_literals;
    const std::u16string boy = u"The boy reads a book.";
    const std::u16string girl = u"The girl writes a letter.";
    return {
        {"a zero between sentences", u'\0', boy + u"\0 "s + girl},
        {"a zero at the start", u'\0', u"\0"s + boy},
        {"a zero at the end", u'\0', boy + u"\0"s},
        {"two zeros", u'\0', boy + u"\0 \0 "s + girl},
        {"an unpaired high surrogate", u'\xD800', boy + u"\xD800 " + girl},
        {"an unpaired low surrogate", u'\xDC00', boy + u"\xDC00 " + girl},
    };
}

inline std::u16string WithoutOuterBlanks(std::u16string_view text)
{
    const std::size_t first = text.find_first_not_of(u" \t\r\n");
    if (first == std::u16string_view::npos)
        return {};
    return std::u16string(text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1));
}

// Cuts the translation of the text at each mark: each stretch is empty where the text's
// stretch is, and otherwise Japanese without a Latin letter, the stretch's own translation.
inline void ExpectMarksInPlace(const MarkedText& marked,
                               const std::function<std::u16string(const std::u16string&)>& translate)
{
    const auto isJapanese = [](char16_t c) { return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF); };
    const auto isLatin = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    std::u16string translated = translate(marked.text);
    std::size_t from = 0;
    for (;;) {
        const std::size_t mark = marked.text.find(marked.mark, from);
        const std::u16string english = WithoutOuterBlanks(
            std::u16string_view(marked.text).substr(from, mark == std::u16string::npos ? mark : mark - from));
        const std::size_t translatedMark = translated.find(marked.mark);
        const std::u16string japanese = WithoutOuterBlanks(std::u16string_view(translated).substr(0, translatedMark));
        EXPECT_EQ(std::any_of(japanese.begin(), japanese.end(), isJapanese), !english.empty()) << text::ToUtf8(japanese);
        EXPECT_EQ(std::count_if(japanese.begin(), japanese.end(), isLatin), 0) << text::ToUtf8(japanese);
        EXPECT_EQ(japanese, english.empty() ? u"" : WithoutOuterBlanks(translate(english))) << text::ToUtf8(japanese);
        if (mark == std::u16string::npos || translatedMark == std::u16string::npos) {
            EXPECT_EQ(translatedMark, mark) << "the marks sent and given back differ in number";
            return;
        }
        translated.erase(0, translatedMark + 1);
        from = mark + 1;
    }
}

} // namespace enja::testing
