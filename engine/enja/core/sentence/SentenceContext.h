// The working state of one sentence in the translation core: the options copied from the
// translator's settings, the sentence's tokens and words, its part-of-speech ranges, its
// temporary dictionaries and its domain state. Made for each sentence, filled once with
// the sentence's words, and released with the sentence.
#pragma once

#include "engine/enja/core/shared/SettingRecords.h"
#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/core/sentence/CandidateNode.h"
#include "engine/enja/core/sentence/ChartBlockPool.h"
#include "engine/enja/core/sentence/DomainState.h"
#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/core/sentence/ReadingChart.h"
#include "engine/enja/core/sentence/SentenceGraph.h"
#include "engine/enja/core/sentence/SentenceSource.h"
#include "engine/enja/core/sentence/SentenceWord.h"
#include "engine/enja/core/sentence/StableStore.h"
#include "engine/enja/dict/Handles.h"
#include "engine/framework/DictionaryPriorities.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

// An undefined word that the look-up reported, at its byte offset in the sentence.
struct WordMessage {
    std::string word;
    WORD offset = 0;
};
using WordMessageList = std::vector<WordMessage>;
using WordMessageCallback = std::function<void(std::string_view word, WORD offset, WordMessageList& list)>;

inline constexpr WORD kTokenDictionaryId = 30003;
inline constexpr WORD kGuessDictionaryId = 30002;

class SentenceContext {
public:
    // Flag bits.
    static constexpr BYTE kBestOnly = 0x01;
    static constexpr BYTE kFragmentsSegmented = 0x02;
    static constexpr BYTE kLongSentence = 0x04;
    // The generation option and its byte that, when set, carries domain 2 into every sentence.
    static constexpr int kMarkingOption = 30;
    static constexpr int kMarkingByte = 1;
    static constexpr int kMarkedDomain = 2;

    explicit SentenceContext(const TranslationSettings& settings);
    ~SentenceContext();
    SentenceContext(const SentenceContext&) = delete;
    SentenceContext& operator=(const SentenceContext&) = delete;

    // Takes the sentence's words and companion lists; a long sentence gets status 1 and
    // the long-sentence flag.
    void Fill(const std::vector<SentenceWord>& words, const std::vector<WordSpanMark>& spans,
              const std::vector<WordInsertNote>& notes, bool isLong);
    // Releases the words, the span marks and the part-of-speech ranges.
    void Reset();

    // Stores n and answers the previous value.
    WORD SetCandidatesPerNode(WORD n);
    WORD CandidatesPerNode() const { return candidatesPerNode_; }
    WORD WordCount() const { return wordCount_; }
    // The weight of a dictionary id: the temporary dictionaries come after all others.
    double DictionaryWeight(WORD id) const { return dictionaryWeights_.PriorityOf(id); }

    // The narrow text of the content tokens from the source token of the first code's
    // serial through the one of the last code's serial; a newline is one blank.
    std::string TextOfTokens(framework::TokenCode first, framework::TokenCode last) const;
    // The same text between "{" and "}".
    std::string BracedTextOfTokens(framework::TokenCode first, framework::TokenCode last) const;

    UserWeightSetting userWeight;
    std::int32_t analysisLevel;
    ReadingGradeOption readingGrade;
    BYTE optionByte;
    std::int32_t outputStyle;
    std::array<std::int32_t, 2> optionWords;
    GenerationOptions generationOptions;
    // Readings of class 2 count, readings of class 5 count, domain 1 always fits.
    std::array<BYTE, 3> analysisSwitches{1, 1, 0};
    std::array<BYTE, kOptionByteCount> optionBytes;
    BYTE generationSwitch;
    WORD pruningWidth = 0;
    float pruningFactor = 1.0f;
    float pruningLimit = 3.0e38f;
    std::int32_t counter = 0;
    WORD effortLevel;
    std::int32_t spareWord = 0;
    // The sentence's tokens and their narrow texts when it ends with an end of sentence.
    SentenceSource source;
    BYTE flags = 0;
    WordMessageCallback messageCallback;
    WordMessageList* messageList = nullptr;
    BYTE fallbackUsed = 0;
    std::int32_t sequenceTotal = 0;
    std::vector<SentenceWord> words;
    // The packed cells of the chart parse; declared before the chart, whose cells point
    // into it, so that it outlives them. A sentence whose packed cells would take more
    // than kArenaBlocks blocks stops its parse with HitLimitException.
    static constexpr std::size_t kArenaBlocks = 512;
    SentenceArena arena{kArenaBlocks};
    ReadingChart chart;
    // The derivations the chart parse inserted.
    std::uint32_t candidateCount = 0;
    // Per word position and the position after the last word: 1 where a punctuation
    // reading breaks the sentence, and 1 where a comma reading stands.
    std::vector<BYTE> breakPositions;
    std::vector<BYTE> commaPositions;
    // The candidates of the forest evaluation and their derivations; they live with the
    // sentence.
    StableStore<CandidateNode> candidateNodes;
    StableStore<DerivationScore> derivationScores;
    // The sentence's analyses (the best first in best-only mode), the number of
    // derivations they pack, and whether they are fragments.
    std::vector<CandidateNode*> results;
    float resultTotal = 0;
    bool fragmented = false;
    // The shadow dictionaries of the user dictionaries, by user-dictionary id.
    std::map<WORD, Dictionary_EX> shadowDictionaries;
    std::vector<WordSpanMark> spanMarks;
    std::vector<WordInsertNote> insertNotes;
    RangeSettingList ranges;
    Dictionary_EX tokenDictionary;
    Dictionary_EX guessDictionary;
    DomainState domains;
    // 1 for a long sentence, else 0.
    std::int32_t status = 0;
    std::array<WORD, 2> unusedCounters{};
    // Whether the parse tree construction descends into the source text; nothing sets it.
    bool sourceTextDescent = false;
    // The scored graph of the analyses when the context keeps more than the best; it keeps
    // the parse tree between the alternates of the sentence.
    SentenceGraph graph{*this};

private:
    WORD candidatesPerNode_;
    WORD wordCount_ = 0;
    framework::DictionaryPriorities dictionaryWeights_;
};

} // namespace enja
