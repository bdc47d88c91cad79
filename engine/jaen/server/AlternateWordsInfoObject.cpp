/*
 * Answers a client's questions about the alternatives of one word and puts a chosen one into a
 * translated sentence. Generate fills the list and must come first: until then the list is empty
 * and every index is out of range. The getters look their entry up through At, which turns a bad
 * index into a null pointer that they report as E_INVALIDARG. FancyGenerateChosenInflection takes
 * the client's sentence and alignment arrays apart, lets Replace edit them and writes them back.
 * LearnChoice passes the choice to the library, using the sentence and word position that Generate
 * kept.
 */
#include "engine/jaen/server/AlternateWordsInfoObject.h"

#include "common/services/DictSourceArrays.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/RequestFailureReport.h"
#include "engine/server/MethodBoundary.h"
#include "platform/com/Bstr.h"

#include <cstdlib>

namespace jaen {
namespace {

// A null BSTR reads as empty text. The length comes from the BSTR itself, so a zero unit inside
// the text does not end it.
std::u16string_view TextOf(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

// Shared end of the numeric getters. The pointer is checked before the index, so a call wrong in
// both gives E_POINTER. Callers compute `value` before the entry is checked, which is why they
// pass 0 when there is none.
template <class Value>
HRESULT Field(const RerurivEngineWrapper::WordAlternative* alternative, Value* out, Value value)
{
    if (out == nullptr)
        return E_POINTER;
    if (alternative == nullptr)
        return E_INVALIDARG;
    *out = value;
    return S_OK;
}

// Puts `replacement` in place of the entry's first target range and moves or drops the
// other entries' target ranges that the change of length touches.
std::u16string Replace(std::u16string translation, std::vector<client::DictSourceEntry>& entries,
                       client::DictSourceEntry& chosen, std::u16string_view replacement)
{
    // A copy, because the chosen entry's ranges are overwritten below while the old start and
    // length are still needed.
    const client::TextRange replaced = chosen.TargetRanges().front();
    const auto newLength = static_cast<std::uint32_t>(replacement.size());
    // Compares by subtraction because start + length could wrap around in 32 bits and slip past
    // the check. The thrown HRESULT becomes the result of the EngineMethod call around this.
    if (replaced.start > translation.size() || replaced.length > translation.size() - replaced.start)
        throw HRESULT(E_INVALIDARG);
    translation.replace(replaced.start, replaced.length, replacement);
    chosen.TargetRanges() = {{replaced.start, newLength}};
    // With equal lengths nothing behind the word moves, so the other entries stay as they are.
    if (newLength == replaced.length)
        return translation;
    // Signed and 64 bits wide, since a shorter replacement gives a negative shift. Putting five
    // units in place of {4,3} gives +2: a range {8,4} moves to {10,4}, while {0,3} stays.
    const std::int64_t shift = static_cast<std::int64_t>(newLength) - static_cast<std::int64_t>(replaced.length);
    for (client::DictSourceEntry& entry : entries) {
        // The chosen entry already has its new range. Going through the test below, it would
        // overlap itself and be dropped.
        if (&entry == &chosen)
            continue;
        std::vector<client::TextRange> kept;
        for (client::TextRange range : entry.TargetRanges()) {
            if (range.start > replaced.start)
                range.start = static_cast<std::uint32_t>(std::max<std::int64_t>(0, range.start + shift));
            // Both ranges are half-open, so one that merely touches the new text is kept. With
            // {4,3} grown to {4,5}, a range {5,2} has moved to {7,2}, lies inside the new text and
            // is dropped.
            const bool overlaps = range.start < replaced.start + newLength && replaced.start < range.start + range.length;
            if (!overlaps)
                kept.push_back(range);
        }
        entry.TargetRanges() = std::move(kept);
    }
    return translation;
}

} // namespace

// Keeps what LearnChoice needs later. The session lasts until this method returns, and a failure
// in it leaves as an exception, not an HRESULT.
void AlternateWordsInfoObject::Generate(IDispatch* preferences, IDispatch* errors, std::u16string sentence,
                                        std::int32_t wordStart, std::int32_t resultIndex)
{
    preferences_ = preferences;
    errors_ = errors;
    EngineSession session(preferences, 0, false);
    alternatives_ = session.GenerateWordAlternatives(sentence, wordStart, resultIndex);
    // Moved only after the library has read the sentence; moving it earlier would hand over an
    // emptied string.
    sentence_ = std::move(sentence);
    wordStart_ = wordStart;
}

// Gives null for an index outside the list. Negative values are ruled out before the cast, which
// would turn them into huge positive ones. The pointer holds until Generate replaces the list.
const RerurivEngineWrapper::WordAlternative* AlternateWordsInfoObject::At(INT idx) const
{
    return idx >= 0 && static_cast<std::size_t>(idx) < alternatives_.size() ? &alternatives_[static_cast<std::size_t>(idx)]
                                                                            : nullptr;
}

HRESULT AlternateWordsInfoObject::get_count(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<UINT>(alternatives_.size());
    return S_OK;
}

// The result is set to null before the index is checked, so a caller may free it whatever comes
// back. On success the caller owns the string.
HRESULT AlternateWordsInfoObject::GetSrcText(INT idx, BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    const auto* alternative = At(idx);
    return alternative ? com::Bstr(alternative->sourceText).CopyTo(text) : E_INVALIDARG;
}

HRESULT AlternateWordsInfoObject::GetTrgText(INT idx, BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    const auto* alternative = At(idx);
    return alternative ? com::Bstr(alternative->targetText).CopyTo(text) : E_INVALIDARG;
}

HRESULT AlternateWordsInfoObject::GetSrcPOS(INT idx, UINT* pos)
{
    const auto* alternative = At(idx);
    return Field<UINT>(alternative, pos, alternative ? alternative->sourcePOS : 0);
}

HRESULT AlternateWordsInfoObject::GetTrgPOS(INT idx, UINT* pos)
{
    const auto* alternative = At(idx);
    return Field<UINT>(alternative, pos, alternative ? alternative->targetPOS : 0);
}

HRESULT AlternateWordsInfoObject::GetDictID(INT idx, UINT* dictID)
{
    const auto* alternative = At(idx);
    return Field<UINT>(alternative, dictID, alternative ? alternative->dictId : 0);
}

HRESULT AlternateWordsInfoObject::GetDictWordLen(INT idx, UINT* dictWordLen)
{
    const auto* alternative = At(idx);
    return Field<UINT>(alternative, dictWordLen, alternative ? alternative->dictWordLen : 0);
}

HRESULT AlternateWordsInfoObject::GetEnabled(INT idx, LONG* enabled)
{
    const auto* alternative = At(idx);
    return Field<LONG>(alternative, enabled, alternative && alternative->enabled ? 1 : 0);
}

// Only `idx` matters: the stored entry is returned as it is, and the words and numbers passed in
// are ignored. All five result pointers are required, and they are checked before any of them is
// written.
HRESULT AlternateWordsInfoObject::SimpleGenerateChosenInflection(BSTR, UINT, BSTR, UINT, UINT, INT idx,
                                                                 BSTR* resultTrgText, UINT* resultSrcPOS,
                                                                 UINT* resultTrgPOS, UINT* resultDictWordLen,
                                                                 UINT* resultDictID)
{
    if (resultTrgText == nullptr || resultSrcPOS == nullptr || resultTrgPOS == nullptr ||
        resultDictWordLen == nullptr || resultDictID == nullptr)
        return E_POINTER;
    *resultTrgText = nullptr;
    const auto* alternative = At(idx);
    if (alternative == nullptr)
        return E_INVALIDARG;
    *resultSrcPOS = alternative->sourcePOS;
    *resultTrgPOS = alternative->targetPOS;
    *resultDictWordLen = alternative->dictWordLen;
    *resultDictID = alternative->dictId;
    return com::Bstr(alternative->targetText).CopyTo(resultTrgText);
}

// The sentence and the ten arrays are both input and output. From the moment they have been read,
// the client's old values are released, so a failure after that leaves the sentence null and the
// arrays cleared.
HRESULT AlternateWordsInfoObject::FancyGenerateChosenInflection(
    BSTR, INT srcWordStart, INT srcWordEnd, VARIANT* sharedWordEntryArray_DictID,
    VARIANT* sharedWordEntryArray_DictWordLen, VARIANT* srcWordsArray_Start, VARIANT* srcWordsArray_Length,
    VARIANT* srcWordsArray_PartOfSpeech, VARIANT* srcWordsArray_WhichSharedWordEntry, INT idx,
    BSTR* translationSentence, VARIANT* trgWordsArray_Start, VARIANT* trgWordsArray_Length,
    VARIANT* trgWordsArray_PartOfSpeech, VARIANT* trgWordsArray_WhichSharedWordEntry)
{
    const client::DictSourceArrays arrays{sharedWordEntryArray_DictID,  sharedWordEntryArray_DictWordLen,
                                          srcWordsArray_Start,          srcWordsArray_Length,
                                          srcWordsArray_PartOfSpeech,   srcWordsArray_WhichSharedWordEntry,
                                          trgWordsArray_Start,          trgWordsArray_Length,
                                          trgWordsArray_PartOfSpeech,   trgWordsArray_WhichSharedWordEntry};
    // All pointers are checked before anything is released, so E_POINTER leaves the client's data
    // untouched.
    for (VARIANT* array : {arrays.sharedDictId, arrays.sharedDictWordLen, arrays.srcStart, arrays.srcLength,
                           arrays.srcPartOfSpeech, arrays.srcWhichSharedWordEntry, arrays.trgStart, arrays.trgLength,
                           arrays.trgPartOfSpeech, arrays.trgWhichSharedWordEntry}) {
        if (array == nullptr)
            return E_POINTER;
    }
    if (translationSentence == nullptr)
        return E_POINTER;
    const std::u16string translation(TextOf(*translationSentence));
    std::vector<client::DictSourceEntry> entries;
    // The result is held back until the old values have been released, so that unreadable arrays
    // are cleared as well.
    HRESULT read = server::EngineMethod([&] { client::DictSourceEntriesFromArrays(entries, arrays); });
    SysFreeString(*translationSentence);
    *translationSentence = nullptr;
    for (VARIANT* array : {arrays.sharedDictId, arrays.sharedDictWordLen, arrays.srcStart, arrays.srcLength,
                           arrays.srcPartOfSpeech, arrays.srcWhichSharedWordEntry, arrays.trgStart, arrays.trgLength,
                           arrays.trgPartOfSpeech, arrays.trgWhichSharedWordEntry})
        VariantClear(array);
    if (FAILED(read))
        return read;
    return server::EngineMethod([&] {
        const auto start = static_cast<std::uint32_t>(srcWordStart);
        client::DictSourceEntry* chosen = nullptr;
        for (client::DictSourceEntry& entry : entries) {
            for (const client::TextRange& range : entry.SourceRanges()) {
                // A range covers its start but not its end: {3,2} holds positions 3 and 4. The
                // first entry with a matching range wins. The sign test is needed because `start`
                // is meaningless for a negative position.
                if (srcWordStart >= 0 && range.start <= start && start < range.start + range.length) {
                    chosen = &entry;
                    break;
                }
            }
            if (chosen)
                break;
        }
        const auto* alternative = At(idx);
        // `srcWordEnd` serves only for this check of order; the word is found by its start alone.
        if (chosen == nullptr || chosen->TargetRanges().empty() || alternative == nullptr || srcWordEnd < srcWordStart)
            throw HRESULT(E_INVALIDARG);
        // `chosen` points into `entries`, which stays valid because Replace changes the entries'
        // ranges but neither adds nor removes entries.
        const std::u16string changed = Replace(translation, entries, *chosen, alternative->targetText);
        chosen->SetSrcPOS(alternative->sourcePOS);
        chosen->SetTrgPOS(alternative->targetPOS);
        chosen->SetDictWordLen(alternative->dictWordLen);
        chosen->SetDictID(alternative->dictId);
        client::DictSourceEntriesToArrays(entries, arrays);
        const HRESULT hr = com::Bstr(changed).CopyTo(translationSentence);
        if (FAILED(hr))
            throw hr;
    });
}

// Compares with entry 0, the current translation, unit for unit and with regard to case. A
// non-zero `matchAnyTranslation` leaves the target word out of the comparison. With an empty list
// the answer is 0, not an error.
HRESULT AlternateWordsInfoObject::CheckWordMatches(BSTR srcWord, UINT srcPOS, BSTR trgWord, UINT, UINT,
                                                   LONG matchAnyTranslation, LONG, LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    const auto* current = At(0);
    *result = current != nullptr && TextOf(srcWord) == current->sourceText && srcPOS == current->sourcePOS &&
                      (matchAnyTranslation != 0 || TextOf(trgWord) == current->targetText)
                  ? 1
                  : 0;
    return S_OK;
}

// The report of a failure is made after the session has ended, so that the client's error
// object is never called under the engine lock.
HRESULT AlternateWordsInfoObject::LearnChoice(INT idx)
{
    try {
        // The switches are read before the index is looked at, so with learning off even a bad
        // index gives S_OK.
        const client::ITranslationPreferences2Helper preferences(preferences_.Get());
        if (std::atoi(preferences.GetPreference("UseLearning").c_str()) == 0 ||
            std::atoi(preferences.GetPreference("DontLearnChoice").c_str()) != 0)
            return S_OK;
        const auto* alternative = At(idx);
        if (alternative == nullptr)
            return E_INVALIDARG;
        // Entry 0 is the translation already in place, so choosing it teaches nothing.
        if (idx == 0 || wordStart_ < 0)
            return S_OK;
        // Declared inside the try block so that unwinding ends the session before the handler
        // runs. Moved out of the block, it would still be open during the report.
        EngineSession session(preferences_.Get(), 0, false);
        session.LearnWordAlternative(sentence_, wordStart_, static_cast<std::int32_t>(alternative->dictWordLen), idx);
        return S_OK;
    } catch (...) {
        ReportRequestFailure(errors_.Get());
        return server::HResultOfCurrentException();
    }
}

HRESULT AlternateWordsInfoObject::EnableAlternate(INT, LONG) { return E_NOTIMPL; }

} // namespace jaen
