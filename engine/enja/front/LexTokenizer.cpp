#include "engine/enja/front/LexTokenizer.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace enja {

using framework::TokenCode;

namespace {

// Upstream tokens that are never scanned but passed on at their place in the text.
bool PassesThrough(std::uint32_t type)
{
    switch (type) {
    case framework::kTokenBad:
    case framework::kTokenEndOfSentence:
    case framework::kTokenContinueSentence:
    case framework::kTokenNumberSequence:
    case framework::kTokenPhoneNumber:
    case framework::kTokenInternetName:
    case framework::kTokenIgnoredEndOfSentence:
    case framework::kTokenUserCancel:
    case framework::kTokenStopTranslating:
    case framework::kTokenStartTranslating:
    case framework::kTokenNoTranslate:
    case framework::kTokenSkippedSent:
        return true;
    default:
        return type > framework::kTokenTokenBreak;
    }
}

} // namespace

TokenCode LexTokenizer::NextToken()
{
    while (output_.empty()) {
        if (ReleasePassThrough())
            break;
        const framework::ScannedLexeme lexeme = Scan();
        if (lexeme.kind == framework::kTokenTokenBreak) {
            // The break's character counts on both sides, so that what passes through after
            // it keeps its place.
            outputPosition_ += lexeme.text.size();
            continue;
        }
        const TokenCode code = lexeme.text.empty() ? MakeToken(lexeme.kind) : MakeToken(lexeme.kind, lexeme.text);
        ReleasePassThrough();
        if (!lexeme.text.empty()) {
            outputPosition_ += lexeme.text.size();
            if (compounds_)
                SplitAtCompounds(code, lexeme.text);
        }
        output_.push_back(code);
    }
    const TokenCode code = output_.front();
    output_.pop_front();
    return code;
}

bool LexTokenizer::ReleasePassThrough()
{
    bool released = false;
    while (!passThrough_.empty() && passThrough_.front().position <= outputPosition_) {
        output_.push_back(passThrough_.front().code);
        passThrough_.pop_front();
        released = true;
    }
    return released;
}

std::size_t LexTokenizer::LexerInput(char16_t* buffer, std::size_t max)
{
    if (pendingFrom_ == pending_.size() && !PullText())
        return 0;
    const std::size_t count = std::min(max, pending_.size() - pendingFrom_);
    // A chain's source gives one character at a time: that one is copied without a call.
    if (count == 1)
        *buffer = pending_[pendingFrom_];
    else
        std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pendingFrom_), count, buffer);
    pendingFrom_ += count;
    inputPosition_ += count;
    return count;
}

bool LexTokenizer::PullText()
{
    for (;;) {
        const TokenCode code = Pull();
        const std::uint32_t type = framework::TypeOf(code);
        if (type == framework::kTokenEOF)
            return false;
        if (type == framework::kTokenTokenBreak)
            return PendBreak();
        if (PassesThrough(type)) {
            passThrough_.push_back({inputPosition_, code});
            // No word runs across the end of a sentence that the source gave: the text on
            // either side is scanned apart, as across a token break.
            if (type == framework::kTokenEndOfSentence)
                return PendBreak();
            continue;
        }
        const std::optional<std::u16string_view> text = TextOf(code);
        if (!text || text->empty())
            continue;
        if (compounds_) {
            std::vector<TokenCode> parts;
            if (compounds_->Lookup(code, parts))
                compoundQueue_.push_back({inputPosition_, code});
        }
        // A break character inside a text is a blank.
        if (text->size() == 1) {
            single_ = text->front() == u'\x0001' ? u' ' : text->front();
            pending_ = std::u16string_view(&single_, 1);
        } else {
            copied_.assign(*text);
            std::replace(copied_.begin(), copied_.end(), u'\x0001', u' ');
            pending_ = copied_;
        }
        pendingFrom_ = 0;
        return true;
    }
}

bool LexTokenizer::PendBreak()
{
    single_ = u'\x0001';
    pending_ = std::u16string_view(&single_, 1);
    pendingFrom_ = 0;
    return true;
}

std::vector<LexTokenizer::Queued> LexTokenizer::InsideLexeme(Position end)
{
    // What passes through is queued in text order, and what stood before the lexeme has
    // been released: the markup still queued before the lexeme's end stands inside it.
    std::vector<Queued> markup;
    for (auto entry = passThrough_.cbegin(); entry != passThrough_.cend() && entry->position < end; ++entry)
        if (framework::IsMarkupTagTokenType(framework::TypeOf(entry->code)))
            markup.push_back(*entry);
    std::vector<Queued> compounds;
    while (!compoundQueue_.empty() && compoundQueue_.front().position < end) {
        compounds.push_back(compoundQueue_.front());
        compoundQueue_.pop_front();
    }
    // Markup read at the place where a compound starts was read before it.
    std::vector<Queued> inside;
    std::merge(markup.begin(), markup.end(), compounds.begin(), compounds.end(), std::back_inserter(inside),
               [](const Queued& a, const Queued& b) { return a.position < b.position; });
    return inside;
}

void LexTokenizer::SplitAtCompounds(TokenCode code, std::u16string_view text)
{
    const Position end = outputPosition_;
    const Position begin = end - text.size();
    const std::vector<Queued> inside = InsideLexeme(end);
    if (inside.empty())
        return;
    std::vector<TokenCode> parts;
    Position at = begin;
    for (const Queued& entry : inside) {
        if (at < entry.position)
            parts.push_back(NewWord(text.substr(at - begin, entry.position - at)));
        at = std::max(at, entry.position);
        if (framework::IsMarkupTagTokenType(framework::TypeOf(entry.code))) {
            parts.push_back(entry.code);
            continue;
        }
        std::vector<TokenCode> compoundParts;
        compounds_->Lookup(entry.code, compoundParts);
        parts.insert(parts.end(), compoundParts.begin(), compoundParts.end());
        at += TextOf(entry.code).value_or(std::u16string_view()).size();
    }
    if (at < end)
        parts.push_back(NewWord(text.substr(at - begin, end - at)));
    compounds_->StoreParts(code, parts);
}

TokenCode LexTokenizer::NewWord(std::u16string_view text) { return MakeToken(framework::kTokenWord, text); }

} // namespace enja
