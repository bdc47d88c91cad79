/*
 * Turns an entry object into the record that the user dictionary stores. The part of speech
 * selects a RecordShape, which tells which inflections to read and which optional fields apply;
 * the subtype, learning weights, translation and semantic slots are then filled in around it.
 * Unknown parts of speech and subtypes end the conversion with E_INVALIDARG, and subtype errors
 * are logged to the error interface first.
 */
#include "engine/enja/dictservice/UDEntryRecord.h"

#include "engine/enja/dictservice/EntryTextLists.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "platform/com/Bstr.h"

#include <cmath>
#include <optional>
#include <vector>

namespace enja {

namespace {

struct RecordShape {
    const char16_t* partOfSpeech;
    // The code stored as the record's partOfSpeech.
    int kind;
    // Inflection names in record order: the index here is also the index into the record's form,
    // weight and flags. For a verb, "Past" is index 1, so reordering the names would change what
    // stored records mean.
    std::vector<const char16_t*> forms;
    // The inflection name under which the translation's base form is read.
    const char16_t* translation;
    // Whether a translation inflection pattern is read into the record.
    bool pattern;
    // Whether the two postpositions are read into the record.
    bool postpositions;
};

// Names must match exactly, including case. The result points into a static table, so it stays
// valid and must not be freed.
const RecordShape* ShapeOf(std::u16string_view partOfSpeech)
{
    static const RecordShape shapes[] = {
        {u"Noun", kUDNoun, {u"Singular", u"Plural"}, u"Noun Base Form", false, false},
        {u"Verb",
         kUDVerb,
         {u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"},
         u"Verb Base Form",
         true,
         true},
        {u"Adjective", kUDAdjective, {u"Adjective Base Form"}, u"Adjective Base Form", true, true},
        {u"Adverb", kUDAdverb, {u"Adverb Base Form"}, u"Adverb Base Form", false, false},
        {u"Preposition", kUDPreposition, {u"Preposition Base Form"}, u"Preposition Base Form", false, false},
        {u"Conjunction", kUDConjunction, {u"Conjunction Base Form"}, u"Conjunction Base Form", false, false},
        {u"Prepositional Phrase",
         kUDPrepPhrase,
         {u"Prepositional Phrase Base Form"},
         u"Prepositional Phrase Base Form",
         true,
         false},
    };
    for (const RecordShape& shape : shapes)
        if (partOfSpeech == shape.partOfSpeech)
            return &shape;
    return nullptr;
}

std::optional<int> VerbSubtypeCode(std::u16string_view name)
{
    static const char16_t* const names[] = {
        u"Transitive",   u"Transitive/Preposition",   u"Transitive/Particle",   u"Transitive/Particle/Preposition",
        u"Intransitive", u"Intransitive/Preposition", u"Intransitive/Particle", u"Intransitive/Particle/Preposition",
        u"TransitiveReporting"};
    // The code is the place in the list plus one: "Transitive" is 1, "Intransitive" 5 and
    // "TransitiveReporting" 9. The bound must follow the length of the list.
    for (int i = 0; i < 9; ++i)
        if (name == names[i])
            return i + 1;
    return std::nullopt;
}

std::optional<int> PairCode(std::u16string_view name, std::u16string_view first, std::u16string_view second)
{
    if (name == first)
        return 1;
    if (name == second)
        return 2;
    return std::nullopt;
}

// A subtype the part of speech does not have: reported with its error and field code, then
// the conversion fails.
[[noreturn]] void RefuseSubtype(IUnknown* errorInterface, IDispatch* entry, LONG errorCode, LONG fieldCode)
{
    server::IUDTranslationErrorHelper helper(errorInterface);
    helper.LogUDValidationError(3, errorCode, fieldCode, u"", u"", entry, u"");
    throw E_INVALIDARG;
}

// Needs record.partOfSpeech to be set already, since it decides which list of names applies and
// which subtype field is written. Other parts of speech keep their default subtypes.
void ReadSubtype(const DictionaryLookupResultEntry_UDEntryRef& from, UDEntryInOSS_EX& record, IDispatch* entry,
                 IUnknown* errorInterface)
{
    if (record.partOfSpeech != kUDVerb && record.partOfSpeech != kUDAdjective &&
        record.partOfSpeech != kUDPreposition)
        return;
    const std::u16string name = from.SourceSubPartOfSpeech();
    if (record.partOfSpeech == kUDVerb) {
        const std::optional<int> code = VerbSubtypeCode(name);
        if (!code)
            RefuseSubtype(errorInterface, entry, 124, UDEntryInOSS_EX::kFieldVerbSubtype);
        record.verbSubtype = static_cast<DWORD>(*code);
    } else if (record.partOfSpeech == kUDAdjective) {
        const std::optional<int> code = PairCode(name, u"Plain", u"Preposition");
        if (!code)
            RefuseSubtype(errorInterface, entry, 128, UDEntryInOSS_EX::kFieldAdjectiveSubtype);
        record.adjectiveSubtype = *code;
    } else {
        const std::optional<int> code = PairCode(name, u"Adjectivish", u"Adverbish");
        if (!code)
            RefuseSubtype(errorInterface, entry, 115, UDEntryInOSS_EX::kFieldPrepositionSubtype);
        record.prepositionSubtype = *code;
    }
}

LONG WeightOfCount(float count)
{
    return static_cast<LONG>(std::floor(static_cast<double>(count) * 2048.0));
}

} // namespace

UDEntryInOSS_EX UDEntryToRecord(IDispatch* entry, IUnknown* errorInterface)
{
    UDEntryInOSS_EX record;
    const DictionaryLookupResultEntry_UDEntryRef from(entry);
    // An object that is no user-dictionary entry yields a default record, not an error.
    if (!from.IsEntry())
        return record;
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> learning;
    // The result is not checked because learning data is optional: without the interface the
    // pointer stays null, and weights and flags keep their defaults.
    entry->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData, learning.ReleaseAndGetVoidAddress());

