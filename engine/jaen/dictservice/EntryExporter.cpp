/*
 * Turns one dictionary entry into exchange markup: a source side and a translation side, each
 * built from POS elements by PartOfSpeechElement. Where the content comes from depends on whether
 * the entry offers the library's own interface. If it does, source attributes are asked of the
 * library object and translations are read from the entry's record; if not, the tables of
 * EditorTables.h supply attribute names and defaults. The functions here keep no state between
 * calls.
 */
#include "engine/jaen/dictservice/EntryExporter.h"

#include "common/services/ThrowIfFailed.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/EditorTables.h"
#include "platform/com/Bstr.h"

#include <optional>

namespace jaen {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::u16string_view kUnknown = u"Unknown";
constexpr std::u16string_view kEnglishPartOfSpeech = u"英品詞";

// The library face of a user-dictionary entry, or nothing for any other entry.
com::ComPtr<IRerurivDictionaryLookupResultEntry> LibraryFace(const framework::DictionaryEntriesExporter::Entry& entry)
{
    // A failed query is no error here: the null pointer tells the callers to fall back on default
    // values.
    com::ComPtr<IRerurivDictionaryLookupResultEntry> face;
    if (FAILED(entry.Get()->QueryInterface(IID_IRerurivDictionaryLookupResultEntry, face.ReleaseAndGetVoidAddress())))
        face.Reset();
    return face;
}

std::u16string FirstOrEmpty(const std::vector<std::u16string>& texts) { return texts.empty() ? u"" : texts.front(); }

// A missing attribute and one with an empty value look the same to the caller.
std::u16string ValueOf(const std::vector<EntryAttribute>& attributes, std::u16string_view name)
{
    for (const EntryAttribute& attribute : attributes)
        if (attribute.name == name)
            return attribute.value;
    return {};
}

// The English parts of speech of a Japanese one, "Unknown" standing for a missing first.
Names TranslationPartsOfSpeech(std::u16string_view sourcePartOfSpeech)
{
    // The tables answer an unknown name with a list of one empty name, so an empty list and an
    // empty first name both have to be handled. Afterwards the list holds at least one name, which
    // TranslationSide relies on when it calls front() and back().
    Names names = TranslationPOSNames(sourcePartOfSpeech);
    if (names.empty())
        names.emplace_back(kUnknown);
    if (names.front().empty())
        names.front() = kUnknown;
    return names;
}

} // namespace

std::u16string EntryExporter::GetExportHeader()
{
    return u"<?xml version=\"1.0\"?>" + std::u16string(kLineEnd) +
           StartTagWithAttribute(u"DictEntryExportData", u"version", u"1.1") + std::u16string(kLineEnd);
}

std::u16string EntryExporter::ExportEntryContent(const Entry& entry, int level)
{
    return ExportLanguage(entry, true, level) + ExportLanguage(entry, false, level);
}

std::u16string EntryExporter::ExportLanguageDetails(const Entry& entry, bool isSource, int level)
{
    return isSource ? SourceSide(entry, level) : TranslationSide(entry, level);
}

// Each nested element sits one level deeper: with level 2, POS is indented at 2, Inflections and
// Features at 3, the base form and the attributes at 4.
std::u16string EntryExporter::PartOfSpeechElement(std::u16string_view partOfSpeech, std::u16string_view text,
                                                  const std::vector<Attribute>& attributes, int level) const
{
    const auto line = [&](int depth, const std::u16string& markup) {
        return Indent(depth) + markup + std::u16string(kLineEnd);
    };
    std::u16string out = line(level, StartTagWithAttribute(u"POS", u"Name", partOfSpeech));
    out += line(level + 1, Tag(u"Inflections"));
    out += line(level + 2, Element(u"Base Form", text));
    out += line(level + 1, Tag(u"/Inflections"));
    out += line(level + 1, Tag(u"Features"));
    // For an unknown part of speech the tables give one empty attribute name, which must not
    // become an element without a name.
    for (const Attribute& attribute : attributes)
        if (!attribute.name.empty())
            out += line(level + 2, Element(attribute.name, attribute.value));
    out += line(level + 1, Tag(u"/Features"));
    return out + line(level, Tag(u"/POS"));
}

std::u16string EntryExporter::SourceSide(const Entry& entry, int level) const
{
    const std::u16string partOfSpeech = entry.GetSourcePartOfSpeech();
    const com::ComPtr<IRerurivDictionaryLookupResultEntry> library = LibraryFace(entry);
    std::vector<Attribute> attributes;
    for (const std::u16string& name : SourceAttrNames(partOfSpeech)) {
        // Defaults are used only without the library interface. With it, the library's answer is
        // written even when it is empty, and a failed read throws.
        if (!library) {
            attributes.push_back({name, SourceAttrDefaultValue(partOfSpeech, name)});
            continue;
        }
        com::Bstr value;
        client::ThrowIfFailed(library->get_SourceAttribute(com::Bstr(name).Get(), value.ReleaseAndGetAddressOf()));
        attributes.push_back({name, std::u16string(value.View())});
    }
    return PartOfSpeechElement(partOfSpeech, FirstOrEmpty(entry.GetSourceInflection(u"Base Form")), attributes, level);
}

std::u16string EntryExporter::TranslationSide(const Entry& entry, int level) const
{
    const std::u16string sourcePartOfSpeech = entry.GetSourcePartOfSpeech();
    const Names partsOfSpeech = TranslationPartsOfSpeech(sourcePartOfSpeech);
    const std::optional<DictionaryLookupResult> record =
        LibraryFace(entry) ? RecordOfLocalEntry(entry.Get()) : std::nullopt;
    std::u16string out;
    if (!record) {
        // Another engine's object or a read-only entry: one translation with default values.
        const std::u16string& partOfSpeech = partsOfSpeech.front();
        const std::u16string text = FirstOrEmpty(entry.GetTranslationInflection(u"Base Form"));
        if (text.empty())
            return out;
        std::vector<Attribute> attributes;
        for (const std::u16string& name : TranslationAttrNames(partOfSpeech))
            attributes.push_back({name, TranslationAttrDefaultValue(partOfSpeech, name)});
        return PartOfSpeechElement(partOfSpeech, text, attributes, level);
    }
    // The index also counts the empty translations that are skipped, so the later ones keep their
    // place in partsOfSpeech.
    for (std::size_t i = 0; i < record->translations.size(); ++i) {
        const TranslationInfo& translation = record->translations[i];
        if (translation.text.empty())
            continue;
        const std::u16string ownPartOfSpeech = ValueOf(translation.attributes, kEnglishPartOfSpeech);
        std::u16string partOfSpeech = i < partsOfSpeech.size() ? partsOfSpeech[i] : partsOfSpeech.back();
        // With two table names and the translations "a", "", "b", the text "b" has index 2, past
        // the table, and takes its own part of speech if it has one, else the second name. Under
        // Determiner the translation's own value is used at every index.
        if (sourcePartOfSpeech == u"Determiner" || (i >= partsOfSpeech.size() && !ownPartOfSpeech.empty()))
            partOfSpeech = ownPartOfSpeech;
        std::vector<Attribute> attributes;
        // The table gives only the names here; an attribute the record lacks is written with an
        // empty value, not with its default.
        for (const std::u16string& name : TranslationAttrNames(partOfSpeech))
            attributes.push_back({name, ValueOf(translation.attributes, name)});
        out += PartOfSpeechElement(partOfSpeech, translation.text, attributes, level);
    }
    return out;
}

} // namespace jaen
