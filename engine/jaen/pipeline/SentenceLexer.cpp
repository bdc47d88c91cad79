/*
 * Finds sentence ends by reading ahead and then giving back what lies beyond the end. For
 * character streams, NextSentence marks the start, lets the plain or markup path read as far as it
 * likes, and moves the stream to the start plus the sentence's length. For token streams,
 * TakeSentenceTokens joins the tokens' text, has the plain path cut it, and maps the length back
 * to whole tokens. The markup path reaches this second way through its chain's sentence ender, so
 * both rest on NextPlainSentence.
 */
#include "engine/jaen/pipeline/SentenceLexer.h"

#include "common/services/TranslationPreferencesRef.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/pipeline/DocumentMarkupSettings.h"
#include "engine/jaen/pipeline/SGMLEOSDetectorChain.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <cwctype>

namespace jaen {

using framework::TokenCode;

namespace {

// Compact takes `kDropped` off its position without a check, so it must not exceed `kKeptBehind`,
// or the unsigned position would wrap.
constexpr std::size_t kKeptBehind = 4000;
constexpr std::size_t kDropped = 2000;
constexpr std::size_t kPlainChunk = 4096;
constexpr std::u16string_view kBlankLine = u"\r\n\r\n";

// What counts as blank is up to iswspace and so to the current C locale; empty text has no
// content.
bool HasContent(std::u16string_view text)
{
    for (char16_t c : text)
        if (!std::iswspace(static_cast<wint_t>(c)))
            return true;
    return false;
}

// A token that stands for source characters: one with text, or a no-translate region.
bool StandsForSource(TokenCode token, const framework::TokenTextTable& textTable)
{
    return framework::TypeOf(token) == framework::kTokenNoTranslate || !textTable.TextOf(token).value_or(u"").empty();
}

// Throws the bare HRESULT, which a handler for EOFException or std::exception does not catch.
void ThrowIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace

char16_t SentenceLexer::InputCharStream::GetChar()
{
    // One refill is tried per call; if it appends nothing, the second test reports the end.
    // Characters read again after a step back are counted again in `charactersRead_`.
    if (read_ >= text_.size())
        Refill();
    if (read_ >= text_.size())
        return 0;
    ++charactersRead_;
    return text_[read_++];
}

void SentenceLexer::InputCharStream::Compact()
{
    mark_ = read_;
    // At a read position of 4500, the first 2000 characters go and both positions become 2500,
    // still on the same character. At 4000 or less nothing is dropped.
    if (read_ > kKeptBehind) {
        text_.erase(0, std::min(kDropped, text_.size()));
        mark_ -= kDropped;
        read_ = mark_;
    }
}

void SentenceLexer::InputCharStream::Advance(std::size_t count)
{
    // Counts from the mark, not from the read position, which undoes any reading ahead: with the
    // mark at 100, reading done up to 400 and a `count` of 30, both end at 130.
    mark_ = std::min(mark_ + count, text_.size());
    read_ = mark_;
}

SentenceLexer::InputCharStreamFromDispatch::InputCharStreamFromDispatch(IUnknown* source) : source_(source)
{
    if (!source_)
        throw HRESULT(E_INVALIDARG);
}

void SentenceLexer::InputCharStreamFromDispatch::Refill()
{
    com::Bstr text;
    com::ComPtr<IPOSSettingTranslationSource> sentences;
    com::ComPtr<ITranslationSource> pieces;
    // The sentence interface is asked for first, so a source that offers both is read by
    // sentences. A successful read with empty text appends nothing, which GetChar takes as the
    // end.
    if (SUCCEEDED(source_->QueryInterface(IID_IPOSSettingTranslationSource, sentences.ReleaseAndGetVoidAddress()))) {
        com::Variant starts, lengths, names;
        ThrowIfFailed(sentences->ReadSentence(text.ReleaseAndGetAddressOf(), starts.ReleaseAndGetAddressOf(),
                                              lengths.ReleaseAndGetAddressOf(), names.ReleaseAndGetAddressOf()));
    } else if (SUCCEEDED(source_->QueryInterface(IID_ITranslationSource, pieces.ReleaseAndGetVoidAddress()))) {
        ThrowIfFailed(pieces->ReadCharacters(text.ReleaseAndGetAddressOf()));
    } else {
        throw HRESULT(E_NOINTERFACE);
    }
    Append(text.View());
}

SentenceLexer::ProducerFromInputCharStream::ProducerFromInputCharStream(InputCharStream& stream,
                                                                        framework::TokenIdGenerator* generator,
                                                                        framework::TokenTextTable* textTable)
    : stream_(stream)
{
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode SentenceLexer::ProducerFromInputCharStream::NextToken()
{
    const char16_t c = stream_.GetChar();
    if (c == 0)
        return MakeToken(framework::kTokenEOF);
    return MakeToken(framework::kTokenWord, std::u16string_view(&c, 1));
}

SentenceLexer::SentenceLexer(IUnknown* preferences, IUnknown* errors) : preferences_(preferences), errors_(errors) {}

std::unique_ptr<SentenceLexer::InputCharStream> SentenceLexer::OpenSource(IUnknown* source, std::size_t skip)
{
    auto stream = std::make_unique<InputCharStreamFromDispatch>(source);
    // This moves only the read position; the mark follows when NextSentence calls Compact.
    for (std::size_t i = 0; i < skip; ++i)
        stream->GetChar();
    return stream;
}

std::u16string SentenceLexer::NextSentence(InputCharStream& stream)
{
    // Must come before any reading, as Advance below measures from the mark set here. When a path
    // throws EOFException, neither Advance nor the count is reached.
    stream.Compact();
    const DocumentMarkupSettings settings(preferences_.Get());
    std::u16string sentence;
    // HTML wins when both settings are on. The settings are read anew for each sentence.
    if (settings.html)
        sentence = NextHTMLSentence(stream);
    else if (settings.sgml)
        sentence = NextMarkupSentence(stream, SGMLSchemeURL(settings.sgmlPublicDocTypeId));
    else
        sentence = NextPlainSentence(stream);
    stream.Advance(sentence.size());
    charactersConsumed_ += static_cast<std::uint32_t>(sentence.size());
    return sentence;
}

std::u16string SentenceLexer::NextPlainSentence(InputCharStream& stream)
{
    std::u16string chunk;
    std::size_t matched = 0;
    while (chunk.size() < kPlainChunk && matched < kBlankLine.size()) {
        const char16_t c = stream.GetChar();
        if (c == 0)
            break;
        chunk += c;
        // Counts how much of the blank line the latest characters match. For "A", CR, LF, CR, LF
        // it runs 0, 1, 2, 3, 4 and the loop stops with the blank line inside the chunk.
        matched = c == kBlankLine[matched] ? matched + 1 : 0;
    }
    if (chunk.empty())
        throw EOFException();
    EngineSession session(preferences_.Get(), 0, false);
    return session.GetFirstSentence(chunk);
}

std::u16string SentenceLexer::NextHTMLSentence(InputCharStream& stream)
{
    return NextMarkupSentence(stream, u"builtin://HTMLMarkup");
}

std::u16string SentenceLexer::NextMarkupSentence(InputCharStream& stream, const std::u16string& schemeUrl)
{
    framework::TokenTextTable textTable;
    framework::TokenIdGenerator generator;
    ProducerFromInputCharStream producer(stream, &generator, &textTable);
    // The chain lives for one sentence only, and tokens it carried over go with it. Their
    // characters are still in the stream's window, from which NextSentence sets the next start.
    RerurivSGMLEOSDetectorChain chain(producer, schemeUrl, preferences_.Get(), errors_.Get());
    std::u16string sentence = chain.ReadSentence();
    if (sentence.empty())
        throw EOFException();
    return sentence;
}

std::vector<TokenCode> SentenceLexer::TakeSentenceTokens(framework::Producer& producer,
                                                        const framework::TokenTextTable& textTable,
                                                        std::vector<TokenCode>& pending)
{
    std::vector<TokenCode> taken;
    std::size_t fromPending = 0;
    bool content = false;
    for (;;) {
        const TokenCode token = fromPending < pending.size() ? pending[fromPending++] : producer.NextToken();
        const std::uint32_t type = framework::TypeOf(token);
        // Ends of sentence before any content are dropped, including one left over from the
        // sentence before; otherwise they would yield empty sentences.
        if (!content && type == framework::kTokenEndOfSentence)
            continue;
        taken.push_back(token);
        const std::u16string_view text = textTable.TextOf(token).value_or(u"");
        // Text of any token type counts here, markup included, while the library below sees only
        // content tokens.
        content = content || type == framework::kTokenNoTranslate || HasContent(text);
        if (type == framework::kTokenEndOfSentence || type == framework::kTokenEOF)
            break;
    }
    // Only the pending tokens used above go; those after the break stay in place.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(fromPending));
    std::u16string joined;
    for (TokenCode token : taken)
        if (framework::IsContentTokenType(framework::TypeOf(token)))
            joined += textTable.TextOf(token).value_or(u"");
    std::size_t count = taken.size();
    if (HasContent(joined)) {
        InputCharStreamFromString text(joined);
        const std::size_t length = NextPlainSentence(text).size();
        std::size_t covered = 0;
        // Counts the same token types that were joined, so that `covered` and `length` match. With
        // texts of 2, 2 and 2 characters and a `length` of 3, two tokens are taken: a token
        // crossing the end stays whole in this sentence.
        for (count = 0; count < taken.size() && covered < length; ++count)
            if (framework::IsContentTokenType(framework::TypeOf(taken[count])))
                covered += textTable.TextOf(taken[count]).value_or(u"").size();
        // At least one token is taken even if the library returns an empty sentence, so that each
        // call moves on.
        count = std::max<std::size_t>(count, 1);
    } else if (framework::TypeOf(taken.back()) == framework::kTokenEOF &&
               std::any_of(taken.begin(), taken.end() - 1,
                           [&](TokenCode token) { return StandsForSource(token, textTable); })) {
        --count; // markup or blanks at the end of the input: a sentence of its own, ended before "EOF"
    }
    // The rest goes in front of the pending tokens not yet read, which keeps the source order. An
    // "EOF" among them is met again by the next call.
    pending.insert(pending.begin(), taken.begin() + static_cast<std::ptrdiff_t>(count), taken.end());
    taken.resize(count);
    return taken;
}

} // namespace jaen
