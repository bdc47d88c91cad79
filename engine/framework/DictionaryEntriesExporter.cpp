#include "engine/framework/DictionaryEntriesExporter.h"

#include "engine/framework/LearningCountText.h"
#include "platform/com/Bstr.h"

#include <string>

namespace framework {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kUnknown = u"Unknown";
constexpr std::size_t kGrowth = 1000;

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

template <class Interface>
com::ComPtr<Interface> Offered(const client::DictionaryLookupResultEntryRef& entry)
{
    com::ComPtr<Interface> face;
    if (FAILED(com::ComPtr<IDictionaryLookupResultEntry>(entry.Get()).As(&face)))
        face.Reset();
    return face;
}

// Unequal, with a comparison involving a NaN counting as equal.
bool Differ(float a, float b)
{
    return a < b || a > b;
}

// The entry's values of one side, read in the order the format lists them.
struct SideValues {
    std::u16string partOfSpeech;
    std::u16string subPartOfSpeech;
    std::u16string inflectionPattern;
    std::u16string gender;
    std::u16string dialect;
};

SideValues ReadSide(const client::DictionaryLookupResultEntryRef& entry, bool isSource)
{
    SideValues values;
    if (isSource) {
        values.partOfSpeech = entry.GetSourcePartOfSpeech();
        values.subPartOfSpeech = entry.GetSourceSubPartOfSpeech();
        values.inflectionPattern = entry.GetSourceInflectionPattern();
        values.gender = entry.GetSourceGender();
        values.dialect = entry.GetSourceDialect();
    } else {
        values.partOfSpeech = entry.GetTranslationPartOfSpeech();
        values.subPartOfSpeech = entry.GetTranslationSubPartOfSpeech();
        values.inflectionPattern = entry.GetTranslationInflectionPattern();
        values.gender = entry.GetTranslationGender();
        values.dialect = entry.GetTranslationDialect();
    }
    return values;
}

} // namespace

DictionaryEntriesExporter::DictionaryEntriesExporter(IDictionaryBrowsingSchema* schema) : schema_(schema) {}

std::u16string DictionaryEntriesExporter::Line(int level, std::u16string_view markup) const
{
    return Indent(level) + std::u16string(markup) + std::u16string(kLineEnd);
}

std::u16string DictionaryEntriesExporter::Export(std::span<IUnknown* const> entries)
{
    std::u16string text = GetExportHeader();
    std::size_t done = 0;
    for (IUnknown* object : entries) {
        if (text.capacity() < text.size() + kGrowth)
            text.reserve(2 * (text.size() + kGrowth));
        const Entry entry(object);
        if (entry)
            text += ExportEntryElement(entry, 1);
        NoteEntryExported(++done);
    }
    return text + GetExportFooter();
}

std::u16string DictionaryEntriesExporter::ExportOneEntry(IUnknown* object)
{
    const Entry entry(object);
    return entry ? ExportEntryElement(entry, 1) : std::u16string();
}

std::u16string DictionaryEntriesExporter::GetExportHeader()
{
    return Line(0, u"<?xml version=\"1.0\"?>") +
           Line(0, StartTagWithAttribute(u"DictEntryExportData", u"version", u"1.0"));
}

std::u16string DictionaryEntriesExporter::GetExportFooter()
{
    return Line(0, Tag(u"/DictEntryExportData"));
}

DictionaryEntriesExporter::TextMap DictionaryEntriesExporter::GetInflections(const Entry& entry, bool isSource)
{
    const Texts names = isSource ? GetSourceInflectionNames(entry.GetSourcePartOfSpeech())
                                 : GetTranslationInflectionNames(entry.GetTranslationPartOfSpeech());
    TextMap inflections;
    for (const std::u16string& name : names) {
        std::u16string text;
        try {
            const Texts texts = isSource ? entry.GetSourceInflection(name) : entry.GetTranslationInflection(name);
            if (!texts.empty())
                text = texts.front();
        } catch (...) {
            // An inflection the entry cannot give is written as having no text.
        }
        inflections.emplace(name, std::move(text));
    }
    return inflections;
}

std::u16string DictionaryEntriesExporter::ExportLanguageDetails(const Entry& entry, bool isSource, int level)
{
    const SideValues values = ReadSide(entry, isSource);
    std::u16string text = Line(level, Element(u"POS", values.partOfSpeech));
    const std::pair<std::u16string_view, const std::u16string*> details[] = {
        {u"SubPOS", &values.subPartOfSpeech},
        {u"InflectionPattern", &values.inflectionPattern},
        {u"Gender", &values.gender},
        {u"Dialect", &values.dialect},
    };
    for (const auto& [name, value] : details) {
        if (!value->empty() && *value != kUnknown)
            text += Line(level, Element(name, *value));
    }
    text += Line(level, Tag(u"Inflections"));
    for (const auto& [name, inflected] : GetInflections(entry, isSource)) {
        if (!inflected.empty())
            text += Line(level + 1, Element(name, inflected));
    }
    return text + Line(level, Tag(u"/Inflections"));
}

