/*
 * Builds the list of alternative translations for one word and serves it to a client through COM
 * methods that take a position in that list. The constructor has the core create a translation
 * set, which reports each alternative back into the list; later calls combine the list entry, its
 * learning key and that same set. Client calls check their out pointers first, then run under the
 * object's lock through Guarded, where a bad index or argument is thrown as an HRESULT. Text is
 * UTF-16 towards the client and code page 932 towards the core, and dictionary ids are mapped to
 * the client's numbering on the way out.
 */
#include "engine/enja/services/AlternateWordsInfoObject.h"

#include "common/services/DictSourceArrays.h"
#include "engine/enja/core/alternates/ChoiceLearning.h"
#include "engine/enja/core/alternates/ParticleAdjustment.h"
#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/tables/NameTables.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace enja {

namespace {

// Windows code page 932 is Japanese Shift-JIS; Narrow and Wide must both use it so that text
// handed to the core and text coming back agree.
constexpr UINT kCodePage = 932;

// Only one list is built at a time in the process.
std::mutex& AlternatesLock()
{
    // A function-local static is constructed on first use, and the language makes that safe when
    // several threads arrive together.
    static std::mutex lock;
    return lock;
}

// A null BSTR is a valid empty string, and SysStringLen gives 0 for it. The length comes from the
// BSTR itself, so embedded null characters are kept. The view borrows the text and must not
// outlive it.
std::u16string_view ViewOf(BSTR text) { return {text == nullptr ? u"" : text, SysStringLen(text)}; }
std::string Narrow(std::u16string_view text) { return text::FromUtf16(text, kCodePage); }
std::u16string Wide(std::string_view text) { return text::ToUtf16(text, kCodePage); }

// A grammar category name from its first ASCII letter; empty when it has none.
std::string_view FromFirstLetter(const char* name)
{
    const std::string_view text = name ? name : "";
    // The cast matters: isalpha is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const auto letter = std::find_if(text.begin(), text.end(),
                                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    // With no letter found, the offset equals the size, which substr accepts and answers with an
    // empty view.
    return text.substr(static_cast<std::size_t>(letter - text.begin()));
}

const char* CategoryNameOf(const TranslationChoice& choice) { return CategoryName(choice.finePOS.GetCategory()); }

// "LearningStrength" as a number of learning steps.
int LearningSteps(const std::string& strength)
{
    // Case is ignored, so "WEAK" gives 1. Any other text, an empty or unknown one included, gets
    // the middle value 2.
    std::string lower(strength);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "weak")
        return 1;
    if (lower == "strong")
        return 3;
    return 2;
}

// The narrow form of a client's word record fields.
WordInfoRecord ClientRecord(UINT srcPOS, UINT trgPOS, UINT dictWordLen)
{
    // Only the low 16 bits of the target part of speech and the word length survive, so 0x10005
    // becomes 5. The dictionary id is not filled in from the client's values.
    WordInfoRecord record;
    record.targetPOS = static_cast<WORD>(trgPOS);
    record.romanisedLength = static_cast<WORD>(dictWordLen);
    record.sourcePOS = static_cast<std::int32_t>(srcPOS);
    return record;
}

