/*
 * Drives the chain from its end: each Run pulls tokens up to one sentence end, looks up the source
 * tokens stored under that end token, and writes source length and translation to the sink. Two
 * coordinate systems run through the code: `handedOn_` counts characters as the chain read them,
 * `consumed_` counts them in the client's text. Conversions between the two start at `handedOn_`,
 * so a sentence must be converted before PassSource moves past it. `atLineStart_` carries the
 * state of the written text from one sentence to the next.
 */
#include "engine/enja/core/chains/TerminalConsumerFromITranslationSink.h"

#include "common/services/DictSourceArrays.h"
#include "common/services/LineEnds.h"
#include "common/services/TextOffsetAdjuster.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/core/ChainStores.h"
#include "engine/enja/core/TranslationLock.h"
#include "engine/framework/TokenCode.h"
#include "engine/framework/UserCanceledException.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <chrono>

namespace enja {
namespace {

using framework::TokenCode;
using framework::TypeOf;

// The steady clock never jumps when the system time is set, so differences between two readings
// are reliable; a single value has no meaning as a time of day.
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsMarkup(TokenCode code) { return framework::IsMarkupTagTokenType(TypeOf(code)); }

// Both ends belong to the range: 1000 and 4999 are memory dictionaries, 999 and 5000 are not.
bool IsMemoryDictionary(std::uint32_t id) { return id >= 1000 && id <= 4999; }

// The part of speech of a memory word matched with a score.
std::uint32_t ScoredMemoryPOS(std::uint32_t score)
{
    // The thresholds are tested from the top and include their own value: 85 gives 65103, 84 gives
    // 65104, 60 gives 65105 and 59 gives 65106.
    if (score >= 85)
        return 65103;
    if (score >= 70)
        return 65104;
    if (score >= 60)
        return 65105;
    return 65106;
}

// The smallest range holding the spans of the tokens a record names; (0, 0) without any.
client::TextRange UnionOf(const std::vector<client::TextRange>& tokens,
                          const std::map<std::uint32_t, client::TextRange>& spans)
{
    bool found = false;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    for (const client::TextRange& token : tokens) {
        // A record names its tokens by code in the `start` field, while the spans are keyed by
        // serial. Tokens that have no span are skipped. Spans (3, length 4) and (10, length 2)
        // join to start 3 and end 12, returned as length 9, so the gap between them is covered
        // too.
        const auto span = spans.find(framework::SerialOf(token.start));
        if (span == spans.end())
            continue;
        start = found ? std::min(start, span->second.start) : span->second.start;
        const std::uint32_t spanEnd = span->second.start + span->second.length;
        end = found ? std::max(end, spanEnd) : spanEnd;
        found = true;
    }
    return {start, end - start};
}

bool IsLineEndCharacter(char16_t c) { return c == u'\r' || c == u'\n'; }

bool HasLineEnd(std::u16string_view text) { return std::any_of(text.begin(), text.end(), IsLineEndCharacter); }

// Whether a text is all blanks and line ends.
bool IsWhiteSpace(std::u16string_view text)
{
    // An empty text is not white space here, so a token without text ends a run of leading blanks.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\u3000' || IsLineEndCharacter(c);
    });
}

// Whether a text ends a line: its last character is a line end.
bool EndsLine(std::u16string_view text) { return !text.empty() && IsLineEndCharacter(text.back()); }

// The HRESULT itself is thrown, so a caller has to catch that type; it is not a std::exception.
void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace

