// Puts the markup of a translated sentence back around its target words. While the
// translation follows the source's order, the source's markup comes out as it stands,
// between the same words; where words moved, the tags that enclosed the source word a
// target word translates (as the chain's markup state recorded them) are opened and closed
// around it, and markup that encloses no words (empty elements, anchors, stray end tags)
// comes out once, before the word it stood before. Only end tags the source has come out.
// Sentences without an alignment wait for the next one that has one; at the end of the
// text or on cancellation they come out as they stand.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/SentenceAlignments.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace framework {

class MarkupState;
class MarkupTags;

class HTMLAnnotator : public Filter {
public:
    HTMLAnnotator(Producer* upstream, const MarkupTags* tags, TokenIdGenerator* generator, TokenTextTable* textTable,
                  const SentenceAlignments* alignments, MarkupState* state);
    TokenCode NextToken() override;

    // Replaces the tags open in the output; the last one is dropped unless it is markup.
    virtual void SetOpenTags(const std::vector<TokenCode>& tags);
    // Called after each sentence.
    virtual void SentenceDone() {}

protected:
    // Lets the markup already placed be placed again, as for a sentence that comes out anew.
    void ForgetPlacedMarkup();

private:
    void ProcessSentence();
    void Annotate(const std::vector<AlignmentGroup>& groups, TokenCode end);
    void ReadSourceSentence(TokenCode end, const std::vector<AlignmentGroup>& groups);
    std::optional<std::size_t> OrdinalOf(TokenCode token) const;
    void PlaceMarkupFor(TokenCode token);
    std::vector<TokenCode>& OpenTags();
    void AdjustOpenTags(TokenCode token);
    void Emit(TokenCode token);
    void EmitMarkup(TokenCode markup);
    bool IsMarkup(TokenCode token) const;
    bool IsSourceMarkup(TokenCode token) const;
    bool IsEmptyMarkup(TokenCode token) const;
    // The first source token of the group that translates the token, or nothing.
    std::optional<TokenCode> SourceOf(TokenCode token) const;

    const MarkupTags* tags_;
    const SentenceAlignments* alignments_;
    MarkupState* state_;
    std::deque<TokenCode> input_;
    std::vector<TokenCode> output_;
    std::deque<TokenCode> queue_;
    std::vector<TokenCode> open_;
    // When set, the tags open in the output are those around this source token.
    std::optional<TokenCode> openAsAt_;
    std::set<std::uint32_t> emitted_;
    // The current sentence's groups: the group's first source token by the serial of
    // each of its tokens.
    std::map<std::uint32_t, TokenCode> sourceBySerial_;
    // The current sentence's source: its content in order, the number of each piece by
    // its serial, the markup before each piece (one run more, for the markup after the
    // last), and the number of the last piece of each group by its first source token.
    std::vector<TokenCode> content_;
    std::map<std::uint32_t, std::size_t> ordinals_;
    std::vector<std::vector<TokenCode>> runs_;
    std::map<std::uint32_t, std::size_t> lastOrdinalOf_;
    // The number of the piece after the last one translated, and whether the output has
    // followed the source's markup up to it.
    std::size_t nextOrdinal_ = 0;
    bool inStep_ = true;
};

} // namespace framework
