/*
 * Checks the writer that builds XML as plain strings. Element and attribute names are first forced
 * into valid names, values are escaped, and the tag functions put the two together. The last tests
 * go beyond comparing strings: one parses the output again, and one derives a writer to show that
 * tags are named through the virtual MakeValidName.
 */
#include "common/services/XMLCreatorHelper.h"

#include "platform/text/Conversion.h"
#include "platform/xml/Document.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

// Wide text is converted for the failure messages, because a narrow output stream does not print
// UTF-16 as text.
std::string Utf8(std::u16string_view text)
{
    return text::ToUtf8(text);
}

} // namespace

// The first character must be a letter or it becomes X, and a later one that is neither letter nor
// digit becomes a hyphen. A leading slash is kept and the character after it counts as the first,
// so /9a gives /Xa. Work goes by whole code points: an emoji made of two UTF-16 units becomes one
// X, not two.
TEST(XMLCreatorHelper, MakeValidNameKeepsLettersAndDigitsInUnicodesSense)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view name;
    };
    const Case cases[] = {
        {u"", u""},
        {u"9", u"X"},
        {u"/", u"/"},
        {u"/Entry", u"/Entry"},
        {u"/9a", u"/Xa"},
        {u"Past Participle", u"Past-Participle"},
        {u"3rd Person", u"Xrd-Person"},
        {u"xml:lang", u"xml-lang"},
        {u"a_b.c", u"a-b-c"},
        {u"I-0", u"I-0"},
        {u"a/b", u"a-b"},              // only a leading slash stays
        {u"活用形", u"活用形"},        // kanji are letters
        {u"かな カナ", u"かな-カナ"},  // hiragana and katakana too
        {u"ーのばし", u"ーのばし"},    // the prolonged sound mark is a letter
        {u"々", u"々"},                // so is the iteration mark
        {u"漢字・かな", u"漢字-かな"}, // the middle dot is punctuation
        {u"形1", u"形1"},
        {u"１形", u"X形"},             // a full-width digit is a digit, not a letter
        {u"形１２", u"形１２"},
        {u"/名詞", u"/名詞"},
        {u"Éte", u"Éte"},
        {u"\U0002000B字", u"\U0002000B字"}, // a kanji outside the basic plane stays whole
        {u"a\U0001D7D8", u"a\U0001D7D8"},   // as does a digit there
        {u"\U0001F600a", u"Xa"},            // an emoji is one character replaced
        {u"a\xD800" u"b", u"a-b"},          // a lone surrogate is no letter
    };
    const XMLCreatorHelper helper;
    for (const Case& c : cases)
        EXPECT_EQ(helper.MakeValidName(c.text), c.name) << Utf8(c.text);
}

// Text and attribute values are escaped alike. Existing entities are not recognised, so escaping
// is not repeatable: &amp; becomes &amp;amp;, and a text must pass through here exactly once.
TEST(XMLCreatorHelper, EscapingReplacesTheFiveMarkupCharactersOnly)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view escaped;
    };
    const Case cases[] = {
        {u"\"Tom & Jerry\"", u"&quot;Tom &amp; Jerry&quot;"},
        {u"a<b & \"c\"", u"a&lt;b &amp; &quot;c&quot;"},
        {u"it's > 1", u"it&apos;s &gt; 1"},
        {u"&amp;", u"&amp;amp;"},
        {u"日本語\t\r\n", u"日本語\t\r\n"},
        {u"", u""},
    };
    const XMLCreatorHelper helper;
    for (const Case& c : cases) {
        EXPECT_EQ(helper.EscapeText(c.text), c.escaped) << Utf8(c.text);
        EXPECT_EQ(helper.EscapeAttributeValue(c.text), c.escaped) << Utf8(c.text);
    }
}

// A negative level counts as zero instead of being used as a string length.
TEST(XMLCreatorHelper, IndentIsOneTabPerLevel)
{
    const XMLCreatorHelper helper;
    EXPECT_EQ(helper.Indent(0), u"");
    EXPECT_EQ(helper.Indent(3), u"\t\t\t");
    EXPECT_EQ(helper.Indent(-2), u"");
}

