/*
 * Collects translated tokens up to the end of a sentence and writes them to the client's sink, as
 * bare text or, for a fancy sink, with entries that tie source words to target words. The token
 * that ends a sentence is the key to its source tokens and its alignment records, so it must stay
 * last in the list. Alongside the output, a running count of source characters handed on tells the
 * source which line-end records are done with. After each sentence the client's progress object
 * may be told the input position. The SGML variant prepares its chain before each token and takes
 * the position from the source.
 */
#include "engine/jaen/pipeline/TerminalConsumer.h"

#include "common/services/LineEnds.h"
#include "engine/framework/ProducerFromITranslationSource.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/pipeline/TranslateHelpers.h"
#include "engine/jaen/pipeline/TranslationChain.h"

#include <algorithm>
#include <map>

namespace jaen {

using framework::TokenCode;

namespace {

struct Span {
    std::size_t start, length;
};

// The smallest span covering the spans of the tokens that have one.
std::optional<Span> Covering(const std::vector<TokenCode>& tokens, const std::map<std::uint32_t, Span>& spans)
{
    std::optional<Span> covering;
    for (TokenCode token : tokens) {
        const auto found = spans.find(framework::SerialOf(token));
        if (found == spans.end())
            continue;
        // Gaps between spans are covered too: {2, 3} and {8, 1} give start 2 and end 9, so {2, 7}.
        // No token with a span gives no value.
        const std::size_t start = covering ? std::min(covering->start, found->second.start) : found->second.start;
        const std::size_t end = std::max(covering ? covering->start + covering->length : 0,
                                         found->second.start + found->second.length);
        covering = Span{start, end - start};
    }
    return covering;
}

} // namespace

TerminalConsumerFromITranslationSink::TerminalConsumerFromITranslationSink(IUnknown* sink,
                                                                           framework::Producer* upstream,
                                                                           framework::TokenTextTable* textTable,
                                                                           IUnknown* progress,
                                                                           framework::ProducerFromITranslationSource* source)
    : sink_(sink), source_(source)
{
    SetProducer(upstream);
    SetTokenTextTable(textTable);
    // Progress is optional: without the interface, or with a failed or negative frequency,
    // `progress_` ends up null and NoteProgress does nothing.
    if (!progress || FAILED(progress->QueryInterface(IID_ISimpleTranslationProgress, progress_.ReleaseAndGetVoidAddress())))
        return;
    float seconds = 0;
    if (FAILED(progress_->get_NotificationFrequency(&seconds)) || seconds < 0) {
        progress_ = nullptr;
        return;
    }
    // Seconds become whole milliseconds, so 0.5 gives 500; 0 lets each sentence be reported.
    intervalMs_ = static_cast<std::uint64_t>(seconds * 1000.0f);
}

void TerminalConsumerFromITranslationSink::SetDatabases(const framework::CompoundTokenDatabase* references,
                                                        const framework::CompoundTokenDatabase* noTranslate,
                                                        const AlignmentMap* alignments,
                                                        const framework::CompoundTokenDatabase* sentences)
{
    references_ = references;
    noTranslate_ = noTranslate;
    alignments_ = alignments;
    sentences_ = sentences;
}

bool TerminalConsumerFromITranslationSink::Run()
{
    std::vector<TokenCode> tokens;
    tokens.reserve(100);
    for (;;) {
        const TokenCode token = NextInputToken();
        const std::uint32_t type = framework::TypeOf(token);
        if (type == framework::kTokenEOF) {
            // Tokens left without an "EndOfSentence" are still written; "EOF" itself is never part
            // of a sentence.
            if (!tokens.empty())
                WriteSentence(tokens);
            return false;
        }
        tokens.push_back(token);
        if (type == framework::kTokenEndOfSentence)
            break;
    }
    WriteSentence(tokens);
    return true;
}

void TerminalConsumerFromITranslationSink::WriteSentence(const std::vector<TokenCode>& tokens)
{
    if (sink_.IsFancy()) {
        WriteFancySentence(tokens);
    } else {
        std::u16string text;
        text.reserve(1024);
        for (TokenCode token : tokens)
            text += TextTable()->TextOf(token).value_or(u"");
        sink_.Write({}, 0, text);
        // Bare output needs no source text, but the source position must still move on by the
        // sentence's length, or later line ends would be looked up at the wrong place.
        if (source_) {
            std::size_t length = 0;
            for (TokenCode token : SourceTokens(tokens.back()))
                length += SourceTextOf(token).size();
            PassSource(length);
        }
    }
    // Taken before NoteProgress, which reports this value.
    inputPosition_ = InputPosition();
    NoteProgress();
}

void TerminalConsumerFromITranslationSink::WriteFancySentence(const std::vector<TokenCode>& tokens)
{
    std::u16string output;
    output.reserve(1024);
    std::map<std::uint32_t, Span> outputSpans;
    for (TokenCode token : tokens) {
        const std::u16string_view text = TextTable()->TextOf(token).value_or(u"");
        // Spans are keyed by token serial, so if a serial occurs twice, the later place replaces
        // the earlier one.
        outputSpans[framework::SerialOf(token)] = {output.size(), text.size()};
        output += text;
    }
    const TokenCode end = tokens.back();
    std::u16string source;
    std::map<std::uint32_t, Span> sourceSpans;
    for (TokenCode token : SourceTokens(end)) {
        const std::u16string text = SourceTextOf(token);
        sourceSpans[framework::SerialOf(token)] = {source.size(), text.size()};
        source += text;
    }
    std::vector<client::SharedWordEntry> shared;
    std::vector<client::DictSourceWord> sourceWords, targetWords;
    std::vector<AlignmentRecord> records;
    if (alignments_)
        alignments_->Find(framework::SerialOf(end), records);
    // A record with no target token in this output is left out. One whose source tokens are not
    // found is kept with the empty source span {0, 0}.
    for (const AlignmentRecord& record : records) {
        const std::optional<Span> target = Covering(record.target, outputSpans);
        if (!target)
            continue;
        const Span from = Covering(record.source, sourceSpans).value_or(Span{0, 0});
        // Taken before `shared` grows, this is the index of the entry added below; it ties the
        // source word and the target word together.
        const auto index = static_cast<std::uint32_t>(shared.size());
        sourceWords.push_back({static_cast<std::uint32_t>(from.start), static_cast<std::uint32_t>(from.length), 0, index});
        targetWords.push_back({static_cast<std::uint32_t>(target->start), static_cast<std::uint32_t>(target->length), 0,
                               index});
        shared.push_back({0, 0});
    }
    std::vector<client::DictSourceEntry> entries = client::BuildDictSourceEntries(shared, sourceWords, targetWords);
    // The length is saved because the conversion below can change it, for example when a line end
    // of one character becomes CR LF. PassSource counts characters as read, while the sink gets
    // the converted size. PassSource must also follow the conversion, which still needs the old
    // position and the line ends recorded from there on.
    const std::size_t readLength = source.size();
    client::TextOffsetAdjuster_DictSourceInfo sourceSide(entries, true);
    ToClientText(source, sourceSide);
    PassSource(readLength);
    client::TextOffsetAdjuster_DictSourceInfo targetSide(entries, false);
    client::ConvertLineEndsToCRLFInPlace(&output, targetSide);
    sink_.Write(entries, static_cast<std::uint32_t>(source.size()), output);
}

std::vector<TokenCode> TerminalConsumerFromITranslationSink::SourceTokens(TokenCode end) const
{
    std::vector<TokenCode> tokens;
    // Without a sentence database the list stays empty, so the sentence counts as having no source
    // text.
    if (sentences_)
        sentences_->Lookup(end, tokens);
    return tokens;
}

std::u16string TerminalConsumerFromITranslationSink::SourceTextOf(TokenCode token) const
{
    std::vector<TokenCode> parts;
    // A compound token is looked up as a reference first, then as a no-translate region. Its parts
    // may be compound themselves, such as a reference inside a region, hence the recursion. A
    // token in neither database gives its own text, or nothing if it has none.
    if ((references_ && references_->Lookup(token, parts)) || (noTranslate_ && noTranslate_->Lookup(token, parts))) {
        std::u16string text;
        for (TokenCode part : parts)
            text += SourceTextOf(part);
        return text;
    }
    return std::u16string(TextTable()->TextOf(token).value_or(u""));
}

void TerminalConsumerFromITranslationSink::ToClientText(std::u16string& text,
                                                        client::TextOffsetAdjuster& adjuster) const
{
    // With a source, line ends are restored from its record, starting at `handedOn_`, the place of
    // this text in the input; without one they become CR LF.
    if (source_)
        text = source_->LineEnds().Restore(text, handedOn_, adjuster);
    else
        client::ConvertLineEndsToCRLFInPlace(&text, adjuster);
}

void TerminalConsumerFromITranslationSink::PassSource(std::size_t length)
{
    // Moves on first, so that line ends of the text just passed are forgotten as well.
    handedOn_ += static_cast<std::uint32_t>(length);
    if (source_)
        source_->LineEnds().ForgetBefore(handedOn_);
}

void TerminalConsumerFromITranslationSink::NoteProgress()
{
    if (!progress_)
        return;
    const std::uint64_t now = MonotonicMilliseconds();
    // The first sentence is reported at once. After a notice at 1000 ms with an interval of 500, a
    // sentence at 1400 is passed over and one at 1500 is reported.
    if (lastNotice_ && now < *lastNotice_ + intervalMs_)
        return;
    // A failed notice ends progress reports for good, while the translation goes on.
    if (FAILED(progress_->NoteBytesProcessed(static_cast<INT>(inputPosition_))))
        progress_ = nullptr;
    lastNotice_ = now;
}

// The base gets a null upstream here, so the stage to read from has to be set before the first
// Run.
SGMLTerminalConsumer::SGMLTerminalConsumer(IUnknown* sink, IUnknown* progress, framework::TokenTextTable* textTable,
                                           framework::ProducerFromITranslationSource* source)
    : TerminalConsumerFromITranslationSink(sink, nullptr, textTable, progress, source)
{
}

TokenCode SGMLTerminalConsumer::NextInputToken()
{
    // This runs for each token, not once per sentence, and before the pull, so that the chain is
    // ready when the token is asked for.
    if (chain_)
        chain_->Prepare();
    return TerminalConsumerFromITranslationSink::NextInputToken();
}

std::uint32_t SGMLTerminalConsumer::InputPosition() const
{
    // Counts what the source has produced, which can be ahead of the sentence just written when
    // stages read ahead; without a source the position stays 0.
    return Source() ? static_cast<std::uint32_t>(Source()->CharactersProduced()) : 0;
}

} // namespace jaen