TerminalConsumerFromITranslationSink::TerminalConsumerFromITranslationSink(
    const RequestPreferences& preferences, IUnknown* sink, framework::Producer* upstream,
    framework::TokenTextTable* texts, framework::ProducerFromITranslationSource* source, IUnknown* progress,
    framework::BasicTranslator* chain, const framework::GuardedMap* preEdited)
    : preferences_(preferences), source_(source), chain_(chain), preEdited_(preEdited)
{
    SetProducer(upstream);
    SetTokenTextTable(texts);
    // Both interfaces are asked for and neither failure is reported here. Run prefers the fancy
    // sink; with neither, the first sentence makes WritePlain throw E_NOINTERFACE.
    if (sink != nullptr) {
        sink->QueryInterface(com::IidOf<ITranslationSink>(), plainSink_.ReleaseAndGetVoidAddress());
        sink->QueryInterface(com::IidOf<IFancyTranslationSink>(), fancySink_.ReleaseAndGetVoidAddress());
    }
    if (progress != nullptr) {
        try {
            // The negative start value makes a getter that succeeds without setting anything count
            // as refused, and the negated comparison also refuses NaN. Progress is optional, so a
            // failure or an exception only drops the object and the translation goes on.
            float frequency = -1.0f;
            if (SUCCEEDED(progress->QueryInterface(com::IidOf<ISimpleTranslationProgress>(),
                                                   progress_.ReleaseAndGetVoidAddress())) &&
                (FAILED(progress_->get_NotificationFrequency(&frequency)) || !(frequency >= 0.0f)))
                progress_.Reset();
            // The frequency is in seconds: 0.5 becomes 500 ms, and 0 notifies after each sentence.
            // When the object was dropped above the value is unused, since AfterSentence returns
            // first.
            intervalMs_ = static_cast<std::int64_t>(frequency * 1000.0f);
        } catch (...) {
            progress_.Reset();
        }
    }
    const std::filesystem::path rules = preferences_.PostEditRuleFile();
    if (!rules.empty())
        postEdit_.PPED_LoadEntries(rules, true);
}

// Defined here, where the sink and progress interfaces are complete types; the header only
// declares them, and the smart pointers must call Release on them.
TerminalConsumerFromITranslationSink::~TerminalConsumerFromITranslationSink() = default;

// The stores are borrowed, not owned, and must live as long as sentences are written. Any of them
// may be null, which leaves out the source text, word entries or memory scores they would supply.
void TerminalConsumerFromITranslationSink::SetStores(const DictSourceStore* dictSources,
                                                     const framework::CompoundTokenDatabase* sentences,
                                                     const MemoryHitMap* memoryHits)
{
    dictSources_ = dictSources;
    sentences_ = sentences;
    memoryHits_ = memoryHits;
}

void TerminalConsumerFromITranslationSink::SetMarkupStores(const framework::CompoundTokenDatabase* references,
                                                           const framework::CompoundTokenDatabase* noTranslate)
{
    references_ = references;
    noTranslate_ = noTranslate;
}

bool TerminalConsumerFromITranslationSink::Run()
{
    Tokens tokens;
    tokens.reserve(100);
    for (;;) {
        if (cancelled_)
            throw framework::UserCanceledException();
        const TokenCode code = PullUnderLock();
        tokens.push_back(code);
        // The end of input returns before any writing, so output is produced only when an
        // end-of-sentence token arrives. That token stays last in the list, because the writers
        // use it as the key of the sentence.
        if (TypeOf(code) == framework::kTokenEOF)
            return false;
        if (TypeOf(code) == framework::kTokenEndOfSentence)
            break;
    }
    if (fancySink_)
        WriteFancy(tokens);
    else
        WritePlain(tokens);
    AfterSentence();
    return true;
}

TokenCode TerminalConsumerFromITranslationSink::PullUnderLock()
{
    // Settings and pull share one hold of the lock, so no other holder can come between them. The
    // lock is released after each token, which lets other users of it take turns within a
    // sentence.
    std::scoped_lock hold(TranslationLock());
    if (chain_ != nullptr)
        chain_->ApplySettings();
    // Checked again because Cancel may have been called while this thread waited for the lock or
    // applied the settings.
    if (cancelled_)
        throw framework::UserCanceledException();
    return Pull();
}

