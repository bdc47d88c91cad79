// The rule sets whose alternatives of a text are worked out all at once: the same list
// serves Apply, as an iterator of results, and the walk, as texts in the walk frame's
// parts. A text longer than a look-up may be (255 bytes) is left out, never cut.
#pragma once

#include "engine/enja/dict/RuleSets.h"

#include <optional>
#include <string_view>

namespace enja {

class PrecomputedRuleSetRep : public RuleSetRep_ {
public:
    ForwardIterator<RuleApplicationResult> Apply(const char* text, MaybeAnyLongerCallback* callback) override;

    // The walk keeps the alternative's place among the parts in frame.position.
    bool Start(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) override;
    bool Next(RuleWalkFrame& frame) override;
    bool Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary) override;
    void NoteAccepted(RuleWalkFrame&) override {}

protected:
    // Works out the alternatives of frame.input into the frame's parts, which start empty,
    // in order. Parts left empty mean the text itself is the one alternative: the walk then
    // hands it over without a part in between, as most texts have no other.
    virtual void WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) const = 0;
    // The acceptor of the alternative at the given place; none when it accepts every
    // entry unchanged.
    virtual std::optional<EntryAcceptor> AcceptorFor(std::size_t, std::string_view) const { return std::nullopt; }

private:
    // Moves frame.position to the first alternative from there that can be looked up and
    // hands its text over to frame.text (the part keeps the previous text's room only).
    static bool Settle(RuleWalkFrame& frame);
};

} // namespace enja
