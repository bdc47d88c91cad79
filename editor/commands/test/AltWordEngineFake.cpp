/*
 * Plays the translation engine for the alternate-word tests from scripted data, without a real
 * engine. The engine object records each question, looks the asked word up among its prepared
 * answers and hands out the matching answer object, or an empty one for an unknown word. That
 * answer then serves its alternatives by index and writes inflections, matches, learning and
 * weight changes to a list of calls, which tests compare as text. Tests share these objects with
 * the code under test, so a changed script or result code takes effect at the next call. Texts
 * returned through out parameters belong to the caller.
 */
#include "AltWordEngineFake.h"

#include "client/engine/test/TestEngineObjects.h"

#include "common/services/DictSourceArrays.h"
#include "platform/com/Bstr.h"

#include <algorithm>

namespace editor::testing {

namespace {

// Folds just A to Z, which is enough for English source words; other characters, such as Japanese
// ones, pass through unchanged.
std::u16string Lower(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

// Makes recorded calls printable: each UTF-16 unit outside ASCII becomes one question mark, so the
// pair dog and 犬 is recorded as "dog/?".
std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (const char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

std::u16string Decimal(UINT value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Detach gives up ownership, so the caller must free the string.
HRESULT Text(const std::u16string& value, BSTR* out)
{
    *out = com::Bstr(value).Detach();
    return S_OK;
}

} // namespace

// A null result means the index is out of range, and -1 is one such index, which
// FancyGenerateChosenInflection gives a meaning of its own. The pointer leads into the vector and
// holds until the alternatives change.
const ScriptedAlternative* ScriptedAnswer::At(INT idx) const
{
    return idx >= 0 && static_cast<std::size_t>(idx) < alternatives.size() ? &alternatives[static_cast<std::size_t>(idx)]
                                                                            : nullptr;
}

// Counts every alternative, including those whose inflected form is empty, so it can be higher
// than the number of rows a list shows.
HRESULT ScriptedAnswer::get_count(UINT* count)
{
    *count = static_cast<UINT>(alternatives.size());
    return S_OK;
}

// Generates the getters that copy one plain field. For an index out of range they fail and leave
// the out parameter untouched.
#define SCRIPTED_FIELD(method, type, field)            \
    HRESULT ScriptedAnswer::method(INT idx, type* out) \
    {                                                  \
        const ScriptedAlternative* chosen = At(idx);   \
        if (chosen == nullptr)                         \
            return E_INVALIDARG;                       \
        *out = chosen->listed.field;                   \
        return S_OK;                                   \
    }
SCRIPTED_FIELD(GetSrcPOS, UINT, srcPOS)
SCRIPTED_FIELD(GetTrgPOS, UINT, trgPOS)
SCRIPTED_FIELD(GetDictID, UINT, dictID)
SCRIPTED_FIELD(GetDictWordLen, UINT, dictWordLen)
SCRIPTED_FIELD(get_LearningWeight, FLOAT, learningWeight)
#undef SCRIPTED_FIELD

HRESULT ScriptedAnswer::GetSrcText(INT idx, BSTR* text)
{
    const ScriptedAlternative* chosen = At(idx);
    return chosen != nullptr ? Text(chosen->listed.srcText, text) : E_INVALIDARG;
}

HRESULT ScriptedAnswer::GetTrgText(INT idx, BSTR* text)
{
    const ScriptedAlternative* chosen = At(idx);
    return chosen != nullptr ? Text(chosen->listed.trgText, text) : E_INVALIDARG;
}

HRESULT ScriptedAnswer::GetEnabled(INT idx, LONG* enabled)
{
    const ScriptedAlternative* chosen = At(idx);
    if (chosen == nullptr)
        return E_INVALIDARG;
    *enabled = chosen->listed.enabled ? 1 : 0;
    return S_OK;
}

HRESULT ScriptedAnswer::SimpleGenerateChosenInflection(BSTR, UINT, BSTR, UINT, UINT, INT idx, BSTR* resultTrgText,
                                                       UINT* resultSrcPOS, UINT* resultTrgPOS,
                                                       UINT* resultDictWordLen, UINT* resultDictID)
{
    // Recorded before the index is checked, so refused calls appear in the list too.
    calls.push_back("inflect " + std::to_string(idx));
    const ScriptedAlternative* chosen = At(idx);
    if (chosen == nullptr)
        return E_INVALIDARG;
    *resultTrgText = com::Bstr(chosen->inflected).Detach();
    *resultSrcPOS = chosen->listed.srcPOS;
    *resultTrgPOS = chosen->listed.trgPOS;
    *resultDictWordLen = chosen->listed.dictWordLen;
    *resultDictID = chosen->listed.dictID;
    // An alternative with an empty inflected form also succeeds; the caller has to recognise the
    // empty text itself.
    return S_OK;
}

HRESULT ScriptedAnswer::FancyGenerateChosenInflection(BSTR, INT srcWordStart, INT srcWordEnd, VARIANT* dictId,
                                                      VARIANT* dictWordLen, VARIANT* srcStart, VARIANT* srcLength,
                                                      VARIANT* srcPOS, VARIANT* srcWhich, INT idx, BSTR* translation,
                                                      VARIANT* trgStart, VARIANT* trgLength, VARIANT* trgPOS,
                                                      VARIANT* trgWhich)
{
    // The translation and the ten arrays are both input and output. Everything that can be refused
    // is checked before the first of them is changed, so a failure leaves the caller's sentence as
    // it was.
    calls.push_back("fancy " + std::to_string(srcWordStart) + " " + std::to_string(srcWordEnd) + " " +
                    std::to_string(idx));
    if (FAILED(fancyResult))
        return fancyResult;
    const ScriptedAlternative* chosen = At(idx);
    // The index -1 is accepted and stands for the word's own translation, which puts the original
    // text back.
    if (chosen == nullptr && idx != -1)
        return E_INVALIDARG;
    const client::DictSourceArrays arrays{dictId, dictWordLen, srcStart, srcLength, srcPOS,
                                          srcWhich, trgStart, trgLength, trgPOS, trgWhich};
    std::vector<client::DictSourceEntry> entries;
    client::DictSourceEntriesFromArrays(entries, arrays);
    // Ranges include their start but not their end: for "dog" at 2 with length 3, starts 2 to 4
    // match and 5 does not. The word's end is recorded but plays no part in the search.
    const auto holds = [&](const client::DictSourceEntry& entry) {
        return std::any_of(entry.SourceRanges().begin(), entry.SourceRanges().end(), [&](const client::TextRange& r) {
            return static_cast<std::uint32_t>(srcWordStart) >= r.start &&
                   static_cast<std::uint32_t>(srcWordStart) < r.start + r.length;
        });
    };
    const auto word = std::find_if(entries.begin(), entries.end(), holds);
    if (word == entries.end() || word->TargetRanges().empty())
        return E_INVALIDARG;
    // A copy, because the old start and length are still needed while the entries are being
    // changed. Only the word's first target range is replaced.
    const client::TextRange target = word->TargetRanges().front();
    const std::u16string& text = chosen != nullptr ? chosen->inflected : this->translation;
    std::u16string sentence = com::Bstr(*translation).String();
    sentence.replace(target.start, target.length, text);
    // Signed, because a shorter text moves the rest to the left. Replacing 犬 with 畜犬 gives 2 - 1 =
    // 1, so 走った moves from 2 to 3. Ranges that start at or before the replaced one stay.
    const auto shift = static_cast<std::int64_t>(text.size()) - target.length;
    for (client::DictSourceEntry& entry : entries)
        for (client::TextRange& range : entry.TargetRanges())
            if (range.start > target.start)
                range.start = static_cast<std::uint32_t>(range.start + shift);
    word->TargetRanges().front().length = static_cast<std::uint32_t>(text.size());
    // With -1 there is no chosen alternative, so the entry keeps the dictionary number it came
    // with.
    if (chosen != nullptr)
        word->SetDictID(chosen->listed.dictID);
    // Frees the caller's old arrays before the new ones are written into the same variants;
    // otherwise they would leak. The entries were read out of them earlier.
    for (VARIANT* array : {dictId, dictWordLen, srcStart, srcLength, srcPOS, srcWhich, trgStart, trgLength, trgPOS,
                           trgWhich})
        VariantClear(array);
    client::DictSourceEntriesToArrays(entries, arrays);
    // The old string is freed only now, after its text was copied and changed, and the caller
    // becomes the owner of the new one.
    SysFreeString(*translation);
    *translation = com::Bstr(sentence).Detach();
    return S_OK;
}

HRESULT ScriptedAnswer::CheckWordMatches(BSTR srcWord, UINT, BSTR trgWord, UINT, UINT, LONG matchAnyTranslation,
                                         LONG, LONG* result)
{
    // The source is compared without regard to ASCII case, so "Dog" matches "dog", while the
    // translation must be identical unless any translation is accepted.
    const std::u16string source = com::Bstr(srcWord).String();
    const std::u16string target = com::Bstr(trgWord).String();
    calls.push_back("match " + Narrow(source) + "/" + Narrow(target) + (matchAnyTranslation ? " any" : ""));
    *result = Lower(source) == Lower(word) && (matchAnyTranslation != 0 || target == translation) ? 1 : 0;
    return S_OK;
}

HRESULT ScriptedAnswer::LearnChoice(INT idx)
{
    calls.push_back("learn " + std::to_string(idx));
    return S_OK;
}

HRESULT ScriptedAnswer::EnableAlternate(INT, LONG)
{
    return E_NOTIMPL;
}

HRESULT ScriptedAnswer::get_LearningAvailable(INT idx, LONG* available)
{
    if (At(idx) == nullptr)
        return E_INVALIDARG;
    *available = learningAvailable;
    // One setting for the whole answer: the index is checked but does not change the result.
    return S_OK;
}

HRESULT ScriptedAnswer::put_LearningWeight(INT idx, FLOAT value)
{
    // The conversion to int cuts off the fraction, so the record is exact for -1 and 1, but 0.5
    // would appear as 0.
    calls.push_back("weight " + std::to_string(idx) + " " + std::to_string(static_cast<int>(value)));
    if (At(idx) == nullptr)
        return E_INVALIDARG;
    alternatives[static_cast<std::size_t>(idx)].listed.learningWeight = value;
    return S_OK;
}

HRESULT ScriptedAnswer::ResetLearningWeight(INT idx)
{
    calls.push_back("reset " + std::to_string(idx));
    if (At(idx) == nullptr)
        return E_INVALIDARG;
    // Deliberately differs from 0, so a caller that does not read the weight back after a reset is
    // noticed.
    alternatives[static_cast<std::size_t>(idx)].listed.learningWeight = 0.5f;
    return S_OK;
}

HRESULT AltWordEngine::GenerateAlternateWords(BSTR origSrcSentence, UINT srcWordStart, UINT srcWordEnd, UINT srcPOS,
                                              BSTR trgWord, UINT, UINT, IDispatch** alternateWordsInfo)
{
    const std::u16string sentence = com::Bstr(origSrcSentence).String();
    // Recorded before the scripted failure is returned, so a test can see what was asked even when
    // the engine refuses.
    questions.push_back(sentence + u"|" + Decimal(srcWordStart) + u"|" +
                        Decimal(srcWordEnd) + u"|" + Decimal(srcPOS) + u"|" +
                        com::Bstr(trgWord).String());
    if (FAILED(generateResult))
        return generateResult;
    std::u16string word;
    // A range that is reversed or runs past the sentence leaves the word empty instead of making
    // substr throw.
    if (srcWordStart <= srcWordEnd && srcWordEnd <= sentence.size())
        word = sentence.substr(srcWordStart, srcWordEnd - srcWordStart);
    const auto found = answers.find(word);
    const com::ComPtr<ScriptedAnswer> answer = found != answers.end() ? found->second : ScriptedAnswer::Create();
    *alternateWordsInfo = static_cast<IAlternateWordsInfo3*>(answer.Get());
    // The local pointer releases its reference on return, so the caller needs one of its own;
    // without it a fresh answer would be destroyed before it could be used.
    answer->AddRef();
    return S_OK;
}

HRESULT AltWordEngine::FeatureSupported(BSTR featureName, LONG* supported)
{
    *supported = features.count(com::Bstr(featureName).String()) != 0 ? 1 : 0;
    return S_OK;
}

HRESULT AltWordEngine::GetHighLevelPOSName(UINT fineSrcPosID, BSTR* name)
{
    const auto found = posNames.find(fineSrcPosID);
    return found != posNames.end() ? Text(found->second.first, name) : E_INVALIDARG;
}

HRESULT AltWordEngine::GetPOSNameAndSubPOSName(UINT fineSrcPosID, BSTR* posName, BSTR* subPOSName)
{
    const auto found = posNames.find(fineSrcPosID);
    // An unknown part of speech fails before either name is written, so the caller never receives
    // just one of the two.
    if (found == posNames.end())
        return E_INVALIDARG;
    Text(found->second.first, posName);
    return Text(found->second.second, subPOSName);
}

HRESULT AltWordEngine::GetJapaneseBaseForm(BSTR inflectJapanese, INT, INT, BSTR* baseJapanese)
{
    // Hands the text back unchanged, so in these tests the inflected form and the base form are
    // the same.
    return Text(com::Bstr(inflectJapanese).String(), baseJapanese);
}

ScriptedAnswer& AltWordEngine::Answer(const std::u16string& word, const std::u16string& translation)
{
    // The first call for a word creates its answer. A later call returns that same object and
    // ignores the translation passed, so the first one stays in force.
    com::ComPtr<ScriptedAnswer>& answer = answers[word];
    if (!answer) {
        answer = ScriptedAnswer::Create();
        answer->word = word;
        answer->translation = translation;
    }
    return *answer;
}

com::ComPtr<IDispatch> AltWordDocument::GetEngine()
{
    return com::ComPtr<IDispatch>(static_cast<IAlternateWord3*>(engine.Get()));
}

com::ComPtr<IDispatch> AltWordDocument::GetPreferences()
{
    return client::testing::AsDispatch(preferences);
}

ScriptedAlternative Alternative(std::u16string source, std::u16string target, std::uint32_t dictID,
                                std::u16string inflected, bool enabled, float weight)
{
    ScriptedAlternative alternative;
    // The values 11, 2 and 1 are the same for every alternative made here; tests that need others
    // change the listed fields afterwards.
    alternative.listed = {std::move(source), std::move(target), 11, 2, 1, dictID, enabled, weight};
    alternative.inflected = std::move(inflected);
    return alternative;
}

} // namespace editor::testing