TerminalConsumerFromITranslationSink::Tokens TerminalConsumerFromITranslationSink::Expanded(const Tokens& tokens) const
{
    if (noTranslate_ == nullptr)
        return tokens;
    Tokens expanded;
    for (TokenCode code : tokens) {
        Tokens parts;
        // A folded token without a stored expansion is kept as it is. The expansion goes one level
        // deep: the parts are not looked up again.
        if (TypeOf(code) == framework::kTokenNoTranslate && noTranslate_->Lookup(code, parts))
            expanded.insert(expanded.end(), parts.begin(), parts.end());
        else
            expanded.push_back(code);
    }
    return expanded;
}

std::u16string TerminalConsumerFromITranslationSink::TextOf(const Tokens& tokens, bool asRead, Spans* spans) const
{
    std::u16string text;
    text.reserve(1024);
    for (TokenCode code : tokens) {
        const std::size_t start = text.size();
        Tokens parts;
        // The parts of a reference are read with `asRead` false, so they are not looked up again
        // and the recursion stops after one level.
        if (asRead && references_ != nullptr && references_->Lookup(code, parts))
            text += TextOf(parts, false);
        else
            text += TextTable()->TextOf(code).value_or(std::u16string_view());
        // The span covers the text really added, so a reference gets the length it has as written.
        // If a serial occurs twice, the later place replaces the earlier one.
        if (spans != nullptr)
            (*spans)[framework::SerialOf(code)] = {static_cast<std::uint32_t>(start),
                                                   static_cast<std::uint32_t>(text.size() - start)};
    }
    return text;
}

// The texts are compared piece by piece up to the first difference, without being made:
// a translation seldom reads as its source.
bool TerminalConsumerFromITranslationSink::SameText(const Tokens& a, const Tokens& b) const
{
    const auto textOf = [this](TokenCode code) { return TextTable()->TextOf(code).value_or(std::u16string_view()); };
    std::size_t nextA = 0;
    std::size_t nextB = 0;
    std::u16string_view pieceA;
    std::u16string_view pieceB;
    for (;;) {
        // Tokens without text are skipped, so a piece that is still empty after the loop means its
        // list is used up. The texts are equal only if both lists end together.
        while (pieceA.empty() && nextA < a.size())
            pieceA = textOf(a[nextA++]);
        while (pieceB.empty() && nextB < b.size())
            pieceB = textOf(b[nextB++]);
        if (pieceA.empty() || pieceB.empty())
            return pieceA.empty() && pieceB.empty();
        // Token borders need not agree. For "ab", "c" against "a", "bc" the rounds compare "a",
        // then "b", then "c", each time cutting the common length from both pieces.
        const std::size_t common = std::min(pieceA.size(), pieceB.size());
        if (pieceA.substr(0, common) != pieceB.substr(0, common))
            return false;
        pieceA.remove_prefix(common);
        pieceB.remove_prefix(common);
    }
}

std::u16string TerminalConsumerFromITranslationSink::PostEdited(const Tokens& output, const Tokens& source,
                                                                bool& changed) const
{
    changed = false;
    std::u16string text;
    for (TokenCode code : output)
        text += TextTable()->TextOf(code).value_or(std::u16string_view());
    if (postEdit_.GetEntryCount() == 0)
        return text;
    // The rules see the source sentence without its tags, just as the runs of output below hold
    // none.
    Tokens context;
    std::copy_if(source.begin(), source.end(), std::back_inserter(context),
                 [](TokenCode code) { return !IsMarkup(code); });
    const std::u16string sourceText = TextOf(context, false);
    std::u16string rebuilt;
    std::u16string run;
    // Edits one stretch of text between two tags. The rules get each stretch separately, so an
    // edit cannot remove or move markup, and a rule cannot match across a tag: two words with a
    // tag between them are offered as two runs.
    const auto closeRun = [&] {
        std::u16string edited;
        if (!run.empty() && postEdit_.ApplyPostEdit(sourceText, run, edited)) {
            rebuilt += edited;
            changed = true;
        } else {
            rebuilt += run;
        }
        run.clear();
    };
    for (TokenCode code : output) {
        const std::u16string_view piece = TextTable()->TextOf(code).value_or(std::u16string_view());
        if (IsMarkup(code)) {
            closeRun();
            rebuilt += piece;
        } else {
            run += piece;
        }
    }
    // Text after the last tag, or a whole sentence without tags, is still waiting in `run` at this
    // point.
    closeRun();
    return changed ? rebuilt : text;
}

