// The data of one look-up result entry: a copy of the library entry, with its English source
// part of speech and its joined translation text worked out when the record is made. The
// English part of speech follows later changes of it; the translation text does not. Several
// client threads may call one entry at once, so every read and change holds the record's
// lock. Translation indexes run from 0 to 99: the growing reads and writes refuse any other
// index with E_INVALIDARG and change nothing, so that no client can grow an entry without
// bound.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace jaen {

class EntryRecord {
public:
    static constexpr std::int32_t kTranslationLimit = 100;

    // The empty entry: every text and list empty, the part of speech too.
    EntryRecord() = default;
    explicit EntryRecord(DictionaryLookupResult entry);
    EntryRecord(const EntryRecord&) = delete;
    EntryRecord& operator=(const EntryRecord&) = delete;

    DictionaryLookupResult Entry() const;
    std::u16string DictionaryName() const;
    std::u16string Headword() const;
    std::u16string SourcePartOfSpeech() const;
    std::u16string TranslationText() const;
    // For a "固有名詞" entry its "姓別" attribute, "男" without one; nothing for any other.
    std::optional<std::u16string> ProperNounGender() const;
    // The first source attribute of the name (exact comparison), else "".
    std::u16string SourceAttribute(std::u16string_view name) const;

    // Sets the English name and the library name it maps to.
    void SetSourcePartOfSpeech(std::u16string_view english);
    void SetHeadword(std::u16string_view headword);
    // Sets the first "姓別" attribute, or appends one, on a "固有名詞" entry; no effect on any
    // other.
    void SetProperNounGender(std::u16string_view gender);
    // Sets the first source attribute of the name, or appends (name, value).
    void SetSourceAttribute(std::u16string_view name, std::u16string_view value);
    void ClearSourceAttributes();

    // The growing operations: the translation list is first grown to index+1 translations
    // (empty text, no attributes).
    std::u16string Translation(std::int32_t index);
    void SetTranslation(std::int32_t index, std::u16string_view text);
    std::u16string TranslationAttribute(std::int32_t index, std::u16string_view name);
    void SetTranslationAttribute(std::int32_t index, std::u16string_view name, std::u16string_view value);
    // Removes the attributes of an existing translation; nothing for an index past the end.
    void ClearTranslationAttributes(std::int32_t index);

private:
    TranslationInfo& Grown(std::int32_t index);

    mutable std::mutex lock_;
    DictionaryLookupResult entry_;
    std::u16string sourcePartOfSpeech_;
    std::u16string translationText_;
};

} // namespace jaen
