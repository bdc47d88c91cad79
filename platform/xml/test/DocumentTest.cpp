/*
 * Checks XML documents from end to end: built in memory, saved, loaded, parsed from text and
 * bytes, and refused when malformed. The round trips compare raw markup, so a change in escaping
 * or in dropped white space shows as a difference. Files are made in a temporary folder, and the
 * parameterised cases pin the exact line and column of each error. The last tests fix which entity
 * references are expanded and which stay in the text.
 */
#include "platform/xml/Document.h"

#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using xml::Document;
using xml::Encoding;

// Parses text that is expected to be well formed. EXPECT is used because gtest's ASSERT macros
// need a function returning void; after a failure the caller goes on with an empty document.
Document Parsed(std::u16string_view text)
{
    Document document;
    const xml::ParseResult result = document.Parse(text);
    EXPECT_TRUE(result.ok) << result.message << " at " << result.line << ":" << result.column;
    return document;
}

// A document with Japanese names, attributes and texts, and characters that need escaping.
Document JapaneseDocument()
{
    Document document;
    xml::Node root = document.Root().AppendElement(u"辞書");
    root.SetAttribute(u"version", u"1.0");
    xml::Node entry = root.AppendElement(u"Entry");
    entry.SetAttribute(u"見出し", u"翻訳 \"A&B\" <c>");
    entry.AppendElement(u"訳語").AppendText(u"ほんやく & 翻訳 <漢字> 'かな'");
    entry.AppendElement(u"Empty");
    return document;
}

TEST(DocumentTest, JapaneseTextRoundTripsInEveryEncoding)
{
    TempFolder folder;
    const Document original = JapaneseDocument();
    const std::u16string markup = original.Xml();
    // Escaping differs by place: in the attribute the double quotes are escaped and ">" stays,
    // while in the text ">" is escaped and the single quotes stay.
    EXPECT_EQ(markup, u"<辞書 version=\"1.0\"><Entry 見出し=\"翻訳 &quot;A&amp;B&quot; &lt;c>\">"
                      u"<訳語>ほんやく &amp; 翻訳 &lt;漢字&gt; 'かな'</訳語><Empty/></Entry></辞書>");
    // Each prefix is the mark, if there is one, followed by "<" in that encoding. The UTF-16
    // prefixes give their length because they contain zero bytes.
    const struct {
        Encoding encoding;
        bool mark;
        std::string_view prefix;
    } forms[] = {
        {Encoding::Utf8, false, "<"},
        {Encoding::Utf8, true, "\xEF\xBB\xBF<"},
        {Encoding::Utf16, false, std::string_view("<\0", 2)},
        {Encoding::Utf16, true, std::string_view("\xFF\xFE<\0", 4)},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.prefix.size());
        // The same name is used for each form, so every save after the first also replaces an
        // existing file.
        const std::filesystem::path path = folder / "saved.xml";
        original.Save(path, form.encoding, form.mark);
        EXPECT_EQ(ReadWholeFile(path).substr(0, form.prefix.size()), form.prefix);
        Document loaded;
        ASSERT_TRUE(loaded.Load(path));
        EXPECT_EQ(loaded.Xml(), markup);
        // at() throws if the element was lost, which fails the test instead of reading past the
        // end.
        EXPECT_EQ(loaded.DocumentElement().ElementsByTagName(u"訳語").at(0).Text(), u"ほんやく & 翻訳 <漢字> 'かな'");
    }
}

TEST(DocumentTest, FilesInEachEncodingLoad)
{
    TempFolder folder;
    const std::string utf8 = "<?xml version=\"1.0\"?><r a=\"値\">テキスト</r>";
    auto utf16 = [&](bool bigEndian) {
        std::string bytes;
        for (char16_t unit : u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"値\">テキスト</r>") {
            // The loop runs over the literal's array, whose last unit is the terminator; it must
            // not become part of the file.
            if (unit == u'\0')
                break;
            // For 値 (U+5024) the high byte is 50 and the low byte 24, in that order for
            // big-endian.
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    // Six forms: UTF-8 without and with a mark, both UTF-16 orders with a mark, and both without
    // one, where the first "<" has to tell the order.
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, "\xFF\xFE" + utf16(false), "\xFE\xFF" + utf16(true),
                                     utf16(false), utf16(true)}) {
        SCOPED_TRACE(bytes.size());
        WriteWholeFile(folder / "in.xml", bytes);
        Document document;
        ASSERT_TRUE(document.Load(folder / "in.xml"));
        EXPECT_EQ(document.DocumentElement().Attribute(u"a"), u"値");
        EXPECT_EQ(document.DocumentElement().Text(), u"テキスト");
        // The same bytes given directly must lead to the same tree as the file.
        Document fromBytes;
        ASSERT_TRUE(fromBytes.ParseBytes(bytes));
        EXPECT_EQ(fromBytes.Xml(), document.Xml());
    }
}

