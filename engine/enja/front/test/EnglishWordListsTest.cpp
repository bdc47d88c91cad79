#include "engine/enja/front/EnglishWordLists.h"
#include "engine/enja/front/ListLabels.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

// The common-word test gives the same answer for a text and for its narrow form.
TEST(EnglishWordLists, CommonWordsAreKnownIgnoringCaseInEitherForm)
{
    const std::pair<std::u16string, bool> cases[] = {
        {u"the", true},   {u"The", true},     {u"DIDN", true},          {u"zebra", false},
        {u"", false},     {u"the ", false},   {u"\uFF54\uFF48\uFF45", false}, // full-width "the"
        {u"\u306E", false},
    };
    for (const auto& [text, common] : cases) {
        EXPECT_EQ(IsCommonWord(text), common) << text::ToUtf8(text);
        EXPECT_EQ(IsCommonNarrowWord(text::FromUtf16(text, CP_SHIFT_JIS)), common) << text::ToUtf8(text);
    }
}

// One letter, or a roman numeral up to 39 in one case, labels a list item; the same
// answer for a text and its narrow form.
TEST(ListLabels, LettersAndRomanNumeralsLabelListItems)
{
    const std::pair<std::u16string, bool> cases[] = {
        {u"a", true},     {u"Z", true},     {u"i", true},     {u"iv", true},    {u"ix", true},   {u"xiv", true},
        {u"xxxix", true}, {u"IV", true},    {u"XII", true},   {u"", false},     {u"ab", false},  {u"iiii", false},
        {u"vx", false},   {u"Iv", false},   {u"xl", false},   {u"1", false},    {u"\u00E9", false},
        {u"viiii", false},
    };
    for (const auto& [text, label] : cases) {
        EXPECT_EQ(IsListLabelLetter(text), label) << text::ToUtf8(text);
        EXPECT_EQ(IsListLabelLetter(text::ToUtf8(text)), label) << text::ToUtf8(text);
    }
}

} // namespace
} // namespace enja
