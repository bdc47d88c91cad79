// The translator of the alternate-translation chains: reads the request's one sentence with
// the client's selection markers, analyses it once keeping the alternatives, and then
// produces its distinct alternative translations one after the other, each a whole output
// sentence, then the end of the input. The alternatives vary the selected constituent (the
// whole sentence without a selection); a sentence that cannot be analysed comes back
// untranslated, once.
#pragma once

#include "engine/enja/core/AlternateFinder.h"
#include "engine/enja/core/EtoJTranslator.h"

#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace enja {

class EtoJAltTranslator : public EtoJTranslator {
public:
    // The width of the lists the sentence's analysis keeps.
    static constexpr WORD kAlternateWidth = 20;

    EtoJAltTranslator();
    ~EtoJAltTranslator() override;

    // The number of alternates of the sentence; nothing before it was read.
    std::optional<std::size_t> AlternateCount() const { return count_; }
    // The extent of the constituent whose alternatives are produced, in bytes of the
    // sentence's narrow text; nothing when none was chosen.
    std::optional<SourceExtent> SelectedExtent() const;
    // The selections read, as character positions of the sentence, innermost first.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& Selections() const { return selections_; }

protected:
    void ProcessPending() override;
    // Selection markers are swallowed and recorded; an end marker without an open start
    // forms no selection.
    bool FilterToken(framework::TokenCode token, std::uint32_t position) override;

private:
    void PrepareAlternates();
    std::size_t CountAlternates();
    // Queues the next alternative whose text was not produced yet; false when none is left.
    bool QueueNextAlternate();
    void PassSentenceThrough();

    std::optional<std::size_t> count_;
    std::size_t next_ = 0;
    std::set<std::u16string> produced_;
    bool finished_ = false;
    std::unique_ptr<SentenceContext> context_;
    std::optional<Dictionary_EX> dictionary_;
    IncomingSentence sentence_;
    std::deque<std::uint32_t> openSelections_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> selections_;
    std::unique_ptr<AlternateFinder> finder_;
};

} // namespace enja
