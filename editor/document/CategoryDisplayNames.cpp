/*
 * Looks a category up in one fixed table and returns its name or short label in the interface
 * language. Both public functions share the lookup and the language test, and differ in the
 * columns they read and in how they present an unknown category.
 */
#include "editor/document/CategoryDisplayNames.h"

#include "common/prefs/UILanguage.h"

namespace editor {
namespace {

// The views refer to string literals, which live as long as the program.
struct CategoryNames {
    std::u16string_view category;
    std::u16string_view englishName;
    std::u16string_view japaneseName;
    std::u16string_view englishLabel;
    std::u16string_view japaneseLabel;
};

// A new category needs all five columns filled, since an empty one would be returned as an empty
// name or label.
constexpr CategoryNames kCategories[] = {
    {u"Noun", u"Noun", u"名詞", u"(n)", u"(名)"},
    {u"Verb", u"Verb", u"動詞", u"(v)", u"(動)"},
    {u"Group", u"Group", u"グループ", u"(group)", u"(ｸﾞﾙｰﾌﾟ)"},
    {u"Adjective", u"Adjective", u"形容詞", u"(adj)", u"(形)"},
    {u"Adverb", u"Adverb", u"副詞", u"(adv)", u"(副)"},
    {u"Conjunction", u"Conjunction", u"接続詞", u"(conj)", u"(接)"},
    {u"Noun Phrase", u"Noun Phrase", u"名詞句", u"(np)", u"(名句)"},
    {u"Verb Phrase", u"Verb Phrase", u"動詞句", u"(vp)", u"(動句)"},
    {u"Adjective Phrase", u"Adjective Phrase", u"形容詞句", u"(adjp)", u"(形句)"},
    {u"Adverb Phrase", u"Adverb Phrase", u"副詞句", u"(advp)", u"(副句)"},
    {u"Auxiliary", u"Auxiliary", u"助動詞", u"(aux)", u"(助)"},
    {u"Untranslated", u"Untranslated", u"原語のまま", u"(untranslated)", u"(原語)"},
    {u"Prepositional Phrase", u"Prepositional Phrase", u"前置詞句", u"(pp)", u"(前句)"},
};

const CategoryNames* Find(std::u16string_view category)
{
    for (const CategoryNames& names : kCategories) {
        // The match is exact, including case: "Noun" is found, "noun" is not.
        if (names.category == category)
            return &names;
    }
    return nullptr;
}

// Read at each call, so a change of language takes effect with the next lookup.
bool English() { return client::UILanguageIndex == client::eUILanguageEnglish; }

} // namespace

std::u16string PhraseCategoryDisplayName(std::u16string_view category)
{
    const CategoryNames* names = Find(category);
    if (names == nullptr)
        return std::u16string(category);
    return std::u16string(English() ? names->englishName : names->japaneseName);
}

std::u16string ShortPOSLabel(std::u16string_view category)
{
    const CategoryNames* names = Find(category);
    // An unknown "Particle" becomes "(Particle)" in either language.
    if (names == nullptr)
        return u"(" + std::u16string(category) + u")";
    return std::u16string(English() ? names->englishLabel : names->japaneseLabel);
}

} // namespace editor
