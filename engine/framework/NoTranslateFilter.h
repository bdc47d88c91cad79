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
    bool EndsRegion(TokenCode token) const;

    const MarkupTags* tags_;
    std::optional<TokenCode> held_;
    std::optional<TokenCode> regionStart_;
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
    NoTranslateExpander(Producer* upstream, TokenIdGenerator* generator, CompoundTokenDatabase* database);
    TokenCode NextToken() override;

private:
    std::deque<TokenCode> queue_;
    CompoundTokenDatabase* database_;
};

} // namespace framework