TEST(DocumentTest, SavingRewritesTheDeclaredEncoding)
{
    Document document = Parsed(u"<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?><r/>");
    EXPECT_EQ(document.Serialize(Encoding::Utf8, false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><r/>");
    // A declaration that names no encoding does not gain one.
    Document bare = Parsed(u"<?xml version=\"1.0\"?><r/>");
    EXPECT_EQ(bare.Serialize(Encoding::Utf8, false), "<?xml version=\"1.0\"?><r/>");
}

TEST(DocumentTest, ParsingUtf16TextSkipsAByteOrderMark)
{
    // The hex escape ends at "<", which is not a hex digit, so the mark is a single unit.
    const Document document = Parsed(u"\xFEFF<r>x</r>");
    EXPECT_EQ(document.DocumentElement().Name(), u"r");
}

// Malformed text with the line and column, both from 1, at which the error is expected.
struct BadText {
    const char16_t* text;
    std::size_t line;
    std::size_t column;
};

// gtest finds this by argument-dependent lookup when it prints the parameter; without it the
// struct's raw bytes would be shown, including a pointer value.
void PrintTo(const BadText& bad, std::ostream* out)
{
    *out << "text of " << std::u16string_view(bad.text).size() << " units";
}

class ParseErrorTest : public ::testing::TestWithParam<BadText> {};

TEST_P(ParseErrorTest, SaysWhereAndLeavesNoDocumentElement)
{
    Document document;
    const xml::ParseResult result = document.Parse(GetParam().text);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(result.line, GetParam().line);
    EXPECT_EQ(result.column, GetParam().column);
    EXPECT_FALSE(document.DocumentElement());
    // Not even a comment or a partly parsed element may remain under the document node.
    EXPECT_TRUE(document.Root().ChildNodes().empty());
}

// Empty text fails at the start. In the second case column 8 is the name in `</a>`, which does not
// match `<b>`. The third shows columns counted in characters, not UTF-8 bytes: 日本語 takes three
// columns, not nine. The fourth points at the name of the second top-level element, and the last
// at the unit after the stray "<".
INSTANTIATE_TEST_SUITE_P(BadTexts, ParseErrorTest,
                         ::testing::Values(BadText{u"", 1, 1}, BadText{u"<a>\n  <b></a>", 2, 8},
                                           BadText{u"<r>\n日本語<x y=1/></r>", 2, 9},
                                           BadText{u"<a/><b/>", 1, 6}, BadText{u"<r><</r>", 1, 5}));

TEST(DocumentTest, ATmxDocumentWhoseDtdDoesNotExistParses)
{
    const Document document = Parsed(u"<?xml version=\"1.0\" ?>\r\n"
                                     u"<!DOCTYPE tmx SYSTEM \"/nowhere/tmx11.dtd\">\r\n\r\n"
                                     u"<tmx version=\"1.1\">\r\n"
                                     u"\t<header srclang=\"en\"\r\n\t>\r\n\t</header>\r\n"
                                     u"\t<body>\r\n\t\t<tu tuid=\"0\">\r\n"
                                     u"\t\t\t<prop type=\"Locked\">true</prop>\r\n"
                                     u"\t\t\t<tuv lang=\"en\">\r\n\t\t\t\t<seg>Hello &amp; bye</seg>\r\n\t\t\t</tuv>\r\n"
                                     u"\t\t</tu>\r\n\t</body>\r\n</tmx>\r\n");
    const xml::Node tmx = document.DocumentElement();
    EXPECT_EQ(tmx.Name(), u"tmx");
    ASSERT_EQ(tmx.ElementsByTagName(u"header").size(), 1u);
    EXPECT_EQ(tmx.ElementsByTagName(u"header")[0].Attribute(u"srclang"), u"en");
    const std::vector<xml::Node> segs = tmx.ElementsByTagName(u"seg");
    ASSERT_EQ(segs.size(), 1u);
    // Xml escapes the ampersand again, while Text returns the character itself.
    EXPECT_EQ(segs[0].Xml(), u"<seg>Hello &amp; bye</seg>");
    EXPECT_EQ(segs[0].Text(), u"Hello & bye");
}

TEST(DocumentTest, EntitiesOfADoctypeAreNeverLoadedOrExpanded)
{
    TempFolder folder;
    // The file really exists, so a parser that followed the reference would bring its content into
    // the document.
    WriteWholeFile(folder / "secret.txt", "SECRET CONTENT");
    const std::u16string secret = u"file://" + std::u16string(folder.Path().u16string()) + u"/secret.txt";
    // Declares an external entity, an internal one and a parameter entity, then refers to the
    // first two from text and to the internal one from an attribute as well.
    const Document document = Parsed(u"<!DOCTYPE r [\n<!ENTITY ext SYSTEM \"" + secret +
                                     u"\">\n<!ENTITY lol \"lollollol\">\n<!ENTITY % p SYSTEM \"" + secret +
                                     u"\">\n]>\n<r a=\"&lol;\">&ext;&lol;</r>");
    EXPECT_EQ(document.DocumentElement().Text(), u"&ext;&lol;");
    EXPECT_EQ(document.DocumentElement().Attribute(u"a"), u"&lol;");
    EXPECT_EQ(document.Xml().find(u"SECRET"), std::u16string::npos);
}

TEST(DocumentTest, PredefinedEntitiesAndCharacterReferencesAreExpanded)
{
    // Hexadecimal 3042 and decimal 12354 are the same character, あ, so both notations are covered;
    // 65 is "A".
    const Document document = Parsed(u"<r a=\"&quot;&#65;\">&lt;&gt;&amp;&apos;&quot;&#x3042;&#12354;&unknown;</r>");
    EXPECT_EQ(document.DocumentElement().Text(), u"<>&'\"ああ&unknown;");
    EXPECT_EQ(document.DocumentElement().Attribute(u"a"), u"\"A");
}

} // namespace
