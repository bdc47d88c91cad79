// Throwing wrappers of a looked-up dictionary entry (IDictionaryLookupResultEntry) and of
// a dictionary's schema (IDictionaryBrowsingSchema): each getter reads one property and
// returns its text, or its list of texts, and throws the failing HRESULT, or E_NOINTERFACE
// when the wrapper holds no interface.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

class DictionaryLookupResultEntryRef {
public:
    DictionaryLookupResultEntryRef() = default;
    // Queries the object for IDictionaryLookupResultEntry; empty when it does not offer it.
    explicit DictionaryLookupResultEntryRef(IUnknown* object);

    explicit operator bool() const { return static_cast<bool>(entry_); }
    IDictionaryLookupResultEntry* Get() const { return entry_.Get(); }

    std::u16string GetSourcePartOfSpeech() const;
    std::u16string GetSourceSubPartOfSpeech() const;
    std::u16string GetSourceInflectionPattern() const;
    std::u16string GetSourceGender() const;
    std::u16string GetSourceDialect() const;
    std::vector<std::u16string> GetSourceInflection(std::u16string_view inflectionName) const;

    std::u16string GetTranslationPartOfSpeech() const;
    std::u16string GetTranslationSubPartOfSpeech() const;
    std::u16string GetTranslationInflectionPattern() const;
    std::u16string GetTranslationGender() const;
    std::u16string GetTranslationDialect() const;
    std::vector<std::u16string> GetTranslationInflection(std::u16string_view inflectionName) const;

    std::vector<std::u16string> GetSemanticSlot(std::u16string_view slotName) const;

private:
    IDictionaryLookupResultEntry& Entry() const;

    com::ComPtr<IDictionaryLookupResultEntry> entry_;
};

// The learning count of one inflection of `entry`, read through the learning-data interface
// the entry object also serves: -2.0 when the call leaves the count unset; throws
// E_NOINTERFACE when the holder is empty or the object has no learning data, and the
// failing HRESULT of the call.
float GetLearningCount(const DictionaryLookupResultEntryRef& entry, std::u16string_view inflectionName);

class DictionaryBrowsingSchemaRef {
public:
    DictionaryBrowsingSchemaRef() = default;
    // Queries the object for IDictionaryBrowsingSchema; empty when it does not offer it.
    explicit DictionaryBrowsingSchemaRef(IUnknown* object);

    explicit operator bool() const { return static_cast<bool>(schema_); }

    std::u16string GetSourceLanguage() const;
    std::u16string GetTranslationLanguage() const;
    std::vector<std::u16string> GetSourceInflectionNames(std::u16string_view partOfSpeech) const;
    std::vector<std::u16string> GetTranslationInflectionNames(std::u16string_view partOfSpeech) const;
    std::vector<std::u16string> GetSemanticSlotNames(std::u16string_view partOfSpeech) const;

private:
    IDictionaryBrowsingSchema& Schema() const;

    com::ComPtr<IDictionaryBrowsingSchema> schema_;
};

} // namespace client
