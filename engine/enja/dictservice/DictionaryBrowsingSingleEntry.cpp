/*
 * Presents one paraphrase and its FinePOS to a browser and maps learning counts onto the weights
 * the dictionary's learning interface stores. Display getters derive their texts from the two
 * handles on each call, and exceptions while doing so are turned into HRESULTs by GuardedCall.
 * Learning methods first pick a form with FormForInflection, then find that form's learning
 * interface, which may be null. A changed or reset count is stored first and then announced to the
 * registered watchers under the reported dictionary name.
 */
#include "engine/enja/dictservice/DictionaryBrowsingSingleEntry.h"

#include "engine/enja/dict/BrowsingFacts.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/UserSemantics.h"
#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/FineCodeNames.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/InflectedForms.h"
#include "engine/enja/dictservice/LearningCounts.h"
#include "engine/enja/dictservice/ServiceStrings.h"

#include <string>
#include <vector>

namespace enja {

namespace {

constexpr std::string_view kBuiltinPrefix = "builtin://";

HRESULT FixedText(BSTR* result, std::u16string_view text)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return com::Bstr(text).CopyTo(result);
}

// The result is set to null before read runs, so a caller that gets a failure holds no stale
// pointer. CopyTo's failure is thrown because GuardedCall takes no return value from its body; it
// hands the HRESULT back unchanged.
template <class Read>
HRESULT TextResult(BSTR* result, Read&& read)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return GuardedCall([&] {
        const HRESULT hr = com::Bstr(read()).CopyTo(result);
        if (FAILED(hr))
            throw hr;
    });
}

template <class Read>
HRESULT ListResult(VARIANT* result, Read&& read)
{
    if (result == nullptr)
        return E_POINTER;
    return GuardedCall([&] { StringsToVariantArray(read(), result); });
}

// The name a built-in dictionary other than the main and the proper-noun dictionary is
// reported under: every technical dictionary shows as the extended dictionary.
std::string ReportedName(std::string name)
{
    // A name without the prefix is returned as it stands, so only built-in names are ever folded
    // into the extended dictionary.
    if (!name.starts_with(kBuiltinPrefix))
        return name;
    // This is a view into name, valid only while name is unchanged, so the comparisons must finish
    // before name is moved or altered.
    const std::string_view rest = std::string_view(name).substr(kBuiltinPrefix.size());
    if (rest == "Quillmark E to J Dictionary.sdej" || rest == "Quillmark E to J Proper Noun.sdej")
        return name;
    return ToBuiltinURL("Quillmark E to J Extended Dictionary.sdej");
}

// Only the first CodeCount() codes of the slot are in use; the rest of the array must not be
// turned into labels.
std::vector<std::u16string> SlotAtomNames(const FeatureSet& slot)
{
    std::vector<SHORT> codes(slot.codes.begin(), slot.codes.begin() + slot.CodeCount());
    return UserSemantics::LabelsForCodes(codes);
}

// Slots count only as an unbroken run from the first. With slot 1 filled, slot 2 empty and slot 3
// filled, "3" yields an empty list. A name other than "1", "2" or "3" also gives an empty list,
// not an error.
std::vector<std::u16string> SemanticSlotAtoms(const SemanticSlots& slots, std::u16string_view slotName)
{
    if (slotName == u"1")
        return SlotAtomNames(slots[0]);
    if (slotName == u"2")
        return !slots[0].IsEmpty() ? SlotAtomNames(slots[1]) : std::vector<std::u16string>{};
    if (slotName == u"3")
        return !slots[0].IsEmpty() && !slots[1].IsEmpty() ? SlotAtomNames(slots[2]) : std::vector<std::u16string>{};
    return {};
}

} // namespace

DictionaryLearningInterface_* LearningInterfaceOf(const FinePOS_EX& form)
{
    return form.GetEntry().GetDictionary().GetLearningInterface(true);
}

DictionaryBrowsingSingleEntry::DictionaryBrowsingSingleEntry(
    std::shared_ptr<const client::DictionaryIDTable> dictionarySet, FinePOS_EX finePOS, Paraphrase_EX paraphrase,
    WORD dictionaryId)
    : dictionarySet_(std::move(dictionarySet)), finePOS_(std::move(finePOS)), paraphrase_(std::move(paraphrase)),
      dictionaryId_(dictionaryId)
{
}