std::u16string DictionaryEntriesExporter::ExportLanguage(const Entry& entry, bool isSource, int level)
{
    const std::u16string language = isSource ? schema_.GetSourceLanguage() : schema_.GetTranslationLanguage();
    return Line(level, StartTagWithAttribute(u"Language", u"Name", language)) +
           ExportLanguageDetails(entry, isSource, level + 1) + Line(level, Tag(u"/Language"));
}

std::u16string DictionaryEntriesExporter::ExportLearningData(const Entry& entry, int level)
{
    const com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning =
        Offered<IDictionaryLookupResultEntry_LearningData>(entry);
    if (!learning)
        return {};
    std::u16string items;
    for (const auto& [name, inflected] : GetInflections(entry, true)) {
        const com::Bstr bstrName(name);
        float count = 0;
        float defaultCount = 0;
        ThrowIfFailed(learning->get_LearningCount(bstrName.Get(), &count));
        ThrowIfFailed(learning->get_DefaultLearningCount(bstrName.Get(), &defaultCount));
        if (Differ(count, defaultCount))
            items += Line(level + 1, Element(name, FormatLearningCount(count)));
    }
    if (items.empty())
        return {};
    return Line(level, Tag(u"LearningData")) + items + Line(level, Tag(u"/LearningData"));
}

std::u16string DictionaryEntriesExporter::ExportAtomList(const Texts& atoms, int level)
{
    std::u16string text;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        const std::string name = "I-" + std::to_string(i);
        text += Line(level, Element(std::u16string(name.begin(), name.end()), atoms[i]));
    }
    return text;
}

std::u16string DictionaryEntriesExporter::ExportSemantics(const Entry& entry, int level)
{
    const Texts slots = GetSemanticSlotNames(entry.GetSourcePartOfSpeech());
    if (slots.empty())
        return {};
    std::u16string text = Line(level, Tag(u"Semantics"));
    for (const std::u16string& slot : slots) {
        Texts atoms;
        try {
            atoms = entry.GetSemanticSlot(slot);
        } catch (...) {
            // A slot the entry cannot give is written without atoms.
        }
        text += Line(level + 1, StartTagWithAttribute(u"Slot", u"Name", slot)) + ExportAtomList(atoms, level + 2) +
                Line(level + 1, Tag(u"/Slot"));
    }
    return text + Line(level, Tag(u"/Semantics"));
}

DictionaryEntriesExporter::Texts DictionaryEntriesExporter::GetSourceInflectionNames(std::u16string_view partOfSpeech)
{
    return schema_.GetSourceInflectionNames(partOfSpeech);
}

DictionaryEntriesExporter::Texts
DictionaryEntriesExporter::GetTranslationInflectionNames(std::u16string_view partOfSpeech)
{
    return schema_.GetTranslationInflectionNames(partOfSpeech);
}

DictionaryEntriesExporter::Texts DictionaryEntriesExporter::GetSemanticSlotNames(std::u16string_view partOfSpeech)
{
    return schema_.GetSemanticSlotNames(partOfSpeech);
}

std::u16string DictionaryEntriesExporter::ExportEntryElement(const Entry& entry, int level)
{
    return Line(level, Tag(u"Entry")) + ExportEntryContent(entry, level + 1) + Line(level, Tag(u"/Entry"));
}

std::u16string DictionaryEntriesExporter::ExportEntryContent(const Entry& entry, int level)
{
    std::u16string text = ExportLanguage(entry, true, level);
    text += ExportLanguage(entry, false, level);
    text += ExportLearningData(entry, level);
    text += ExportSemantics(entry, level);
    return text + ExportPreferredPOS(entry, level);
}

std::u16string DictionaryEntriesExporter::ExportPreferredPOS(const Entry& entry, int level)
{
    const com::ComPtr<IDictionaryLookupResultEntry_UDEntry> userEntry =
        Offered<IDictionaryLookupResultEntry_UDEntry>(entry);
    if (!userEntry)
        return {};
    LONG preferred = 0;
    ThrowIfFailed(userEntry->get_PreferredPOS(&preferred));
    return preferred != 0 ? Line(level, Tag(u"PreferredPOS") + Tag(u"/PreferredPOS")) : std::u16string();
}

void DictionaryEntriesExporter::NoteEntryExported(std::size_t) {}

} // namespace framework