// Runs a method body under the given lock. Locking happens inside the try because std::mutex can
// throw; in a noexcept function an escaping exception would end the process, so here it becomes
// E_FAIL. The mutex is not recursive, so a body must not call another guarded method of the same
// object.
template <class Body>
HRESULT Guarded(std::mutex& lock, Body&& body) noexcept
{
    try {
        std::lock_guard guard(lock);
        return server::EngineMethod(std::forward<Body>(body));
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace

// The comparison is by character code, so upper case sorts before lower case: "2Noun" against
// "Verb" compares "Noun" with "Verb" and is true, while "1Noun" and "2Noun" are equal and false
// both ways. Because a name without letters is unordered against everything, this is no strict
// weak ordering and does not suit std::sort.
bool CategoryNameSortsBefore(const char* name, const char* other)
{
    const std::string_view a = FromFirstLetter(name);
    const std::string_view b = FromFirstLetter(other);
    if (a.empty() || b.empty())
        return false;
    return a < b;
}

std::uint32_t PackSourcePOS(const SourcePOSDescriptor& d)
{
    // From the low end: adjective subtype in bits 0-1, preposition subtype in 2-3, verb pattern in
    // 4-7, verb subtype in 8-10, gross class from 11 up. Nothing is masked, so each value must fit
    // its slot. Gross class 1, verb subtype 2, pattern 3, preposition 1 and adjective 2 give 2048
    // + 512 + 48 + 4 + 2 = 2614.
    return static_cast<std::uint32_t>(d.grossClass) << 11 | static_cast<std::uint32_t>(d.verbSubtype) << 8 |
           static_cast<std::uint32_t>(d.verbPattern) << 4 | static_cast<std::uint32_t>(d.prepositionSubtype) << 2 |
           static_cast<std::uint32_t>(d.adjectiveSubtype);
}

std::size_t RepresentativeAlternate(const std::vector<AlternateWord>& alternates, std::size_t idx)
{
    // The index is not checked here; callers must have validated it, as At does.
    const AlternateWord& chosen = alternates[idx];
    if (!chosen.learningKey)
        return idx;
    std::size_t representative = idx;
    for (std::size_t i = 0; i < alternates.size(); ++i) {
        const auto& key = alternates[i].learningKey;
        // Each candidate is compared with the chosen alternative, not with the best so far, so the
        // last match wins rather than the smallest name. If idx 2 is "Verb" and entries 0 "Adj"
        // and 1 "Noun" share its paraphrase, the result is 1. The chosen entry never matches
        // itself, since a name does not sort before itself.
        if (key && key->paraphrase.IsSame(chosen.learningKey->paraphrase) &&
            CategoryNameSortsBefore(CategoryNameOf(*key), CategoryNameOf(*chosen.learningKey)))
            representative = i;
    }
    return representative;
}

com::ComPtr<AlternateWordsInfoObject> AlternateWordsInfoObject::Build(AlternateWordsContext context,
                                                                      const std::u16string& word,
                                                                      const std::u16string& targetWord,
                                                                      const WordInfoRecord& record)
{
    return Create(std::move(context), word, targetWord, record);
}

// The mapper is built from context_, not from the moved-from parameter, which relies on context_
// being declared before mapper_ in the class.
AlternateWordsInfoObject::AlternateWordsInfoObject(AlternateWordsContext context, const std::u16string& word,
                                                   const std::u16string& targetWord, const WordInfoRecord& record)
    : context_(std::move(context)), mapper_(*context_.registry, context_.clientDictionaries)
{
    const AlternateSettings alternateSettings{RunDictionariesOf(context_.settings.dictionaries.get()),
                                              context_.settings.digitTranslation};
    // Held until the constructor ends, so it covers the whole creation of the set and the reports
    // made during it.
    std::lock_guard guard(AlternatesLock());
    // The report carries this object as its context: each alternative goes into its list.
    const auto report = [this](ReportedAlternative r) {
        // Entries are appended in the order they are reported, and that position is the idx every
        // client method takes.
        AlternateWord& alternate = alternates_.emplace_back();
        alternate.dictCode = r.dictionaryId;
        alternate.trgText = Wide(r.japaneseText);
        alternate.srcText = Wide(r.englishPhrase);
        alternate.srcPOS = PackSourcePOS(r.descriptor);
        alternate.trgPOS = static_cast<std::uint32_t>(r.japanesePOSNumber);
        alternate.enabled = r.enabled;
        alternate.learningWeight = r.weight;
        if (r.choice)
            alternate.learningKey = *r.choice;
    };
    set_ = CreateAlternateTranslationSet(Narrow(word), Narrow(targetWord), record, alternateSettings, report);
    if (set_ == nullptr)
        throw std::bad_alloc();
    // An alternative reported without an English phrase shows the word the list was built for, so
    // a client does not get an empty source text for it unless that word is empty too.
    for (AlternateWord& alternate : alternates_) {
        if (alternate.srcText.empty())
            alternate.srcText = word;
    }
}

AlternateWordsInfoObject::~AlternateWordsInfoObject() { DestroyAlternateTranslationSet(set_); }

const AlternateWord& AlternateWordsInfoObject::At(int idx) const
{
    if (idx < 0 || static_cast<std::size_t>(idx) >= alternates_.size())
        throw HRESULT{E_INVALIDARG};
    return alternates_[static_cast<std::size_t>(idx)];
}

AlternateWord& AlternateWordsInfoObject::At(int idx)
{
    // Casting const away is sound because this overload runs only on a non-const object; the range
    // check stays in one place.
    return const_cast<AlternateWord&>(static_cast<const AlternateWordsInfoObject&>(*this).At(idx));
}

// Makes a new copy on every call, because the core functions take the key as an owning pointer and
// the list must keep its own. An alternative without a key yields null.
TranslationChoicePtr AlternateWordsInfoObject::KeyOf(const AlternateWord& alternate) const
{
    return alternate.learningKey ? std::make_unique<TranslationChoice>(*alternate.learningKey) : nullptr;
}

std::uint32_t AlternateWordsInfoObject::ClientDictionaryId(WORD code) const { return mapper_.ClientId(code); }

HRESULT AlternateWordsInfoObject::get_count(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] { *count = static_cast<UINT>(alternates_.size()); });
}