TerminalConsumerFromITranslationSink::Tokens
TerminalConsumerFromITranslationSink::WithoutBlanksBetweenSentences(const Tokens& output,
                                                                  const Tokens& source) const
{
    // A sentence that came through unchanged keeps its blanks, so the callers can still recognise
    // it as equal to the source and restore the client's line ends.
    if (SameText(output, source))
        return output;
    const auto textOf = [this](TokenCode code) { return TextTable()->TextOf(code).value_or(std::u16string_view()); };
    // Counts the leading white-space tokens and remembers the last one among them that holds a
    // line end.
    std::size_t leading = 0;
    std::optional<std::size_t> lastLineEnd;
    for (; leading < output.size() && IsWhiteSpace(textOf(output[leading])); ++leading)
        if (HasLineEnd(textOf(output[leading])))
            lastLineEnd = leading;
    // The blanks after the last line end, or at the start of a line, indent the line.
    const std::size_t keepFrom = lastLineEnd ? *lastLineEnd + 1 : (atLineStart_ ? 0 : leading);
    Tokens kept;
    kept.reserve(output.size());
    // With the tokens " ", "\n", "  ", "word" the last line end is at 1, so `keepFrom` is 2: the
    // first blank goes, while the line end and the indent stay. With " ", "word" in mid-line
    // `keepFrom` is 1 and the blank goes; at the start of a line it is 0 and everything stays.
    for (std::size_t i = 0; i < output.size(); ++i)
        if (i >= keepFrom || HasLineEnd(textOf(output[i])))
            kept.push_back(output[i]);
    return kept;
}

void TerminalConsumerFromITranslationSink::WritePlain(const Tokens& tokens)
{
    if (!plainSink_)
        throw static_cast<HRESULT>(E_NOINTERFACE);
    Tokens source;
    if (sentences_ != nullptr)
        sentences_->Lookup(tokens.back(), source);
    source = Expanded(source);
    const std::u16string sourceText = TextOf(source, true);
    bool changed = false;
    std::u16string text = PostEdited(WithoutBlanksBetweenSentences(Expanded(tokens), source), source, changed);
    // Zero stands for a sentence that was not pre-edited. Any other value replaces the length of
    // the stored source text when the source position is moved on.
    const std::int32_t preEditedLength = preEdited_ != nullptr ? preEdited_->Get(tokens.back()) : 0;
    // A sentence written as it was read, blanks and line ends alone, keeps the client's own
    // line ends; any other keeps the LF line ends of the chain.
    if (source_ != nullptr && text == sourceText) {
        client::TextOffsetAdjuster unmoved;
        // This must precede PassSource, because the line ends are looked up from the sentence's
        // start, and PassSource also lets the source forget those before the new position.
        text = ClientText(text, unmoved);
    }
    PassSource(preEditedLength != 0 ? static_cast<std::uint32_t>(preEditedLength)
                                    : static_cast<std::uint32_t>(sourceText.size()));
    const com::Bstr data(text);
    ThrowIfFailed(plainSink_->WriteCharacters(data.Get()));
    if (!text.empty())
        atLineStart_ = EndsLine(text);
}

