#include "engine/enja/core/EtoJTranslator.h"

#include "engine/enja/core/ChainStores.h"
#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/shared/NarrowOffsets.h"
#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/parse/ChartParser.h"
#include "engine/enja/core/prepare/LexicalAnalyzer.h"
#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/CompositeDictionaryPool.h"
#include "engine/enja/dict/LockAttemptFailed.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/framework/POSTokenTypes.h"
#include "engine/framework/TokenCode.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/UserCanceledException.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <limits>

namespace enja {
namespace {

using framework::TokenCode;
using framework::TypeOf;

bool EndsSentence(std::uint32_t type)
{
    return type == framework::kTokenEndOfSentence || type == framework::kTokenEOF ||
           type == framework::kTokenSkippedSent;
}

bool IsWordLike(std::uint32_t type)
{
    return type == framework::kTokenSeparator || type == framework::kTokenNumber || type == framework::kTokenWord ||
           type == framework::kTokenNumberSequence || type == framework::kTokenPhoneNumber ||
           type == framework::kTokenInternetName;
}

// A word token of ASCII punctuation alone: a lone comma or apostrophe.
bool IsPunctuationWord(std::uint32_t type, std::u16string_view text)
{
    const auto punctuation = [](char16_t c) {
        return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') ||
               (c >= u'{' && c <= u'~');
    };
    return type == framework::kTokenWord && !text.empty() && std::all_of(text.begin(), text.end(), punctuation);
}

bool IsKept(std::uint32_t type)
{
    return framework::IsContentTokenType(type) || type == framework::kTokenEndOfSentence ||
           type == framework::kTokenEOF || type == framework::kTokenNoTranslate ||
           type == framework::kTokenSkippedSent || type == framework::kTokenUserCancel;
}

bool IsBlankToken(std::uint32_t type)
{
    return type == framework::kTokenNewline || type == framework::kTokenSpace || type == framework::kTokenTab;
}

bool IsWhiteSpaceText(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
    });
}

// The core's narrow text as it leaves for the chain.
std::u16string Utf16Of(std::string_view narrow) { return text::ToUtf16(narrow, CP_SHIFT_JIS); }

WORD ClampedWord(std::uint32_t value)
{
    return static_cast<WORD>(std::min<std::uint32_t>(value, std::numeric_limits<WORD>::max()));
}

// The output styles under which a sentence is looked up: its own, and with `all` the
// others, nearest first.
std::vector<int> StylesToTry(int style, bool all)
{
    if (!all)
        return {style};
    switch (style) {
    case 21: return {21, 22, 23};
    case 22: return {22, 23, 21};
    case 23: return {23, 22, 21};
    default: return {style};
    }
}

// Sets a value for the life of a scope.
template <class T>
class Restoring {
public:
    Restoring(T& place, T value) : place_(place), saved_(place) { place_ = value; }
    ~Restoring() { place_ = saved_; }
    Restoring(const Restoring&) = delete;
    Restoring& operator=(const Restoring&) = delete;

private:
    T& place_;
    T saved_;
};

// A range of bytes of a Shift-JIS text as a range of its UTF-16 units, read from the text's
// units before each byte (Utf16UnitsBefore); a range past the text's end stops there.
std::pair<std::uint32_t, std::uint32_t> Utf16Range(const std::vector<std::uint32_t>& unitsBefore, std::uint32_t start,
                                                   std::uint32_t length)
{
    const auto at = [&](std::uint32_t bytes) { return unitsBefore[std::min<std::size_t>(bytes, unitsBefore.size() - 1)]; };
    const std::uint32_t from = at(start);
    const std::uint32_t to = at(start + length);
    return {from, std::max(from, to) - from};
}

// An alignment record of the core with its ranges in UTF-16 units of the output and
// source texts and its attributes as the four words the clients read.
AlignmentRecord ToUtf16Record(const WordInfoRecord& record, const std::vector<std::uint32_t>& outputUnits,
                              const std::vector<std::uint32_t>& sourceUnits)
{
    const auto [targetStart, targetLength] = Utf16Range(outputUnits, record.outputStart, record.outputLength);
    const auto [sourceStart, sourceLength] = Utf16Range(sourceUnits, record.sourceStart, record.sourceLength);
    return {targetStart,
            targetLength,
            sourceStart,
            sourceLength,
            record.dictionaryId | (std::uint32_t{record.targetPOS} << 16),
            record.romanisedLength,
            static_cast<std::uint32_t>(record.sourcePOS),
            record.choice};
}

} // namespace