HRESULT DictionaryBrowsingSingleEntry::get_dictionaryName(BSTR* dictionaryName)
{
    // With no name table, or an id the table does not know, the call still succeeds and returns an
    // empty text.
    return TextResult(dictionaryName, [&] {
        std::string name;
        if (dictionarySet_ == nullptr || !dictionarySet_->FindName(dictionaryId_, &name))
            return std::u16string();
        return WideFromNarrow(ReportedName(std::move(name)));
    });
}

HRESULT DictionaryBrowsingSingleEntry::get_SourcePartOfSpeech(BSTR* srcPOS)
{
    return TextResult(srcPOS, [&] { return FineCodeToPOSNames(FineCodeOf(finePOS_)).partOfSpeech; });
}

HRESULT DictionaryBrowsingSingleEntry::get_SourceSubPartOfSpeech(BSTR* srcSubPOS)
{
    // The feature texts are passed along because a preposition's sub-part of speech is read from
    // them; without them it would stay "Unknown".
    return TextResult(srcSubPOS, [&] {
        const SourceSubPOS features = finePOS_.GetSourceSubPOS();
        return FineCodeToPOSNames(FineCodeOf(finePOS_), &features).subPartOfSpeech;
    });
}

HRESULT DictionaryBrowsingSingleEntry::get_SourceInflection(BSTR inflection, VARIANT* text)
{
    return ListResult(text, [&] { return SourceInflectionTexts(paraphrase_, TextOf(inflection)); });
}

HRESULT DictionaryBrowsingSingleEntry::get_SourceInflectionPattern(BSTR* patternName)
{
    return FixedText(patternName, u"Unknown");
}

HRESULT DictionaryBrowsingSingleEntry::get_SourceGender(BSTR* srcGender)
{
    return FixedText(srcGender, u"Unknown");
}

HRESULT DictionaryBrowsingSingleEntry::get_SourceDialect(BSTR* srcDialect)
{
    return FixedText(srcDialect, u"Unknown");
}

// A translation is reported with the part of speech of its English sense, so the two getters
// cannot disagree. The sub-part of speech below follows the same rule.
HRESULT DictionaryBrowsingSingleEntry::get_TranslationPartOfSpeech(BSTR* trgPOS)
{
    return get_SourcePartOfSpeech(trgPOS);
}

HRESULT DictionaryBrowsingSingleEntry::get_TranslationSubPartOfSpeech(BSTR* trgSubPOS)
{
    return get_SourceSubPartOfSpeech(trgSubPOS);
}

// The array has exactly one element, whereas the source counterpart may return none or several.
HRESULT DictionaryBrowsingSingleEntry::get_TranslationInflection(BSTR inflection, VARIANT* text)
{
    return ListResult(text, [&] {
        return std::vector<std::u16string>{TranslationInflectionText(paraphrase_, TextOf(inflection))};
    });
}

// The "pattern" is the translation conjugated in the past, not the name of a conjugation class.
// Other parts of speech than verbs and adjectives report "Unknown".
HRESULT DictionaryBrowsingSingleEntry::get_TranslationInflectionPattern(BSTR* patternName)
{
    return TextResult(patternName, [&] {
        const std::u16string partOfSpeech = FineCodeToPOSNames(FineCodeOf(finePOS_)).partOfSpeech;
        if (partOfSpeech == u"Verb" || partOfSpeech == u"Adjective")
            return ConjugateTranslation(paraphrase_, "Past");
        return std::u16string(u"Unknown");
    });
}

HRESULT DictionaryBrowsingSingleEntry::get_TranslationGender(BSTR* trgGender)
{
    return FixedText(trgGender, u"Unknown");
}

HRESULT DictionaryBrowsingSingleEntry::get_TranslationDialect(BSTR* trgDialect)
{
    return FixedText(trgDialect, u"Unknown");
}

HRESULT DictionaryBrowsingSingleEntry::get_SemanticSlot(BSTR slotName, VARIANT* semanticAtoms)
{
    return ListResult(semanticAtoms,
                      [&] { return SemanticSlotAtoms(paraphrase_.GetSemanticSlots(), TextOf(slotName)); });
}

HRESULT DictionaryBrowsingSingleEntry::get_MiscelaneousAttribute(BSTR, BSTR* attributeValue)
{
    return FixedText(attributeValue, u"");
}

// The search starts from the base FinePOS, not from this result's own, so that results for
// different forms of one base reach the same form for the same name. The learning methods all
// choose their form here; a read that chose differently from a write would look up another record.
FinePOS_EX DictionaryBrowsingSingleEntry::FormForInflection(BSTR inflection) const
{
    const std::vector<FinePOS_EX> forms = SelectInflectedForms(BaseFinePOS(finePOS_), TextOf(inflection));
    return forms.empty() ? finePOS_ : forms.front();
}

