// The per-sentence translator of a chain: reads each sentence from upstream with the
// client's part-of-speech ranges, decides whether it is to be translated, translates it
// (retrying with more pruning when an analysis limit is hit), and queues the result:
// the sentence's leading white space, the Japanese word tokens and its end token. A
// sentence that is not translated passes through, less the tokens reading drops. For
// each sentence it leaves the dictionary-source records in the chain's store and keeps
// which target tokens were made for which source tokens.
//
// The analysis and transfer stages are virtual, so that tests can stand in for them.
#pragma once

#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/TranslationMemorySet.h"
#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/core/sentence/DomainState.h"
#include "engine/enja/core/sentence/RangeSettings.h"
#include "engine/enja/core/sentence/SentenceContext.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/dict/AnalysisRules.h"
#include "engine/enja/front/DictSourceStore.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/enja/front/UndefinedWordRecorder.h"
#include "engine/framework/ChainPartsFactory.h"
#include "engine/framework/SentenceAlignments.h"
#include "engine/framework/VectorQueue.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace enja {

class MemoryHitMap;

// An alignment record: extents in the output and the source text (bytes while the core
// writes them, UTF-16 units when they are emitted) and the four attribute words.
struct AlignmentRecord {
    std::uint32_t targetStart = 0;
    std::uint32_t targetLength = 0;
    std::uint32_t sourceStart = 0;
    std::uint32_t sourceLength = 0;
    std::uint32_t dictionaryId = 0;
    std::uint32_t dictionaryWordLength = 0;
    std::uint32_t sourcePOS = 0;
    std::uint32_t targetPOS = 0;
};

// One sentence as it was read: its tokens with their narrow texts.
struct IncomingSentence {
    SentenceSource source;
    bool translate = true;
    bool isLong = false;
    // Passed through because it is over the core's limits: too many words, or a word too long.
    bool tooLong = false;
    // The client's ranges in bytes of the sentence's narrow text.
    std::vector<RangeSetting> ranges;
};

