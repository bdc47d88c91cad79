/*
 * Answers word-choice questions from scripted entries and records what was asked.
 * GenerateAlternateWords notes the question and hands out the FakeAlternatives object, whose
 * methods then take an index into entries, checked by Check. The most involved path is
 * FancyGenerateChosenInflection, which unpacks the caller's ten arrays into word entries, swaps
 * one target word in the sentence, moves the later ranges and packs everything back into the same
 * arguments.
 */
#include "quick/test/FakeWordServices.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"

namespace quick::testing {

HRESULT FakeAlternatives::Check(INT idx) const
{
    // With two entries, 0 and 1 pass while -1 and 2 give E_INVALIDARG; the sign is tested before
    // the cast to an unsigned type.
    return idx >= 0 && static_cast<std::size_t>(idx) < entries.size() ? S_OK : E_INVALIDARG;
}

HRESULT FakeAlternatives::get_count(UINT* count)
{
    *count = static_cast<UINT>(entries.size());
    return S_OK;
}
HRESULT FakeAlternatives::GetSrcText(INT idx, BSTR* text)
{
    if (const HRESULT hr = Check(idx); FAILED(hr))
        return hr;
    *text = com::Bstr(entries[static_cast<std::size_t>(idx)].srcText).Detach();
    return S_OK;
}
HRESULT FakeAlternatives::GetTrgText(INT idx, BSTR* text)
{
    if (const HRESULT hr = Check(idx); FAILED(hr))
        return hr;
    *text = com::Bstr(entries[static_cast<std::size_t>(idx)].trgText).Detach();
    return S_OK;
}
HRESULT FakeAlternatives::GetSrcPOS(INT idx, UINT* pos)
{
    *pos = 0;
    return Check(idx);
}
HRESULT FakeAlternatives::GetTrgPOS(INT idx, UINT* pos)
{
    *pos = 0;
    return Check(idx);
}
HRESULT FakeAlternatives::GetDictID(INT idx, UINT* dictID)
{
    *dictID = 0;
    return Check(idx);
}
HRESULT FakeAlternatives::GetDictWordLen(INT idx, UINT* dictWordLen)
{
    *dictWordLen = 0;
    return Check(idx);
}
HRESULT FakeAlternatives::GetEnabled(INT idx, LONG* enabled)
{
    if (const HRESULT hr = Check(idx); FAILED(hr))
        return hr;
    *enabled = entries[static_cast<std::size_t>(idx)].enabled ? -1 : 0;
    return S_OK;
}
HRESULT FakeAlternatives::SimpleGenerateChosenInflection(BSTR, UINT, BSTR, UINT, UINT, INT idx, BSTR* resultTrgText,
                                                         UINT* resultSrcPOS, UINT* resultTrgPOS,
                                                         UINT* resultDictWordLen, UINT* resultDictID)
{
    if (const HRESULT hr = Check(idx); FAILED(hr))
        return hr;
    // Comes after the index check, so a number in failing that is out of range still gives
    // E_INVALIDARG. The outputs stay unwritten in both cases.
    if (failing.count(idx) != 0)
        return E_FAIL;
    *resultTrgText = com::Bstr(entries[static_cast<std::size_t>(idx)].trgText).Detach();
    *resultSrcPOS = 0;
    *resultTrgPOS = 0;
    *resultDictWordLen = 0;
    *resultDictID = 0;
    return S_OK;
}
HRESULT FakeAlternatives::FancyGenerateChosenInflection(BSTR, INT srcWordStart, INT srcWordEnd, VARIANT* dictId,
                                                        VARIANT* dictWordLen, VARIANT* srcStart, VARIANT* srcLength,
                                                        VARIANT* srcPOS, VARIANT* srcWhich, INT idx,
                                                        BSTR* translationSentence, VARIANT* trgStart,
                                                        VARIANT* trgLength, VARIANT* trgPOS, VARIANT* trgWhich)
{
    if (const HRESULT hr = Check(idx); FAILED(hr))
        return hr;
    calls.push_back("fancy " + std::to_string(idx) + " " + std::to_string(srcWordStart) + " " +
                    std::to_string(srcWordEnd));
    const client::DictSourceArrays arrays{dictId, dictWordLen, srcStart, srcLength, srcPOS,
                                          srcWhich, trgStart, trgLength, trgPOS, trgWhich};
    // From here the work is done on copies; the caller's arrays and sentence are replaced only
    // after the loop. If no word matches, they are rewritten with their content unchanged and the
    // call still succeeds.
    std::vector<client::DictSourceEntry> words;
    client::DictSourceEntriesFromArrays(words, arrays);
    std::u16string text = com::Bstr(*translationSentence).String();
    const std::u16string& chosen = entries[static_cast<std::size_t>(idx)].trgText;
    for (client::DictSourceEntry& word : words) {
        // The emptiness tests must come first, since front() on an empty list is undefined.
        if (word.SourceRanges().empty() || word.TargetRanges().empty() ||
            word.SourceRanges().front().start != static_cast<std::uint32_t>(srcWordStart))
            continue;
        // A copy, not a reference, because the entry's own ranges are changed below while target
        // is still compared against.
        const client::TextRange target = word.TargetRanges().front();
        text.replace(target.start, target.length, chosen);
        // Unsigned on purpose of the arithmetic: replacing 3 characters by 1 gives 0xFFFFFFFE, and
        // adding that to a start of 10 wraps round to 8.
        const auto grown = static_cast<std::uint32_t>(chosen.size()) - target.length;
        // Covers the further target ranges of the chosen word as well. Its first range is not past
        // target.start and so stays put. With rangesPastTheSentence, the whole new length is added
        // to each later start, which puts it beyond the end of the text.
        for (client::DictSourceEntry& other : words)
            for (client::TextRange& range : other.TargetRanges())
                if (range.start > target.start)
                    range.start += rangesPastTheSentence ? static_cast<std::uint32_t>(text.size()) : grown;
        word.TargetRanges().front().length = static_cast<std::uint32_t>(chosen.size());
        break;
    }
    // The old array contents are released before the variants are filled again, otherwise they
    // would leak.
    for (VARIANT* array : {dictId, dictWordLen, srcStart, srcLength, srcPOS, srcWhich, trgStart, trgLength, trgPOS,
                           trgWhich})
        VariantClear(array);
    client::DictSourceEntriesToArrays(words, arrays);
    SysFreeString(*translationSentence);
    *translationSentence = com::Bstr(text).Detach();
    return S_OK;
}
HRESULT FakeAlternatives::CheckWordMatches(BSTR, UINT, BSTR, UINT, UINT, LONG, LONG, LONG*)
{
    return E_NOTIMPL;
}
HRESULT FakeAlternatives::LearnChoice(INT idx)
{
    // Recorded before the index is checked, unlike the "fancy" entries, so a refused choice shows
    // up in calls too.
    calls.push_back("learn " + std::to_string(idx));
    return Check(idx);
}
HRESULT FakeAlternatives::EnableAlternate(INT, LONG)
{
    return E_NOTIMPL;
}

HRESULT FakeWordServices::GenerateAlternateWords(BSTR origSrcSentence, UINT srcWordStart, UINT srcWordEnd, UINT,
                                                 BSTR trgWord, UINT, UINT, IDispatch** alternateWordsInfo)
{
    // Noted before the answer is decided, so questions that end in E_FAIL are recorded as well.
    questions.push_back({com::Bstr(origSrcSentence).String(), srcWordStart, srcWordEnd, com::Bstr(trgWord).String()});
    *alternateWordsInfo = nullptr;
    if (!alternatives)
        return E_FAIL;
    return alternatives->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(alternateWordsInfo));
}

HRESULT FakeWordServices::FeatureSupported(BSTR featureName, LONG* supported)
{
    if (FAILED(featureResult))
        return featureResult;
    // find leaves the map as it is for an unknown name; a name stored as false gives 0 just the
    // same.
    const auto found = features.find(com::Bstr(featureName).String());
    *supported = found != features.end() && found->second ? 1 : 0;
    return S_OK;
}

} // namespace quick::testing