EtoJTranslator::EtoJTranslator() : settings_(std::make_unique<TranslationSettings>()) {}

EtoJTranslator::~EtoJTranslator() { GiveBackComposite(); }

void EtoJTranslator::SetChainContext(const framework::RunDictionaries* dictionaries,
                                     framework::CompoundTokenDatabase& sentences,
                                     const framework::ChainSharedMaps& maps,
                                     std::unique_ptr<framework::TranslationSettings> settings)
{
    GiveBackComposite();
    dictionaries_ = RunDictionariesOf(dictionaries);
    sentences_ = &sentences;
    headingPeriods_ = dynamic_cast<HeadingPeriodSet*>(maps.finderToTranslator);
    dictSources_ = dynamic_cast<DictSourceStore*>(maps.translatorToSink);
    memoryHits_ = dynamic_cast<MemoryHitMap*>(maps.secondTranslatorToSink);
    if (auto* core = dynamic_cast<TranslationSettings*>(settings.get())) {
        settings.release();
        settings_.reset(core);
    } else if (settings) {
        settings_ = std::make_unique<TranslationSettings>();
        static_cast<framework::TranslationSettings&>(*settings_) = *settings;
    }
}

void EtoJTranslator::SetPriorityOptions(bool first, bool second, bool third)
{
    analysisSwitches_ = {static_cast<BYTE>(first), static_cast<BYTE>(second), static_cast<BYTE>(third)};
}

TokenCode EtoJTranslator::NextToken()
{
    while (queue_.empty())
        ProcessPending();
    const TokenCode code = queue_.front();
    queue_.pop_front();
    return code;
}

bool EtoJTranslator::Find(std::uint32_t endSerial, std::vector<framework::AlignmentGroup>& groups) const
{
    const auto found = alignments_.find(endSerial);
    if (found == alignments_.end())
        return false;
    groups = found->second;
    return true;
}

IncomingSentence EtoJTranslator::ReadSentence()
{
    IncomingSentence sentence;
    Tokens tokens;
    // Room for a short sentence's tokens at once; a longer one grows as it needs.
    constexpr std::size_t kTokensOfAShortSentence = 64;
    tokens.reserve(kTokensOfAShortSentence);
    std::vector<ReadRange> open;
    std::vector<ReadRange> ranges;
    std::uint32_t position = 0;
    for (;;) {
        const TokenCode code = Pull();
        if (ReadToken(code, sentence, position, open, ranges) && IsKept(TypeOf(code)))
            tokens.push_back(code);
        if (!tokens.empty() && EndsSentence(TypeOf(tokens.back())))
            break;
    }
    Complete(sentence, tokens);
    if (sentence.tooLong)
        ++tooLongSentences_;
    // The sentence's text enters the core here: every later stage reads its narrow form.
    sentence.source = SentenceSource(std::move(tokens), TextTable());
    sentence.ranges = InNarrowText(ranges, sentence.source);
    return sentence;
}