float DictionaryBrowsingSingleEntry::DefaultCount(const FinePOS_EX& form) const
{
    return DefaultCountFromStoredWeights(paraphrase_.GetParaphraseWeight(), form.GetFinePOSWeight());
}

// Must run inside GuardedCall, since it throws the HRESULT of a failed name read. The name is the
// reported one, so a change in a technical dictionary is announced as one in the extended
// dictionary.
void DictionaryBrowsingSingleEntry::AnnounceLearningChange()
{
    com::Bstr name;
    const HRESULT hr = get_dictionaryName(name.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw hr;
    // The cast fixes which interface's IDispatch the watchers receive. The same object serves as
    // old and new entry, because a learning change alters the statistics and not the entry.
    IDispatch* self = static_cast<IDictionaryLookupResultEntry*>(this);
    BroadcastDictionaryChange(name.View(), self, self);
}

HRESULT DictionaryBrowsingSingleEntry::get_DefaultLearningCount(BSTR inflectionName, float* count)
{
    if (count == nullptr)
        return E_POINTER;
    return GuardedCall([&] { *count = DefaultCount(FormForInflection(inflectionName)); });
}

HRESULT DictionaryBrowsingSingleEntry::get_LearningCount(BSTR inflectionName, float* count)
{
    if (count == nullptr)
        return E_POINTER;
    return GuardedCall([&] {
        const FinePOS_EX form = FormForInflection(inflectionName);
        // A dispreference on either the paraphrase or the form is enough to set the first mark;
        // the second depends on the form alone.
        const LearningMarks marks{IsDispreferred(paraphrase_) || IsDispreferred(form), PreferenceClass(form) == 4};
        DictionaryLearningInterface_* learning = LearningInterfaceOf(form);
        // A minus-one weight is answered with -1 directly and must be tested first: past this
        // point the count would be computed by LearnedCount from the default and the learned
        // value.
        if (learning != nullptr && HasMinusOneWeight(*learning, form, paraphrase_)) {
            *count = -1.0f;
            return;
        }
        // An empty weight tells LearnedCount that nothing was learned, which differs from a
        // learned value of 0.
        std::optional<float> weight;
        float value = 0;
        if (learning != nullptr && learning->GetLearnedValue(form, paraphrase_, &value))
            weight = value;
        *count = LearnedCount(DefaultCount(form), marks, learning != nullptr, weight);
    });
}

// The value is checked before any look-up, so an invalid count changes nothing. Where the
// dictionary keeps no statistics, the call succeeds without storing or announcing anything.
HRESULT DictionaryBrowsingSingleEntry::put_LearningCount(BSTR inflectionName, float value)
{
    if (!IsValidCount(value))
        return E_INVALIDARG;
    return GuardedCall([&] {
        const FinePOS_EX form = FormForInflection(inflectionName);
        DictionaryLearningInterface_* learning = LearningInterfaceOf(form);
        if (learning == nullptr)
            return;
        // The count is converted relative to the default count of the very form it is stored for.
        // The announcement comes after the store, so a watcher that reads the count in its
        // callback meets the new state.
        learning->SetLearnedValue(form, paraphrase_, WeightForCount(DefaultCount(form), value));
        AnnounceLearningChange();
    });
}

// Watchers are told even if nothing had been learned for the form, since there is no check for a
// recorded value first.
HRESULT DictionaryBrowsingSingleEntry::ResetLearningCount(BSTR inflectionName)
{
    return GuardedCall([&] {
        const FinePOS_EX form = FormForInflection(inflectionName);
        DictionaryLearningInterface_* learning = LearningInterfaceOf(form);
        if (learning == nullptr)
            return;
        learning->ForgetLearnedValue(form, paraphrase_);
        AnnounceLearningChange();
    });
}

HRESULT DictionaryBrowsingSingleEntry::IsRecorded(BSTR inflectionName, LONG* bRecorded)
{
    if (bRecorded == nullptr)
        return E_POINTER;
    return GuardedCall([&] {
        const FinePOS_EX form = FormForInflection(inflectionName);
        // A dictionary without statistics answers 0, the same as one that has no learned value for
        // this form and paraphrase.
        DictionaryLearningInterface_* learning = LearningInterfaceOf(form);
        *bRecorded = learning != nullptr && learning->HasLearnedValue(form, paraphrase_) ? 1 : 0;
    });
}

} // namespace enja