    const RecordShape* shape = ShapeOf(from.SourcePartOfSpeech());
    record.preference = from.PreferredPOS() ? 1 : 0;
    // Unlike a bad subtype, an unlisted part of speech fails without a logged validation error.
    if (shape == nullptr)
        throw E_INVALIDARG;
    record.partOfSpeech = shape->kind;
    for (std::size_t i = 0; i < shape->forms.size(); ++i)
        record.form[i] = from.SourceInflection(shape->forms[i]);
    if (learning != nullptr) {
        for (std::size_t i = 0; i < shape->forms.size(); ++i) {
            float count = 0;
            // Each form has its own count, asked for by inflection name; one failing read abandons
            // the whole record.
            const HRESULT hr = learning->get_LearningCount(com::Bstr(shape->forms[i]).Get(), &count);
            if (FAILED(hr))
                throw hr;
            record.weight[i] = WeightOfCount(count);
            record.flags[i] |= 0xB;
        }
    }
    ReadSubtype(from, record, entry, errorInterface);
    record.translation = from.TranslationInflection(shape->translation);
    if (shape->pattern) {
        const std::u16string pattern = from.TranslationInflectionPattern();
        // "Automatic" is stored as an empty pattern.
        record.translationInflection = pattern == u"Automatic" ? std::u16string() : pattern;
    }
    if (shape->postpositions) {
        record.postposition[0] = from.Postposition(0);
        record.postposition[1] = from.Postposition(1);
    }
    // Slots are named from "1", so index 0 reads slot "1". The record is asked for its slot count
    // after its part of speech and subtype are set, and at most three slots are read.
    for (int i = 0; i < record.SemanticSlotCount() && i < 3; ++i)
        record.semanticSlot[i] = JoinSemanticAtoms(from.SemanticSlot(std::u16string(1, static_cast<char16_t>(u'1' + i))));
    return record;
}

// Reports an error about the entry as a whole: only the error type is passed on, with the other
// arguments zero or null.
void ReportUDEntryError(server::IUDTranslationErrorHelper& helper, IDispatch* entry, int errorType)
{
    ErrorCallback(helper, entry).ReportError(0, errorType, 0, nullptr);
}

} // namespace enja
