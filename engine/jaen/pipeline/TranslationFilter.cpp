/*
 * Turns a sentence of source tokens into word tokens of its translation. NextToken serves a queue
 * and refills it only when empty: it gathers tokens up to the sentence's end, translates their
 * joined text and queues the pieces, followed by the same end token. Which target tokens belong to
 * which source tokens is stored in the alignment map under that end token, before the token can be
 * handed on. Attribute values of tags go through the same TranslateSentenceText, but come back as
 * plain text without alignment.
 */
#include "engine/jaen/pipeline/TranslationFilter.h"

#include "common/services/SrcHelper_String.h"
#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/pipeline/TranslateHelpers.h"

#include <algorithm>

namespace jaen {

using framework::TokenCode;

void TranslateSentenceText(std::u16string_view text, IUnknown* preferences, IUnknown* errors,
                           std::u16string& translation, std::vector<client::DictSourceEntry>& records)
{
    const auto source = client::SrcHelper_String::Create(std::u16string(text));
    // The progress class serves here because the base helper is abstract; with a null progress
    // object it reports nothing. TranslateSentence works on the text passed to it, so the source
    // object is never read.
    SimplePiggyTranslateHelperWithProgress helper(static_cast<ITranslationSource*>(source.Get()), nullptr,
                                                  preferences, errors);
    helper.TranslateSentence(text, translation, records);
}

SGMLTranslationFilter::SGMLTranslationFilter(framework::Producer* upstream, framework::TokenIdGenerator* generator,
                                             framework::TokenTextTable* textTable, AlignmentMap* alignments,
                                             const framework::MarkupTags* tags, IUnknown* preferences,
                                             IUnknown* errors)
    : alignments_(alignments), tags_(tags), preferences_(preferences), errors_(errors)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

void SGMLTranslationFilter::CollectSentence(std::vector<TokenCode>& tokens, std::u16string& text, TokenCode& end)
{
    text.clear();
    end = framework::kNoToken;
    for (;;) {
        const TokenCode token = Pull();
        const std::uint32_t type = framework::TypeOf(token);
        // The end of input closes a sentence too, so text without a final end-of-sentence token is
        // still translated.
        if (type == framework::kTokenEOF || type == framework::kTokenEndOfSentence) {
            end = token;
            return;
        }
        const std::optional<std::u16string_view> tokenText = TextOf(token);
        if (tags_ && tags_->IsMarkupType(type)) {
            // Only markup whose text parses is left out of the sentence. A token of a markup type
            // that does not parse goes on as ordinary text.
            const std::optional<std::u16string_view> markup = tags_->TextOf(token);
            if (markup && tags_->ParseMarkup(*markup))
                continue;
        }
        // Kept without adding to the text, so a sentence made only of such tokens has empty text
        // and NextToken passes them through untranslated.
        if (type == framework::kTokenNoTranslate) {
            tokens.push_back(token);
            continue;
        }
        if (!tokenText)
            continue;
        text += *tokenText;
        tokens.push_back(token);
    }
}

TokenCode SGMLTranslationFilter::NextToken()
{
    if (queue_.empty()) {
        std::vector<TokenCode> tokens;
        std::u16string text;
        TokenCode end = framework::kNoToken;
        CollectSentence(tokens, text, end);
        if (text.empty()) {
            queue_.insert(queue_.end(), tokens.begin(), tokens.end());
            queue_.push_back(end);
            // An empty alignment is stored as well, so every end token handed on has its own entry
            // in the map.
            alignments_->Set(end, {});
        } else {
            BeforeTranslate(tokens, text, end);
            std::u16string translation;
            std::vector<client::DictSourceEntry> records;
            TranslateSentence(tokens, text, end, translation, records);
            QueueTranslation(tokens, translation, records, end);
        }
    }
    // The queue cannot be empty here, since both branches above end by queuing the end token.
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

void SGMLTranslationFilter::QueueTranslation(const std::vector<TokenCode>& tokens, std::u16string_view translation,
                                             const std::vector<client::DictSourceEntry>& records, TokenCode end)
{
    // Offsets of the tokens in the joined source text: texts of 2, 1 and 2 characters start at 0,
    // 2 and 3.
    std::vector<std::size_t> starts;
    std::size_t offset = 0;
    for (TokenCode token : tokens) {
        starts.push_back(offset);
        offset += TextOf(token).value_or(u"").size();
    }
    struct Piece {
        std::size_t start, length;
        TokenCode token;
    };
    std::vector<Piece> pieces;
    std::vector<AlignmentRecord> alignment;
    for (const client::DictSourceEntry& record : records) {
        AlignmentRecord pair;
        for (const client::TextRange& range : record.TargetRanges()) {
            // Clamped to the translation, as substr throws for a start past the end. In a
            // translation of 10 characters, a range at 8 of length 5 is cut to length 2.
            const std::size_t start = std::min<std::size_t>(range.start, translation.size());
            const std::size_t length = std::min<std::size_t>(range.length, translation.size() - start);
            const TokenCode made = MakeToken(framework::kTokenWord, translation.substr(start, length));
            pieces.push_back({start, length, made});
            pair.target.push_back(made);
        }
        for (const client::TextRange& range : record.SourceRanges())
            for (std::size_t i = 0; i < tokens.size(); ++i)
                if (starts[i] >= range.start && starts[i] < std::size_t(range.start) + range.length)
                    pair.source.push_back(tokens[i]);
        // A record that matches no source token adds no alignment, but its pieces still go to the
        // output.
        if (!pair.source.empty())
            alignment.push_back(std::move(pair));
    }
    alignments_->Set(end, std::move(alignment));
    // Records need not come in target order, while the queue must follow the translation from left
    // to right. The stable sort keeps record order among equal starts.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.start < b.start; });
    std::size_t position = 0;
    // Covers the translation once, without gaps: for 8 characters and pieces at 0 to 3 and 5 to 7,
    // the queue gets the first piece, a plain word for 3 to 5, the second piece and a plain word
    // for 7 to 8.
    for (const Piece& piece : pieces) {
        // A piece that starts inside one already queued is dropped, or its characters would appear
        // twice. Whatever part of it sticks out is written as plain text by the gap or tail step.
        if (piece.start < position)
            continue;
        if (piece.start > position)
            queue_.push_back(MakeToken(framework::kTokenWord, translation.substr(position, piece.start - position)));
        queue_.push_back(piece.token);
        position = std::max(position, piece.start + piece.length);
    }
    // Text after the last piece, such as a space appended by RunTranslation, gets a token without
    // alignment.
    if (position < translation.size())
        queue_.push_back(MakeToken(framework::kTokenWord, translation.substr(position)));
    queue_.push_back(end);
}

void RerurivTranslationFilter::TranslateSentence(const std::vector<TokenCode>&, std::u16string_view text, TokenCode,
                                                 std::u16string& translation,
                                                 std::vector<client::DictSourceEntry>& records)
{
    TranslateSentenceText(text, Preferences(), Errors(), translation, records);
}

RerurivTagTranslator::RerurivTagTranslator(framework::Producer* upstream, const framework::MarkupTags* tags,
                                           framework::TokenIdGenerator* generator,
                                           framework::TokenTextTable* textTable, IUnknown* preferences,
                                           IUnknown* errors)
    : HTMLTagTranslator(upstream, tags, generator, textTable), preferences_(preferences), errors_(errors)
{
}

std::u16string RerurivTagTranslator::TranslateAttributeValue(const std::u16string& value)
{
    std::u16string translation;
    std::vector<client::DictSourceEntry> records;
    // The records are discarded, since an attribute value has no word tokens to align. An empty
    // value comes back empty.
    TranslateSentenceText(value, preferences_.Get(), errors_.Get(), translation, records);
    return translation;
}

} // namespace jaen
