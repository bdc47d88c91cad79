#include "engine/jaen/dictservice/EditorTables.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace jaen {

namespace {

struct NamesRow {
    std::initializer_list<std::u16string_view> partsOfSpeech;
    std::initializer_list<std::u16string_view> names;
};

// An attribute's default, for one part of speech or (empty) for any.
struct DefaultRow {
    std::u16string_view name;
    std::u16string_view partOfSpeech;
    std::u16string_view defaultValue;
};

const NamesRow kSourceAttributeNames[] = {
    {{u"Noun"}, {u"登録", u"意味", u"で前", u"に前"}},
    {{u"ProperNoun"}, {u"登録", u"意味", u"で前", u"に前", u"種類", u"姓別"}},
    {{u"Verb"}, {u"登録", u"種類", u"受身", u"可能", u"意思性", u"ている"}},
    {{u"SahenNoun"}, {u"登録", u"意味", u"受身", u"可能", u"意思性", u"ている", u"で前", u"に前", u"名概念"}},
    {{u"Adjective"}, {u"登録"}},
    {{u"Nominal Adjective"}, {u"登録", u"種類"}},
    {{u"Adverb"}, {u"登録", u"種類"}},
    {{u"Counting Suffix"}, {u"登録"}},
    {{u"Determiner"}, {u"登録"}},
    {{u"Function"}, {u"登録", u"修飾"}},
};

// Matched in order.
constexpr DefaultRow kSourceDefaults[] = {
    {u"登録", u"", u"マージ"}, {u"種類", u"ProperNoun", u"姓"}, {u"姓別", u"", u"男"},   {u"受身", u"", u"可"},
    {u"可能", u"", u"不可"},   {u"意思性", u"", u"有"},         {u"ている", u"", u"進行形"}, {u"名概念", u"", u"動作"},
};

const NamesRow kTranslationPartsOfSpeech[] = {
    {{u"Noun", u"ProperNoun"}, {u"noun"}},
    {{u"Verb"}, {u"verb"}},
    {{u"SahenNoun"}, {u"noun", u"verb"}},
    {{u"Adjective", u"Nominal Adjective"}, {u"adjective", u"adverb"}},
    {{u"Adverb"}, {u"adverb"}},
    {{u"Counting Suffix"}, {u"quant"}},
    {{u"Determiner"}, {u"adjective", u"det"}},
    {{u"Function"}, {u"function"}},
};

const NamesRow kTranslationAttributeNames[] = {
    {{u"noun"}, {u"発音", u"活用語", u"複数形", u"所有格", u"冠詞"}},
    {{u"verb"}, {u"発音", u"活用語", u"三単現", u"現在分", u"過過分", u"副詞辞", u"副詞補"}},
    {{u"adjective", u"adverb"}, {u"発音", u"活用語", u"比較", u"修飾"}},
    {{u"quant"}, {u"複数形"}},
};

constexpr DefaultRow kTranslationDefaults[] = {
    {u"修飾", u"adjective", u"前置"},
};

Names NamesOf(std::span<const NamesRow> rows, std::u16string_view partOfSpeech)
{
    for (const NamesRow& row : rows) {
        if (std::find(row.partsOfSpeech.begin(), row.partsOfSpeech.end(), partOfSpeech) != row.partsOfSpeech.end())
            return Names(row.names.begin(), row.names.end());
    }
    return Names{u""};
}

template <std::size_t N>
std::u16string DefaultOf(const DefaultRow (&rows)[N], std::u16string_view partOfSpeech, std::u16string_view name)
{
    for (const DefaultRow& row : rows) {
        if (row.name == name && (row.partOfSpeech.empty() || row.partOfSpeech == partOfSpeech))
            return std::u16string(row.defaultValue);
    }
    return {};
}

} // namespace

Names SourceAttrNames(std::u16string_view sourcePartOfSpeech)
{
    return NamesOf(kSourceAttributeNames, sourcePartOfSpeech);
}

std::u16string SourceAttrDefaultValue(std::u16string_view sourcePartOfSpeech, std::u16string_view name)
{
    return DefaultOf(kSourceDefaults, sourcePartOfSpeech, name);
}

Names TranslationPOSNames(std::u16string_view sourcePartOfSpeech)
{
    return NamesOf(kTranslationPartsOfSpeech, sourcePartOfSpeech);
}

Names TranslationAttrNames(std::u16string_view translationPartOfSpeech)
{
    return NamesOf(kTranslationAttributeNames, translationPartOfSpeech);
}

std::u16string TranslationAttrDefaultValue(std::u16string_view translationPartOfSpeech, std::u16string_view name)
{
    return DefaultOf(kTranslationDefaults, translationPartOfSpeech, name);
}

} // namespace jaen
