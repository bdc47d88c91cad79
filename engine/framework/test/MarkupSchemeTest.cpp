/*
 * Checks the table of markup rules, the reader that fills it from a scheme, and the choice of
 * scheme for a document. The first tests ask a table loaded with the HTML scheme about tag texts,
 * references and tokens; token questions also need the text table, where a token's code leads to
 * its text. The reader tests then parse small schemes from memory and compare both the resulting
 * table and the recorded messages, since damaged input is expected to leave a usable table. The
 * last group loads schemes through URLs and real files, where the last-write time decides whether
 * a file is parsed again.
 */
#include "engine/framework/MarkupPreferences.h"
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include "MarkupTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace framework;
using namespace framework::testing;

namespace {

// One text and what parsing it gives. Where parses is false, name and kind are fillers that the
// test does not read.
struct ParseCase {
    std::u16string text;
    bool parses;
    std::u16string name;
    MarkupKind kind;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show a failing case as
// readable text.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << text::ToUtf8(c.text);
}

class ParseMarkupTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseMarkupTest, GivesKindAndName)
{
    SGMLMarkupTags tags;
    const ParseCase& c = GetParam();
    const auto parsed = tags.ParseMarkup(c.text);
    // ASSERT leaves the test on a mismatch, so parsed holds a value whenever the block below reads
    // it.
    ASSERT_EQ(parsed.has_value(), c.parses);
    if (c.parses) {
        EXPECT_EQ(parsed->name, c.name);
        EXPECT_EQ(parsed->kind, c.kind);
    }
}

// The name keeps its case and starts right after "<", "</" or "&"; leading white space is skipped,
// but a space after "<" makes the text no markup. "!" and "?" belong to the name, while the "#" of
// a reference does not: "&#x41;" gives "x41". With nothing after the "#", as in "&#;", the
// semicolon itself becomes the name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMarkupTest,
    ::testing::Values(ParseCase{u"<p class=x>", true, u"p", MarkupKind::StartTag},
                      ParseCase{u" \t\n</TD>", true, u"TD", MarkupKind::EndTag},
                      ParseCase{u"<!DOCTYPE html>", true, u"!DOCTYPE", MarkupKind::StartTag},
                      ParseCase{u"<?xml version=1?>", true, u"?xml", MarkupKind::StartTag},
                      ParseCase{u"<!-- x -->", true, u"!--", MarkupKind::StartTag},
                      ParseCase{u"&amp;", true, u"amp", MarkupKind::Reference},
                      ParseCase{u"&#x41;", true, u"x41", MarkupKind::Reference},
                      ParseCase{u"&#;", true, u";", MarkupKind::Reference},
                      ParseCase{u"<h1.x-y>", true, u"h1.x-y", MarkupKind::StartTag},
                      ParseCase{u"<\u00e9l\u00e9ment>", true, u"\u00e9l\u00e9ment", MarkupKind::StartTag},
                      ParseCase{u"&", false, u"", MarkupKind::Reference},
                      ParseCase{u"<", false, u"", MarkupKind::Reference},
                      ParseCase{u"</", false, u"", MarkupKind::Reference},
                      ParseCase{u"< b>", false, u"", MarkupKind::Reference},
                      ParseCase{u"plain text", false, u"", MarkupKind::Reference},
                      ParseCase{u"", false, u"", MarkupKind::Reference}));

// The order of the members matters: tags gets a pointer to table, and members are destroyed in
// reverse order, so table outlives it.
class HtmlSchemeTest : public ::testing::Test {
protected:
    void SetUp() override { LoadHtmlScheme(tags, &table); }
    // The type goes into the code and the text into the table under that code. Token queries need
    // both, so a test that wants a token without a text calls the generator directly.
    TokenCode Make(std::uint32_t type, std::u16string_view text)
    {
        const TokenCode code = generator.NewId(type);
        table.Add(code, text);
        return code;
    }

    TokenIdGenerator generator;
    TokenTextTable table;
    SGMLMarkupTags tags;
};

