/*
 * Checks, by table, how a dictionary's file name gives its kind, its normal form and the name
 * shown to the user. The functions under test take plain UTF-16 text, so no dictionary file or COM
 * object is needed. Each test walks its cases in a loop with non-fatal expectations, so one wrong
 * case doesn't hide those after it.
 */
#include "engine/enja/prefs/DictionaryNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace enja {
namespace {

struct KindCase {
    std::u16string name;
    DictionaryKind kind;
};

TEST(DictionaryNames, TheKindIsTheSuffixOfTheFileNamePart)
{
    // The suffix matches in any ASCII case, needs its dot and must end the last path part: a
    // trailing space, a further extension or a full-width S gives None. The limit covers the whole
    // name: kMaxDictionaryNameLength - 5 letters plus the five units of ".sdej" just fit, and one
    // letter more gives None.
    const std::vector<KindCase> cases{
        {u".sdej", DictionaryKind::System},
        {u".SDEJ", DictionaryKind::System},
        {u"SDEJ", DictionaryKind::None},
        {u"builtin://X.SDEJ", DictionaryKind::System},
        {u"file:///Medical.wquej", DictionaryKind::User},
        {u"C:\\Data\\Law.Td", DictionaryKind::Technical},
        {u"Memory.WQMEJ", DictionaryKind::TranslationMemory},
        {u"ends.sefej", DictionaryKind::SentenceEnd},
        {u"before.PreEJ", DictionaryKind::PreEdit},
        {u"after.pstej", DictionaryKind::PostEdit},
        {u"archive.wqmej.bak", DictionaryKind::None},
        {u"folder.sdej/file", DictionaryKind::None},
        {u"folder.sdej\\file", DictionaryKind::None},
        {u"C:x.wquej", DictionaryKind::User},
        {u"", DictionaryKind::None},
        {u"x.sdej ", DictionaryKind::None},
        {u"x.\uFF33DEJ", DictionaryKind::None},
        {std::u16string(kMaxDictionaryNameLength - 5, u'a') + u".sdej", DictionaryKind::System},
        {std::u16string(kMaxDictionaryNameLength - 4, u'a') + u".sdej", DictionaryKind::None},
        {std::u16string(10000, u'a') + u".wquej", DictionaryKind::None},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(DictionaryKindOf(c.name), c.kind) << std::string(c.name.begin(), c.name.end());
}

TEST(DictionaryNames, EverySuffixClientsListHasItsKind)
{
    for (std::u16string_view suffix : kDictionarySuffixes)
        EXPECT_NE(DictionaryKindOf(suffix), DictionaryKind::None);
    // The list holds repeats, so an index into it doesn't identify a kind by itself; entries 0 and
    // 3 are the same suffix.
    EXPECT_EQ(kDictionarySuffixes[0], kDictionarySuffixes[3]);
    EXPECT_EQ(kDictionarySuffixes[9], u".PSTEJ");
}

TEST(DictionaryNames, OnlySystemDictionaryNamesAreNormalised)
{
    const std::vector<std::pair<std::u16string, std::u16string>> cases{
        {u"Quillmark E to J Dictionary.sdej", u"builtin://Quillmark E to J Dictionary.sdej"},
        {u"builtin://Quillmark E to J Dictionary.sdej", u"builtin://Quillmark E to J Dictionary.sdej"},
        {u"file:///Other.SDEJ", u"builtin://file:///Other.SDEJ"},
        {u"file:///Medical.wquej", u"file:///Medical.wquej"},
        {u"Memory.wqmej", u"Memory.wqmej"},
        {u"", u""},
    };
    for (const auto& [name, normal] : cases)
        EXPECT_EQ(NormalizeDictionaryName(name), normal);
}

struct PrettyCase {
    std::u16string name;
    bool japanese;
    std::u16string pretty;
};

// Wraps each function in one signature, so that those needing a further argument, such as the
// technical table, can share the loop below.
struct PrettyTable {
    const char* what;
    std::function<std::u16string(std::u16string_view, bool)> pretty;
    std::vector<PrettyCase> cases;
};

TEST(DictionaryNames, DictionariesHaveTheirDisplayNames)
{
    // The two lists are matched by index. "Med01.TD" and "med01.td" differ only in case, and the
    // first entry wins: "MED01.td" shows 医学, not "second". "Law" without its suffix still finds
    // "Law.TD".
    const TechDictTable techDicts{{u"Med01.TD", u"med01.td", u"Law.TD"}, {u"医学", u"second", u"法律"}};
    // System names are compared exactly after the optional prefix: a lower-case spelling or an
    // added folder falls through to the extended name.
    const std::vector<PrettyTable> tables{
        {"system dictionaries",
         PrettySystemDictionaryName,
         {
             {u"builtin://Quillmark E to J Dictionary.sdej", false, u"Quillmark E to J System Dictionary"},
             {u"Quillmark E to J Dictionary.sdej", true, u"Quillmark E to J システム辞書"},
             {u"builtin://Quillmark E to J Proper Noun.sdej", false, u"Quillmark E to J System Dictionary (Proper Noun)"},
             {u"builtin://Quillmark E to J Proper Noun.sdej", true, u"Quillmark E to J システム辞書（固有名詞）"},
             {u"builtin://Quillmark E to J Extended Dictionary.sdej", false,
              u"Quillmark E to J System Dictionary (Extended)"},
             {u"builtin://quillmark e to j dictionary.sdej", false, u"Quillmark E to J System Dictionary (Extended)"},
             {u"builtin://dir/Quillmark E to J Dictionary.sdej", true, u"Quillmark E to J システム辞書（拡張新語）"},
         }},
        {"technical dictionaries, by the table in Japanese only",
         [&](std::u16string_view name, bool japanese) { return PrettyTechDictionaryName(name, japanese, techDicts); },
         {
             {u"file:///MED01.td", true, u"医学"},
             {u"C:\\Dicts\\Law.TD", true, u"法律"},
             {u"Med01.TD", false, u"Med01"},
             {u"file:///Other.TD", true, u"Other"},
             {u"Law", true, u"法律"},
         }},
        {"technical dictionaries outside Japanese",
         [](std::u16string_view name, bool japanese) { return PrettyTechDictionaryName(name, japanese); },
         {{u"file:///Med01.TD", false, u"Med01"}}},
    };
    for (const PrettyTable& table : tables) {
        for (const PrettyCase& c : table.cases)
            EXPECT_EQ(table.pretty(c.name, c.japanese), c.pretty) << table.what;
    }
}

} // namespace
} // namespace enja
