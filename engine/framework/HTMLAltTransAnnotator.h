// The markup annotator of the alternate-translation chains: every alternative of the one
// sentence is a sentence of its own, and each must open with the markup that was open
// before the sentence and carry the sentence's own markup, so the annotator keeps the open
// tags it was first given and restores them after each sentence.
#pragma once

#include "engine/framework/HTMLAnnotator.h"

#include <vector>

namespace framework {

class HTMLAltTransAnnotator : public HTMLAnnotator {
public:
    using HTMLAnnotator::HTMLAnnotator;

    // Keeps the tags as the ones to restore, then sets them as HTMLAnnotator does.
    void SetOpenTags(const std::vector<TokenCode>& tags) override;
    // Sets the kept tags again, and lets the sentence's own markup be placed again in the
    // next alternative.
    void SentenceDone() override;

private:
    std::vector<TokenCode> initial_;
};

} // namespace framework
