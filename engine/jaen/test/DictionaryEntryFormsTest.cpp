/*
 * Checks the two text forms of a dictionary entry without a library: the one-line input form that
 * an entry writes, and the listing form that the reader turns back into entries. Small helpers
 * build an entry, write it or read a listing, and the tests compare whole records or whole
 * strings. The writer's tests cover escaping, fields that are left out, lack of room and entries
 * that must not be written. The reader's tests cover damaged listings and the end of input, and
 * the last test covers the field splitting with backslashes.
 */
#include "engine/jaen/DictionaryLookupResult.h"
#include "engine/jaen/DictionaryTextReader.h"
#include "engine/jaen/ReadField.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <sstream>

namespace jaen {
namespace {

std::string Sjis(std::u16string_view s) { return text::FromUtf16(s, 932); }

// A failed write is reported but does not stop the test, so the comparison that follows still
// shows the text written so far.
std::u16string InputForm(const DictionaryLookupResult& entry)
{
    WideTextWriter out;
    EXPECT_TRUE(entry.Write(out));
    return out.Text();
}

// Uses the same dictionary name that Read passes to the reader, so that built and read entries can
// be compared as whole records.
DictionaryLookupResult Entry(std::u16string headword, std::vector<TranslationInfo> translations)
{
    DictionaryLookupResult entry;
    entry.dictionaryName = u"MINE.WQUJE";
    entry.headword = std::move(headword);
    entry.partOfSpeech = u"名詞";
    entry.translations = std::move(translations);
    return entry;
}

TEST(EscapeEntryTextTest, EscapesTheSixSpecialCharacters)
{
    // The slash comes out unchanged; the six escaped characters are the two parentheses, the two
    // braces, the backslash and the semicolon.
    EXPECT_EQ(EscapeEntryText(u"a(b)c{d}e\\f;g/h"), u"a\\(b\\)c\\{d\\}e\\\\f\\;g/h");
}

TEST(InputFormTest, TheSimplestEntry)
{
    // Empty parts keep their delimiters: no entry attributes leaves two semicolons side by side,
    // and a translation without attributes still has its parentheses.
    EXPECT_EQ(InputForm(Entry(u"犬", {{u"dog", {}}})), u"犬;名詞;;dog();");
}

TEST(InputFormTest, TextsAndValuesAreEscapedAndEmptyOnesLeftOut)
{
    // The second translation has attributes but no text, so it is dropped as a whole. The
    // attributes 空 and 無 have empty values and are dropped by themselves, without leaving empty
    // parentheses.
    DictionaryLookupResult entry = Entry(u"猫", {{u"kitty (pet); x", {{u"英品詞", u"noun"}, {u"注", u"/a)b"}, {u"空", u""}}},
                                                 {u"", {{u"英品詞", u"noun"}}},
                                                 {u"cat", {}}});
    entry.attributes = {{u"分類", u"動物"}, {u"無", u""}};
    EXPECT_EQ(InputForm(entry),
              u"猫;名詞;(分類 動物);kitty \\(pet\\)\\; x((英品詞 noun)(注 /a\\)b))cat();");
}

TEST(InputFormTest, CaseFramesWithEmptyValuesAreLeftOut)
{
    struct Case {
        std::vector<KakuAttribute> frames;
        std::u16string expected;
    };
    // An empty value drops its frame and the slash with it, as を shows between が and に. The block
    // itself depends on whether there are frames at all: two empty ones still give "kaku{},", and
    // no frames give no block.
    const Case cases[] = {
        {{{u"が", u"人"}, {u"を", u""}, {u"に", u"場所"}}, u"犬;名詞;;dog();kaku{が=人/に=場所},"},
        {{{u"が", u""}, {u"を", u""}}, u"犬;名詞;;dog();kaku{},"},
        {{}, u"犬;名詞;;dog();"},
    };
    for (const Case& c : cases) {
        DictionaryLookupResult entry = Entry(u"犬", {{u"dog", {}}});
        entry.kakuAttributes = c.frames;
        EXPECT_EQ(InputForm(entry), c.expected);
    }
}

TEST(InputFormTest, AStreamThatRunsOutOfRoomFailsTheWrite)
{
    DictionaryLookupResult entry = Entry(u"犬", {{u"dog", {{u"英品詞", u"noun"}}}});
    // Room is counted in UTF-16 units. A writer of exactly this length succeeds and one unit less
    // fails, which would catch an off-by-one error at the limit.
    const std::size_t length = InputForm(entry).size();
    WideTextWriter exact(length);
    EXPECT_TRUE(entry.Write(exact));
    WideTextWriter small(length - 1);
    EXPECT_FALSE(entry.Write(small));
    EXPECT_TRUE(small.Failed());
}

TEST(InputFormTest, FieldsTheLibraryWouldReadAsOtherFieldsAreNotWritten)
{
    // These fields would split in the wrong place when read. The first blank ends an attribute
    // name, so "(a b v)" would give the name "a" and the value "b v", and a slash starts the next
    // case frame.
    DictionaryLookupResult blankName = Entry(u"犬", {{u"dog", {}}});
    blankName.attributes = {{u"a b", u"v"}};
    DictionaryLookupResult blankInTranslation = Entry(u"犬", {{u"dog", {{u"注 意", u"v"}}}});
    DictionaryLookupResult slashInFrame = Entry(u"犬", {{u"dog", {}}});
    slashInFrame.kakuAttributes = {{u"が", u"人/を=物"}};
    for (const DictionaryLookupResult& entry : {blankName, blankInTranslation, slashInFrame}) {
        WideTextWriter out;
        EXPECT_FALSE(entry.Write(out)) << text::ToUtf8(out.Text());
    }
}

std::vector<DictionaryLookupResult> Read(std::u16string_view listing)
{
    DictionaryTextReader reader;
    reader.PointAt(Sjis(listing), u"MINE.WQUJE");
    return reader.ReadEntries();
}

TEST(DictionaryTextReaderTest, ReadsHeadLineTranslationsAndCaseFrames)
{
    // The case frames stand after the closing semicolon yet belong to the entry before it, so the
    // reader has to look past that semicolon before it ends an entry. Translations may be indented
    // by a tab or by blanks, and their empty parentheses may be missing.
    auto entries = Read(u"猫;名詞;(分類 動物)(注 a\\)b);\n"
                        u"\tkitty \\(pet\\)\\; x((英品詞 noun))\n"
                        u"  cat()\n"
                        u";\n"
                        u"\tkaku{が=人/を=物},\n"
                        u"犬;名詞;;\n\tdog\n;\n");
    ASSERT_EQ(entries.size(), 2u);
    DictionaryLookupResult cat = Entry(u"猫", {{u"kitty (pet); x", {{u"英品詞", u"noun"}}}, {u"cat", {}}});
    cat.attributes = {{u"分類", u"動物"}, {u"注", u"a)b"}};
    cat.kakuAttributes = {{u"が", u"人"}, {u"を", u"物"}};
    EXPECT_EQ(entries[0], cat);
    EXPECT_EQ(entries[1], Entry(u"犬", {{u"dog", {}}}));
}

TEST(DictionaryTextReaderTest, WhatEndsTheTranslationsAndTheListing)
{
    struct Case {
        const char* what;
        std::u16string listing;
        std::vector<DictionaryLookupResult> expected;
    };
    // An entry needs a headword, a part of speech and at least one translation, or it is not
    // returned. An empty line ends the translations, so "hound" is lost while "dog" stays. In code
    // page 932 the second byte of ソ and 表 equals a backslash, so the bytes can't be searched for
    // escapes one at a time.
    const Case cases[] = {
        {"empty listing", u"", {}},
        {"no semicolon at all", u"猫 名詞", {}},
        {"line feed before the closing semicolon", u"犬;名詞;;\n\tdog\n;\n", {Entry(u"犬", {{u"dog", {}}})}},
        {"empty line between translations", u"犬;名詞;;\n\tdog\n\n\thound\n;\n", {Entry(u"犬", {{u"dog", {}}})}},
        {"second entry with a blank translation line", u"犬;名詞;;\n\tdog\n;\n猫;名詞;;\n \t \n;\n",
         {Entry(u"犬", {{u"dog", {}}})}},
        {"translation line with no text before its attributes", u"犬;名詞;;\n\t(英品詞 noun)\n;\n", {}},
        {"empty translation block", u"犬;名詞;;\n;\n", {}},
        {"missing part of speech", u"犬;;;\n\tdog\n;\n", {}},
        {"head line cut short", u"犬;名詞", {}},
        {"double-byte characters whose second byte is a backslash", u"ソフト表示;名詞;;\n\t表\n;\n",
         {Entry(u"ソフト表示", {{u"表", {}}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.listing), c.expected);
    }
}

TEST(DictionaryTextReaderTest, AnUnreadableAttributeIsLeftOutAndTheEntryKept)
{
    // "(壊れた)" has no blank to part a name from a value, and "( x)" has an empty name. Both are
    // skipped, and the attribute that stands before the second one is kept.
    auto entries = Read(u"犬;名詞;(壊れた);\n\tdog((英品詞 noun)( x))\n;\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].attributes.empty());
    EXPECT_EQ(entries[0].translations[0].attributes, (std::vector<EntryAttribute>{{u"英品詞", u"noun"}}));
}

TEST(DictionaryTextReaderTest, ReadsAnOpenStreamAndLetsGoOfIt)
{
    std::istringstream dump(Sjis(u"犬;名詞;;\n\tdog\n;\n"));
    DictionaryTextReader reader;
    reader.PointAt(dump, u"MINE.WQUJE");
    EXPECT_EQ(reader.ReadEntry(), Entry(u"犬", {{u"dog", {}}}));
    // After the last entry the reader gives one with an empty dictionary name, which is how a
    // caller of ReadEntry knows the end.
    EXPECT_TRUE(reader.ReadEntry().dictionaryName.empty());
    // From here on the reader has no text to read, so it gives no entries and no longer depends on
    // the stream.
    reader.PointAtEmptyText();
    EXPECT_TRUE(reader.ReadEntries().empty());
}

TEST(ReadFieldTest, BackslashesKeepDelimitersAndStayUnlessUnescaped)
{
    struct Case {
        std::u16string input;
        bool unescape;
        std::u16string field;
        std::u16string rest;
    };
    // An escaped semicolon does not end the field, and the flag decides only whether its backslash
    // is taken out. With no delimiter in the input, the field runs to the end and nothing is left.
    const Case cases[] = {
        {u"a\\;b;c", false, u"a\\;b", u"c"},
        {u"a\\;b;c", true, u"a;b", u"c"},
        {u"ソ;x", false, u"ソ", u"x"},
        {u"end", false, u"end", u""},
    };
    for (const Case& c : cases) {
        std::istringstream bytes(Sjis(c.input));
        EXPECT_EQ(ReadField(bytes, ";", c.unescape), c.field);
        // What is left in the stream shows that the delimiter was taken along with the field:
        // after "a\;b" the rest is "c", not ";c".
        std::string rest(std::istreambuf_iterator<char>(bytes), {});
        EXPECT_EQ(rest, Sjis(c.rest));
        WideTextReader wide(c.input);
        EXPECT_EQ(ReadField(wide, u";", c.unescape), c.field);
    }
    // A delimiter at the very start is reported by an exception, so callers that allow empty
    // fields have to catch it.
    std::istringstream empty(";x");
    EXPECT_THROW(ReadField(empty, ";", false), EmptyFieldError);
}

} // namespace
} // namespace jaen
