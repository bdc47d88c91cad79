/*
 * Carries stretches that must not be translated through the chain as single tokens.
 * HTMLNoTranslateFilter puts a marker before the start tag of such an element and another after
 * the token that ends it. NoTranslateFilter drops the markers and stores what stood between them
 * in the database under one new token, and NoTranslateExpander looks that token up and queues the
 * parts again. The folding filter and the expander therefore have to work on the same database.
 */
#include "engine/framework/NoTranslateFilter.h"

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/MarkupTags.h"

namespace framework {

HTMLNoTranslateFilter::HTMLNoTranslateFilter(Producer* upstream, const MarkupTags* tags,
                                             TokenIdGenerator* generator, TokenTextTable* textTable)
    : tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
    SetTokenTextTable(textTable);
}

TokenCode HTMLNoTranslateFilter::NextToken()
{
    // A held token goes out without being examined: it is either the start tag that follows its
    // opening marker or the marker that follows a closing token.
    if (held_) {
        const TokenCode token = *held_;
        held_.reset();
        return token;
    }
    const TokenCode token = Pull();
    if (!regionStart_) {
        if (!OpensRegion(token))
            return token;
        regionStart_ = token;
        // The start tag is counted here because it leaves through held_ and never reaches
        // EndsRegion.
        regionDepth_ = 1;
        held_ = token;
        return MakeToken(kTokenStopTranslating);
    }
    if (EndsRegion(token)) {
        held_ = MakeToken(kTokenStartTranslating);
        regionStart_.reset();
    }
    return token;
}

// A start tag of an element marked DONTTRANSLATE; its end tag outside a region is markup
// like any other.
bool HTMLNoTranslateFilter::OpensRegion(TokenCode token) const
{
    const auto text = TextOf(token);
    // An empty tag encloses nothing, so it opens no region even when its element is marked.
    if (!tags_->IsMarkupType(TypeOf(token)) || !text || tags_->IsEmptyTag(*text))
        return false;
    const auto parsed = tags_->ParseMarkup(*text);
    return parsed && parsed->kind == MarkupKind::StartTag && tags_->IsDontTranslate(*text);
}

// The end tag that closes the start tag's element (elements of the same kind nested in
// it counted), or markup that its element may not contain, closes the region; the closing
// token stays inside it.
bool HTMLNoTranslateFilter::EndsRegion(TokenCode token)
{
    if (!tags_->IsMarkupType(TypeOf(token)))
        return false;
    const auto start = TextOf(*regionStart_);
    const auto text = TextOf(token);
    if (!start || !text || !tags_->CanContain(*start, *text))
        return true;
    // With an element x that may contain its own kind, a start tag x, a nested x and two end tags
    // take the depth through 1, 2, 1 and 0, and only the last end tag closes the region.
    if (tags_->EndTagMatches(*start, *text))
        return --regionDepth_ == 0;
    if (tags_->SameTag(*start, *text) && !tags_->IsEmptyTag(*text))
        ++regionDepth_;
    return false;
}

NoTranslateFilter::NoTranslateFilter(Producer* upstream, TokenIdGenerator* generator,
                                     CompoundTokenDatabase* database)
    : database_(database)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
}

TokenCode NoTranslateFilter::NextToken()
{
    // Markers and collected tokens put nothing in the queue, so one call may pull many tokens
    // before it has one to return.
    while (queue_.empty()) {
        const TokenCode token = Pull();
        switch (TypeOf(token)) {
        case kTokenEOF:
            // A region still open at the end is folded whatever its depth, and its token is queued
            // ahead of EOF so that no text is lost.
            depth_ = 0;
            CloseLevel();
            queue_.push_back(token);
            break;
        case kTokenStopTranslating:
            ++depth_;
            break;
        case kTokenStartTranslating:
            CloseLevel();
            break;
        default:
            if (depth_ > 0)
                collected_.push_back(token);
            else
                queue_.push_back(token);
            break;
        }
    }
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

void NoTranslateFilter::CloseLevel()
{
    // An inner region only lowers the depth: Stop a Stop b Start c Start gives one token with the
    // parts a, b and c.
    if (--depth_ >= 1)
        return;
    TokenCode folded;
    if (CloseRegion(folded))
        queue_.push_back(folded);
}

bool NoTranslateFilter::CloseRegion(TokenCode& token)
{
    // An empty region leaves no token behind, and the caller's token is not touched.
    if (collected_.empty())
        return false;
    token = MakeToken(kTokenNoTranslate);
    database_->StoreParts(token, collected_);
    collected_.clear();
    return true;
}

NoTranslateExpander::NoTranslateExpander(Producer* upstream, TokenIdGenerator* generator,
                                         CompoundTokenDatabase* database, const MarkupTags* tags)
    : database_(database), tags_(tags)
{
    SetProducer(upstream);
    SetTokenIdGenerator(generator);
}

TokenCode NoTranslateExpander::NextToken()
{
    while (queue_.empty()) {
        const TokenCode token = Pull();
        std::vector<TokenCode> parts;
        // A folded token that the database does not know queues nothing, and the loop pulls the
        // next one.
        if (TypeOf(token) != kTokenNoTranslate)
            queue_.push_back(token);
        else if (database_->Lookup(token, parts))
            QueueParts(parts);
    }
    const TokenCode token = queue_.front();
    queue_.pop_front();
    return token;
}

void NoTranslateExpander::QueueParts(const std::vector<TokenCode>& parts)
{
    // Parts go straight to the queue and are not looked up again. They are rewritten only when
    // both the tag table and its text table are present.
    for (TokenCode part : parts)
        queue_.push_back(tags_ != nullptr && tags_->TextTable() != nullptr
                             ? WriteWithReferences(*tags_, *tags_->TextTable(), part)
                             : part);
}

} // namespace framework
