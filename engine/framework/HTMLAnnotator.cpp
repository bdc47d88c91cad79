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
    openAsAt_.reset();
    open_ = tags;
    if (!open_.empty() && !IsMarkup(open_.back()))
        open_.pop_back();
}

void HTMLAnnotator::ForgetPlacedMarkup()
{
    emitted_.clear();
    inStep_ = true;
}

bool HTMLAnnotator::IsMarkup(TokenCode token) const
{
    const auto text = TextOf(token);
    return tags_->IsMarkupType(TypeOf(token)) && text && tags_->ParseMarkup(*text);
}

// Markup as the source had it: a recorded token as the markup state recorded it (a later
// stage may have rewritten its text), any other token by its text.
bool HTMLAnnotator::IsSourceMarkup(TokenCode token) const
{
    return state_->RecordedAsMarkup(token).value_or(IsMarkup(token));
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
        Annotate(groups, end);
    } else if (TypeOf(end) == kTokenEOF && state_->RecordedAsMarkup(end).has_value()) {
        // The last sentences were not translated: they come out as they stood, with the
        // markup the source had around them (a translator may have dropped it).
        Annotate(groups, end);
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

void HTMLAnnotator::Annotate(const std::vector<AlignmentGroup>& groups, TokenCode end)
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
    ReadSourceSentence(end, groups);
    std::vector<TokenCode> waiting;
    while (!input_.empty() && !IsEndType(TypeOf(input_.front())) && !IsSourceMarkup(input_.front()) &&
           !sourceBySerial_.contains(SerialOf(input_.front()))) {
        waiting.push_back(input_.front());
        input_.pop_front();
    }
    for (; !input_.empty(); input_.pop_front()) {
        const TokenCode token = input_.front();
        if (IsSourceMarkup(token))
            continue;
        PlaceMarkupFor(token);
        for (TokenCode early : waiting)
            Emit(early);
        waiting.clear();
        Emit(token);
    }
}

// The source of the sentence (and of the sentences without an alignment waiting with it)
// as the markup state recorded it: each piece of content numbered in order, with the run
// of markup that stands before it, and the last piece of content of each group.
void HTMLAnnotator::ReadSourceSentence(TokenCode end, const std::vector<AlignmentGroup>& groups)
{
    std::set<std::uint32_t> ownEnds;
    for (TokenCode token : input_) {
        if (IsEndType(TypeOf(token)))
            ownEnds.insert(SerialOf(token));
    }
    ordinals_.clear();
    content_.clear();
    runs_.assign(1, {});
    // A skipped sentence's end came out alone; its tokens wait with this sentence.
    const auto ownEnd = [&](TokenCode t) { return TypeOf(t) == kTokenSkippedSent || ownEnds.contains(SerialOf(t)); };
    for (TokenCode token : state_->SentenceUpTo(end, ownEnd)) {
        if (state_->RecordedAsMarkup(token).value_or(false)) {
            runs_.back().push_back(token);
        } else {
            ordinals_.emplace(SerialOf(token), content_.size());
            content_.push_back(token);
            runs_.emplace_back();
        }
    }
    lastOrdinalOf_.clear();
    for (const AlignmentGroup& group : groups) {
        for (TokenCode token : group.source) {
            if (const auto ordinal = OrdinalOf(token)) {
                std::size_t& last = lastOrdinalOf_[SerialOf(group.source.front())];
                last = std::max(last, *ordinal);
            }
        }
    }
    nextOrdinal_ = 0;
}

std::optional<std::size_t> HTMLAnnotator::OrdinalOf(TokenCode token) const
{
    const auto found = ordinals_.find(SerialOf(token));
    return found == ordinals_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

// Puts out the markup that the source has before the content that the token translates.
// While the translation follows the source's order, the source's markup comes out as it
// stands; otherwise the elements around the content are opened and closed as needed, and
// the markup that encloses no content (empty elements, stray end tags, elements without
// words) comes out once, before the translation of the content it stood before.
void HTMLAnnotator::PlaceMarkupFor(TokenCode token)
{
    const std::uint32_t type = TypeOf(token);
    std::optional<TokenCode> reference = IsEndType(type) ? std::optional<TokenCode>(token) : SourceOf(token);
    if (!reference && OrdinalOf(token))
        reference = token;
    const std::optional<std::size_t> first = reference ? OrdinalOf(*reference) : std::nullopt;
    if (!first) {
        AdjustOpenTags(token);
        return;
    }
    const auto groupEnd = lastOrdinalOf_.find(SerialOf(*reference));
    const std::size_t last = groupEnd == lastOrdinalOf_.end() ? *first : std::max(*first, groupEnd->second);
    const bool inOrder = *first == nextOrdinal_ && inStep_;
    if (!inOrder)
        AdjustOpenTags(token);
    for (std::size_t ordinal = *first; ordinal <= last; ++ordinal) {
        for (TokenCode markup : runs_[ordinal]) {
            if (!emitted_.contains(SerialOf(markup)) && (inOrder || !state_->EnclosesContent(markup)))
                EmitMarkup(markup);
        }
    }
    if (inOrder)
        openAsAt_ = content_[last];
    // The output keeps step with the source only while the furthest content so far was
    // placed with the source's own markup, or alone after the elements were adjusted.
    inStep_ = last + 1 >= nextOrdinal_ && (inOrder || *first == last);
    nextOrdinal_ = std::max(nextOrdinal_, last + 1);
}

// The tags open in the output are those open in the source at the content token; they
// are read from the markup state only when needed, so that a translation that follows
// the source costs no walk through the open elements per token.
std::vector<TokenCode>& HTMLAnnotator::OpenTags()
{
    if (openAsAt_) {
        std::vector<TokenCode> open;
        if (state_->AncestorsOf(*openAsAt_, open))
            open_ = std::move(open);
        openAsAt_.reset();
    }
    return open_;
}

void HTMLAnnotator::EmitMarkup(TokenCode markup)
{
    emitted_.insert(SerialOf(markup));
    output_.push_back(markup);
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
    std::vector<TokenCode> open = OpenTags();
    state_->RemoveClosedPairs(wanted);
    state_->RemoveClosedPairs(open);
    std::sort(wanted.begin(), wanted.end(), BySerial);
    std::sort(open.begin(), open.end(), BySerial);
    for (auto tag = open.rbegin(); tag != open.rend(); ++tag) {
        if (ContainsSerial(wanted, *tag) || IsEmptyMarkup(*tag))
            continue;
        // An element that the source closes only implicitly gets no end tag here either.
        TokenCode end;
        if (state_->FindEndTag(*tag, end))
            EmitMarkup(end);
    }
    for (TokenCode tag : wanted) {
        if (!ContainsSerial(open, tag))
            EmitMarkup(tag);
    }
    open_ = wanted;
}

void HTMLAnnotator::Emit(TokenCode token)
{
    if (IsEmptyMarkup(token) && !emitted_.insert(SerialOf(token)).second)
        return;
    output_.push_back(token);
}

} // namespace framework