HRESULT AlternateWordsInfoObject::GetSrcText(INT idx, BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    // Detach hands ownership of the new string to the client, which frees it with SysFreeString.
    // On failure the client sees the null set above.
    return Guarded(lock_, [&] { *text = com::Bstr(At(idx).srcText).Detach(); });
}

HRESULT AlternateWordsInfoObject::GetTrgText(INT idx, BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    return Guarded(lock_, [&] { *text = com::Bstr(At(idx).trgText).Detach(); });
}

HRESULT AlternateWordsInfoObject::GetSrcPOS(INT idx, UINT* pos)
{
    if (pos == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] { *pos = At(idx).srcPOS; });
}

HRESULT AlternateWordsInfoObject::GetTrgPOS(INT idx, UINT* pos)
{
    if (pos == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] { *pos = At(idx).trgPOS; });
}

HRESULT AlternateWordsInfoObject::GetDictID(INT idx, UINT* dictID)
{
    if (dictID == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] { *dictID = ClientDictionaryId(At(idx).dictCode); });
}

HRESULT AlternateWordsInfoObject::GetDictWordLen(INT idx, UINT* dictWordLen)
{
    if (dictWordLen == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] { *dictWordLen = At(idx).dictWordLen; });
}

HRESULT AlternateWordsInfoObject::GetEnabled(INT idx, LONG* enabled)
{
    if (enabled == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] { *enabled = At(idx).enabled ? 1 : 0; });
}

AlternateWordsInfoObject::Inflection AlternateWordsInfoObject::Inflect(std::u16string_view targetWord,
                                                                      const WordInfoRecord& record,
                                                                      std::size_t idx) const
{
    // The key comes from the representative, which may be another entry than idx, while the text
    // and record are those of the word as it now stands. The index must already be checked.
    const AlternateWord& representative = alternates_[RepresentativeAlternate(alternates_, idx)];
    GeneratedForm form = GenerateInflectedForm(Narrow(targetWord), record, *set_, KeyOf(representative));
    // When the core generates no form, the text is empty and the call still succeeds.
    return {Wide(form.text.value_or("")), form.record};
}

