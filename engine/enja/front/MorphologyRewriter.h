// Spelling variants of looked-up words: British spellings (colour, centre, realise,
// travelling), Latin and French plurals (formulae, plateaux) and emphatic repetitions
// (sooooo). The morphology rule set offers a text as it is and then with one word at a
// time written as each of its variants; what is found for a variant is accepted only as
// a copy with a lowered preference, made in the look-up's temporary dictionary.
#pragma once

#include "engine/enja/front/RuleResults.h"

#include <string>
#include <string_view>
#include <vector>

namespace enja {

class E_Source_Morphology_Rewriter {
public:
    // The variants of a word in the order they are made: infix rewrites, ending rewrites,
    // then repeated letters written once or twice. Answers for words with at most one
    // variant are remembered in the process-wide cache.
    static std::vector<std::string> Variants(std::string_view word);
    // The same variants, held for the calling thread: valid until its next call.
    static const std::vector<std::string>& HeldVariants(std::string_view word);
};

class Morphology_E_Source_RewriterRuleSetRep : public PrecomputedRuleSetRep {
public:
    RuleSetRep_* Clone() const override { return new Morphology_E_Source_RewriterRuleSetRep; }
    // The text itself is accepted as it is; a variant through a lowering acceptor.
    bool Accept(RuleWalkFrame& frame, Entry_EX& entry, const Dictionary_EX& temporary) override;

protected:
    void WorkOut(RuleWalkFrame& frame, MaybeAnyLongerCallback* callback) const override;
    std::optional<EntryAcceptor> AcceptorFor(std::size_t position, std::string_view input) const override;
};

// Accepts a found entry as a copy in the temporary dictionary whose FinePOSes have their
// preference lowered by 4096 (2.0 in units of 1/2048); entries of user dictionaries and of
// the temporary dictionary itself are refused.
class PValueLoweringEntryAcceptorRep : public EntryAcceptorRep_ {
public:
    static constexpr int kLowering = 4096;
    // FinePOSes copied from a dictionary numbered 100 to 997.
    static constexpr int kMidDictionaryFinePOSes = 16;

    bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) override;
    EntryAcceptorRep_* Clone() const override { return new PValueLoweringEntryAcceptorRep; }
};

} // namespace enja