bool EtoJTranslator::ReadToken(TokenCode code, IncomingSentence& sentence, std::uint32_t& position,
                               std::vector<ReadRange>& open, std::vector<ReadRange>& ranges)
{
    if (FilterToken(code, position))
        return false;
    const std::uint32_t type = TypeOf(code);
    if (type == framework::kTokenSeparator) {
        NoteUntranslated(kHasSeparator);
        sentence.translate = false;
    } else if (type == framework::kTokenContinueSentence || type == framework::kTokenIgnoredEndOfSentence) {
        return false;
    } else if (framework::IsPOSOpeningType(type)) {
        open.push_back({framework::POSTokenTypesOfType(type)->code, position, position});
    } else if (framework::IsPOSClosingType(type)) {
        // An end marker whose start lies in an earlier sentence closes nothing.
        if (open.empty())
            return false;
        ReadRange range = open.back();
        open.pop_back();
        range.end = position;
        const bool literal = !ranges.empty() && (ranges.back().code == framework::kUntranslatedPOSCode ||
                                                 range.code == framework::kUntranslatedPOSCode);
        if (literal && ranges.back().start == range.start && ranges.back().end == range.end)
            ranges.back().code |= range.code;
        else
            ranges.push_back(range);
    } else {
        const std::u16string_view text = TextTable()->TextOf(code).value_or(std::u16string_view());
        if (framework::IsContentTokenType(type) && !IsBlankToken(type) && text.size() > kLongestWord) {
            NoteUntranslated(kWordTooLong);
            sentence.translate = false;
            sentence.tooLong = true;
        }
        position += static_cast<std::uint32_t>(text.size());
    }
    return true;
}

void EtoJTranslator::Complete(IncomingSentence& sentence, const Tokens& tokens)
{
    // The limit counts the sentence's words: the commas between them do not make it longer.
    const auto words = std::count_if(tokens.begin(), tokens.end(), [&](TokenCode code) {
        return IsWordLike(TypeOf(code)) &&
               !IsPunctuationWord(TypeOf(code), TextTable()->TextOf(code).value_or(std::u16string_view()));
    });
    if (words > kWordLimit) {
        NoteUntranslated(kTooManyWords);
        sentence.translate = false;
        sentence.tooLong = true;
    } else if (tokens.size() <= 1) {
        sentence.translate = false;
    }
}

std::vector<RangeSetting> EtoJTranslator::InNarrowText(const std::vector<ReadRange>& ranges,
                                                       const SentenceSource& source) const
{
    std::vector<RangeSetting> converted;
    for (const ReadRange& range : ranges)
        converted.push_back({range.code, ClampedWord(NarrowPosition(source, range.start)),
                             ClampedWord(NarrowPosition(source, range.end))});
    return converted;
}

std::size_t EtoJTranslator::NarrowPosition(const SentenceSource& source, std::uint32_t position)
{
    std::uint32_t characters = 0;
    for (std::size_t i = 0; i < source.Size(); ++i) {
        const std::size_t length = source.Text(i).size();
        if (position <= characters + length)
            return source.NarrowStart(i) + source.NarrowLengthOf(i, position - characters);
        characters += static_cast<std::uint32_t>(length);
    }
    return source.NarrowStart(source.Size());
}

void EtoJTranslator::ProcessPending()
{
    const IncomingSentence sentence = ReadSentence();
    const Tokens& tokens = sentence.source.Tokens();
    ranges_ = sentence.ranges;
    const std::uint32_t endSerial = framework::SerialOf(tokens.back());
    Tokens results;
    Records records;
    if (sentence.translate && !tokenizeOnly_) {
        if (TranslateWithRetry(sentence, results, records)) {
            AttachWordMessages(sentence.source);
            if (dictSources_)
                dictSources_->Store(endSerial, std::move(records));
            QueueLeadingWhiteSpace(tokens);
            queue_.append(results.begin(), results.end());
            queue_.push_back(tokens.back());
            return;
        }
        if (!results.empty() && TypeOf(results.front()) == framework::kTokenUserCancel) {
            queue_.push_back(results.front());
            return;
        }
    }
    AttachWordMessages(sentence.source);
    if (!analysisOnly_ && dictSources_)
        dictSources_->Store(endSerial, {});
    queue_.append(tokens.begin(), tokens.end());
}

bool EtoJTranslator::AnalyzeNextSentence(SentenceContext& context, const Dictionary_EX& dictionary)
{
    const IncomingSentence sentence = ReadSentence();
    ranges_ = sentence.ranges;
    if (!sentence.translate)
        return false;
    try {
        return TranslateSentence(context, sentence.source, sentence.isLong, dictionary);
    } catch (const SilentExitException&) {
        throw;
    } catch (...) {
        return false;
    }
}