HRESULT AlternateWordsInfoObject::SimpleGenerateChosenInflection(BSTR /*srcWord*/, UINT srcPOS, BSTR trgWord,
                                                                 UINT trgPOS, UINT dictWordLen, INT idx,
                                                                 BSTR* resultTrgText, UINT* resultSrcPOS,
                                                                 UINT* resultTrgPOS, UINT* resultDictWordLen,
                                                                 UINT* resultDictID)
{
    if (resultTrgText == nullptr || resultSrcPOS == nullptr || resultTrgPOS == nullptr ||
        resultDictWordLen == nullptr || resultDictID == nullptr)
        return E_POINTER;
    *resultTrgText = nullptr;
    return Guarded(lock_, [&] {
        // Called only for its range check: Inflect indexes the list unchecked, and a negative idx
        // cast to size_t would read far outside it.
        At(idx);
        const Inflection made = Inflect(ViewOf(trgWord), ClientRecord(srcPOS, trgPOS, dictWordLen),
                                        static_cast<std::size_t>(idx));
        *resultTrgText = com::Bstr(made.text).Detach();
        *resultSrcPOS = srcPOS;
        *resultTrgPOS = made.record.targetPOS;
        *resultDictWordLen = made.record.romanisedLength;
        *resultDictID = ClientDictionaryId(made.record.dictionaryId);
    });
}

HRESULT AlternateWordsInfoObject::FancyGenerateChosenInflection(
    BSTR srcSentence, INT srcWordStart, INT srcWordEnd, VARIANT* sharedWordEntryArray_DictID,
    VARIANT* sharedWordEntryArray_DictWordLen, VARIANT* srcWordsArray_Start, VARIANT* srcWordsArray_Length,
    VARIANT* srcWordsArray_PartOfSpeech, VARIANT* srcWordsArray_WhichSharedWordEntry, INT idx,
    BSTR* translationSentence, VARIANT* trgWordsArray_Start, VARIANT* trgWordsArray_Length,
    VARIANT* trgWordsArray_PartOfSpeech, VARIANT* trgWordsArray_WhichSharedWordEntry)
{
    const client::DictSourceArrays arrays{sharedWordEntryArray_DictID, sharedWordEntryArray_DictWordLen,
                                          srcWordsArray_Start,         srcWordsArray_Length,
                                          srcWordsArray_PartOfSpeech,  srcWordsArray_WhichSharedWordEntry,
                                          trgWordsArray_Start,         trgWordsArray_Length,
                                          trgWordsArray_PartOfSpeech,  trgWordsArray_WhichSharedWordEntry};
    // All ten arrays are required, and they are tested before the lock is taken and before any of
    // them is read.
    for (VARIANT* array : {arrays.sharedDictId, arrays.sharedDictWordLen, arrays.srcStart, arrays.srcLength,
                           arrays.srcPartOfSpeech, arrays.srcWhichSharedWordEntry, arrays.trgStart, arrays.trgLength,
                           arrays.trgPartOfSpeech, arrays.trgWhichSharedWordEntry}) {
        if (array == nullptr)
            return E_POINTER;
    }
    if (translationSentence == nullptr)
        return E_POINTER;
    return Guarded(lock_, [&] {
        Fancy(std::u16string(ViewOf(srcSentence)), srcWordStart, srcWordEnd, arrays, idx,
              translationSentence);
    });
}

