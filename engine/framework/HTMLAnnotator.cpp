#include "engine/framework/HTMLAnnotator.h"

#include "engine/framework/MarkupState.h"
#include "engine/framework/MarkupTags.h"

#include <algorithm>

namespace framework {

namespace {

bool IsEndType(std::uint32_t type)
{
    return type == kTokenEOF || type == kTokenEndOfSentence || type == kTokenUserCancel || type == kTokenSkippedSent;
}

bool BySerial(TokenCode a, TokenCode b) { return SerialOf(a) < SerialOf(b); }

bool ContainsSerial(const std::vector<TokenCode>& tokens, TokenCode token)
{
    return std::any_of(tokens.begin(), tokens.end(), [&](TokenCode t) { return SerialOf(t) == SerialOf(token); });
}

} // namespace

HTMLAnnotator::HTMLAnnotator(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                             TokenTextTable* textTable, const SentenceAlignments* alignments, MarkupState* state)
    : tags_(tags), alignments_(alignments), state_(state)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode HTMLAnnotator::NextToken()
{
    while (queue_.empty())
        ProcessSentence();
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

void HTMLAnnotator::SetOpenTags(const std::vector<TokenCode>& tags)
{
    open_ = tags;
    if (!open_.empty() && !IsMarkup(open_.back()))
        open_.pop_back();
}

bool HTMLAnnotator::IsMarkup(TokenCode token) const
{
    const auto text = TextOf(token);
    return tags_->IsMarkupType(TypeOf(token)) && text && tags_->ParseMarkup(*text);
}

bool HTMLAnnotator::IsEmptyMarkup(TokenCode token) const
{
    const auto text = TextOf(token);
    return TypeOf(token) == kTokenBad || (tags_->IsMarkupType(TypeOf(token)) && text && tags_->IsEmptyTag(*text));
}

void HTMLAnnotator::ProcessSentence()
{
    TokenCode end;
    do {
        end = Pull();
        input_.push_back(end);
    } while (!IsEndType(TypeOf(end)));

    std::vector<AlignmentGroup> groups;
    if (alignments_->Find(SerialOf(end), groups)) {
        Annotate(groups);
        AddTrailingMarkup(end);
    } else if (TypeOf(end) == kTokenEOF || TypeOf(end) == kTokenUserCancel) {
        // The last sentences were not translated: everything still waiting, its markup
        // included, comes out as it stood.
        output_.assign(input_.begin(), input_.end());
        input_.clear();
    } else if (TypeOf(end) == kTokenSkippedSent) {
        input_.pop_back();
        output_.push_back(end);
    }
    queue_.insert(queue_.end(), output_.begin(), output_.end());
    output_.clear();
    SentenceDone();
}

void HTMLAnnotator::Annotate(const std::vector<AlignmentGroup>& groups)
{
    sourceBySerial_.clear();
    for (const AlignmentGroup& group : groups) {
        if (group.source.empty())
            continue;
        for (const auto* tokens : {&group.source, &group.target}) {
            for (TokenCode token : *tokens)
                sourceBySerial_.emplace(SerialOf(token), group.source.front());
        }
    }
    std::vector<TokenCode> waiting;
    while (!input_.empty() && !IsEndType(TypeOf(input_.front())) && !IsMarkup(input_.front()) &&
           !sourceBySerial_.contains(SerialOf(input_.front()))) {
        waiting.push_back(input_.front());
        input_.pop_front();
    }
    for (; !input_.empty(); input_.pop_front()) {
        const TokenCode token = input_.front();
        if (IsMarkup(token))
            continue;
        AdjustOpenTags(token);
        for (TokenCode early : waiting)
            Emit(early);
        waiting.clear();
        Emit(token);
    }
}

// Empty tags recorded after the sentence's end (up to the next sentence's end) that did
// not come out with it: at the front when only markup and white space stand between,
// otherwise at the end. Empty tags come out once, so nothing is repeated later.
void HTMLAnnotator::AddTrailingMarkup(TokenCode end)
{
    const std::vector<TokenCode> after = state_->TokensAfter(end);
    std::size_t front = 0;
    bool onlyMarkupBefore = true;
    for (auto token = after.rbegin(); token != after.rend(); ++token) {
        const bool markup = IsMarkup(*token);
        if (markup && IsEmptyMarkup(*token) && !emitted_.contains(SerialOf(*token)) &&
            !ContainsSerial(output_, *token)) {
            emitted_.insert(SerialOf(*token));
            if (onlyMarkupBefore)
                output_.insert(output_.begin() + static_cast<std::ptrdiff_t>(front++), *token);
            else
                output_.insert(output_.end() - (output_.empty() ? 0 : 1), *token);
        }
        const auto text = TextOf(*token);
        const bool blank = TypeOf(*token) == kTokenSpace || TypeOf(*token) == kTokenNewline ||
                           (text && std::all_of(text->begin(), text->end(), [](char16_t c) { return c == u' '; }));
        onlyMarkupBefore = onlyMarkupBefore && (markup || blank);
    }
}

std::optional<TokenCode> HTMLAnnotator::SourceOf(TokenCode token) const
{
    const auto found = sourceBySerial_.find(SerialOf(token));
    if (found == sourceBySerial_.end())
        return std::nullopt;
    return found->second;
}

void HTMLAnnotator::AdjustOpenTags(TokenCode token)
{
    const std::uint32_t type = TypeOf(token);
    const std::optional<TokenCode> reference =
        type == kTokenEndOfSentence || type == kTokenEOF ? std::optional<TokenCode>(token) : SourceOf(token);
    std::vector<TokenCode> wanted;
    if (!reference || !state_->AncestorsOf(*reference, wanted))
        return;
    std::vector<TokenCode> open = open_;
    state_->RemoveClosedPairs(wanted);
    state_->RemoveClosedPairs(open);
    std::sort(wanted.begin(), wanted.end(), BySerial);
    std::sort(open.begin(), open.end(), BySerial);
    for (auto tag = open.rbegin(); tag != open.rend(); ++tag) {
        if (ContainsSerial(wanted, *tag) || IsEmptyMarkup(*tag))
            continue;
        TokenCode end;
        if (state_->FindEndTag(*tag, end)) {
            Emit(end);
        } else if (const std::u16string made = tags_->EndTagOf(*tag); !made.empty()) {
            Emit(MakeToken(kTokenEndTag, made));
        }
    }
    for (TokenCode tag : wanted) {
        if (!ContainsSerial(open, tag))
            Emit(tag);
    }
    open_ = wanted;
}

void HTMLAnnotator::Emit(TokenCode token)
{
    if (IsEmptyMarkup(token) && !emitted_.insert(SerialOf(token)).second)
        return;
    std::vector<TokenCode> context;
    const std::optional<TokenCode> source = IsMarkup(token) ? std::optional<TokenCode>(token) : SourceOf(token);
    if (source)
        state_->CollectContext(*source, context);
    for (TokenCode tag : context) {
        if (IsEmptyMarkup(tag) && emitted_.insert(SerialOf(tag)).second)
            output_.push_back(tag);
    }
    output_.push_back(token);
}

} // namespace framework