bool EtoJTranslator::TranslateWithRetry(const IncomingSentence& sentence, Tokens& results, Records& records)
{
    const WORD effort = settings_->EffortLevel();
    if (LookUpMemory(sentence, results, records))
        return true;
    try {
        try {
            bool translated = false;
            {
                const BYTE fallback = settings_->fragmentFallback;
                Restoring<BYTE> firstAttempt(settings_->fragmentFallback, effort == 0 ? 0 : fallback);
                translated = TranslateBody(sentence, results, records);
            }
            if (!translated && effort == 0)
                throw HitLimitException();
            return translated;
        } catch (const HitLimitException&) {
            if (effort != 0)
                return false;
            results.clear();
            records.clear();
            Restoring<std::uint16_t> retry(settings_->translationSpeed, kRetryEffortLevel);
            return TranslateBody(sentence, results, records);
        }
    } catch (const LockAttemptFailed&) {
        throw;
    } catch (const SilentExitException&) {
        throw;
    } catch (const framework::UserCanceledException&) {
        throw;
    } catch (...) {
        return false;
    }
}

const Dictionary_EX& EtoJTranslator::SentenceDictionary()
{
    // Without dictionaries there are no rule sets to follow (and none need be installed).
    const void* rules = CompositeRulesOf(dictionaries_);
    if (!composite_ || compositeRules_ != rules || NeedsRenewal(*composite_)) {
        composite_ = CompositeDictionaryPool::Shared().Take(dictionaries_, rules);
        if (!composite_ || NeedsRenewal(*composite_))
            composite_ = MakeCompositeDictionary(dictionaries_);
        compositeRules_ = rules;
    }
    return *composite_;
}

void EtoJTranslator::GiveBackComposite()
{
    if (composite_)
        CompositeDictionaryPool::Shared().Give(dictionaries_, compositeRules_, std::move(*composite_));
    composite_.reset();
}

bool EtoJTranslator::TranslateBody(const IncomingSentence& sentence, Tokens& results, Records& records)
{
    const Dictionary_EX dictionary = SentenceDictionary();
    SentenceContext context(*settings_);
    context.analysisSwitches = analysisSwitches_;
    context.domains.AddCarried(DomainSetOfDictionary(dictionary));
    context.domains.AddCarried(carriedDomains_);
    if (!TranslateSentence(context, sentence.source, sentence.isLong, dictionary))
        return false;
    if (analysisOnly_)
        return true;
    const bool translated = EmitTranslation(results, records, context, sentence.source, sentence.isLong);
    carriedDomains_ = context.domains.ActiveSet();
    return translated;
}

bool EtoJTranslator::TranslateSentence(SentenceContext& context, const SentenceSource& source, bool isLong,
                                       const Dictionary_EX& dictionary)
{
    SentencePreparer preparer(*Generator());
    preparer.SetHeadingPeriods(headingPeriods_);
    preparer.SetDictionary(dictionary);
    const Tokens& tokens = source.Tokens();
    if (!tokens.empty() && TypeOf(tokens.back()) == framework::kTokenEndOfSentence)
        context.source = source;
    std::vector<SentenceWord> words;
    std::vector<WordSpanMark> spans;
    std::vector<WordInsertNote> notes;
    preparer.Prepare(words, spans, notes, source);
    if (words.size() > kMaxSentenceWords)
        return false;
    context.Fill(words, spans, notes, isLong);
    ApplyRanges(context);
    if (context.WordCount() == 0)
        return context.status == 1;
    return LookUpWords(context, dictionary);
}

bool EtoJTranslator::LookUpWords(SentenceContext& context, const Dictionary_EX& dictionary)
{
    const auto collect = [](std::string_view word, WORD offset, WordMessageList& list) {
        list.push_back({std::string(word), offset});
    };
    return RunSentenceLookUp(context, collect, messages_, dictionary) != kTooManyUndefinedWords;
}

int RunSentenceLookUp(SentenceContext& context, WordMessageCallback callback, WordMessageList& messages,
                      const Dictionary_EX& dictionary)
{
    context.messageCallback = std::move(callback);
    context.messageList = &messages;
    if (context.CandidatesPerNode() == 1)
        context.flags |= SentenceContext::kBestOnly;
    LexicalAnalyzer analyzer(context);
    const int undefined = analyzer.Run(dictionary, context.tokenDictionary, context.guessDictionary);
    if (undefined > 4 && context.WordCount() < 2 * undefined)
        return kTooManyUndefinedWords;
    return undefined != 0 ? kSomeWordsUndefined : kAllWordsKnown;
}