// Everything is checked and made before the arrays and the translation are touched: a
// failure leaves them as the client sent them.
void AlternateWordsInfoObject::Fancy(const std::u16string& sentence, int start, int end,
                                     const client::DictSourceArrays& arrays, int idx, BSTR* translation)
{
    // Capping the size first keeps the cast to int from overflowing. The end is then clipped to
    // the sentence: in 10 characters, 4 to 99 becomes 4 to 10, while a start of 10 is refused as
    // empty.
    const int length = static_cast<int>(std::min<std::size_t>(sentence.size(), INT32_MAX));
    end = std::min(end, length);
    if (start < 0 || start >= end)
        throw HRESULT{E_INVALIDARG};
    std::vector<client::DictSourceEntry> entries;
    client::DictSourceEntriesFromArrays(entries, arrays);
    // Picks the first entry with a source range containing start; ranges are half-open, so start 3
    // with length 4 covers 3 to 6. The sum is done in 64 bits because a client's 32-bit start and
    // length could wrap around.
    const auto wordAt = std::find_if(entries.begin(), entries.end(), [start](const client::DictSourceEntry& e) {
        return std::any_of(e.SourceRanges().begin(), e.SourceRanges().end(), [start](const client::TextRange& r) {
            return static_cast<std::uint64_t>(start) >= r.start &&
                   static_cast<std::uint64_t>(start) < std::uint64_t{r.start} + r.length;
        });
    });
    if (wordAt == entries.end() || wordAt->TargetRanges().empty())
        throw HRESULT{E_INVALIDARG};
    // Also validates idx before Inflect uses it unchecked.
    const AlternateWord& chosen = At(idx);
    std::u16string output(ViewOf(*translation));
    const client::TextRange span = wordAt->TargetRanges().front();
    // The span comes from the client's arrays and need not fit the translation it sent. Without
    // this check, substr could throw or silently shorten the word. A null translation counts as
    // empty text.
    if (std::uint64_t{span.start} + span.length > output.size())
        throw HRESULT{E_INVALIDARG};
    // Copied before the edits below, because the particle adjustment takes the word as it was
    // along with the entries as they have become.
    const client::DictSourceEntry before = *wordAt;
    const Inflection made =
        Inflect(output.substr(span.start, span.length),
                ClientRecord(wordAt->GetSrcPOS(), wordAt->GetTrgPOS(), wordAt->GetDictWordLen()),
                static_cast<std::size_t>(idx));

    output.replace(span.start, span.length, made.text);
    const auto newLength = static_cast<std::uint32_t>(made.text.size());
    wordAt->TargetRanges() = {{span.start, newLength}};
    wordAt->SetTrgPOS(made.record.targetPOS);
    wordAt->SetDictWordLen(made.record.romanisedLength);
    wordAt->SetDictID(ClientDictionaryId(made.record.dictionaryId));
    // Signed, since the new text may be shorter. Replacing 2 characters at 5 with 4 gives a shift
    // of 2, so a range at 7 moves to 9.
    const std::int64_t shift = std::int64_t{newLength} - span.length;
    for (client::DictSourceEntry& entry : entries) {
        for (client::TextRange& range : entry.TargetRanges()) {
            // Strictly greater, so the replaced word's own range, which starts at the span, stays
            // put.
            if (range.start > span.start)
                range.start = static_cast<std::uint32_t>(range.start + shift);
        }
    }
    // Runs after the replacement and the shift, so the entries and the output already agree with
    // each other. Without a learning key there is no choice to adjust for, and the particle is
    // left alone.
    if (chosen.learningKey) {
        std::vector<TranslationChoice> keys;
        for (const AlternateWord& alternate : alternates_) {
            if (alternate.learningKey)
                keys.push_back(*alternate.learningKey);
        }
        AdjustParticleForChoice(before, keys, *chosen.learningKey, entries,
                                static_cast<std::size_t>(wordAt - entries.begin()), output);
    }

    // Allocated before the first VariantClear, so running out of memory here still leaves the
    // client's arrays intact.
    com::Bstr written(output);
    for (VARIANT* array : {arrays.sharedDictId, arrays.sharedDictWordLen, arrays.srcStart, arrays.srcLength,
                           arrays.srcPartOfSpeech, arrays.srcWhichSharedWordEntry, arrays.trgStart, arrays.trgLength,
                           arrays.trgPartOfSpeech, arrays.trgWhichSharedWordEntry})
        VariantClear(array);
    client::DictSourceEntriesToArrays(entries, arrays);
    // The translation is an in/out BSTR, so the old string must be freed here before its pointer
    // is replaced. The output is a separate copy, and SysFreeString accepts null.
    SysFreeString(*translation);
    *translation = written.Detach();
}

HRESULT AlternateWordsInfoObject::CheckWordMatches(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT trgPOS,
                                                   UINT dictWordLen, LONG matchAnyTranslation, LONG matchCaseExactly,
                                                   LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = 0;
    return Guarded(lock_, [&] {
        const WordInfoRecord record = ClientRecord(srcPOS, trgPOS, dictWordLen);
        // A word outside the family is an ordinary "no": the call succeeds and the result stays 0.
        if (!SameFamilyOrAny(record, matchAnyTranslation != 0, *set_))
            return;
        *result = CheckWordMatchesCore(Narrow(ViewOf(srcWord)), Narrow(ViewOf(trgWord)), record,
                                       matchAnyTranslation != 0, matchCaseExactly != 0, *set_)
                      ? 1
                      : 0;
    });
}

