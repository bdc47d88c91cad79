/*
 * Exercises the code that rewrites tags and page heads, and the reader that finds a document type
 * identifier. The page tests configure an HTMLStartOfBodyFilter through a callback, run a scripted
 * page through it and compare the whole token list, so insertions and their position are checked
 * together. The tag tests send one tag at a time through a translator and look at both its text
 * and its token code, since a changed tag has to come out as a new token. The document type tests
 * read from plain strings and need no markup scheme.
 */
#include "engine/framework/HTMLStartOfBodyFilter.h"
#include "engine/framework/HTMLTagTranslator.h"
#include "engine/framework/SGMLDocTypeReader.h"
#include "engine/framework/StringProducer.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

using namespace framework;
using namespace framework::testing;

namespace {

const Token kNewline{kTokenNewline, u"\n"};

// Cuts "scheme://host:port" off an address, as the translation core's address
// operations do.
class TestAddressSplitter : public PageAddressSplitter {
public:
    std::u16string HostPart(std::u16string_view address) const override
    {
        const std::size_t host = address.find(u"://");
        const std::size_t path = address.find(u'/', host == std::u16string_view::npos ? 0 : host + 3);
        return std::u16string(address.substr(0, path));
    }
};

class StartOfBodyTest : public ::testing::Test {
protected:
    // Builds a new rig for every call, so a test can run several pages without state left from the
    // last one. The setUp callback is applied before the first token is pulled and must be
    // assigned before this call.
    std::vector<Token> Run(std::vector<Token> page)
    {
        rig = std::make_unique<MarkupRig<HTMLStartOfBodyFilter>>(std::move(page));
        HTMLStartOfBodyFilter& filter = rig->Make(&rig->context.generator, &rig->context.table);
        filter.SetAddressSplitter(&splitter);
        setUp(filter);
        return rig->Output();
    }