bool EtoJTranslator::AnalyzeSentence(SentenceContext& context, bool& cancelled)
{
    cancelled = false;
    ChartParser parser(context);
    const int code = parser.Run();
    return code == ChartParser::kAnalysed || code == ChartParser::kPartial;
}

bool EtoJTranslator::TransferAndGenerate(Tokens& results, Records& records, SentenceContext& context,
                                         const SentenceSource& source)
{
    context.graph.Prepare();
    const ParseTree tree = TransferSentence(context);
    if (!tree)
        return false;
    GenerateSentence(results, records, *tree, context, source);
    return true;
}

ParseTree EtoJTranslator::TransferSentence(SentenceContext& context) { return RunTransferStages(context); }

void EtoJTranslator::GenerateSentence(Tokens& results, Records& records, ParseNode& tree,
                                      SentenceContext& context, const SentenceSource& source)
{
    EmitCoreTranslation(results, records, WriteCoreTranslation(tree, context), source);
}

void EtoJTranslator::EmitCoreTranslation(Tokens& results, Records& records, const CoreTranslation& translation,
                                         const SentenceSource& source)
{
    const std::vector<std::uint32_t> outputUnits = Utf16UnitsBefore(translation.text);
    const std::vector<std::uint32_t> sourceUnits = Utf16UnitsBefore(source.Narrow());
    std::vector<AlignmentRecord> alignment;
    alignment.reserve(translation.records.size());
    for (const WordInfoRecord& record : translation.records)
        alignment.push_back(ToUtf16Record(record, outputUnits, sourceUnits));
    EmitWords(results, records, source.ToUtf16(translation.text), alignment, source.Tokens());
}

bool EtoJTranslator::EmitTranslation(Tokens& results, Records& records, SentenceContext& context,
                                     const SentenceSource& source, bool)
{
    try {
        bool cancelled = false;
        if (AnalyzeSentence(context, cancelled))
            return TransferAndGenerate(results, records, context, source);
        if (cancelled)
            results.insert(results.begin(), MakeToken(framework::kTokenUserCancel));
        return false;
    } catch (const SilentExitException&) {
        throw;
    } catch (const HitLimitException&) {
        throw;
    } catch (...) {
        return false;
    }
}

void EtoJTranslator::ApplyRanges(SentenceContext& context) const
{
    if (ranges_.empty())
        return;
    std::vector<WordExtent> extents;
    extents.reserve(context.words.size());
    for (const SentenceWord& word : context.words)
        extents.push_back({word.start, word.end});
    RangeSetting stored;
    for (const RangeSetting& range : ranges_)
        context.ranges.Add(range, extents, stored);
}

void EtoJTranslator::AttachWordMessages(const SentenceSource& source)
{
    if (undefinedWords_) {
        for (const WordMessage& message : messages_) {
            std::uint32_t serial = framework::SerialOf(framework::kNoToken);
            for (std::size_t i = 0; i < source.Size(); ++i) {
                const TokenCode code = source.Tokens()[i];
                if (source.NarrowStart(i) == message.offset && TextTable()->TextOf(code)) {
                    serial = framework::SerialOf(code);
                    break;
                }
            }
            (*undefinedWords_)[serial] = source.ToUtf16(message.word);
        }
    }
    messages_.clear();
}

std::u16string_view EtoJTranslator::TextOf(TokenCode code) const
{
    return TextTable()->TextOf(code).value_or(std::u16string_view());
}

bool EtoJTranslator::IsWhiteSpaceToken(TokenCode code) const
{
    const std::uint32_t type = TypeOf(code);
    return IsBlankToken(type) || (type == framework::kTokenWord && IsWhiteSpaceText(TextOf(code)));
}

void EtoJTranslator::QueueLeadingWhiteSpace(const Tokens& tokens)
{
    for (TokenCode code : tokens) {
        if (!IsWhiteSpaceToken(code))
            return;
        queue_.push_back(code);
    }
}