void TerminalConsumerFromITranslationSink::WriteFancy(const Tokens& tokens)
{
    const TokenCode end = tokens.back();
    Tokens source;
    if (sentences_ != nullptr)
        sentences_->Lookup(end, source);
    source = Expanded(source);
    Spans sourceSpans;
    std::u16string sourceText = TextOf(source, true, &sourceSpans);
    const Tokens output = WithoutBlanksBetweenSentences(Expanded(tokens), source);
    Spans outputSpans;
    TextOf(output, true, &outputSpans);
    const std::int32_t preEditedLength = preEdited_ != nullptr ? preEdited_->Get(end) : 0;
    bool postEdited = false;
    std::u16string outputText = PostEdited(output, source, postEdited);
    std::vector<client::DictSourceEntry> entries = WordEntries(framework::SerialOf(end), sourceSpans, outputSpans);

    // Once an edit has changed the text, the word ranges no longer fit it, so the sentence goes
    // out as one block that covers all of the source and all of the output.
    if (preEditedLength != 0 || postEdited) {
        client::TextOffsetAdjuster unmoved;
        outputText = client::ConvertLineEndsToCRLF(outputText, unmoved);
        // Measured before PassSource, while `handedOn_` still marks the start of this sentence.
        const std::int32_t consumed = preEditedLength != 0
                                          ? ClientLength(static_cast<std::uint32_t>(preEditedLength))
                                          : static_cast<std::int32_t>(ClientText(sourceText, unmoved).size());
        PassSource(preEditedLength != 0 ? static_cast<std::uint32_t>(preEditedLength)
                                        : static_cast<std::uint32_t>(sourceText.size()));
        entries = DictionaryIdMapper(preferences_, preferences_.DictionaryNames()).MapList(entries);
        // A sentence that came from the memory as a single entry keeps its dictionary and source
        // code in the block; the memory codes are the ones from 65001 up.
        const bool whole = entries.size() == 1 && entries[0].GetSrcPOS() >= kMemoryWord;
        // The two edits add up to separate codes: 65001 for pre-edited, 65002 for post-edited and
        // 65003 for both.
        const std::uint32_t targetPOS = kBlockSentence + (preEditedLength != 0 ? 1 : 0) + (postEdited ? 2 : 0);
        const client::DictSourceEntry block({0, static_cast<std::uint32_t>(consumed)},
                                            {0, static_cast<std::uint32_t>(outputText.size())},
                                            whole ? entries[0].GetDictID() : client::kNoDictionaryId, 0,
                                            whole ? entries[0].GetSrcPOS() : 0, targetPOS);
        WriteEntries({block}, consumed, outputText);
        return;
    }
    // A sentence written as it was read, blanks and line ends alone, keeps the client's own
    // line ends; any other is written with CR LF line ends.
    client::TextOffsetAdjuster_DictSourceInfo targetSide(entries, false);
    // The comparison needs `sourceText` as the chain read it, so it has to come before that text
    // is converted below. The adjuster moves the target ranges past each CR put in: in "A\nB" the
    // B goes from offset 2 to 3.
    outputText = outputText == sourceText ? ClientText(outputText, targetSide)
                                          : client::ConvertLineEndsToCRLF(outputText, targetSide);
    client::TextOffsetAdjuster_DictSourceInfo sourceSide(entries, true);
    // Taken before the conversion, which may lengthen the text: PassSource expects the count in
    // the chain's characters, while the sink gets the client's count.
    const auto readLength = static_cast<std::uint32_t>(sourceText.size());
    sourceText = ClientText(sourceText, sourceSide);
    PassSource(readLength);
    entries = DictionaryIdMapper(preferences_, preferences_.DictionaryNames()).MapList(entries);
    WriteEntries(entries, static_cast<std::int32_t>(sourceText.size()), outputText);
}

std::vector<client::DictSourceEntry> TerminalConsumerFromITranslationSink::WordEntries(std::uint32_t serial,
                                                                                       const Spans& sourceSpans,
                                                                                       const Spans& outputSpans) const
{
    std::vector<client::DictSourceEntry> entries;
    const std::vector<client::DictSourceEntry>* records = dictSources_ ? dictSources_->Find(serial) : nullptr;
    if (records == nullptr)
        return entries;
    const std::optional<MemoryHit> hit = memoryHits_ ? memoryHits_->Find(serial) : std::nullopt;
    // For this kind of match the record's source field holds the score, which is turned into a
    // code below; other memory words all get `kMemoryWord`.
    const bool scored = hit && hit->matchKind == 3;
    for (const client::DictSourceEntry& record : *records) {
        // The translator packs the target part of speech above the dictionary id in the
        // record's first word; the record's last word is the way the translation was chosen.
        const std::uint32_t dictionary = record.GetDictID() & 0xFFFF;
        // A first word of 0x000203E9 splits into dictionary 0x03E9, which is 1001 and so a memory
        // dictionary, and target part of speech 2.
        const std::uint32_t targetPOS = record.GetDictID() >> 16;
        std::uint32_t sourcePOS = record.GetSrcPOS();
        if (IsMemoryDictionary(dictionary))
            sourcePOS = scored ? ScoredMemoryPOS(record.GetSrcPOS()) : kMemoryWord;
        entries.emplace_back(UnionOf(record.SourceRanges(), sourceSpans), UnionOf(record.TargetRanges(), outputSpans),
                             dictionary, record.GetDictWordLen() & 0xFFFF, sourcePOS, targetPOS);
    }
    return entries;
}

