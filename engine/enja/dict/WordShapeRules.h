// The word-shape rules through which the guesser for undefined words finds the entries
// that a word's shape alone tells (names beginning "Mc", names ending "ski", ...). The
// English analysis front end supplies the rules by installing them; until then no rule
// fits any word.
#pragma once

#include "engine/enja/dict/FeatureSet.h"
#include "platform/base/Types.h"

#include <string>
#include <string_view>

namespace enja {

// One rule, as a walk of the rules hands it out.
class WordShapeRule {
public:
    virtual ~WordShapeRule() = default;
    // Whether the rule makes an entry by itself.
    virtual bool MakesEntry() const = 0;
    // The grammar category of the entry's FinePOS, and whether it is marked (flag A).
    virtual int SourcePOS() const = 0;
    virtual bool FlagA() const = 0;
    // Sub-part-of-speech text 0 to 2 for the word, of up to 100 bytes.
    virtual std::string SubPOSText(int index, std::string_view word) const = 0;
    virtual SHORT Weight() const = 0;
    virtual std::string Translation(std::string_view prefix, std::string_view word, std::string_view suffix) const = 0;
    virtual std::string Note(std::string_view text) const = 0;
    virtual int InflectionPattern() const = 0;
    // Fills the three slots from the rule; false, slots unchanged, when it has none.
    // categoryText is the name of the rule's grammar category.
    virtual bool SemanticSlots(enja::SemanticSlots& slots, std::string_view categoryText) const = 0;
};

// A walk of the rules.
class WordShapeRules {
public:
    virtual ~WordShapeRules() = default;
    // The first rule from position on that matches the word, position then moved past the
    // rest of that rule's group; null at the end of the rules.
    virtual const WordShapeRule* NextWordShapeRule(int& position, std::string_view word) const = 0;
};

// Makes the rules the ones the guesser walks (null: none). The caller keeps them alive
// while they are installed.
void InstallWordShapeRules(const WordShapeRules* rules);
const WordShapeRules* InstalledWordShapeRules();

} // namespace enja
