// Dictionary objects for tests, served through the object layer: an entry (looked-up
// entry, learning data and user-entry faces over plain fields), a schema and a browsing
// target that hands out new entries. Any property or named item can be made to fail.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace client::testing {

using TextMap = std::map<std::u16string, std::u16string>;
using ListMap = std::map<std::u16string, std::vector<std::u16string>>;

struct EntrySide {
    std::u16string partOfSpeech;
    std::u16string subPartOfSpeech;
    std::u16string inflectionPattern;
    std::u16string gender;
    std::u16string dialect;
    // Inflection name to text; the looked-up face answers a list of that one text, and an
    // empty list for a name it does not hold.
    TextMap inflections;

    bool operator==(const EntrySide&) const = default;
};

struct EntryData {
    EntrySide source;
    EntrySide translation;
    ListMap slots; // slot name to atoms; an empty list for a slot not held
    std::map<std::u16string, float> learningCounts;        // 0 for a name not held
    std::map<std::u16string, float> defaultLearningCounts; // 0 for a name not held
    LONG preferredPOS = 0;
    // What fails with E_FAIL: a property by name ("SourceGender", "PreferredPOS"), or a
    // named item as property/name ("SourceInflection/Past", "SemanticSlot/Sense",
    // "LearningCount/Past").
    std::set<std::u16string> failures;
    bool offersLearningData = true;
    bool offersUserEntry = true;
};

class TestEntry final : public com::ComObject<TestEntry, IDictionaryLookupResultEntry,
                                              IDictionaryLookupResultEntry_LearningData,
                                              IDictionaryLookupResultEntry_UDEntry> {
public:
    explicit TestEntry(EntryData data = {}) : data(std::move(data)) {}

    HRESULT QueryInterface(REFIID riid, void** object) override;
    // The object's IUnknown, as any of its faces reaches it.
    IUnknown* Unknown() { return static_cast<IDictionaryLookupResultEntry*>(this); }

    // Shared by the looked-up and the user-entry faces.
    HRESULT get_SourcePartOfSpeech(BSTR* value) override;
    HRESULT get_SourceSubPartOfSpeech(BSTR* value) override;
    HRESULT get_SourceInflectionPattern(BSTR* value) override;
    HRESULT get_SourceGender(BSTR* value) override;
    HRESULT get_SourceDialect(BSTR* value) override;
    HRESULT get_TranslationPartOfSpeech(BSTR* value) override;
    HRESULT get_TranslationSubPartOfSpeech(BSTR* value) override;
    HRESULT get_TranslationInflectionPattern(BSTR* value) override;
    HRESULT get_TranslationGender(BSTR* value) override;
    HRESULT get_TranslationDialect(BSTR* value) override;
    HRESULT get_SemanticSlot(BSTR slotName, VARIANT* atoms) override;
    HRESULT get_MiscelaneousAttribute(BSTR attributeName, BSTR* value) override;

    // Looked-up entry.
    HRESULT get_dictionaryName(BSTR* name) override;
    HRESULT get_SourceInflection(BSTR inflection, VARIANT* texts) override;
    HRESULT get_TranslationInflection(BSTR inflection, VARIANT* texts) override;

    IDictionaryLookupResultEntry_LearningData_METHODS

    // User entry.
    HRESULT Clone(IDispatch** result) override;
    HRESULT put_SourcePartOfSpeech(BSTR value) override;
    HRESULT put_SourceSubPartOfSpeech(BSTR value) override;
    HRESULT get_SourceInflection(BSTR inflection, BSTR* text) override;
    HRESULT put_SourceInflection(BSTR inflection, BSTR value) override;
    HRESULT put_SourceInflectionPattern(BSTR value) override;
    HRESULT put_SourceGender(BSTR value) override;
    HRESULT put_SourceDialect(BSTR value) override;
    HRESULT put_TranslationPartOfSpeech(BSTR value) override;
    HRESULT put_TranslationSubPartOfSpeech(BSTR value) override;
    HRESULT get_TranslationInflection(BSTR inflection, BSTR* text) override;
    HRESULT put_TranslationInflection(BSTR inflection, BSTR value) override;
    HRESULT put_TranslationInflectionPattern(BSTR value) override;
    HRESULT put_TranslationGender(BSTR value) override;
    HRESULT put_TranslationDialect(BSTR value) override;
    HRESULT put_SemanticSlot(BSTR slotName, VARIANT atoms) override;
    HRESULT put_MiscelaneousAttribute(BSTR attributeName, BSTR value) override;
    HRESULT get_PreferredPOS(LONG* value) override;
    HRESULT put_PreferredPOS(LONG value) override;

    EntryData data;

private:
    bool Fails(std::u16string_view property) const;
    bool Fails(std::u16string_view property, BSTR name) const;
    HRESULT Read(std::u16string_view property, const std::u16string& field, BSTR* value) const;
    HRESULT Write(std::u16string_view property, std::u16string& field, BSTR value);
    HRESULT ReadList(std::u16string_view property, const TextMap& texts, BSTR name, VARIANT* value) const;
    HRESULT ReadText(std::u16string_view property, const TextMap& texts, BSTR name, BSTR* value) const;
    HRESULT WriteText(std::u16string_view property, TextMap& texts, BSTR name, BSTR value);
};

struct SchemaData {
    std::u16string sourceLanguage = u"English";
    std::u16string translationLanguage = u"Japanese";
    // Part of speech to names; an empty list for a part of speech not held.
    ListMap sourceInflectionNames;
    ListMap translationInflectionNames;
    ListMap semanticSlotNames;
};

class TestSchema final : public com::ComObject<TestSchema, IDictionaryBrowsingSchema> {
public:
    explicit TestSchema(SchemaData data) : data(std::move(data)) {}
    IDictionaryBrowsingSchema_METHODS

    SchemaData data;
};

// A browsing target whose NewEntry hands out test entries made from `prototype` (empty,
// with all faces offered, unless a test changes it), kept in `created`; after
// `newEntryLimit` entries NewEntry fails with E_OUTOFMEMORY.
class TestTarget final : public com::ComObject<TestTarget, IDictionaryBrowsing_UDEditing> {
public:
    explicit TestTarget(IDispatch* schema) : schema_(schema) {}
    IDictionaryBrowsing_METHODS
    IDictionaryBrowsing_UDEditing_METHODS

    EntryData prototype;
    std::vector<com::ComPtr<TestEntry>> created;
    std::size_t newEntryLimit = std::numeric_limits<std::size_t>::max();

private:
    com::ComPtr<IDispatch> schema_;
};

// The object's IDispatch, as an automation caller holds it.
com::ComPtr<IDispatch> DispatchOf(IUnknown* object);

} // namespace client::testing
