// The client's side of an engine's alternative words: one word with one translation
// (AlternateWordEntry), the holder of an engine object's IAlternateWord3 that asks for the
// alternatives of a word in its sentence, and the helper over the alternatives object that
// reads them, puts a chosen one in the sentence and weighs them, through IAlternateWordsInfo3
// when the engine serves it, else IAlternateWordsInfo2.
// Failed engine calls are thrown as their HRESULT; a missing interface as E_NOINTERFACE.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/DictSourceEntry.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace client {

struct AlternateWordEntry {
    std::u16string srcText;
    std::u16string trgText;
    std::uint32_t srcPOS = 0;
    std::uint32_t trgPOS = 0;
    std::uint32_t dictWordLen = 0;
    std::uint32_t dictID = 0;
    bool enabled = false;
    float learningWeight = 0;

    bool operator==(const AlternateWordEntry&) const = default;
};

class IAlternateWordsInfoHelper {
public:
    // Holds the alternatives object under IDispatch, IAlternateWordsInfo3 and
    // IAlternateWordsInfo2, each null where refused.
    explicit IAlternateWordsInfoHelper(IDispatch* alternatives);

    std::uint32_t GetCount() const;
    // The alternative at index; its weight is 0 through IAlternateWordsInfo2.
    AlternateWordEntry GetEntry(int index) const;
    std::vector<AlternateWordEntry> GetAll() const;
    // The alternative at index inflected to fit `word` of a sentence: the word's source text
    // with the inflected translation and the numbers the engine gives it, enabled and with
    // weight 0. With `learn` the engine then learns the choice; the word is returned only when
    // both succeeded.
    AlternateWordEntry GenerateChosenInflection(const AlternateWordEntry& word, int index, bool learn = false) const;
    // Puts the alternative at index in place of the word at [start, end) of the source
    // sentence: the engine rewrites the translated sentence and its word alignment `entries`.
    // A failure to read back the alignment is thrown after the sentence has changed. Without
    // an alternatives interface, E_INVALIDARG when no entry covers `start` with a target, else
    // E_NOINTERFACE; the sentence and the entries are then unchanged.
    void FancyGenerateChosenInflection(const std::u16string& sentence, int start, int end,
                                       std::vector<DictSourceEntry>& entries, std::u16string& translation, int index,
                                       bool learn) const;
    // Whether the word is one of the alternatives (any translation of its source, or its own).
    bool CheckWordMatches(const AlternateWordEntry& word, bool matchAnyTranslation, bool matchCaseExactly) const;

    // Learning of the alternative at index, through IAlternateWordsInfo3 only.
    bool IsLearningAvailable(int index) const;
    float GetLearningWeight(int index) const;
    void SetLearningWeight(int index, float weight) const;
    void ResetLearningWeight(int index) const;

    bool HasInfo3() const { return bool(info3_); }
    bool HasInfo2() const { return bool(info2_); }

private:
    // Runs `call` on IAlternateWordsInfo3 when held, else on IAlternateWordsInfo2.
    template <typename Call>
    decltype(auto) OnInfo(Call&& call) const;
    IAlternateWordsInfo3& Info3() const;

    com::ComPtr<IDispatch> dispatch_;
    com::ComPtr<IAlternateWordsInfo3> info3_;
    com::ComPtr<IAlternateWordsInfo2> info2_;
};

class IAlternateWord3Helper {
public:
    // Holds the engine object and its IAlternateWord3 (null when it serves none).
    explicit IAlternateWord3Helper(IDispatch* engine);

    // The alternatives of the word at [start, end) of the sentence.
    IAlternateWordsInfoHelper GenerateAlternateWords(const std::u16string& sentence, std::uint32_t start,
                                                     std::uint32_t end, const AlternateWordEntry& word) const;
    // The same at the first exact occurrence of the word's source text: 0 to 0 for an empty
    // text, and start -1 (all bits) with end = its length - 1 when it does not occur.
    IAlternateWordsInfoHelper GenerateAlternateWordsForWord(const std::u16string& sentence,
                                                            const AlternateWordEntry& word) const;

private:
    com::ComPtr<IDispatch> engine_;
    com::ComPtr<IAlternateWord3> alternateWord_;
};

} // namespace client
