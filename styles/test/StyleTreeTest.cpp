/*
 * Checks the plain data behind the style tree: items of text, picture number and data, built from
 * a language pair and its style map. The picture number tells a root from a style and one pair
 * from the other, and the data marks the default style, so an item can be traced back to its kind,
 * pair and stored name. The remaining tests cover finding an item by its text and tidying a
 * requested selection before the window uses it.
 */
#include "styles/StyleTree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace styles {

// Stands outside the unnamed namespace because gtest finds it by argument-dependent lookup, which
// searches the namespace of `StyleTreeItem` itself.
void PrintTo(const StyleTreeItem& item, std::ostream* out)
{
    *out << "{" << item.text << ", " << item.image << ", " << item.data << "}";
}

namespace {

// Shift-JIS texts.
constexpr const char* kEJRootJapanese = "\x89\x70\x8C\xEA\x82\xA9\x82\xE7\x93\xFA\x96\x7B\x8C\xEA\x82\xD6";
constexpr const char* kJERootJapanese = "\x93\xFA\x96\x7B\x8C\xEA\x82\xA9\x82\xE7\x89\x70\x8C\xEA\x82\xD6";
constexpr const char* kDefaultJapanese = "\x95\x57\x8F\x80\x90\xDD\x92\xE8";

// The names may be given in any order, since the map sorts them. Preferences stay empty because
// the tree tests use names alone.
StyleMap Styles(std::initializer_list<const char*> names)
{
    StyleMap styles;
    for (const char* name : names)
        styles.emplace(name, StyleEntry{name, {}});
    return styles;
}

TEST(StyleTree, EachPairHasItsRootInEachLanguage)
{
    EXPECT_EQ(RootItem(kEnglishToJapanese, 0), (StyleTreeItem{"English to Japanese", 0, 0}));
    EXPECT_EQ(RootItem(kEnglishToJapanese, 1), (StyleTreeItem{kEJRootJapanese, 0, 0}));
    EXPECT_EQ(RootItem(kJapaneseToEnglish, 0), (StyleTreeItem{"Japanese to English", 1, 0}));
    EXPECT_EQ(RootItem(kJapaneseToEnglish, 1), (StyleTreeItem{kJERootJapanese, 1, 0}));
}

TEST(StyleTree, StylesAreListedInMapOrderWithTheDefaultStyleMarked)
{
    // The default style and a style really named "Default" look alike in English. Only the data, 1
    // against 0, tells them apart, and `StoredNameOf` relies on it to return "" for the first and
    // "Default" for the second.
    const StyleMap styles = Styles({"Legal", "", "Default"});
    EXPECT_EQ(StyleItems(kEnglishToJapanese, styles, 0),
              (std::vector<StyleTreeItem>{{"Default", 2, 1}, {"Default", 2, 0}, {"Legal", 2, 0}}));
    EXPECT_EQ(StyleItems(kJapaneseToEnglish, styles, 1),
              (std::vector<StyleTreeItem>{{kDefaultJapanese, 3, 1}, {"Default", 3, 0}, {"Legal", 3, 0}}));
    const std::vector<StyleTreeItem> items = StyleItems(kEnglishToJapanese, styles, 0);
    EXPECT_EQ(StoredNameOf(items[0]), "");
    EXPECT_EQ(StoredNameOf(items[1]), "Default");
    EXPECT_EQ(StoredNameOf(items[2]), "Legal");
}

// Pictures 0 and 1 are the roots, 2 and 3 the styles, with English to Japanese first in each
// couple. No selection and numbers outside 0 to 3 give `eStyleItemNone`.
TEST(StyleTree, TheSelectedItemsPictureTellsItsKind)
{
    EXPECT_EQ(KindOfItem(std::nullopt), eStyleItemNone);
    EXPECT_EQ(KindOfItem(0), eStyleItemEJRoot);
    EXPECT_EQ(KindOfItem(1), eStyleItemJERoot);
    EXPECT_EQ(KindOfItem(2), eStyleItemEJStyle);
    EXPECT_EQ(KindOfItem(3), eStyleItemJEStyle);
    EXPECT_EQ(KindOfItem(4), eStyleItemNone);
    EXPECT_EQ(KindOfItem(-1), eStyleItemNone);
    EXPECT_EQ(PairOfKind(eStyleItemEJRoot), kEnglishToJapanese);
    EXPECT_EQ(PairOfKind(eStyleItemEJStyle), kEnglishToJapanese);
    EXPECT_EQ(PairOfKind(eStyleItemJERoot), kJapaneseToEnglish);
    EXPECT_EQ(PairOfKind(eStyleItemJEStyle), kJapaneseToEnglish);
}

TEST(StyleTree, OnlyTheTwoPairsAreKnownAndAnythingElseShowsEnglishToJapanese)
{
    // Pairs are matched exactly: another case, a trailing space or bytes after a NUL make a pair
    // unknown. The last text needs its length, 19 letters and spaces plus the NUL and "x", or the
    // literal would end at the NUL and be a known pair.
    const std::pair<std::string, std::string> cases[] = {
        {"English to Japanese", "English to Japanese"},
        {"Japanese to English", "Japanese to English"},
        {"x", "English to Japanese"},
        {"", "English to Japanese"},
        {"japanese to english", "English to Japanese"},
        {"Japanese to English ", "English to Japanese"},
        {std::string("Japanese to English\0x", 21), "English to Japanese"},
    };
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(CurrentLanguagePairOf(stored), shown);
        // A known pair is one that `CurrentLanguagePairOf` returns unchanged, so both functions
        // must agree on each case.
        EXPECT_EQ(IsKnownLanguagePair(stored), stored == shown);
    }
}

