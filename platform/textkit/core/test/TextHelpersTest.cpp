/*
 * Checks the helpers that work on a store's text without changing it, for word bounds and moves,
 * search, and smart cut and paste, and one that converts line ends in plain strings. Tables of
 * cases drive the tests, with positions counted in UTF-16 code units. SmartCutRange and
 * SmartPasteText only return what to cut or insert; the tests apply it with Replace and compare
 * the whole text.
 */
#include "platform/textkit/core/Find.h"
#include "platform/textkit/core/LineEnds.h"
#include "platform/textkit/core/SmartCutAndPaste.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/WordBreaker.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace textkit {
namespace {

std::unique_ptr<TextStore> StoreWith(std::u16string_view text)
{
    auto store = std::make_unique<TextStore>();
    store->Replace(0, 0, text);
    return store;
}

// The word is the one holding the character at position, even when that is a mark inside it: 6 is
// the point of "3.14" and 5 the comma of "1,000". A run of blanks counts as a word of its own, and
// a position at the end of the text takes the last word, as 4 does in "word".
struct WordCase {
    std::u16string text;
    std::size_t position;
    std::u16string word;
};

const WordCase kWords[] = {
    {u"don't stop", 2, u"don't"},
    {u"it's 3.14 now", 6, u"3.14"},
    {u"pay 1,000 yen", 5, u"1,000"},
    {u"カタカナです", 1, u"カタカナ"},
    {u"日本語のテキスト", 5, u"テキスト"},
    {u"日本語のテキスト", 0, u"日本語"},
    {u"ＡＢＣ　ｄｅｆ", 1, u"ＡＢＣ"},
    {u"a   b", 2, u"   "},
    {u"word", 4, u"word"},
    {u"a\xD83D\xDE00" u"b", 2, u"\xD83D\xDE00"},  // inside the pair: the whole pair
    {u"", 0, u""},
};

TEST(WordBounds, FollowIcuWordBreaks)
{
    for (const auto& c : kWords) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " of a text of " << c.text.size());
        const auto store = StoreWith(c.text);
        const TextRange bounds = GetWordBounds(*store, c.position);
        EXPECT_EQ(store->CopyOut(bounds.start, bounds.end), c.word);
    }
}

TEST(WordBounds, ReachFarBeyondTheFirstWindow)
{
    const std::u16string longWord(3000, u'x');
    const auto store = StoreWith(u"a " + longWord + u" b");
    // The text has 3004 units: the long word fills [2, 3002), a blank follows and b is at 3003.
    // Position 3004 would be the end of the text; 3005 is past it and throws.
    EXPECT_EQ(GetWordBounds(*store, 1500), (TextRange{2, 3002}));
    EXPECT_EQ(NextWordStart(*store, 2), 3003u);
    EXPECT_EQ(PreviousWordStart(*store, 3002), 2u);
    EXPECT_THROW(GetWordBounds(*store, 3005), std::out_of_range);
}

struct MoveCase {
    std::size_t from;
    std::size_t next;
    std::size_t previous;
};

TEST(WordBounds, CtrlArrowsGoToWordStarts)
{
    const auto store = StoreWith(u"hello, big world");
    // Next passes over marks and blanks, so 0 goes to 7 and not to the comma at 5. Previous goes
    // to the start of the current word from inside it, 8 to 7, and to the word before from a
    // start, 7 to 0. At either end of the text the position stays.
    const MoveCase moves[] = {{0, 7, 0}, {3, 7, 0}, {7, 11, 0}, {8, 11, 7}, {11, 16, 7}, {16, 16, 11}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        EXPECT_EQ(NextWordStart(*store, m.from), m.next);
        EXPECT_EQ(PreviousWordStart(*store, m.from), m.previous);
    }
    EXPECT_TRUE(IsWordBoundary(*store, 5));
    EXPECT_FALSE(IsWordBoundary(*store, 4));
}

// A match must start at from or later, unless wrap lets the search go on from the start of the
// text. No match, and also an empty pattern, give an empty optional. From 27 the 世界 at 26 is
// already passed, so the one at [32, 34) is found.
struct FindCase {
    const char* what;
    std::u16string pattern;
    std::size_t from;
    bool wrap;
    bool wholeWords;
    bool exactCase;
    std::optional<TextRange> found;
};

