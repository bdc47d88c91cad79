// Stretches of a document that reach the output exactly as they came in. The
// HTMLNoTranslateFilter brackets the elements that the scheme marks DONTTRANSLATE with
// "StopTranslating" and "StartTranslating"; the NoTranslateFilter folds every bracketed
// stretch into one opaque "NoTranslate" token, keeping the folded tokens in a compound
// token database; the NoTranslateExpander, near the end of the chain, puts them back.
#pragma once

#include "engine/framework/PipelineStages.h"

#include <deque>
#include <optional>
#include <vector>

namespace framework {

class CompoundTokenDatabase;
class MarkupTags;

class HTMLNoTranslateFilter : public Filter {
public:
    // The upstream may be null and wired later by the chain.
    HTMLNoTranslateFilter(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator,
                          TokenTextTable* textTable);
    TokenCode NextToken() override;

private:
    bool OpensRegion(TokenCode token) const;
    // Follows the elements of the region's kind nested in it; true when the token ends it.
    bool EndsRegion(TokenCode token);

    const MarkupTags* tags_;
    std::optional<TokenCode> held_;
    std::optional<TokenCode> regionStart_;
    // Elements of the region's kind open inside the region, its own start tag included.
    std::size_t regionDepth_ = 0;
};

class NoTranslateFilter : public Filter {
public:
    NoTranslateFilter(Producer* upstream, TokenIdGenerator* generator, CompoundTokenDatabase* database);
    TokenCode NextToken() override;

    // Folds the collected tokens into a new "NoTranslate" token; false when none were
    // collected.
    virtual bool CloseRegion(TokenCode& token);

private:
    void CloseLevel();

    std::deque<TokenCode> queue_;
    CompoundTokenDatabase* database_;
    std::vector<TokenCode> collected_;
    std::int32_t depth_ = 0;
};

class NoTranslateExpander : public Filter {
public:
    // With a tag table, the text among the parts is written as the character-set filter
    // writes the text of the rest of the page, so that a character that was a reference
    // in the source never comes out as markup.
    NoTranslateExpander(Producer* upstream, TokenIdGenerator* generator, CompoundTokenDatabase* database,
                        const MarkupTags* tags = nullptr);
    TokenCode NextToken() override;

private:
    void QueueParts(const std::vector<TokenCode>& parts);

    std::deque<TokenCode> queue_;
    CompoundTokenDatabase* database_;
    const MarkupTags* tags_;
};

} // namespace framework