TEST(StyleTree, AStyleIsFoundByItsTextIgnoringAsciiCase)
{
    // Capital "E" is a smaller byte than "e", so the items are "Default", "LEGAL2", "Legal". The
    // whole text must match: "legal" passes over "LEGAL2" and finds index 2.
    const std::vector<StyleTreeItem> english = StyleItems(kEnglishToJapanese, Styles({"", "Legal", "LEGAL2"}), 0);
    EXPECT_EQ(FindStyleItem(english, "default"), 0u);
    // "LEGAL2" sorts before "Legal".
    EXPECT_EQ(FindStyleItem(english, "legal"), 2u);
    EXPECT_EQ(FindStyleItem(english, "Legal2"), 1u);
    EXPECT_EQ(FindStyleItem(english, "Manual"), std::nullopt);
    // The search goes by the shown text and not by the stored name, so the default style's empty
    // name finds nothing. For the same reason "default" fails below in the Japanese list.
    EXPECT_EQ(FindStyleItem(english, ""), std::nullopt);
    const std::vector<StyleTreeItem> japanese = StyleItems(kEnglishToJapanese, Styles({"", "Legal"}), 1);
    EXPECT_EQ(FindStyleItem(japanese, kDefaultJapanese), 0u);
    EXPECT_EQ(FindStyleItem(japanese, "default"), std::nullopt);
}

TEST(StyleTree, ASelectionRequestIsKeptAsTheWindowUsesIt)
{
    struct Case {
        const char* what;
        int code;
        std::string pair;
        std::string style;
        int language;
        std::string keptPair;
        std::string keptStyle;
    };
    // An empty style becomes the default style's text in the given language. An unknown pair turns
    // into English to Japanese and gives up its style too, so "Legal" becomes "Default", whereas
    // an empty pair stays empty and keeps "Legal". The code is passed through untouched.
    const Case cases[] = {
        {"a style of a known pair", 2, "Japanese to English", "Legal", 0, "Japanese to English", "Legal"},
        {"the default style", 0, "English to Japanese", "", 0, "English to Japanese", "Default"},
        {"the default style in Japanese", 1, "English to Japanese", "", 1, "English to Japanese", kDefaultJapanese},
        {"an unknown pair", 1, "Korean to English", "Legal", 0, "English to Japanese", "Default"},
        {"no pair", 0, "", "", 0, "", "Default"},
        {"no pair with a style", 0, "", "Legal", 0, "", "Legal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PendingSelection kept = MakePendingSelection(c.code, c.pair, c.style, c.language);
        EXPECT_EQ(kept.code, c.code);
        EXPECT_EQ(kept.pair, c.keptPair);
        EXPECT_EQ(kept.style, c.keptStyle);
    }
}

} // namespace
} // namespace styles
