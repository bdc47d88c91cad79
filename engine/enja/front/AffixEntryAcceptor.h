// The acceptor attached to a stem that an affix rule made: when the stem's entry is a
// fitting base for the looked-up word, it builds an entry for the word in the look-up's
// temporary dictionary from every FinePOS of the stem that the rule's template allows,
// changed as the template says (category, features, preference, Japanese with the affix's
// meaning, semantic categories), and hands that entry on instead of the stem's. Stems
// found only in user dictionaries, and stems shorter than three bytes, are never used.
#pragma once

#include "engine/enja/dict/RuleSets.h"
#include "engine/enja/front/AffixTables.h"

#include <string>

namespace enja {

class AffixEntryAcceptorRep : public EntryAcceptorRep_ {
public:
    AffixEntryAcceptorRep(std::string word, const AffixTemplate& affixTemplate)
        : word_(std::move(word)), template_(affixTemplate)
    {
    }

    bool Accept(Entry_EX& entry, const Dictionary_EX& temporary) override;
    EntryAcceptorRep_* Clone() const override { return new AffixEntryAcceptorRep(word_, template_); }

private:
    // Adds to the derived entry the FinePOS derived from one FinePOS of the stem entry;
    // false when the template does not allow that FinePOS.
    bool Derive(const Entry_EX& stem, const FinePOS_EX& stemFinePOS, const Entry_EX& derived) const;

    std::string word_;
    const AffixTemplate& template_;
};

} // namespace enja
