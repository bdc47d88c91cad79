#include "engine/enja/front/EnglishWordLists.h"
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

} // namespace
} // namespace enja