// "Hello world, hello WORLD. 世界の平和と世界"
const FindCase kFinds[] = {
    {"exact case", u"hello", 0, false, false, true, TextRange{13, 18}},
    {"any case", u"hello", 0, false, false, false, TextRange{0, 5}},
    {"any case from after the first", u"world", 7, false, false, false, TextRange{19, 24}},
    {"part of a word", u"wor", 0, false, false, true, TextRange{6, 9}},
    {"part of a word is no whole word", u"wor", 0, false, true, false, std::nullopt},
    {"a whole word", u"world", 0, false, true, false, TextRange{6, 11}},
    {"wrapping to the start", u"Hello", 14, true, false, true, TextRange{0, 5}},
    {"stopping at the end", u"Hello", 14, false, false, true, std::nullopt},
    {"a match at the very end", u"世界", 27, false, false, true, TextRange{32, 34}},
    {"a Japanese whole word", u"世界", 0, false, true, true, TextRange{26, 28}},
    {"full-width letters fold", u"ｈｅｌｌｏ", 0, false, false, false, std::nullopt},
    {"an empty pattern", u"", 0, true, false, false, std::nullopt},
    {"nothing to find", u"moon", 0, true, false, false, std::nullopt},
    {"a search from the end wraps", u"WORLD", 34, true, false, true, TextRange{19, 24}},
};

TEST(Find, FindsByTheSearchSettings)
{
    const auto store = StoreWith(u"Hello world, hello WORLD. 世界の平和と世界");
    for (const auto& c : kFinds) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Find(*store, c.pattern, c.from, c.wrap, c.wholeWords, c.exactCase), c.found);
    }
    // The text has 34 units; a search may start at 34 but not beyond.
    EXPECT_THROW(Find(*store, u"x", 35, true, false, false), std::out_of_range);
}

TEST(Find, FoldsCaseBeyondAscii)
{
    const auto store = StoreWith(u"ΣΟΦΊΑ and ＨＥＬＬＯ");
    EXPECT_EQ(Find(*store, u"σοφία", 0, false, false, false), (TextRange{0, 5}));
    // Case folds among full-width letters, but width does not: the same pattern finds no ASCII
    // "Hello" in the table above.
    EXPECT_EQ(Find(*store, u"ｈｅｌｌｏ", 0, false, false, false), (TextRange{10, 15}));
    EXPECT_EQ(Find(*store, u"ｈｅｌｌｏ", 0, false, false, true), std::nullopt);
}

struct CutCase {
    std::u16string text;
    std::size_t from;
    std::size_t to;
    std::u16string left;
};

// Blanks after the word go with it, or the one before if none follows. In "one\ttwo  three" the
// cut grows from [4, 7) to [4, 9) and the tab stays, while "one two" loses [3, 7). A line feed
// does not count as a blank.
const CutCase kCuts[] = {
    {u"one two three", 4, 7, u"one three"},
    {u"one two", 4, 7, u"one"},
    {u"two one", 0, 3, u"one"},
    {u"one\ttwo  three", 4, 7, u"one\tthree"},
    {u"one two three", 5, 7, u"one t three"},    // not a whole word
    {u"one two three", 3, 7, u"one three"},      // starting with the space: as selected
    {u"line one\ntwo more", 5, 8, u"line\ntwo more"},
    {u"日本語のテキスト", 3, 4, u"日本語テキスト"},
    {u"one, two", 5, 8, u"one,"},
};

TEST(SmartCut, TakesTheBlanksBesideWholeWords)
{
    for (const auto& c : kCuts) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        const auto store = StoreWith(c.text);
        const TextRange cut = SmartCutRange(*store, c.from, c.to);
        store->Replace(cut.start, cut.end, u"");
        EXPECT_EQ(store->GetText(), c.left);
    }
}

struct PasteCase {
    std::u16string text;
    std::size_t at;
    std::u16string pasted;
    std::u16string result;
};

// A space is added on a side where two words would touch: "(x)" at 1 gets one after the y but none
// after the bracket. Blanks already there are kept, and no space goes between Japanese and Latin
// letters.
const PasteCase kPastes[] = {
    {u"one three", 3, u"two", u"one two three"},
    {u"one three", 4, u"two", u"one two three"},
    {u"onethree", 3, u"two", u"one two three"},
    {u"(x)", 1, u"y", u"(y x)"},
    {u"one ", 4, u" two", u"one  two"},
    {u"日本語", 3, u"です", u"日本語です"},
    {u"日本", 2, u"word", u"日本word"},
    {u"", 0, u"word", u"word"},
};

TEST(SmartPaste, PutsOneSpaceBetweenWords)
{
    for (const auto& c : kPastes) {
        SCOPED_TRACE(testing::Message() << c.at);
        const auto store = StoreWith(c.text);
        store->Replace(c.at, c.at, SmartPasteText(*store, c.at, c.at, c.pasted));
        EXPECT_EQ(store->GetText(), c.result);
    }
}

TEST(LineEnds, CrLfAndLoneCrBecomeLf)
{
    // CR LF is one line end but LF CR is two, and a CR in front of CR LF is an end of its own, so
    // "a\r\r\nb" gets two line feeds.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a\r\nb", u"a\nb"}, {u"a\rb", u"a\nb"},   {u"a\r\r\nb", u"a\n\nb"},
        {u"\n\r", u"\n\n"},   {u"end\r", u"end\n"}, {u"", u""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(NormalizeLineEnds(in), out);
    }
}

} // namespace
} // namespace textkit
