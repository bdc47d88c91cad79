// The dictionary entry a client builds itself to hand a word to the dictionary browser: an
// automation object serving IDictionaryLookupResultEntry and its learning data. The client
// fills the fields it knows (usually the dictionary name, the parts of speech and the word
// under kMatchAllInflectionNames); the browser reads them back through the interfaces.
// A program's entry class derives from the template:
//
//     class LookupEntry final : public client::SingleDictionaryBrowsingLookupResultEntry<LookupEntry> {};
//     auto entry = LookupEntry::Create();
//     entry->sourceInflections[client::kMatchAllInflectionNames] = u"read";
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"

#include "platform/com/ComObject.h"

#include <map>
#include <string>
#include <vector>

namespace client {

// The inflection name that stands for every inflection of a word.
inline constexpr char16_t kMatchAllInflectionNames[] = u"MatchAllInflectionNames";

// The fields of a look-up entry, all empty at first, and what the entry's methods answer
// from them.
class LookupResultEntryFields {
public:
    using Inflections = std::map<std::u16string, std::u16string>;

    std::u16string dictionaryName;
    std::u16string sourcePOS;
    std::u16string sourceSubPOS;
    Inflections sourceInflections;
    std::u16string sourceInflectionPattern;
    std::u16string sourceGender;
    std::u16string sourceDialect;
    std::u16string translationPOS;
    std::u16string translationSubPOS;
    std::u16string translationInflectionPattern;
    Inflections translationInflections;
    std::u16string translationGender;
    std::u16string translationDialect;
    std::map<std::u16string, std::vector<std::u16string>> semanticSlots;
    std::map<std::u16string, float> learningCounts;

protected:
    // A new copy of the field.
    static HRESULT Text(const std::u16string& field, BSTR* value);
    // An array of BSTR holding the text stored under `name`, or no element.
    static HRESULT Inflection(const Inflections& inflections, BSTR name, VARIANT* value);
    // An array of BSTR of the slot's strings in order, or no element.
    HRESULT Slot(BSTR name, VARIANT* value) const;
    // The recorded count, or the default count 0.
    HRESULT LearningCount(BSTR name, FLOAT* count) const;
    // E_INVALIDARG unless -1 <= count <= 1; otherwise records or replaces the count.
    HRESULT RecordLearningCount(BSTR name, FLOAT count);
    HRESULT ForgetLearningCount(BSTR name);
    HRESULT LearningCountRecorded(BSTR name, LONG* recorded) const;
    static HRESULT DefaultLearningCount(FLOAT* count);
};

template <class Derived>
class SingleDictionaryBrowsingLookupResultEntry
    : public com::ComObject<Derived, IDictionaryLookupResultEntry, IDictionaryLookupResultEntry_LearningData>,
      public LookupResultEntryFields {
public:
    HRESULT get_dictionaryName(BSTR* value) override { return Text(dictionaryName, value); }
    HRESULT get_SourcePartOfSpeech(BSTR* value) override { return Text(sourcePOS, value); }
    HRESULT get_SourceSubPartOfSpeech(BSTR* value) override { return Text(sourceSubPOS, value); }
    HRESULT get_SourceInflection(BSTR name, VARIANT* value) override
    {
        return Inflection(sourceInflections, name, value);
    }
    HRESULT get_SourceInflectionPattern(BSTR* value) override { return Text(sourceInflectionPattern, value); }
    HRESULT get_SourceGender(BSTR* value) override { return Text(sourceGender, value); }
    HRESULT get_SourceDialect(BSTR* value) override { return Text(sourceDialect, value); }
    HRESULT get_TranslationPartOfSpeech(BSTR* value) override { return Text(translationPOS, value); }
    HRESULT get_TranslationSubPartOfSpeech(BSTR* value) override { return Text(translationSubPOS, value); }
    HRESULT get_TranslationInflection(BSTR name, VARIANT* value) override
    {
        return Inflection(translationInflections, name, value);
    }
    HRESULT get_TranslationInflectionPattern(BSTR* value) override { return Text(translationInflectionPattern, value); }
    HRESULT get_TranslationGender(BSTR* value) override { return Text(translationGender, value); }
    HRESULT get_TranslationDialect(BSTR* value) override { return Text(translationDialect, value); }
    HRESULT get_SemanticSlot(BSTR name, VARIANT* value) override { return Slot(name, value); }
    HRESULT get_MiscelaneousAttribute(BSTR, BSTR*) override { return E_INVALIDARG; }

    HRESULT get_DefaultLearningCount(BSTR, FLOAT* count) override { return DefaultLearningCount(count); }
    HRESULT get_LearningCount(BSTR name, FLOAT* count) override { return LearningCount(name, count); }
    HRESULT put_LearningCount(BSTR name, FLOAT count) override { return RecordLearningCount(name, count); }
    HRESULT ResetLearningCount(BSTR name) override { return ForgetLearningCount(name); }
    HRESULT IsRecorded(BSTR name, LONG* recorded) override { return LearningCountRecorded(name, recorded); }
};

} // namespace client