bool EtoJTranslator::LookUpMemory(const IncomingSentence& sentence, Tokens& results, Records& records)
{
    TranslationMemorySet* memories = InstalledTranslationMemorySet();
    const Tokens& tokens = sentence.source.Tokens();
    if (memories == nullptr || memories->OpenMemoryCount() == 0 || !sentence.ranges.empty() ||
        TypeOf(tokens.back()) != framework::kTokenEndOfSentence)
        return false;
    const auto looked = MemoryText(tokens.back());
    if (!looked)
        return false;
    const std::string& text = looked->first;
    memories->ResetResult();
    const int style = settings_->OutputStyle().code;
    const bool relaxed = memories->UseFuzzy();
    const bool otherStyles = memories->AllowFuzzyMatchOfAnyFormality();
    const std::vector<int> styles = StylesToTry(style, relaxed && otherStyles);
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const std::optional<MemoryEntry> entry = memories->FindEntry(text, styles[i], relaxed);
        if (!entry)
            continue;
        std::string translation = entry->Translation(style);
        if (translation.empty() && otherStyles) {
            for (int fallback : {23, 22, 21})
                if (translation.empty())
                    translation = entry->Translation(fallback);
        }
        if (!translation.empty()) {
            RecordHit(sentence, translation, *entry, i > 0 ? kOtherStyleMatch : memories->MatchKind(),
                      memories->MatchScore(), results, records);
            memories->SetMatchOption(kNoMatch);
            return true;
        }
    }
    const bool doubleByte = std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    });
    if (relaxed && !doubleByte) {
        const std::optional<MemoryEntry> entry = memories->FindSimilar(text, style, memories->FuzzyThreshold());
        if (entry && !entry->Translation(style).empty()) {
            RecordHit(sentence, entry->Translation(style), *entry, memories->MatchKind(), memories->MatchScore(),
                      results, records);
            return true;
        }
    }
    memories->SetMatchOption(kNoMatch);
    return false;
}

std::optional<std::pair<std::string, std::uint32_t>> EtoJTranslator::MemoryText(TokenCode end) const
{
    Tokens tokens;
    if (sentences_ == nullptr || !sentences_->Lookup(end, tokens))
        return std::nullopt;
    // The stored sentence's text enters the core here, for the look-up alone.
    const SentenceSource stored(std::move(tokens), TextTable());
    std::string text;
    std::uint32_t lead = 0;
    bool blankBetween = false;
    for (std::size_t i = 0; i < stored.Size(); ++i) {
        const std::u16string_view piece = stored.Text(i);
        if (IsWhiteSpaceToken(stored.Tokens()[i])) {
            if (text.empty())
                lead += static_cast<std::uint32_t>(piece.size());
            else
                blankBetween = true;
        } else if (!piece.empty()) {
            if (blankBetween)
                text += ' ';
            blankBetween = false;
            text += stored.NarrowText(i);
        }
    }
    return std::make_pair(text, lead);
}

void EtoJTranslator::RecordHit(const IncomingSentence& sentence, const std::string& translation,
                               const MemoryEntry& entry, int matchKind, int matchScore, Tokens& results,
                               Records& records)
{
    // The record covers the sentence's characters after its leading blanks, counted as
    // the emitted tokens count them.
    std::uint32_t lead = 0;
    std::uint32_t rest = 0;
    bool leading = true;
    const Tokens& tokens = sentence.source.Tokens();
    for (TokenCode code : tokens) {
        leading = leading && IsWhiteSpaceToken(code);
        (leading ? lead : rest) += static_cast<std::uint32_t>(TextOf(code).size());
    }
    const std::u16string target = Utf16Of(translation);
    const auto length = static_cast<std::uint32_t>(target.size());
    const AlignmentRecord record{0, length, lead, rest, entry.dictionaryId, length,
                                 static_cast<std::uint32_t>(matchScore), 0};
    if (memoryHits_)
        memoryHits_->Store(framework::SerialOf(tokens.back()), {matchKind, matchScore});
    EmitWords(results, records, target, {record}, tokens);
}