// The order in which attributes are given does not show in the output, so the same set yields the
// same tag. In the second case xml:lang comes before 名前, since x has the lower code.
TEST(XMLCreatorHelper, StartTagWritesAttributesInNameOrderWithValidNamesAndEscapedValues)
{
    const XMLCreatorHelper helper;
    EXPECT_EQ(helper.StartTagWithAttributes(u"e", {{u"b", u"1"}, {u"a", u"2"}}), u"<e a=\"2\" b=\"1\">");
    EXPECT_EQ(helper.StartTagWithAttributes(u"1st", {{u"名前", u"<x>"}, {u"xml:lang", u"ja"}}),
              u"<Xst xml-lang=\"ja\" 名前=\"&lt;x&gt;\">");
    EXPECT_EQ(helper.StartTagWithAttributes(u"e", {}), u"<e>");
    EXPECT_EQ(helper.StartTagWithAttribute(u"Language", u"Name", u"日本語"), u"<Language Name=\"日本語\">");
    EXPECT_EQ(helper.StartTagWithAttribute(u"Slot", u"9", u"\"q\""), u"<Slot X=\"&quot;q&quot;\">");
}

// There is no separate function for closing tags: a name with a leading slash makes one, because
// MakeValidName lets that slash through. An element without text still gets both tags, not the
// short form.
TEST(XMLCreatorHelper, TagsAndElements)
{
    const XMLCreatorHelper helper;
    EXPECT_EQ(helper.Tag(u"Entry"), u"<Entry>");
    EXPECT_EQ(helper.Tag(u"/Entry"), u"</Entry>");
    EXPECT_EQ(helper.Tag(u"3rd"), u"<Xrd>");
    EXPECT_EQ(helper.Element(u"POS", u"a<b"), u"<POS>a&lt;b</POS>");
    EXPECT_EQ(helper.Element(u"3rd Person", u"goes"), u"<Xrd-Person>goes</Xrd-Person>");
    EXPECT_EQ(helper.Element(u"過去形", u"走った"), u"<過去形>走った</過去形>");
    EXPECT_EQ(helper.Element(u"PreferredPOS", u""), u"<PreferredPOS></PreferredPOS>");
}

// The opening and closing tags are made from the same raw name, so both turn into 活用-形 and match
// when parsed. Look-ups in the parsed document have to use the changed names, while values come
// back exactly as they went in.
TEST(XMLCreatorHelper, WhatItWritesParsesBackWithJapaneseNamesAndValues)
{
    const XMLCreatorHelper helper;
    const std::u16string text = helper.StartTagWithAttribute(u"活用 形", u"名前:読み", u"<かな & \"カナ\">") +
                                helper.Element(u"１語", u"a<b & 'c'") + helper.Tag(u"/活用 形");
    xml::Document document;
    ASSERT_TRUE(document.Parse(text));
    const xml::Node root = document.DocumentElement();
    EXPECT_EQ(root.Name(), u"活用-形");
    EXPECT_EQ(root.Attribute(u"名前-読み"), u"<かな & \"カナ\">");
    const std::vector<xml::Node> children = root.ChildNodes();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].Name(), u"X語");
    EXPECT_EQ(children[0].Text(), u"a<b & 'c'");
}

// A writer that names everything in capitals: every tag goes through its MakeValidName.
class CapitalsCreator : public XMLCreatorHelper {
public:
    // Runs the normal rules first and then raises a to z only, so Japanese names, digits and
    // hyphens stay as the base class left them.
    std::u16string MakeValidName(std::u16string_view text) const override
    {
        std::u16string name = XMLCreatorHelper::MakeValidName(text);
        for (char16_t& c : name)
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - u'a' + u'A');
        return name;
    }
};

// If the tag functions called the base version directly, the names would stay in small letters.
// The content x and the value v are not names and keep their case.
TEST(XMLCreatorHelper, TagsUseTheDerivedWritersNames)
{
    const CapitalsCreator creator;
    EXPECT_EQ(creator.Element(u"pos", u"x"), u"<POS>x</POS>");
    EXPECT_EQ(creator.StartTagWithAttribute(u"lang", u"name", u"v"), u"<LANG NAME=\"v\">");
}
