/*
 * Answers the entry editor's questions about parts of speech, attribute names, attribute values
 * and defaults from constant tables. The public functions come in a source and a translation
 * group, each choosing its table and leaving the search to a shared helper. A client would usually
 * go from a source part of speech to its translation parts of speech, and from either to attribute
 * names and then to values. Nothing is changed after start-up, so calls need no lock and no order.
 */
#include "engine/jaen/dictservice/EditorTables.h"

#include <algorithm>
#include <initializer_list>
#include <span>

namespace jaen {

namespace {

// One answer shared by the parts of speech listed in the row. The same shape serves attribute
// names and the translation parts of speech of a source one.
struct NamesRow {
    std::initializer_list<std::u16string_view> partsOfSpeech;
    std::initializer_list<std::u16string_view> names;
};

// An attribute's values and default, for one part of speech or (empty) for any.
struct ValuesRow {
    std::u16string_view name;
    std::u16string_view partOfSpeech;
    std::initializer_list<std::u16string_view> values;
    // Need not be among the values: 意味 offers twelve values, yet its default is empty.
    std::u16string_view defaultValue;
};

// The order within a row is the order in which the caller receives the names. A name added here
// also needs a row in kSourceValues, or its values come back as one empty text.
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
const ValuesRow kSourceValues[] = {
    {u"意味", u"", {u"人", u"組織", u"動物", u"植物", u"物", u"手段", u"場所", u"時間", u"属性", u"部分", u"概念", u"行為"}, u""},
    {u"登録", u"", {u"マージ", u"独立"}, u"マージ"},
    {u"で前", u"", {u"on", u"in", u"by", u"with", u"at", u"副詞"}, u""},
    {u"に前", u"", {u"to", u"in", u"on", u"at", u"副詞"}, u""},
    {u"種類", u"ProperNoun", {u"姓", u"名", u"地名", u"企業名", u"その他"}, u"姓"},
    {u"姓別", u"", {u"男", u"女"}, u"男"},
    {u"種類", u"Verb", {u"五段", u"一段", u"カ変", u"サ変"}, u""},
    {u"受身", u"", {u"可", u"不可"}, u"可"},
    {u"可能", u"", {u"可", u"不可"}, u"不可"},
    {u"意思性", u"", {u"有", u"無"}, u"有"},
    {u"ている", u"", {u"現在形", u"進行形", u"完了形"}, u"進行形"},
    {u"名概念", u"", {u"動作", u"もの", u"両方"}, u"動作"},
    {u"種類", u"Nominal Adjective", {u"", u"タルト型"}, u""},
    {u"種類", u"Adverb", {u"", u"程度"}, u""},
    {u"修飾", u"", {u"名詞名詞", u"名詞動詞", u"動詞名詞", u"動詞動詞"}, u""},
};

// The keys are source parts of speech and the answers translation ones, which in turn are the keys
// of kTranslationAttributeNames. SahenNoun, for example, leads to noun and verb.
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

// The parts of speech det and function have no row, so asking for their attributes gives the
// single empty name of NamesOf.
const NamesRow kTranslationAttributeNames[] = {
    {{u"noun"}, {u"発音", u"活用語", u"複数形", u"所有格", u"冠詞"}},
    {{u"verb"}, {u"発音", u"活用語", u"三単現", u"現在分", u"過過分", u"副詞辞", u"副詞補"}},
    {{u"adjective", u"adverb"}, {u"発音", u"活用語", u"比較", u"修飾"}},
    {{u"quant"}, {u"複数形"}},
};

// Matched in order. "英品詞" belongs to no part of speech's names but is answered all the same.
const ValuesRow kTranslationValues[] = {
    {u"英品詞", u"", {u"noun", u"verb", u"adjective", u"adverb", u"quant", u"det", u"function"}, u""},
    {u"発音", u"", {u"", u"V", u"C"}, u""},
    {u"活用語", u"", {u""}, u""},
    {u"複数形", u"", {u"", u"S", u"ES", u"IES", u"VES", u"U", u"/", u"O", u"P"}, u""},
    {u"所有格", u"", {u"", u"'s", u"'"}, u""},
    {u"冠詞", u"", {u"", u"THE", u"無"}, u""},
    {u"三単現", u"", {u"", u"S", u"ES", u"IES", u"/"}, u""},
    {u"現在分", u"", {u"", u"ING", u"D", u"YING", u"Z", u"KING", u"/"}, u""},
    {u"過過分", u"", {u"", u"ED", u"D", u"IED", u"KED", u"Z", u"//"}, u""},
    {u"副詞辞", u"", {u""}, u""},
    {u"副詞補", u"", {u""}, u""},
    {u"比較", u"", {u"", u"ER", u"R", u"M", u"I", u"F", u"N", u"//"}, u""},
    {u"修飾", u"adjective", {u"前置", u"前置定冠詞", u"後置"}, u"前置"},
    {u"修飾", u"adverb", {u"", u"文頭", u"主語後", u"文末"}, u""},
};

Names NamesOf(std::span<const NamesRow> rows, std::u16string_view partOfSpeech)
{
    for (const NamesRow& row : rows) {
        // Comparison is exact, including case, which keeps the source name Noun apart from the
        // translation name noun.
        if (std::find(row.partsOfSpeech.begin(), row.partsOfSpeech.end(), partOfSpeech) != row.partsOfSpeech.end())
            return Names(row.names.begin(), row.names.end());
    }
    // An unknown part of speech gets a list of one empty name, never an empty list.
    return Names{u""};
}

// The first row for the attribute that answers for the part of speech, or none.
const ValuesRow* RowOf(std::span<const ValuesRow> rows, std::u16string_view partOfSpeech, std::u16string_view name)
{
    for (const ValuesRow& row : rows) {
        // A row with no part of speech matches whichever is asked, even one whose names lack the
        // attribute: 意味 asked for Verb still gives its values. For 種類 with Adverb, the rows for
        // ProperNoun, Verb and Nominal Adjective are passed over and the Adverb row is taken; with
        // Noun no row fits. A general row placed before a specific one of the same name would hide
        // it.
        if (row.name == name && (row.partOfSpeech.empty() || row.partOfSpeech == partOfSpeech))
            return &row;
    }
    return nullptr;
}

Names ValuesOf(std::span<const ValuesRow> rows, std::u16string_view partOfSpeech, std::u16string_view name)
{
    const ValuesRow* row = RowOf(rows, partOfSpeech, name);
    // No matching row gives one empty value, in the same way as NamesOf does for names.
    if (row == nullptr)
        return Names{u""};
    return Names(row->values.begin(), row->values.end());
}

std::u16string DefaultOf(std::span<const ValuesRow> rows, std::u16string_view partOfSpeech, std::u16string_view name)
{
    const ValuesRow* row = RowOf(rows, partOfSpeech, name);
    // An empty answer can mean either that no row matched or that the row's default is empty, and
    // the caller cannot tell the two apart.
    return row == nullptr ? std::u16string() : std::u16string(row->defaultValue);
}

} // namespace

Names SourceAttrNames(std::u16string_view sourcePartOfSpeech)
{
    return NamesOf(kSourceAttributeNames, sourcePartOfSpeech);
}

Names SourceAttrValues(std::u16string_view sourcePartOfSpeech, std::u16string_view name)
{
    // The source and translation tables must not be mixed, because 修飾 stands in both: for Function
    // here it has four values such as 名詞名詞, while the translation table has other values for
    // adjective and adverb.
    return ValuesOf(kSourceValues, sourcePartOfSpeech, name);
}

std::u16string SourceAttrDefaultValue(std::u16string_view sourcePartOfSpeech, std::u16string_view name)
{
    return DefaultOf(kSourceValues, sourcePartOfSpeech, name);
}

Names TranslationPOSNames(std::u16string_view sourcePartOfSpeech)
{
    return NamesOf(kTranslationPartsOfSpeech, sourcePartOfSpeech);
}

Names TranslationAttrNames(std::u16string_view translationPartOfSpeech)
{
    // Takes a translation part of speech as TranslationPOSNames gives it, such as noun, and not a
    // source name.
    return NamesOf(kTranslationAttributeNames, translationPartOfSpeech);
}

Names TranslationAttrValues(std::u16string_view translationPartOfSpeech, std::u16string_view name)
{
    return ValuesOf(kTranslationValues, translationPartOfSpeech, name);
}

std::u16string TranslationAttrDefaultValue(std::u16string_view translationPartOfSpeech, std::u16string_view name)
{
    // For 修飾 the part of speech decides the default: adjective gives 前置, adverb an empty text.
    return DefaultOf(kTranslationValues, translationPartOfSpeech, name);
}

} // namespace jaen