TokenCode EtoJTranslator::NewWordToken(std::u16string_view text) { return MakeToken(framework::kTokenWord, text); }

void EtoJTranslator::EmitWords(Tokens& results, Records& records, std::u16string_view text,
                               const std::vector<AlignmentRecord>& alignment, const Tokens& sourceTokens)
{
    results.clear();
    records.clear();
    records.reserve(alignment.size());
    // The records in the order of their targets; the records mostly come in that order
    // already, and then they are read as they are.
    const auto byTarget = [](const AlignmentRecord& a, const AlignmentRecord& b) { return a.targetStart < b.targetStart; };
    std::vector<AlignmentRecord> sorted;
    if (!std::is_sorted(alignment.begin(), alignment.end(), byTarget)) {
        sorted = alignment;
        std::stable_sort(sorted.begin(), sorted.end(), byTarget);
    }
    const std::vector<AlignmentRecord>& ordered = sorted.empty() ? alignment : sorted;
    std::vector<framework::AlignmentGroup> groups;
    groups.reserve(ordered.size());
    // Each record gives at most a word before its target and its target; one more may follow.
    results.reserve(2 * ordered.size() + 1);
    std::size_t reached = 0;
    const TokenOffsets offsets = OffsetsOf(sourceTokens);
    for (const AlignmentRecord& record : ordered) {
        std::vector<TokenCode> target;
        if (record.targetLength != 0) {
            // A record that starts before the text already cut keeps only what remains;
            // nothing reaches past the end of the text.
            const std::size_t start = std::min<std::size_t>(record.targetStart, text.size());
            const std::size_t end = std::min<std::size_t>(std::size_t{record.targetStart} + record.targetLength,
                                                          text.size());
            if (reached < start) {
                results.push_back(NewWordToken(text.substr(reached, start - reached)));
                reached = start;
            }
            if (reached < end) {
                target.push_back(NewWordToken(text.substr(reached, end - reached)));
                results.push_back(target.back());
                reached = end;
            }
        }
        Tokens source = SourceTokensCovering(offsets, record.sourceStart, record.sourceLength);
        if (dictSources_) {
            std::vector<client::TextRange> sourceRanges, targetRanges;
            sourceRanges.reserve(source.size());
            targetRanges.reserve(target.size());
            for (TokenCode code : source)
                sourceRanges.push_back(TokenRange(code));
            for (TokenCode code : target)
                targetRanges.push_back(TokenRange(code));
            records.emplace_back(std::move(sourceRanges), std::move(targetRanges), record.dictionaryId,
                                 record.dictionaryWordLength, record.sourcePOS, record.targetPOS);
        }
        groups.push_back({std::move(source), std::move(target)});
    }
    if (reached < text.size())
        results.push_back(NewWordToken(text.substr(reached)));
    if (!sourceTokens.empty())
        alignments_[framework::SerialOf(sourceTokens.back())] = std::move(groups);
}

EtoJTranslator::TokenOffsets EtoJTranslator::OffsetsOf(const Tokens& tokens) const
{
    TokenOffsets offsets;
    offsets.codes.reserve(tokens.size());
    offsets.starts.reserve(tokens.size());
    std::uint64_t running = 0;
    for (TokenCode code : tokens) {
        const auto text = TextTable()->TextOf(code);
        if (!text)
            continue;
        offsets.codes.push_back(code);
        offsets.starts.push_back(running);
        running += text->size();
    }
    return offsets;
}

// The starts only grow: the first token is found by a search, and the ones after it run up
// to the first that starts at or after the end.
EtoJTranslator::Tokens EtoJTranslator::SourceTokensCovering(const TokenOffsets& tokens, std::uint32_t start,
                                                           std::uint32_t length)
{
    const std::uint64_t end = std::uint64_t{start} + length;
    const auto first = std::lower_bound(tokens.starts.begin(), tokens.starts.end(), std::uint64_t{start});
    if (first == tokens.starts.end())
        return {};
    const auto last = std::lower_bound(first + 1, tokens.starts.end(), end);
    const auto from = tokens.codes.begin() + (first - tokens.starts.begin());
    return Tokens(from, from + (last - first));
}

} // namespace enja