TEST_F(HtmlSchemeTest, HoldsTheHtmlElementsAndEntities)
{
    // Tag lookup ignores case, and an end tag finds the same entry as its start tag.
    EXPECT_TRUE(tags.IsBreaking(u"<P>"));
    EXPECT_TRUE(tags.IsBreaking(u"</td>"));
    EXPECT_FALSE(tags.IsBreaking(u"<b>"));
    // FindTag gives null for a name the scheme lacks, so this line and the ones like it rely on
    // the built-in scheme holding the element.
    EXPECT_TRUE(tags.FindTag(u"<script>")->treatAsEmpty);
    EXPECT_TRUE(tags.IsDontTranslate(u"<code>"));
    EXPECT_TRUE(tags.FindTag(u"<img src=x>")->empty);
    // Names in these sets are stored in capitals, however the document or scheme writes them.
    EXPECT_EQ(tags.FindTag(u"<img>")->translateAttributes, NameSet{u"ALT"});
    EXPECT_EQ(tags.GlobalTranslateAttributes(), NameSet{u"TITLE"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(tags.FindTag(u"<li>")->requiredContainers, (NameSet{u"DIR", u"MENU", u"OL", u"UL"}));
    EXPECT_EQ(tags.FindTag(u"<dl>")->canContain, (NameSet{u"DD", u"DT"}));
    EXPECT_EQ(tags.FindTag(u"<unknown>"), nullptr);
    EXPECT_EQ(tags.ReferenceValue(u"&nbsp;"), u'\u00a0');
    // Having a value and being preserved are separate facts: &amp; has a value too, but is not
    // preserved.
    EXPECT_TRUE(tags.IsPreservedReference(u"&nbsp;"));
    EXPECT_FALSE(tags.IsPreservedReference(u"&amp;"));
    EXPECT_EQ(tags.ReferenceValue(u"&yuml;"), u'\u00ff');
    EXPECT_EQ(tags.ReferenceValue(u"&euro;"), u'\u20ac');
    EXPECT_EQ(tags.ReferenceValue(u"&diams;"), u'\u2666');
    // The reverse lookup gives the bare name, without "&" and ";", and nothing for a character
    // that has no name.
    EXPECT_EQ(tags.ReferenceName(u'<'), u"lt");
    EXPECT_EQ(tags.ReferenceName(u'\u00e9'), u"eacute");
    EXPECT_FALSE(tags.ReferenceName(u'a'));
}

// Named references are whole names: a name that begins another does not stand for it.
TEST_F(HtmlSchemeTest, ReferenceNamesAreComparedWhole)
{
    // Most of these pairs share a beginning: a match on "not" alone would give &notin; the wrong
    // character. Alpha and alpha differ only in case and stand for two letters.
    const std::pair<std::u16string_view, char16_t> cases[] = {
        {u"&notin;", u'\u2209'},    {u"&not;", u'\u00ac'},  {u"&sube;", u'\u2286'}, {u"&supe;", u'\u2287'},
        {u"&thetasym;", u'\u03d1'}, {u"&piv;", u'\u03d6'},  {u"&sup1;", u'\u00b9'}, {u"&sup;", u'\u2283'},
        {u"&Alpha;", u'\u0391'},    {u"&alpha;", u'\u03b1'},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(tags.ReferenceValue(text), value) << text::ToUtf8(text);
    // Without the semicolon, with a letter too many or in the wrong case there is no value. Unlike
    // tag names, reference names are compared with their case.
    EXPECT_FALSE(tags.ReferenceValue(u"&amp"));
    EXPECT_FALSE(tags.ReferenceValue(u"&ampx;"));
    EXPECT_FALSE(tags.ReferenceValue(u"&AMP;"));
    EXPECT_FALSE(tags.IsPreservedReference(u"&nbspx;"));
}

TEST_F(HtmlSchemeTest, EmptyTagsAndContainment)
{
    EXPECT_TRUE(tags.IsEmptyTag(u"<BR>"));
    // Declarations, processing instructions and references count as empty although they are not
    // elements, as nothing is ever nested in them.
    EXPECT_TRUE(tags.IsEmptyTag(u"<!DOCTYPE html>"));
    EXPECT_TRUE(tags.IsEmptyTag(u"<?xml?>"));
    EXPECT_TRUE(tags.IsEmptyTag(u"&amp;"));
    EXPECT_FALSE(tags.IsEmptyTag(u"<p>"));
    EXPECT_FALSE(tags.IsEmptyTag(u"</p>"));
    // An unknown element is not empty by name; written as <frob/> it is, because of the slash.
    // White space before the slash or after the ">" does not matter.
    EXPECT_FALSE(tags.IsEmptyTag(u"<frob>"));
    for (const char16_t* empty : {u"<wbr>", u"<source src=a>", u"<track>", u"<embed src=e>", u"<frob/>",
                                  u"<path d=\"M0\" />\n"})
        EXPECT_TRUE(tags.IsEmptyTag(empty)) << text::ToUtf8(empty);
    // The slash makes only a start tag empty.
    EXPECT_FALSE(tags.IsEmptyTag(u"</frob/>"));
    EXPECT_FALSE(tags.IsEmptyTag(u"text"));
    // Containment is refused only on knowledge of both sides. An unknown name as parent or child,
    // an end tag as parent, a declaration or plain text as child: all of these are allowed below.
    EXPECT_FALSE(tags.CanContain(u"<p>", u"<div>"));
    EXPECT_TRUE(tags.CanContain(u"<p>", u"<b>"));
    EXPECT_TRUE(tags.CanContain(u"<p>", u"<frob>"));
    EXPECT_TRUE(tags.CanContain(u"<frob>", u"<div>"));
    EXPECT_TRUE(tags.CanContain(u"</p>", u"<div>"));
    EXPECT_TRUE(tags.CanContain(u"<p>", u"<!DOCTYPE x>"));
    EXPECT_TRUE(tags.CanContain(u"<p>", u"text"));
    // An end tag as child is judged by its name, unlike an end tag as parent.
    EXPECT_FALSE(tags.CanContain(u"<a>", u"</a>"));
    EXPECT_TRUE(tags.IsDeclaration(u"<!DOCTYPE x>"));
    EXPECT_FALSE(tags.IsDeclaration(u"<p>"));
    // The child may be given by its end tag: </td> asks for the same containers as <td> would.
    EXPECT_TRUE(tags.IsRequiredContainer(u"<tr>", u"</td>"));
    EXPECT_FALSE(tags.IsRequiredContainer(u"<div>", u"</td>"));
    EXPECT_FALSE(tags.IsRequiredContainer(u"<div>", u"<b>"));
}

TEST_F(HtmlSchemeTest, TagTextsAndNames)
{
    // Only the name is carried over: leading space and attributes go, and the case of the name
    // stays.
    EXPECT_EQ(tags.MakeEndTag(u" <p class=x>"), u"</p>");
    EXPECT_EQ(tags.MakeStartTag(u"</Frob>"), u"<Frob>");
    EXPECT_TRUE(tags.EndTagMatches(u"<TD align=left>", u"</td>"));
    // The order of the arguments counts: start tag first, end tag second.
    EXPECT_FALSE(tags.EndTagMatches(u"</td>", u"<td>"));
    // Name and kind must agree; case and attributes do not count.
    EXPECT_TRUE(tags.SameTag(u"<B>", u"<b id=1>"));
    EXPECT_FALSE(tags.SameTag(u"<b>", u"</b>"));
    EXPECT_TRUE(tags.TagNameIs(u"</STYLE>", u"style"));
    EXPECT_FALSE(tags.TagNameIs(u"text", u"style"));

    const TokenCode start = Make(kTokenStartTag, u"<frob x=1>");
    const TokenCode end = Make(kTokenEndTag, u"</P>");
    const TokenCode image = Make(kTokenStartTag, u"<img>");
    // A word whose text looks like a tag. The token methods go by the type of the code first, so
    // this one has no end tag and is no declaration.
    const TokenCode word = Make(kTokenWord, u"<b>");
    EXPECT_EQ(tags.EndTagOf(start), u"</frob>");
    // An empty string means there is no such tag: <img> is empty and gets no end tag, and a start
    // token has no start tag to be made for it.
    EXPECT_EQ(tags.EndTagOf(image), u"");
    EXPECT_EQ(tags.EndTagOf(word), u"");
    EXPECT_EQ(tags.StartTagOf(end), u"<P>");
    EXPECT_EQ(tags.StartTagOf(start), u"");
    EXPECT_TRUE(tags.IsDeclarationToken(Make(kTokenStartTag, u"<!DOCTYPE x>")));
    EXPECT_FALSE(tags.IsDeclarationToken(Make(kTokenWord, u"<!DOCTYPE x>")));
}

// Token containment: a markup token without a text is allowed as child or parent, but two
// tokens nest only when both texts are there.
TEST_F(HtmlSchemeTest, TokenContainment)
{
    const TokenCode paragraph = Make(kTokenStartTag, u"<p>");
    const TokenCode division = Make(kTokenStartTag, u"<div>");
    const TokenCode word = Make(kTokenWord, u"<div>");
    // A start tag by its type, but with no text in the table, so its name cannot be known.
    const TokenCode bare = generator.NewId(kTokenStartTag);
    EXPECT_FALSE(tags.ChildAllowed(u"<p>", division));
    // The text is the same as that of the division, but a word is content and not bound by
    // containment rules.
    EXPECT_TRUE(tags.ChildAllowed(u"<p>", word));
    EXPECT_TRUE(tags.ChildAllowed(u"<p>", bare));
    EXPECT_FALSE(tags.ParentAllows(paragraph, u"<div>"));
    EXPECT_TRUE(tags.ParentAllows(bare, u"<div>"));
    EXPECT_FALSE(tags.TokensNest(paragraph, division));
    EXPECT_TRUE(tags.TokensNest(division, paragraph));
    EXPECT_TRUE(tags.TokensNest(paragraph, word));
    // The same pair passes ChildAllowed above. TokensNest is stricter, so a caller cannot swap one
    // for the other where a text may be absent.
    EXPECT_FALSE(tags.TokensNest(paragraph, bare));
}

TEST(SGMLMarkupTags, CloneCopiesTheTablesWithoutTheTextTable)
{
    TokenTextTable table;
    SGMLMarkupTags tags;
    LoadHtmlScheme(tags, &table);
    const std::unique_ptr<MarkupTags> copy = tags.Clone();
    // The copy has no link to the text table, so questions about texts work on it, while token
    // questions would first need a table.
    EXPECT_EQ(copy->TextTable(), nullptr);
    EXPECT_TRUE(copy->IsBreaking(u"<p>"));
    EXPECT_EQ(copy->ReferenceValue(u"&amp;"), u'&');
}

// A scheme's tables are shared by every table loaded from it; a change to one table after
// the copy stays in that table, in either direction.
TEST(SGMLMarkupTags, TablesCopiedStayApartOnceEitherChanges)
{
    TokenTextTable table;
    SGMLMarkupTags loaded, again, changed;
    LoadHtmlScheme(loaded, &table);
    LoadHtmlScheme(again, &table);
    // The copy is taken before any change, so whatever one table shows of the other's additions
    // below could only come through shared storage.
    changed.CopyTablesFrom(loaded);
    TagInfo breaking;
    breaking.breaking = true;
    changed.AddTag(u"MYBLOCK", breaking);
    changed.AddReference(u'\u2603', u"snowman", false);
    loaded.AddGlobalTranslateAttribute(u"title2");
    // What each table should hold. again is loaded but never changed, so it shows whether a change
    // leaked into the shared tables of the scheme.
    const struct {
        const MarkupTags* tags;
        bool myBlock, snowman, title2;
    } cases[] = {{&loaded, false, false, true}, {&again, false, false, false}, {&changed, true, true, false}};
    for (const auto& c : cases) {
        // Names are added as MYBLOCK and title2 and asked for in the other case, so the added
        // entries follow the same case rules as loaded ones.
        EXPECT_EQ(c.tags->IsBreaking(u"<myblock>"), c.myBlock);
        EXPECT_EQ(c.tags->ReferenceValue(u"&snowman;").has_value(), c.snowman);
        EXPECT_EQ(c.tags->GlobalTranslateAttributes().contains(u"TITLE2"), c.title2);
        // A changed table must still hold all it had before: the change is made on a full copy,
        // not on a new empty table.
        EXPECT_TRUE(c.tags->IsBreaking(u"<p>"));
        EXPECT_EQ(c.tags->ReferenceValue(u"&amp;"), u'&');
    }
}

// Parses a scheme text and returns the table and the messages.
struct Parsed {
    SGMLMarkupTags tags;
    RecordingErrorHelper errors;
};

// The result lives on the heap, so the table and its recorder stay at one address and come back
// together. The file name is only a label; the text comes from the argument.
std::unique_ptr<Parsed> ParseScheme(std::string_view scheme)
{
    auto parsed = std::make_unique<Parsed>();
    MarkupSchemeReader::Parse(parsed->tags, scheme, u"test.scm", &parsed->errors);
    return parsed;
}

TEST(MarkupSchemeReader, ReadsTagsWithoutClosingTags)
{
    // P and B have no </TAG>: the next <TAG ends them. LI has one, and the lists before it belong
    // to LI.
    const auto parsed = ParseScheme("<QUILLMARKSGML VERSION=0.0>\n<!-- a <TAG> in a comment -->\n"
                                    "<TAG name=\"P\" BREAKING>\n<TAG name=\"B\">\n"
                                    "<tag name=li breaking><canContain>b i</CANCONTAIN>"
                                    "<REQUIREDCONTAINERS> ul ol </REQUIREDCONTAINERS>\n"
                                    "<DONTCOPYATTRIBUTES>target</DONTCOPYATTRIBUTES>"
                                    "<TRANSLATEATTRIBUTES>alt</TRANSLATEATTRIBUTES></TAG>");
    EXPECT_TRUE(parsed->errors.errors.empty());
    EXPECT_TRUE(parsed->tags.IsBreaking(u"<p>"));
    // Needed next to the check below, as IsBreaking is false for an unknown tag as well as for a
    // known one that does not break.
    ASSERT_NE(parsed->tags.FindTag(u"<b>"), nullptr);
    EXPECT_FALSE(parsed->tags.IsBreaking(u"<b>"));
    const TagInfo* item = parsed->tags.FindTag(u"<LI>");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->breaking);
    EXPECT_EQ(item->canContain, (NameSet{u"B", u"I"}));
    EXPECT_EQ(item->requiredContainers, (NameSet{u"OL", u"UL"}));
    EXPECT_EQ(item->dontCopyAttributes, NameSet{u"TARGET"});
    EXPECT_EQ(item->translateAttributes, NameSet{u"ALT"});
    // The <TAG> inside the comment must not have been read as a definition.
    EXPECT_EQ(parsed->tags.FindTag(u"<tag>"), nullptr);
}

TEST(MarkupSchemeReader, ReadsCharacterReferences)
{
    // The hex value may begin with "x". "4G" is no hex number, and "second" names 41 again, which
    // already belongs to "A".
    const auto parsed = ParseScheme("<CHARREF name=\"nbsp\" unicodehex=\"A0\" preserve>\n"
                                    "<charref NAME=\"A\" UNICODEHEX=x41>\n<CHARREF name=\"bad\" unicodehex=\"4G\">\n"
                                    "<CHARREF name=\"second\" unicodehex=\"41\">");
    // Both unusable entries are dropped without a message.
    EXPECT_TRUE(parsed->errors.errors.empty());
    EXPECT_EQ(parsed->tags.ReferenceValue(u"&nbsp;"), u'\u00a0');
    EXPECT_TRUE(parsed->tags.IsPreservedReference(u"&nbsp;"));
    EXPECT_EQ(parsed->tags.ReferenceValue(u"&A;"), u'A');
    EXPECT_FALSE(parsed->tags.ReferenceValue(u"&bad;"));
    EXPECT_FALSE(parsed->tags.ReferenceValue(u"&second;"));
    // The first name given to a character wins, in both directions of the lookup.
    EXPECT_EQ(parsed->tags.ReferenceName(u'A'), u"A");
}

TEST(MarkupSchemeReader, WarnsOfWhatItIgnores)
{
    const auto parsed = ParseScheme("stray <TAGS x> <TAG name=\"Script\" EMPTY TREATASEMPTY odd=1>"
                                    "<TRANSLATEATTRIBUTES>title</TRANSLATEATTRIBUTES></TAG>"
                                    "<TRANSLATEATTRIBUTES>summary");
    // Messages come in the order of the text. The stray word and unknown tag are logged as
    // written, the unknown attribute with its value, and the element by its name in capitals.
    EXPECT_EQ(parsed->errors.errors, (std::vector<LoggedError>{{2, 28, u"stray"},
                                                               {2, 28, u"<TAGS x>"},
                                                               {2, 30, u"odd=1"},
                                                               {2, 31, u"SCRIPT"}}));
    const TagInfo* script = parsed->tags.FindTag(u"<script>");
    ASSERT_NE(script, nullptr);
    // EMPTY and TREATASEMPTY are both given; only the second takes effect.
    EXPECT_TRUE(script->treatAsEmpty);
    EXPECT_FALSE(script->empty);
    EXPECT_EQ(script->translateAttributes, NameSet{u"TITLE"});
    // After </TAG> the same list sets the attributes for all elements. It is read to the end of
    // the text although its own closing tag is absent.
    EXPECT_EQ(parsed->tags.GlobalTranslateAttributes(), NameSet{u"SUMMARY"});
}

// Damaged schemes: what comes before the damage is kept, the damage is reported.
TEST(MarkupSchemeReader, KeepsWhatPrecedesDamage)
{
    // A list cut off at the end and a comment left open give no message, whereas a tag cut off
    // before its ">" is logged and not added. The bytes ff and 81 are read as code page 1252 and
    // logged as U+00FF and U+0081.
    const std::pair<std::string_view, std::vector<LoggedError>> cases[] = {
        {"", {}},
        {"<TAG name=P BREAKING><CANCONTAIN>B I", {}},
        {"<TAG name=P BREAKING>\n<TAG name=B", {{2, 28, u"<TAG name=B"}}},
        {"<TAG name=P BREAKING>\n<!-- never closed <TAG name=B>", {}},
        {"<TAG name=P BREAKING>\n</UNKNOWN>\xff\x81", {{2, 28, u"</UNKNOWN>"}, {2, 28, u"\u00ff\u0081"}}},
    };
    for (const auto& [scheme, errors] : cases) {
        const auto parsed = ParseScheme(scheme);
        EXPECT_EQ(parsed->errors.errors, errors) << scheme;
        // No case may define B: it stands in a list, in a cut-off tag or in an open comment.
        EXPECT_EQ(parsed->tags.FindTag(u"<b>"), nullptr) << scheme;
        EXPECT_EQ(parsed->tags.IsBreaking(u"<p>"), !scheme.empty()) << scheme;
    }
}

// The scheme is code page 1252, so it can name elements with Latin-1 letters, which the
// parse of a document matches in either case.
TEST(MarkupSchemeReader, NamesLatinOneElements)
{
    // A hex escape takes all hex digits that follow it. It ends here because "l" and "m" are none;
    // a name with "a" to "f" after the escape would need the literal split.
    const auto parsed = ParseScheme("<TAG name=\"\xe9l\xe9ment\" BREAKING>");
    EXPECT_TRUE(parsed->tags.IsBreaking(u"<\u00c9L\u00c9MENT>"));
    EXPECT_TRUE(parsed->tags.IsBreaking(u"</\u00e9l\u00e9ment>"));
}

TEST(MarkupSchemeReader, UrlsOfFiles)
{
    EXPECT_EQ(MarkupSchemeReader::FilePathOf(u"file:///home/u/s.scm"), u"/home/u/s.scm");
    EXPECT_EQ(MarkupSchemeReader::FilePathOf(u"file:////home/u/s.scm"), u"/home/u/s.scm");
    EXPECT_EQ(MarkupSchemeReader::FilePathOf(u"http://x/s.scm"), std::nullopt);
    EXPECT_EQ(MarkupSchemeReader::FileUrlOf(u"/home/u/s.scm"), u"file:////home/u/s.scm");
    // A text that is already a file URL is left alone, and an empty one stays empty, so that no
    // scheme is loaded for it.
    EXPECT_EQ(MarkupSchemeReader::FileUrlOf(u"file:///s.scm"), u"file:///s.scm");
    EXPECT_EQ(MarkupSchemeReader::FileUrlOf(u""), u"");
}

TEST(MarkupSchemeReader, OtherUrlsLoadNothing)
{
    RecordingErrorHelper errors;
    SGMLMarkupTags tags;
    for (std::u16string_view url : {u"", u"http://x/y", u"builtin:/HTMLMarkup"})
        MarkupSchemeReader::Load(tags, url, nullptr, &errors);
    EXPECT_TRUE(tags.IsEmpty());
    EXPECT_TRUE(errors.errors.empty());
}

TEST(MarkupSchemeReader, MissingBuiltinSchemeIsReported)
{
    RecordingErrorHelper errors;
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, u"builtin://NoSuchScheme", nullptr, &errors);
    EXPECT_TRUE(tags.IsEmpty());
    // The message carries the name without its prefix.
    EXPECT_EQ(errors.errors, (std::vector<LoggedError>{{3, 27, u"NoSuchScheme"}}));
}

TEST(MarkupSchemeReader, BuiltinNamesIgnoreCase)
{
    TokenTextTable table;
    SGMLMarkupTags tags;
    // No error helper is given; this load has nothing to report. The text table passed in is
    // attached to the tags.
    MarkupSchemeReader::Load(tags, u"BUILTIN://htmlmarkup", &table, nullptr);
    EXPECT_TRUE(tags.IsBreaking(u"<p>"));
    EXPECT_EQ(tags.TextTable(), &table);
}

class SchemeFileTest : public ::testing::Test {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a test reads its time or loads it. Earlier contents are replaced, and binary mode keeps the
    // bytes as given.
    void Write(std::string_view text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::u16string Url() const { return u"file:///" + path.u16string(); }

    TempFolder folder;
    // Built from folder, which must be declared first. The letter outside ASCII takes the path
    // through the conversion to and from UTF-16 in every test of this fixture.
    std::filesystem::path path = folder.Path() / "Schemé.scm";
    RecordingErrorHelper errors;
};

TEST_F(SchemeFileTest, ParsesOnceWhileTheFileIsUnchanged)
{
    Write("<TAG name=P BREAKING>");
    // Taken before the file is written again, as that write changes the time.
    const auto written = std::filesystem::last_write_time(path);
    SGMLMarkupTags first;
    MarkupSchemeReader::Load(first, Url(), nullptr, &errors);
    EXPECT_TRUE(first.IsBreaking(u"<p>"));

    // Same last-write time: the cached table, not the new text.
    Write("<TAG name=Q BREAKING>");
    // Must follow the write. With the old time put back, only the contents differ, and the cache
    // does not see that.
    std::filesystem::last_write_time(path, written);
    SGMLMarkupTags second;
    MarkupSchemeReader::Load(second, Url(), nullptr, &errors);
    EXPECT_TRUE(second.IsBreaking(u"<p>"));
    EXPECT_FALSE(second.IsBreaking(u"<q>"));

    // A new last-write time: parsed again.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(5));
    // The contents are those of the second write, unchanged since the last load, so Q can appear
    // only because the time moved. A new table for each load keeps earlier answers out.
    SGMLMarkupTags third;
    MarkupSchemeReader::Load(third, Url(), nullptr, &errors);
    EXPECT_TRUE(third.IsBreaking(u"<q>"));
    EXPECT_FALSE(third.IsBreaking(u"<p>"));
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(SchemeFileTest, MissingFileIsReportedEachTime)
{
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, Url(), nullptr, &errors);
    MarkupSchemeReader::Load(tags, Url(), nullptr, &errors);
    EXPECT_TRUE(tags.IsEmpty());
    // Two equal entries: a failed load is not cached, so each attempt is reported. The message
    // holds the path, not the URL.
    EXPECT_EQ(errors.errors, (std::vector<LoggedError>(2, {3, 27, path.u16string()})));
    // There is no fallback to the built-in scheme, and a file made later is read.
    Write("<TAG name=P BREAKING>");
    MarkupSchemeReader::Load(tags, Url(), nullptr, &errors);
    EXPECT_TRUE(tags.IsBreaking(u"<p>"));
}

TEST_F(SchemeFileTest, UnreadableFileIsReported)
{
    // A folder under the file's name exists but cannot be read as a file, which is reported
    // differently from a missing file.
    std::filesystem::create_directory(path);
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, Url(), nullptr, &errors);
    EXPECT_TRUE(tags.IsEmpty());
    EXPECT_EQ(errors.errors, (std::vector<LoggedError>{{2, 29, path.u16string()}}));
}

TEST_F(SchemeFileTest, PlainPathUrlNamesTheSameFile)
{
    Write("<TAG name=P BREAKING>");
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, MarkupSchemeReader::FileUrlOf(path.u16string()), nullptr, &errors);
    EXPECT_TRUE(tags.IsBreaking(u"<p>"));
}