std::u16string TerminalConsumerFromITranslationSink::ClientText(const std::u16string& text,
                                                                client::TextOffsetAdjuster& adjuster) const
{
    if (source_ == nullptr)
        return client::ConvertLineEndsToCRLF(text, adjuster);
    return source_->LineEnds().Restore(text, handedOn_, adjuster);
}

std::int32_t TerminalConsumerFromITranslationSink::ClientLength(std::uint32_t length) const
{
    // Without a source there are no noted line ends to count, so the length is returned unchanged.
    if (source_ == nullptr)
        return static_cast<std::int32_t>(length);
    return static_cast<std::int32_t>(source_->LineEnds().ClientLength(handedOn_, length));
}

void TerminalConsumerFromITranslationSink::PassSource(std::uint32_t length)
{
    // The client's length is measured from `handedOn_`, so it has to be added before that position
    // moves. Line ends are forgotten only afterwards, up to the new position, since no later
    // sentence reaches back before it.
    if (source_ != nullptr)
        consumed_ += ClientLength(length);
    handedOn_ += length;
    if (source_ != nullptr)
        source_->LineEnds().ForgetBefore(handedOn_);
}

void TerminalConsumerFromITranslationSink::WriteEntries(const std::vector<client::DictSourceEntry>& entries,
                                                        std::int32_t consumed, const std::u16string& output)
{
    // The variants own the arrays until the sink's call has returned. Their order is the order of
    // the arguments of WriteSentence, so the two lists must be changed together.
    std::array<com::Variant, 10> arrays;
    client::DictSourceEntriesToArrays(entries, {arrays[0].Get(), arrays[1].Get(), arrays[2].Get(), arrays[3].Get(),
                                                arrays[4].Get(), arrays[5].Get(), arrays[6].Get(), arrays[7].Get(),
                                                arrays[8].Get(), arrays[9].Get()});
    const com::Bstr text(output);
    ThrowIfFailed(fancySink_->WriteSentence(*arrays[0].Get(), *arrays[1].Get(), *arrays[2].Get(), *arrays[3].Get(),
                                            *arrays[4].Get(), *arrays[5].Get(), *arrays[6].Get(), *arrays[7].Get(),
                                            *arrays[8].Get(), *arrays[9].Get(), consumed, text.Get()));
    // An empty output leaves the state alone, because the end of the written text is still that of
    // an earlier sentence.
    if (!output.empty())
        atLineStart_ = EndsLine(output);
}

void TerminalConsumerFromITranslationSink::AfterSentence()
{
    if (!progress_)
        return;
    const std::int64_t now = NowMs();
    // The first sentence is reported at once, as there is no earlier time to compare with. With an
    // interval of 500 ms, sentences that finish 200 ms after the last report are skipped; the next
    // report carries the running total, so nothing is lost.
    if (lastNotificationMs_ && now - *lastNotificationMs_ < intervalMs_)
        return;
    try {
        // A client that fails or throws here loses its progress reports, but the translation
        // continues.
        if (FAILED(progress_->NoteBytesProcessed(consumed_)))
            progress_.Reset();
    } catch (...) {
        progress_.Reset();
    }
    lastNotificationMs_ = now;
}

} // namespace enja