HRESULT AlternateWordsInfoObject::LearnChoice(INT idx)
{
    return Guarded(lock_, [&] {
        const AlternateWord& alternate = At(idx);
        // A disabled alternative, or a zero preference below, makes the call succeed without
        // learning anything.
        if (!alternate.enabled)
            return;
        if (context_.preferenceNumber("AutomaticallyAdjustLearningValuesBasedOnUserActions") == 0)
            return;
        const int steps = LearningSteps(context_.preferenceText("LearningStrength"));
        // The try sits inside the loop so that a failed lock costs one step only: with "strong",
        // one skipped step still leaves two to be tried.
        for (int step = 0; step < steps; ++step) {
            try {
                LearnChosenAlternative(*set_, KeyOf(alternate));
            } catch (const LockAttemptFailed&) {
                // Another process holds the learning store: this step is skipped.
            }
        }
    });
}

HRESULT AlternateWordsInfoObject::EnableAlternate(INT idx, LONG enabled)
{
    return Guarded(lock_, [&] {
        AlternateWord& alternate = At(idx);
        // The set is changed first; if that throws, the flag in the list keeps its old value.
        SetChoiceEnabled(*set_, KeyOf(alternate), enabled != 0);
        alternate.enabled = enabled != 0;
    });
}

HRESULT AlternateWordsInfoObject::get_LearningAvailable(INT idx, LONG* available)
{
    if (available == nullptr)
        return E_POINTER;
    *available = 0;
    return Guarded(lock_, [&] { *available = IsLearningAvailable(*set_, KeyOf(At(idx))) ? 1 : 0; });
}

HRESULT AlternateWordsInfoObject::get_LearningWeight(INT idx, FLOAT* count)
{
    if (count == nullptr)
        return E_POINTER;
    // Answers from the list, not from the store: the weight is the one reported at creation or
    // last read back after a change through this object.
    return Guarded(lock_, [&] { *count = At(idx).learningWeight; });
}

// Takes the weight from the set after a write instead of trusting the value sent, so the list
// shows what was really kept. The enabled flag follows from an exact comparison with
// kDisabledWeight.
void AlternateWordsInfoObject::ReadBackWeight(AlternateWord& alternate) const
{
    alternate.learningWeight = GetChoiceWeight(*set_, KeyOf(alternate));
    alternate.enabled = alternate.learningWeight != kDisabledWeight;
}

// The learning stores hold weights in -1...1: anything else is refused and nothing stored.
HRESULT AlternateWordsInfoObject::put_LearningWeight(INT idx, FLOAT value)
{
    return Guarded(lock_, [&] {
        AlternateWord& alternate = At(idx);
        // NaN needs the isfinite test, because both range comparisons are false for it. The limits
        // -1 and 1 themselves are accepted.
        if (!std::isfinite(value) || value < -1.0f || value > 1.0f)
            throw HRESULT{E_INVALIDARG};
        // Setting a weight also sets the enabled state: kDisabledWeight switches the choice off,
        // and any other accepted value switches a disabled one back on.
        SetChoiceEnabled(*set_, KeyOf(alternate), value != kDisabledWeight);
        SetChoiceWeight(*set_, KeyOf(alternate), value);
        ReadBackWeight(alternate);
    });
}

HRESULT AlternateWordsInfoObject::ResetLearningWeight(INT idx)
{
    return Guarded(lock_, [&] {
        AlternateWord& alternate = At(idx);
        // A reset also enables the choice again; the list then takes over whatever weight the set
        // returns.
        SetChoiceEnabled(*set_, KeyOf(alternate), true);
        ResetChoiceWeight(*set_, KeyOf(alternate));
        ReadBackWeight(alternate);
    });
}

} // namespace enja
