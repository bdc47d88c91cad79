// The tag-table look-up the engine's markup chain relies on: a start tag with attributes
// and an end tag in another case find the same element; a character reference and a text
// that is no tag find nothing.
#include "engine/framework/SGMLMarkupTags.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

TEST(PipelineMembers, FindTagLooksUpTheElementOfStartAndEndTagsOnly)
{
    framework::SGMLMarkupTags tags;
    framework::TagInfo bold;
    bold.breaking = true;
    tags.AddTag(u"B", bold);
    tags.AddTag(u"P", {});
    struct Case {
        const char16_t* text;
        bool found;
    };
    const Case cases[] = {
        {u"<b class=\"x\">", true}, {u"</B>", true},        {u" \t\n<b>", true}, {u"&amp;", false},
        {u"&#66;", false},          {u"plain words", false}, {u"<>", false},      {u"<i>", false},
    };
    for (const Case& test : cases) {
        const framework::TagInfo* info = tags.FindTag(test.text);
        EXPECT_EQ(info != nullptr, test.found) << text::ToUtf8(test.text);
        if (info != nullptr) {
            EXPECT_TRUE(info->breaking); // the entry of B, not of P
        }
    }
}

} // namespace
} // namespace enja