    // Declared before rig so that it is destroyed after it: the filter inside the rig is given a
    // pointer to this object.
    TestAddressSplitter splitter;
    std::function<void(HTMLStartOfBodyFilter&)> setUp = [](HTMLStartOfBodyFilter&) {};
    // Kept as a member, so the filter and its token context live on after Run returns.
    std::unique_ptr<MarkupRig<HTMLStartOfBodyFilter>> rig;
};

TEST_F(StartOfBodyTest, InsertsTheBaseTagBeforeTheHeadsContent)
{
    setUp = [](HTMLStartOfBodyFilter& filter) { filter.SetBaseAddress(u"example.com/dir/"); };
    EXPECT_EQ(Run({Markup(u"<html>"), Markup(u"<head>"), Markup(u"<title>"), TextWord(u"T"), Markup(u"</title>"),
                   Markup(u"</head>"), Markup(u"<body>"), TextWord(u"x")}),
              (std::vector<Token>{Markup(u"<html>"), Markup(u"<head>"), kNewline,
                                  Markup(u"<BASE href=\"http://example.com/dir/\">"), kNewline, Markup(u"<title>"),
                                  TextWord(u"T"), Markup(u"</title>"), Markup(u"</head>"), Markup(u"<body>"),
                                  TextWord(u"x")}));
}

TEST_F(StartOfBodyTest, SecureBaseAddressKeepsItsScheme)
{
    setUp = [](HTMLStartOfBodyFilter& filter) { filter.SetBaseAddress(u"https://secure.example/a/"); };
    const std::vector<Token> output = Run({Markup(u"<head>"), Markup(u"</head>")});
    // Index 2 is the base tag: the head tag is 0 and the inserted newline is 1.
    EXPECT_EQ(output[2], Markup(u"<BASE href=\"https://secure.example/a/\">"));
}

TEST_F(StartOfBodyTest, AddressesFromPreferencesAreEscaped)
{
    // A bare quote would end the href value early, so quotes and angle brackets are expected as
    // references. The ampersand stays as written.
    setUp = [](HTMLStartOfBodyFilter& filter) { filter.SetBaseAddress(u"x.example/\"><script>&'"); };
    const std::vector<Token> output = Run({Markup(u"<head>"), Markup(u"</head>")});
    EXPECT_EQ(output[2], Markup(u"<BASE href=\"http://x.example/&quot;&gt;&lt;script&gt;&&#39;\">"));
}

TEST_F(StartOfBodyTest, DocumentsOwnBaseTag)
{
    // A page that has its own base tag gets no second one. An absent HREF is added right behind
    // the tag name, leaving the name's case, the other attributes and a closing slash as they
    // were, and an existing href wins over the configured address.
    const struct {
        const char16_t* tag;
        const char16_t* rewritten;
    } cases[] = {
        {u"<base target=_top>", u"<base HREF=\"http://b.example/\" target=_top>"},
        {u"<BASE TARGET=x>", u"<BASE HREF=\"http://b.example/\" TARGET=x>"},
        {u"<BASE>", u"<BASE HREF=\"http://b.example/\">"},
        {u"<base/>", u"<base HREF=\"http://b.example/\"/>"},
        {u"<base href=\"http://own.example/\">", u"<base href=\"http://own.example/\">"},
    };
    setUp = [](HTMLStartOfBodyFilter& filter) { filter.SetBaseAddress(u"http://b.example/"); };
    for (const auto& c : cases) {
        EXPECT_EQ(Run({Markup(u"<head>"), Markup(c.tag), Markup(u"</head>")}),
                  (std::vector<Token>{Markup(u"<head>"), Markup(c.rewritten), Markup(u"</head>")}))
            << text::ToUtf8(c.tag);
    }
}

TEST_F(StartOfBodyTest, PageWithoutMarkupGetsTheBaseTagAtTheEnd)
{
    // No head or body ever shows where the tag belongs, so it is held back until the input ends
    // and then added with its newlines.
    setUp = [](HTMLStartOfBodyFilter& filter) { filter.SetBaseAddress(u"http://b.example/"); };
    EXPECT_EQ(Run({TextWord(u"a"), TextWord(u"b")}),
              (std::vector<Token>{TextWord(u"a"), TextWord(u"b"), kNewline, Markup(u"<BASE href=\"http://b.example/\">"),
                                  kNewline}));
}

TEST_F(StartOfBodyTest, HeadInsertionComesAtTheEndOfTheHead)
{
    // No base address is set, so the link is the only insertion. It waits for the head's end tag,
    // unlike the base tag, which follows the start tag.
    setUp = [](HTMLStartOfBodyFilter& filter) { filter.SetHeadInsertion(u"<link rel=x>"); };
    EXPECT_EQ(Run({Markup(u"<html>"), Markup(u"<head>"), Markup(u"</head>"), Markup(u"<body>")}),
              (std::vector<Token>{Markup(u"<html>"), Markup(u"<head>"), kNewline, Markup(u"<link rel=x>"), kNewline,
                                  Markup(u"</head>"), Markup(u"<body>")}));
}

TEST_F(StartOfBodyTest, FragmentLinksGetThePageAddress)
{
    // Only links that start with "#" change. They would otherwise be resolved against a base
    // address instead of the page itself. An unquoted value gains quotes, while "x.html" is left
    // for the browser to resolve.
    setUp = [](HTMLStartOfBodyFilter& filter) {
        filter.SetPageAddress(u"http://p.example/page.html");
        filter.SetRewriteAnchors(true);
    };
    const std::vector<Token> output =
        Run({Markup(u"<body>"), Markup(u"<a href=\"#top\">"), Markup(u"<A HREF=#end>"), Markup(u"<a href=\"x.html\">")});
    EXPECT_EQ(output, (std::vector<Token>{Markup(u"<body>"), Markup(u"<a href=\"http://p.example/page.html#top\">"),
                                          Markup(u"<A HREF=\"http://p.example/page.html#end\">"),
                                          Markup(u"<a href=\"x.html\">")}));
}

struct FrameCase {
    std::u16string base;
    std::u16string frame;
    std::u16string expected;
};

TEST_F(StartOfBodyTest, FramesAreFetchedThroughTheLinkPrefix)
{
    const FrameCase cases[] = {
        {u"http://site.example/dir/index.html", u"<frame src=\"http://other.example/f.html\">",
         u"<frame src=\"http://proxy.example/fetch/other.example/f.html\">"},
        {u"http://site.example/dir/index.html", u"<frame src=f.html>",
         u"<frame src=\"http://proxy.example/fetch/site.example/dir/f.html\">"},
        {u"site.example", u"<iframe src='f.html'>", u"<iframe src='http://proxy.example/fetch/site.example/f.html'>"},
        {u"http://site.example/dir/", u"<frame src=\"/top.html\">",
         u"<frame src=\"http://proxy.example/fetch/site.example:8080/top.html\">"},
        {u"http://site.example/", u"<iframe src=\"https://secure.example/x\">", u"<iframe src=\"https://secure.example/x\">"},
        {u"https://secure.example/dir/", u"<frame src=\"f.html\">", u"<frame src=\"f.html\">"},
        {u"http://site.example/", u"<frame src=\"\">", u"<frame src=\"\">"},
    };
    for (const FrameCase& c : cases) {
        setUp = [&](HTMLStartOfBodyFilter& filter) {
            filter.SetBaseAddress(c.base);
            filter.SetPageAddress(u"http://site.example:8080/dir/page.html");
            filter.SetLinkPrefix(u"proxy.example/", u"fetch/");
        };
        const std::vector<Token> output = Run({Markup(u"<body>"), Markup(c.frame)});
        // Five tokens are the body tag, the base tag between two newlines, and the frame. The
        // check also protects the call to back() below from an empty list.
        ASSERT_EQ(output.size(), 5u);
        EXPECT_EQ(output.back(), Markup(c.expected)) << text::ToUtf8(c.frame);
    }
}

// Returns every attribute value in brackets.
class BracketingTagTranslator : public HTMLTagTranslator {
public:
    using HTMLTagTranslator::HTMLTagTranslator;
    // Logs each value before changing it, so a test can tell which attributes were offered and in
    // what order. The brackets make every replaced value visible in the tag.
    std::u16string TranslateAttributeValue(const std::u16string& value) override
    {
        values.push_back(value);
        return u"[" + value + u"]";
    }
    std::vector<std::u16string> values;
};

class TagTranslatorTest : public ::testing::Test {
protected:
    TagTranslatorTest()
    {
        // TITLE is translatable on every tag, ALT only on IMG, and TARGET is dropped only from A.
        // The B tag has no rules of its own and serves as the tag that stays untouched.
        MarkupSchemeReader::Parse(tags,
                                  "<TRANSLATEATTRIBUTES>TITLE</TRANSLATEATTRIBUTES>"
                                  "<TAG name=A><DONTCOPYATTRIBUTES>TARGET</DONTCOPYATTRIBUTES></TAG>"
                                  "<TAG name=IMG EMPTY><TRANSLATEATTRIBUTES>ALT</TRANSLATEATTRIBUTES></TAG>"
                                  "<TAG name=P BREAKING><TAG name=B>",
                                  u"test", nullptr);
        tags.SetTextTable(&context.table);
    }
    // The tag's text after the translator, and whether it came out as a new token.
    template <class Translator>
    std::pair<std::u16string, bool> Translate(const std::u16string& tag)
    {
        struct OneToken : Producer {
            TokenCode code;
            // Hands out the code once and leaves end of file in its place, so later calls see the
            // end of the input.
            TokenCode NextToken() override { return std::exchange(code, MakeToken(kTokenEOF)); }
        } source;
        context.Lend(source);
        source.code = context.generator.NewId(kTokenStartTag);
        context.table.Add(source.code, tag);
        // Saved before pulling, because NextToken overwrites source.code and the comparison below
        // needs the old value.
        const TokenCode original = source.code;
        Translator translator(&source, &tags, &context.generator, &context.table);
        const TokenCode code = translator.NextToken();
        // The plain translator is not known to have such a list, so the copy is compiled for the
        // bracketing one alone. It is needed because the translator ends with this call, and it
        // replaces the values of the previous tag.
        if constexpr (std::is_same_v<Translator, BracketingTagTranslator>)
            values = translator.values;
        return {context.Describe(code).text, code != original};
    }