// A range while its sentence is read: character positions in 32 bits.
struct ReadRange {
    WORD code = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

// Results of a sentence's word look-up: every word known, some words undefined, too
// many words undefined to analyse the sentence.
inline constexpr int kAllWordsKnown = 0;
inline constexpr int kSomeWordsUndefined = 56;
inline constexpr int kTooManyUndefinedWords = 57;

// Runs the lexical analysis over the context's words, reporting undefined words to the
// callback, and answers the look-up result.
int RunSentenceLookUp(SentenceContext& context, WordMessageCallback callback, WordMessageList& messages,
                      const Dictionary_EX& dictionary);

// Why a sentence is not translated.
enum UntranslatedReason { kTooManyWords = 2, kWordTooLong = 3, kHasSeparator = 4 };

class EtoJTranslator : public framework::TranslatorStage,
                       public UndefinedWordRecorder,
                       public framework::SentenceAlignments {
public:
    static constexpr WORD kWordLimit = 120;
    static constexpr std::size_t kLongestWord = 80;
    static constexpr WORD kRetryEffortLevel = 25;

    EtoJTranslator();
    ~EtoJTranslator() override;

    framework::TokenCode NextToken() override;

    void SetChainContext(const framework::RunDictionaries* dictionaries, framework::CompoundTokenDatabase& sentences,
                         const framework::ChainSharedMaps& maps,
                         std::unique_ptr<framework::TranslationSettings> settings) override;
    // The three analysis switches.
    void SetPriorityOptions(bool first, bool second, bool third) override;
    void SetTokenizeOnly(bool on) override { tokenizeOnly_ = on; }
    void Forget(std::uint32_t serial) override { alignments_.erase(serial); }
    void SetAnalysisOnly(bool on) override { analysisOnly_ = on; }
    void SetUndefinedWordMap(UndefinedWordMap* map) override { undefinedWords_ = map; }
    void SetDictionaries(std::vector<Dictionary_EX> dictionaries)
    {
        GiveBackComposite();
        dictionaries_ = std::move(dictionaries);
    }

    bool Find(std::uint32_t endSerial, std::vector<framework::AlignmentGroup>& groups) const override;

    // Reads the next sentence and analyses it into the context; false when it is not to be
    // translated or its analysis failed.
    virtual bool AnalyzeNextSentence(SentenceContext& context, const Dictionary_EX& dictionary);

    bool AnalysisOnly() const { return analysisOnly_; }
    // The sentences read so far that were passed through untranslated for being over the
    // limits (kTooManyWords or kWordTooLong), each counted once whatever its reasons.
    std::size_t TooLongSentences() const { return tooLongSentences_; }
    const TranslationSettings& Settings() const { return *settings_; }

protected:
    using Tokens = std::vector<framework::TokenCode>;
    using Records = std::vector<client::DictSourceEntry>;

    virtual bool TranslateSentence(SentenceContext& context, const SentenceSource& source, bool isLong,
                                   const Dictionary_EX& dictionary);
    virtual bool LookUpWords(SentenceContext& context, const Dictionary_EX& dictionary);
    virtual void NoteUntranslated(UntranslatedReason) {}
    virtual bool AnalyzeSentence(SentenceContext& context, bool& cancelled);
    // Transfers the analysed sentence and emits its Japanese words; false when the analysis
    // left no tree to transfer.
    virtual bool TransferAndGenerate(Tokens& results, Records& records, SentenceContext& context,
                                     const SentenceSource& source);
    // The two steps of TransferAndGenerate: the tree of the analysis reshaped into Japanese
    // order (empty when the analysis left none), and that tree written out as the
    // sentence's Japanese words.
    virtual ParseTree TransferSentence(SentenceContext& context);
    virtual void GenerateSentence(Tokens& results, Records& records, ParseNode& tree, SentenceContext& context,
                                  const SentenceSource& source);
    virtual void ProcessPending();
    // True to swallow a token read at a character position of the sentence.
    virtual bool FilterToken(framework::TokenCode, std::uint32_t) { return false; }
    virtual bool EmitTranslation(Tokens& results, Records& records, SentenceContext& context,
                                 const SentenceSource& source, bool isLong);

    // Reads the next sentence from upstream.
    IncomingSentence ReadSentence();
    // Takes the sentence from the translation memories; false without a hit.
    bool LookUpMemory(const IncomingSentence& sentence, Tokens& results, Records& records);
    // Translates one sentence: from the memories, else with the retry at more pruning;
    // false when it failed.
    bool TranslateWithRetry(const IncomingSentence& sentence, Tokens& results, Records& records);
    bool TranslateBody(const IncomingSentence& sentence, Tokens& results, Records& records);
    // The rewriting composite over the chain's dictionaries that sentences are looked up
    // in. It is kept from sentence to sentence, so that the look-ups its members remember
    // serve later sentences too, and made anew when the dictionaries or the installed
    // analysis rules change or when it needs renewal.
    const Dictionary_EX& SentenceDictionary();
    // Gives the sentence dictionary, if one was made or taken, back to the shared pool.
    void GiveBackComposite();
    // Cuts the text into word tokens along the records; each record with a dictionary
    // source store set gives a dictionary-source record of the source tokens it covers.
    void EmitWords(Tokens& results, Records& records, std::u16string_view text,
                   const std::vector<AlignmentRecord>& alignment, const Tokens& sourceTokens);
    // Enters the ranges read with the sentence into its context.
    void ApplyRanges(SentenceContext& context) const;

    // Word messages of the sentence being translated.
    WordMessageList& Messages() { return messages_; }

    // What a translator that produces its own output reaches of this one: the output queue,
    // the chain's store of dictionary-source records (null without one), the domains carried
    // from sentence to sentence and the analysis switches.
    framework::VectorQueue<framework::TokenCode>& OutputQueue() { return queue_; }
    DictSourceStore* DictSources() const { return dictSources_; }
    DomainSet& CarriedDomains() { return carriedDomains_; }
    const std::array<BYTE, 3>& AnalysisSwitches() const { return analysisSwitches_; }
    void QueueLeadingWhiteSpace(const Tokens& tokens);
    // A written sentence cut into word tokens, its records' extents turned into UTF-16 units
    // of the output and the source text.
    void EmitCoreTranslation(Tokens& results, Records& records, const CoreTranslation& translation,
                             const SentenceSource& source);
    // The byte offset in the sentence's narrow text of a character position of its tokens.
    static std::size_t NarrowPosition(const SentenceSource& source, std::uint32_t position);

private:
    // Classifies a token of the sentence; false when reading skips it altogether.
    bool ReadToken(framework::TokenCode code, IncomingSentence& sentence, std::uint32_t& position,
                   std::vector<ReadRange>& open, std::vector<ReadRange>& ranges);
    void Complete(IncomingSentence& sentence, const Tokens& tokens);
    // The ranges in bytes of the narrow text of the sentence's tokens.
    std::vector<RangeSetting> InNarrowText(const std::vector<ReadRange>& ranges, const SentenceSource& source) const;
    void AttachWordMessages(const SentenceSource& source);
    // Newline, space and tab tokens, and word tokens of white space only.
    bool IsWhiteSpaceToken(framework::TokenCode code) const;
    std::u16string_view TextOf(framework::TokenCode code) const;
    // The source tokens that have a text, each with the offset of its text in theirs.
    struct TokenOffsets {
        Tokens codes;
        std::vector<std::uint64_t> starts;
    };
    TokenOffsets OffsetsOf(const Tokens& tokens) const;
    // The tokens from the first that starts at or after start to the last that starts
    // before start + length.
    static Tokens SourceTokensCovering(const TokenOffsets& tokens, std::uint32_t start, std::uint32_t length);
    framework::TokenCode NewWordToken(std::u16string_view text);
    // The text under which the memories know the sentence, and the characters of blank
    // tokens before it; nothing when the sentence store does not hold the sentence.
    std::optional<std::pair<std::string, std::uint32_t>> MemoryText(framework::TokenCode end) const;
    void RecordHit(const IncomingSentence& sentence, const std::string& translation, const MemoryEntry& entry,
                   int matchKind, int matchScore, Tokens& results, Records& records);

    std::array<BYTE, 3> analysisSwitches_{1, 1, 0};
    framework::VectorQueue<framework::TokenCode> queue_;
    HeadingPeriodSet* headingPeriods_ = nullptr;
    framework::CompoundTokenDatabase* sentences_ = nullptr;
    UndefinedWordMap* undefinedWords_ = nullptr;
    DictSourceStore* dictSources_ = nullptr;
    MemoryHitMap* memoryHits_ = nullptr;
    WordMessageList messages_;
    bool analysisOnly_ = false;
    bool tokenizeOnly_ = false;
    std::vector<Dictionary_EX> dictionaries_;
    std::optional<Dictionary_EX> composite_;
    const void* compositeRules_ = nullptr; // the rules composite_ was made with
    std::unique_ptr<TranslationSettings> settings_;
    DomainSet carriedDomains_;
    std::vector<RangeSetting> ranges_; // of the sentence being translated
    std::map<std::uint32_t, std::vector<framework::AlignmentGroup>> alignments_;
    std::size_t tooLongSentences_ = 0;
};

} // namespace enja
