#include "engine/framework/DictionaryEntriesImporter.h"

#include "engine/framework/LearningCountText.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace framework {

namespace {

using UDEntry = IDictionaryLookupResultEntry_UDEntry;
using TextProperty = HRESULT (UDEntry::*)(BSTR);

void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

// The user-entry properties of one side.
struct Side {
    bool isSource;
    HRESULT (UDEntry::*getPartOfSpeech)(BSTR*);
    HRESULT (UDEntry::*putInflection)(BSTR, BSTR);
    // Element name to the property its text goes into.
    std::array<std::pair<std::u16string_view, TextProperty>, 5> fields;
};

const Side kSource{true,
                   &UDEntry::get_SourcePartOfSpeech,
                   &UDEntry::put_SourceInflection,
                   {{{u"POS", &UDEntry::put_SourcePartOfSpeech},
                     {u"SubPOS", &UDEntry::put_SourceSubPartOfSpeech},
                     {u"InflectionPattern", &UDEntry::put_SourceInflectionPattern},
                     {u"Gender", &UDEntry::put_SourceGender},
                     {u"Dialect", &UDEntry::put_SourceDialect}}}};

const Side kTranslation{false,
                        &UDEntry::get_TranslationPartOfSpeech,
                        &UDEntry::put_TranslationInflection,
                        {{{u"POS", &UDEntry::put_TranslationPartOfSpeech},
                          {u"SubPOS", &UDEntry::put_TranslationSubPartOfSpeech},
                          {u"InflectionPattern", &UDEntry::put_TranslationInflectionPattern},
                          {u"Gender", &UDEntry::put_TranslationGender},
                          {u"Dialect", &UDEntry::put_TranslationDialect}}}};

std::u16string ReadText(UDEntry* entry, HRESULT (UDEntry::*property)(BSTR*))
{
    com::Bstr text;
    ThrowIfFailed((entry->*property)(text.ReleaseAndGetAddressOf()));
    return text.String();
}

void PutText(UDEntry* entry, TextProperty property, std::u16string_view value)
{
    const com::Bstr text(value);
    ThrowIfFailed((entry->*property)(text.Get()));
}

std::vector<xml::Node> ChildElements(xml::Node node)
{
    std::vector<xml::Node> elements = node.ChildNodes();
    std::erase_if(elements, [](const xml::Node& child) { return child.Type() != xml::NodeType::Element; });
    return elements;
}

// A text node of white space alone, which is indentation (an empty Slot written on two
// lines holds one), never an atom.
bool IsIndentation(const xml::Node& node)
{
    if (node.Type() != xml::NodeType::Text)
        return false;
    const std::u16string text = node.Text();
    return std::all_of(text.begin(), text.end(),
                       [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

// Unequal, with a comparison involving a NaN counting as equal.
bool Differ(float a, float b)
{
    return a < b || a > b;
}

} // namespace

DictionaryEntriesImporter::DictionaryEntriesImporter(IUnknown* target) : target_(target) {}

void DictionaryEntriesImporter::ReadXMLText(std::u16string_view text)
{
    textLength_ = text.size();
    schema_.reset();
    XMLReaderHelper::ReadXMLText(text);
}

void DictionaryEntriesImporter::HandleDocumentElement(xml::Node element)
{
    if (element && element.Name() == u"DictEntryExportData")
        ImportEntries(element);
}

const client::DictionaryBrowsingSchemaRef& DictionaryEntriesImporter::Schema()
{
    if (!schema_) {
        com::ComPtr<IDictionaryBrowsing> browsing;
        ThrowIfFailed(target_.As(&browsing));
        com::ComPtr<IDispatch> schema;
        ThrowIfFailed(browsing->get_DictionaryBrowsingSchema(schema.ReleaseAndGetAddressOf()));
        schema_.emplace(schema.Get());
    }
    return *schema_;
}

void DictionaryEntriesImporter::ImportEntries(xml::Node root)
{
    std::size_t handled = 0;
    for (const xml::Node& child : root.ChildNodes()) {
        if (child.Name() == u"Entry")
            ImportEntry(child);
        handled += child.Xml().size();
        NoteImportProgress(std::min(handled, textLength_));
    }
}

void DictionaryEntriesImporter::ImportEntry(xml::Node entryElement)
{
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ThrowIfFailed(target_.As(&editing));
    com::ComPtr<IDispatch> created;
    ThrowIfFailed(editing->NewEntry(created.ReleaseAndGetAddressOf()));
    com::ComPtr<UDEntry> entry;
    ThrowIfFailed(created.As(&entry));
    for (const xml::Node& child : entryElement.ChildNodes())
        ImportEntryChild(entry.Get(), child);
    AddImportedEntry(entry.Get());
}

void DictionaryEntriesImporter::ImportEntryChild(UDEntry* entry, xml::Node child)
{
    const std::u16string name = child.Name();
    if (name == u"Language") {
        ImportLanguage(entry, child);
    } else if (name == u"LearningData") {
        ImportLearningData(entry, child);
    } else if (name == u"Semantics") {
        for (const auto& [slot, atoms] : ImportSemantics(ReadText(entry, &UDEntry::get_SourcePartOfSpeech), child)) {
            com::Variant value;
            ThrowIfFailed(com::MakeVariantArray(atoms, VT_BSTR, value.Get()));
            ThrowIfFailed(entry->put_SemanticSlot(com::Bstr(slot).Get(), *value.Get()));
        }
    }
}

void DictionaryEntriesImporter::ImportLanguage(UDEntry* entry, xml::Node element)
{
    const std::optional<std::u16string> language = element.Attribute(u"Name");
    if (!language)
        return;
    std::vector<const Side*> sides;
    if (*language == Schema().GetSourceLanguage())
        sides.push_back(&kSource);
    if (*language == Schema().GetTranslationLanguage())
        sides.push_back(&kTranslation);
    for (const xml::Node& child : ChildElements(element)) {
        const std::u16string name = child.Name();
        for (const Side* side : sides) {
            if (name == u"Inflections") {
                const std::u16string partOfSpeech = ReadText(entry, side->getPartOfSpeech);
                for (const auto& [inflection, text] : ImportInflections(side->isSource, partOfSpeech, child))
                    ThrowIfFailed((entry->*side->putInflection)(com::Bstr(inflection).Get(), com::Bstr(text).Get()));
                continue;
            }
            for (const auto& [field, property] : side->fields) {
                if (name == field)
                    PutText(entry, property, child.Text());
            }
        }
    }
}

void DictionaryEntriesImporter::ImportLearningData(UDEntry* entry, xml::Node element)
{
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    if (FAILED(com::ComPtr<UDEntry>(entry).As(&learning)))
        return;
    const std::vector<std::u16string> names =
        Schema().GetSourceInflectionNames(ReadText(entry, &UDEntry::get_SourcePartOfSpeech));
    for (const xml::Node& child : ChildElements(element)) {
        for (const std::u16string& name : names) {
            if (XMLName(name) != child.Name())
                continue;
            const std::optional<float> count = ParseLearningCount(child.Text());
            if (!count)
                continue;
            const com::Bstr bstrName(name);
            float defaultCount = 0;
            ThrowIfFailed(learning->get_DefaultLearningCount(bstrName.Get(), &defaultCount));
            if (Differ(*count, defaultCount))
                ThrowIfFailed(learning->put_LearningCount(bstrName.Get(), *count * std::fabs(*count)));
        }
    }
}

DictionaryEntriesImporter::TextMap DictionaryEntriesImporter::ImportInflections(bool isSource,
                                                                                std::u16string_view partOfSpeech,
                                                                                xml::Node element)
{
    const std::vector<std::u16string> names = isSource ? Schema().GetSourceInflectionNames(partOfSpeech)
                                                       : Schema().GetTranslationInflectionNames(partOfSpeech);
    TextMap inflections;
    for (const xml::Node& child : ChildElements(element)) {
        for (const std::u16string& name : names) {
            if (XMLName(name) == child.Name())
                inflections.emplace(name, child.Text());
        }
    }
    return inflections;
}

DictionaryEntriesImporter::ListMap DictionaryEntriesImporter::ImportSemantics(std::u16string_view partOfSpeech,
                                                                              xml::Node element)
{
    const std::vector<std::u16string> names = Schema().GetSemanticSlotNames(partOfSpeech);
    ListMap slots;
    for (const xml::Node& child : ChildElements(element)) {
        const std::optional<std::u16string> slotName = child.Attribute(u"Name");
        if (!slotName || std::find(names.begin(), names.end(), *slotName) == names.end())
            continue;
        std::vector<std::u16string> atoms;
        for (const xml::Node& atom : child.ChildNodes()) {
            if (!IsIndentation(atom))
                atoms.push_back(atom.Text());
        }
        slots.emplace(*slotName, std::move(atoms));
    }
    return slots;
}

void DictionaryEntriesImporter::NoteImportProgress(std::size_t) {}

} // namespace framework
