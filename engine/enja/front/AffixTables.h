// The affix rule tables of the English analysis: 210 prefix rules, 60 suffix rules and 10
// first-word plural rules, compiled from data/grammar/affixes by
// tools/grammar/affix_tables.py, each row pointing to the derivation template that says
// which stem entries the rule may use and how the derived entry is built. The readers
// below interpret a template for the affix rule sets and the affix acceptor.
#pragma once

#include "engine/enja/dict/FeatureSet.h"
#include "platform/base/Types.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace enja {

struct AffixTemplate {
    using Names = std::array<const char*, 10>; // null after the last name

    bool direct; // makes an entry for an unknown word by itself; affix rule sets skip it
    const char* stemCategory; // "" for none; a trailing "'" is ignored
    const char* derivedCategory; // a trailing "'" marks the derived FinePOS
    std::array<const char*, 3> conditions; // feature conditions on the stem's strings
    std::array<const char*, 3> outputs; // feature outputs; "NO" gives an empty string
    Names semanticCategories;
    Names slots;
    Names secondSlots;
    const char* secondText; // "@" stands for the stem translation's second text
    const char* japanese;
    int codeOverride; // 0: the stem translation's code stays
    bool adjustPreference;
    bool relative;
    SHORT preference;
};

struct AffixRule {
    const AffixTemplate* affixTemplate;
    bool groupStart; // rows of a group are alternatives; a match ends the group
    bool prefix;
    const char* stemSide; // replaces the affix to form the stem
    const char* surfaceSide; // the affix as written, with letter classes in a suffix
};

extern const AffixRule kPrefixRules[];
extern const std::size_t kPrefixRulesCount;
extern const AffixRule kSuffixRules[];
extern const std::size_t kSuffixRulesCount;
extern const AffixRule kFirstWordRules[];
extern const std::size_t kFirstWordRulesCount;

inline std::span<const AffixRule> PrefixRules() { return {kPrefixRules, kPrefixRulesCount}; }
inline std::span<const AffixRule> SuffixRules() { return {kSuffixRules, kSuffixRulesCount}; }
inline std::span<const AffixRule> FirstWordRules() { return {kFirstWordRules, kFirstWordRulesCount}; }

// The code of a category name in the installed grammar tables, a trailing "'" ignored; 0
// for an empty name or one the tables do not have.
int CategoryIndexOf(std::string_view name);
int StemCategoryIndex(const AffixTemplate& affixTemplate);
int DerivedCategoryIndex(const AffixTemplate& affixTemplate);
// Whether the derived category ends in "'".
bool DerivedCategoryMarked(const AffixTemplate& affixTemplate);

// Whether a feature string satisfies a condition: "*" matches any character, a pattern
// that ends first accepts the rest, a string that ends first needs the rest of the
// pattern to be "*" or "_"; an empty pattern accepts anything.
bool FeatureConditionHolds(std::string_view pattern, std::string_view text);
// The derived feature string: empty for "NO"; otherwise the stem string (nothing for
// "#") padded with "?" to the longer of the two, with every character of the output
// template other than "$", "*" and "." written over it; at most 100 characters.
std::string FeatureOutput(std::string_view outputTemplate, std::string_view stemText);

// The derived Japanese text: "+X" puts X before the stem translation, "-X" after it;
// otherwise a leading "@" is the stem translation, "<{WORD}>" the word in braces,
// "<{STEM}>" the stem's headword in braces, and every other character itself.
std::string RenderJapanese(std::string_view japaneseTemplate, std::string_view stemTranslation,
                           std::string_view word, std::string_view stemHeadword);
// The derived second text: each "@" is the stem translation's second text.
std::string RenderSecondText(std::string_view secondTemplate, std::string_view stemSecondText);

// The semantic sets the template gives derived translations: its semantic categories as
// an entity set, else its slot lists as a restriction set; false, slots untouched, when it
// gives none.
bool TemplateSemanticSlots(const AffixTemplate& affixTemplate, SemanticSlots& slots);

// The translation code: the template's override when it has one, else the given code.
int TemplateCode(const AffixTemplate& affixTemplate, int code);
// The preference value: the given one when the template adjusts nothing; else the
// template's, added to the given one when relative, kept within -32768..32767.
SHORT TemplatePreference(const AffixTemplate& affixTemplate, SHORT preference);

// A preference value moved by a change, kept within -32768..32767.
SHORT SaturatedPreference(int value);

} // namespace enja