    TokenContext context;
    SGMLMarkupTags tags;
    std::vector<std::u16string> values;
};

struct AttributeCase {
    std::u16string tag;
    std::u16string text;
    // True when the tag must come out under a new token code, not merely with other text.
    bool reissued;
    std::vector<std::u16string> values;
};

TEST_F(TagTranslatorTest, TranslatableValuesAreReplaced)
{
    // Names match in any case but only as a whole, so neither "dataalt" nor the value "alt"
    // counts. The quoting style is kept, and an unquoted T becomes [T] without quotes. An empty
    // value is still offered and yields "[]". Blanks around the equals sign or an unclosed tag
    // leave the tag as it is.
    const AttributeCase cases[] = {
        {u"<img src=a.png alt=\"Hello\">", u"<img src=a.png alt=\"[Hello]\">", true, {u"Hello"}},
        {u"<IMG ALT='Hi there' title=T>", u"<IMG ALT='[Hi there]' title=[T]>", true, {u"Hi there", u"T"}},
        {u"<p title=\"\">", u"<p title=\"[]\">", true, {u""}},
        {u"<img alt = \"x\">", u"<img alt = \"x\">", false, {}},
        {u"<img alt=x", u"<img alt=x", false, {}},
        {u"<img dataalt=\"x\" src=\"alt\">", u"<img dataalt=\"x\" src=\"alt\">", false, {}},
        {u"<b>", u"<b>", false, {}},
    };
    for (const AttributeCase& c : cases) {
        EXPECT_EQ(Translate<BracketingTagTranslator>(c.tag), std::make_pair(c.text, c.reissued)) << text::ToUtf8(c.tag);
        EXPECT_EQ(values, c.values) << text::ToUtf8(c.tag);
    }
}

TEST_F(TagTranslatorTest, UnchangedValuesStillReissueTheTag)
{
    // The text is the same before and after, yet the token is new: having a translatable attribute
    // is what decides, not whether its value changed.
    EXPECT_EQ(Translate<HTMLTagTranslator>(u"<img alt=\"x\">"), std::make_pair(std::u16string(u"<img alt=\"x\">"), true));
    EXPECT_EQ(Translate<HTMLTagTranslator>(u"<img src=x>"), std::make_pair(std::u16string(u"<img src=x>"), false));
}

TEST_F(TagTranslatorTest, DontCopyAttributesAreDropped)
{
    // The blank in front of the dropped attribute stays behind, which explains the space before
    // ">". In the second tag "target" is a value and not a name, so the token is kept.
    EXPECT_EQ(Translate<HTMLTagTranslator>(u"<A HREF=\"x\" target=_blank>"),
              std::make_pair(std::u16string(u"<A HREF=\"x\" >"), true));
    EXPECT_EQ(Translate<HTMLTagTranslator>(u"<a href=\"target\">"),
              std::make_pair(std::u16string(u"<a href=\"target\">"), false));
}

struct DocTypeCase {
    std::u16string document;
    std::u16string identifier;
};

TEST(SGMLDocTypeReader, ReadsTheFirstLiteral)
{
    // The first quoted literal counts, in single or double quotes, so a public identifier comes
    // before the system one that follows it. Keywords match in any case, but the literal keeps its
    // own. A declaration inside a comment is read as well. Without a declaration, or with a
    // literal that is absent or never closed, no identifier results.
    const DocTypeCase cases[] = {
        {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://x/strict.dtd\">\n<html>",
         u"-//W3C//DTD HTML 4.01//EN"},
        {u"<!DOCTYPE book SYSTEM 'book.dtd'>", u"book.dtd"},
        {u"<!doctype x public \"-//Lower//EN\">", u"-//Lower//EN"},
        {u"<!-- plain --><!-- <!DOCTYPE memo SYSTEM \"memo.dtd\"> --><doc>", u"memo.dtd"},
        {u"<doc>no declaration</doc>", u""},
        {u"<!DOCTYPE x>", u""},
        {u"<!DOCTYPE x PUBLIC \"unclosed>", u""},
        {u"<!DOCTYPE x PUBLIC", u""},
        {u"<!DOCTYPE>", u""},
    };
    for (const DocTypeCase& c : cases) {
        // Reading uses up the source, so each document gets its own, along with its own id
        // generator.
        StringProducer source(c.document);
        TokenIdGenerator generator;
        EXPECT_EQ(ReadSGMLDocTypeId(&source, &generator), c.identifier) << text::ToUtf8(c.document);
    }
}

} // namespace