// One flag answers both document questions, so a document is either HTML or SGML here.
class TestPreferences : public MarkupPreferences {
public:
    bool IsHTMLDocument() const override { return html; }
    bool IsSGMLDocument() const override { return !html; }
    std::u16string MarkupSchemeFilePath() const override { return schemeFile; }
    std::u16string HTMLBaseAddress() const override { return {}; }

    bool html = false;
    std::u16string schemeFile;
};

TEST_F(SchemeFileTest, DocumentsLoadTheirScheme)
{
    Write("<TAG name=MEMO BREAKING>");
    TestPreferences preferences;
    preferences.html = true;
    preferences.schemeFile = path.u16string();
    // An HTML document takes the built-in scheme even though a scheme file is set.
    EXPECT_EQ(MarkupSchemeUrl(preferences), u"builtin://HTMLMarkup");
    SGMLMarkupTags html;
    LoadDocumentScheme(html, preferences, nullptr, &errors);
    EXPECT_TRUE(html.IsBreaking(u"<p>"));

    preferences.html = false;
    EXPECT_EQ(MarkupSchemeUrl(preferences), u"file:///" + path.u16string());
    SGMLMarkupTags sgml;
    LoadDocumentScheme(sgml, preferences, nullptr, &errors);
    EXPECT_TRUE(sgml.IsBreaking(u"<memo>"));
    // The file's scheme stands alone: nothing of the HTML scheme is mixed in.
    EXPECT_FALSE(sgml.IsBreaking(u"<p>"));

    preferences.schemeFile.clear();
    SGMLMarkupTags none;
    LoadDocumentScheme(none, preferences, nullptr, &errors);
    // An SGML document without a scheme file is no error; its table simply stays empty.
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(errors.errors.empty());
}

} // namespace
