/*
 * Pulls upstream tokens as a character supply for the scanner, then joins the scanned pieces into
 * finished markup tokens. NextToken drives this: ScanOne assembles comments and atomic elements
 * from ScanRaw, AssembleStrayTag joins tags that begin with a lone "<", and Output makes the codes
 * and fills the queue. Because the scanner reads ahead, upstream tokens other than words wait in
 * held_ with their character position until the output reaches it. That works only while the
 * output texts add up to the characters read.
 */
#include "engine/framework/SGMLTokenizer.h"

#include "engine/framework/MarkupTags.h"
#include "engine/framework/TokenTextTable.h"

#include <algorithm>
#include <utility>

namespace framework {

SGMLTokenizer::SGMLTokenizer(Producer* upstream, MarkupTags* tags, TokenIdGenerator* generator,
                             TokenTextTable* textTable)
    : lexer_([this](char16_t* buffer, std::size_t room) { return LexerInput(buffer, room); }, tags), tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    // tags_ is already set here, so this call also hands the text table to the tags.
    SetTokenTextTable(textTable);
}

void SGMLTokenizer::SetTokenTextTable(TokenTextTable* table)
{
    Producer::SetTokenTextTable(table);
    if (tags_ != nullptr)
        tags_->SetTextTable(table);
}

std::size_t SGMLTokenizer::LexerInput(char16_t* buffer, std::size_t room)
{
    // Runs only when pending_ is used up, so inputPosition_ counts exactly the characters before
    // the token pulled: after "a" and "b", an "EndOfSentence" is held at 2. Words without text are
    // skipped.
    while (pendingStart_ >= pending_.size()) {
        TokenCode code = kNoToken;
        try {
            code = Pull();
        } catch (...) {
            // Kept so that ScanRaw can tell an upstream failure from one of the scanner itself.
            upstreamFailure_ = std::current_exception();
            throw;
        }
        const std::uint32_t type = TypeOf(code);
        if (type == kTokenEOF)
            return 0;
        const auto text = TextOf(code);
        if (type == kTokenWord && text && !text->empty()) {
            pending_.assign(*text);
            pendingStart_ = 0;
        } else if (type != kTokenWord) {
            held_.emplace_back(inputPosition_, code);
        }
    }
    const std::size_t count = std::min(room, pending_.size() - pendingStart_);
    std::copy_n(pending_.data() + pendingStart_, count, buffer);
    pendingStart_ += count;
    inputPosition_ += count;
    return count;
}

TokenCode SGMLTokenizer::NextToken()
{
    while (queue_.empty()) {
        const std::size_t before = queue_.size();
        ReleaseHeldTokens();
        if (queue_.size() > before)
            break;
        std::optional<Scanned> second;
        std::optional<Scanned> token = ScanOne(second);
        while (token && token->type == kTokenWord && token->text == u"<")
            token = AssembleStrayTag(std::move(*token), second);
        ReleaseHeldTokens();
        if (!token) {
            OutputEnd();
            break;
        }
        Output(*token);
        if (second)
            Output(*second);
    }
    const TokenCode code = queue_.front();
    queue_.pop_front();
    return code;
}

std::optional<SGMLTokenizer::Scanned> SGMLTokenizer::ScanRaw()
{
    if (ended_)
        return std::nullopt;
    std::uint32_t type = 0;
    try {
        if (lexer_.Scan(type))
            return Scanned{type, std::u16string(lexer_.LastMatch())};
    } catch (...) {
        // A failing scanner ends the stream like the end of the input; a failing upstream
        // (a cancelled request, a source that failed) ends the request.
        if (upstreamFailure_)
            std::rethrow_exception(std::exchange(upstreamFailure_, nullptr));
    }
    // Makes the end lasting: later calls of NextToken yield "EOF" again without touching the
    // scanner. An upstream failure leaves before this line, so a further call scans again.
    ended_ = true;
    return std::nullopt;
}

std::optional<SGMLTokenizer::Scanned> SGMLTokenizer::ScanOne(std::optional<Scanned>& second)
{
    std::optional<Scanned> token = ScanRaw();
    if (!token)
        return token;
    if (token->type == kMarkupCommentStart) {
        token->type = kTokenStartTag;
        AppendUntil(*token, [](const Scanned& next) { return next.type == kMarkupCommentEnd; });
        return token;
    }
    if (token->type != kTokenStartTag || tags_ == nullptr || tags_->IsEmptyTag(token->text))
        return token;
    const TagInfo* info = tags_->FindTag(token->text);
    if (info == nullptr || !info->treatAsEmpty)
        return token;
    token->text.reserve(8000);
    // A copy, because the token's text grows below while end tags are matched against the start
    // tag alone. "<script>a<b</script>" gives one token "<script>a<b" and the end tag in second;
    // without an end tag the content runs to the end of the input.
    const std::u16string startTag = token->text;
    for (std::optional<Scanned> next = ScanRaw(); next; next = ScanRaw()) {
        if (next->type == kTokenEndTag && tags_->EndTagMatches(startTag, next->text)) {
            second = std::move(next);
            break;
        }
        token->text += next->text;
    }
    return token;
}

void SGMLTokenizer::AppendUntil(Scanned& token, const std::function<bool(const Scanned&)>& last)
{
    for (std::optional<Scanned> next = ScanRaw(); next; next = ScanRaw()) {
        token.text += next->text;
        if (last(*next))
            return;
    }
}

std::optional<SGMLTokenizer::Scanned> SGMLTokenizer::AssembleStrayTag(Scanned lessThan,
                                                                      std::optional<Scanned>& second)
{
    // The pieces are kept beside the joined text in case no ">" comes: "<3" at the end of the
    // input goes out as "<" and "3".
    std::vector<Scanned> collected{std::move(lessThan)};
    std::optional<Scanned> next = ScanOne(second);
    if (next && next->type == kTokenWord) {
        const std::uint32_t kind = next->text == u"/" ? kTokenEndTag : kTokenStartTag;
        std::u16string text = collected.front().text;
        for (; next && (next->type == kTokenWord || next->type == kTokenCharacterReference); next = ScanOne(second)) {
            text += next->text;
            if (next->type == kTokenWord && next->text == u">")
                return Scanned{kind, std::move(text)};
            collected.push_back(std::move(*next));
        }
    }
    for (const Scanned& token : collected)
        Output(token);
    return next;
}

void SGMLTokenizer::Output(const Scanned& token)
{
    // Must come before outputPosition_ moves on, or a token held just before this text would land
    // after it.
    ReleaseHeldTokens();
    const TokenCode code = MakeToken(token.type, token.text);
    outputPosition_ += token.text.size();
    queue_.push_back(code);
    if (tags_ != nullptr && tags_->IsMarkupType(token.type) && tags_->IsBreaking(token.text))
        queue_.push_back(MakeToken(kTokenTokenBreak));
}

void SGMLTokenizer::OutputEnd()
{
    // No more characters can follow, so whatever is still held goes out without a look at its
    // position.
    for (const auto& [position, code] : held_)
        queue_.push_back(code);
    held_.clear();
    queue_.push_back(MakeToken(kTokenEOF));
}

void SGMLTokenizer::ReleaseHeldTokens()
{
    // inputPosition_ never falls, so held_ is in order and checking the front is enough. A token
    // that stood inside a tag comes out after the whole tag.
    while (!held_.empty() && held_.front().first <= outputPosition_) {
        queue_.push_back(held_.front().second);
        held_.pop_front();
    }
}

} // namespace framework
