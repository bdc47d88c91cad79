/*
 * Tests one coded condition of a rule element against a parse node and answers whether it holds.
 * TestCondition picks the test by the operation's code; the helpers compare labels, texts and
 * feature sets or climb the parent and sibling links. Most tests only read the node, but codes 23,
 * 25 and 26 also write the matcher, so the order in which a rule's conditions run matters: 26 uses
 * the ancestors and the pattern that 25 left there. Headwords and translations are fetched on
 * first use and kept in the node's sense.
 */
#include "engine/enja/core/transfer/PatternConditions.h"

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternKinds.h"
#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/transfer/Wildcard.h"
#include "engine/enja/dict/SjisText.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>

namespace enja {

namespace {

constexpr DWORD kCodeMask = 0xFF;
constexpr WORD kFillerFlag = ParseNode::kMovableFiller;

// Lengths must agree before any byte is compared, which also keeps std::equal within b. Case is
// folded byte by byte; the casts are needed because tolower is undefined for negative char values.
bool SameBytes(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (a.size() != b.size())
        return false;
    if (!ignoreCase)
        return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// A label pattern of the ancestor conditions: exact, or by prefix when it ends in "*".
bool LabelMatches(std::string_view pattern, std::string_view label)
{
    // A lone "*" leaves an empty prefix, which fits any label, the empty one included.
    if (pattern.ends_with('*'))
        return label.starts_with(pattern.substr(0, pattern.size() - 1));
    return label == pattern;
}

// An ancestor pattern ending in "'" asks for a movable filler, any other for a node
// that is none.
bool AncestorMatches(std::string_view pattern, const ParseNode& node)
{
    // The quote is cut off before the label is compared, so "NP*'" asks for a filler whose label
    // begins with NP, while "NP*" refuses that same node.
    const bool filler = (node.flags & kFillerFlag) != 0;
    if (pattern.ends_with('\''))
        return filler && LabelMatches(pattern.substr(0, pattern.size() - 1), NodeLabel(node));
    return !filler && LabelMatches(pattern, NodeLabel(node));
}

bool IsGone(const ParseNode& node)
{
    // Tables without a GONE category give no code, and then no node counts as emptied.
    const auto& gone = InstalledPatternKinds().gone;
    return gone && node.kind == *gone;
}

// Calls visit with each word of a list whose words the separators part, in order, until
// visit answers false; whether every word was visited.
template <typename Visit>
bool EveryWord(std::string_view text, std::string_view separators, Visit visit)
{
    // Empty words between adjacent separators are passed over, so an empty list visits nothing and
    // answers true. At the last word, end is the text's size and start moves one past it, which
    // ends the loop.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start && !visit(text.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

bool IsLower(std::string_view text) { return !text.empty() && text[0] >= 'a' && text[0] <= 'z'; }

// The operation's second field is the number of a feature string here, not a text id. When the
// pattern or the string begins with a small letter, the pattern is read as a list of whole words;
// otherwise the two are compared position by position.
bool FeatureStringCondition(const ParseNode& node, const PatternOp& op)
{
    if (op.second >= ParseNode::kFeatureStringCount)
        return false;
    const std::string_view pattern = PatternFirstText(op);
    const std::string_view text = node.FeatureString(op.second);
    if (!IsLower(pattern) && !IsLower(text))
        return MatchesFeatureStringPattern(pattern, text);
    const bool negated = pattern.starts_with('-');
    // The visit stops at the first word equal to the string, so a false answer from EveryWord
    // means the string is listed. "-" is also a separator, so with "-ab,cd" the words are ab and
    // cd: the string "ab" fails and "ef" holds.
    const bool listed = !EveryWord(pattern, " ,-", [text](std::string_view word) { return word != text; });
    return negated ? !listed : listed;
}

// Conditions 12 and 18: each name of the list matches the next ancestor up, passing over
// movable fillers of the climbing node's own kind.
bool ParentChainMatches(const ParseNode& node, std::string_view names)
{
    // The position is kept across the words: each name is looked for above the node that matched
    // the name before it. An empty list holds at any node.
    const ParseNode* current = &node;
    return EveryWord(names, " ", [&current](std::string_view name) {
        const ParseNode* parent = current->Parent();
        // The label is tested before the skip, so a filler that itself has the wanted label is
        // taken as the match and not passed over.
        while (parent && !LabelMatches(name, NodeLabel(*parent)) && parent->kind == current->kind
               && (parent->flags & kFillerFlag)) {
            current = parent;
            parent = current->Parent();
        }
        if (!parent || !LabelMatches(name, NodeLabel(*parent)))
            return false;
        current = parent;
        return true;
    });
}

bool PrecededOnlyByGone(const ParseNode& node)
{
    // The back link is followed as a link to the previous sibling only from a node that is not a
    // first child; the walk must stop at the first child.
    for (const ParseNode* before = node.IsFirstChild() ? nullptr : node.BackLink(); before;
         before = before->IsFirstChild() ? nullptr : before->BackLink())
        if (!IsGone(*before))
            return false;
    return true;
}

// Conditions 17 and 24: an ancestor reached while the node stays the first (through GONE
// nodes) or the last constituent matches; the empty pattern asks for the top.
bool EdgeAncestorMatches(const ParseNode& node, std::string_view pattern, bool last)
{
    // The lone star holds at once, without asking whether the node stands at an edge.
    if (pattern == "*")
        return true;
    for (const ParseNode* current = &node;;) {
        // The edge is tested on the current node before its parent is looked at, so a parent
        // counts only when the whole path below it runs along that edge. For the empty pattern the
        // top node must pass this test too.
        if (last ? current->Next() != nullptr : !PrecededOnlyByGone(*current))
            return false;
        const ParseNode* parent = current->Parent();
        if (!parent)
            return pattern.empty();
        if (!pattern.empty() && AncestorMatches(pattern, *parent))
            return true;
        current = parent;
    }
}

// Condition 25: remembers the matching ancestors that begin with this node, nearest first, and the
// pattern for condition 26. Unlike condition 17 it doesn't look through GONE nodes: a GONE sibling
// before the node ends the climb. A first child must have a parent, which is used without a null
// test.
bool CollectFirstChildAncestors(PatternMatcher& matcher, const ParseNode& node, std::string_view pattern)
{
    matcher.ancestors.clear();
    matcher.ancestorPattern = pattern;
    for (const ParseNode* current = &node; current->IsFirstChild(); current = current->Parent()) {
        ParseNode* parent = current->Parent();
        if (AncestorMatches(pattern, *parent))
            matcher.ancestors.push_back(parent);
    }
    return !matcher.ancestors.empty();
}

// Condition 26: looks for a constituent that begins with the node condition 25 ran on and ends
// with this one. Without an earlier success of condition 25 on the same matcher, the list is empty
// and the condition fails.
bool FindCommonAncestor(PatternMatcher& matcher, const ParseNode& node)
{
    std::vector<ParseNode*> closing;
    for (const ParseNode* current = &node; !current->Next();) {
        ParseNode* parent = current->Parent();
        if (!parent)
            break;
        if (AncestorMatches(matcher.ancestorPattern, *parent))
            closing.push_back(parent);
        current = parent;
    }
    matcher.commonAncestor = nullptr;
    // The remembered ancestors run from the nearest upwards, so the first one also found in
    // closing is the smallest constituent spanning both nodes. The earlier result was cleared
    // first, so a failure leaves null.
    for (ParseNode* opening : matcher.ancestors)
        if (std::find(closing.begin(), closing.end(), opening) != closing.end()) {
            matcher.commonAncestor = opening;
            break;
        }
    return matcher.commonAncestor != nullptr;
}

// A leaf is empty only when it is GONE; a node with children is empty when all of them are,
// whatever its own label.
bool IsEmptyConstituent(const ParseNode& node)
{
    if (!node.FirstChild())
        return IsGone(node);
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        if (!IsEmptyConstituent(*child))
            return false;
    return true;
}

// Condition 22: the count of non-empty children against "n", "n+" or "n-".
bool ChildCountMatches(const ParseNode& node, std::string_view text)
{
    int wanted = 0;
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), wanted);
    if (error != std::errc())
        return false;
    int count = 0;
    for (const ParseNode* child = node.FirstChild(); child; child = child->Next())
        if (!IsEmptyConstituent(*child))
            ++count;
    // Both signs are strict: with "2+" three non-empty children pass and two do not, and with "2-"
    // only none or one pass. Other characters after the number are ignored.
    const char relation = rest < text.data() + text.size() ? *rest : '\0';
    if (relation == '+')
        return count > wanted;
    if (relation == '-')
        return count < wanted;
    return count == wanted;
}

FeatureSets SetsOfText(std::string_view text)
{
    FeatureSets sets{};
    FeatureSetsFromText(sets, text);
    return sets;
}

// Only the first set of the text is used. A text that names no code there asks for nothing, so the
// answer is true.
bool HasAllCodes(const FeatureSet& set, std::string_view text)
{
    const FeatureSets sets = SetsOfText(text);
    const FeatureSet& wanted = sets[0];
    const int codes = wanted.CodeCount();
    for (int i = 0; i < codes; ++i)
        if (!FeatureSetHasCategory(set, wanted.codes[static_cast<std::size_t>(i)]))
            return false;
    return true;
}

// Codes after the first are ignored, and unlike HasAllCodes a text without codes fails.
bool HasFirstCode(const FeatureSet& set, std::string_view text)
{
    const FeatureSets sets = SetsOfText(text);
    const FeatureSet& wanted = sets[0];
    return wanted.CodeCount() > 0 && FeatureSetHasCategory(set, wanted.codes[0]);
}

// A node without a sense has no text and fails even the pattern "*", while an empty text is still
// a text and passes it.
bool SenseTextMatches(const std::optional<std::string_view>& text, std::string_view pattern, bool ignoreCase)
{
    return text && MatchesTextPattern(pattern, *text, ignoreCase);
}

// The stored text of the FinePOS's paraphrase at the sense's reading index; empty when it
// has none there.
std::string TranslationOf(const NodeSense& sense)
{
    int index = 0;
    for (auto it = sense.finePOS.GetParaphrases(); !it.AtEnd(); it.Advance(), ++index)
        if (index == sense.readingIndex)
            return it.Current().GetStoredText();
    return std::string();
}

} // namespace

std::string_view NodeLabel(const ParseNode& node)
{
    // A missing name becomes the empty label, since a string_view must not be built from a null
    // pointer.
    const char* name = GrammarTables().CategoryName(node.kind);
    return name ? name : "";
}

std::optional<std::string_view> NodeHeadword(const ParseNode& node)
{
    if (!node.sense)
        return std::nullopt;
    // The node is const but its sense is not: the first call stores the headword there and later
    // calls reuse it. The returned view points into that stored text.
    NodeSense& sense = *node.sense;
    if (!sense.headword)
        sense.headword = sense.entry.GetHeadword();
    return *sense.headword;
}

std::optional<std::string_view> NodeTranslation(const ParseNode& node)
{
    if (!node.sense)
        return std::nullopt;
    NodeSense& sense = *node.sense;
    // An empty translation is stored as well, so a sense without a paraphrase at its index is not
    // searched again.
    if (!sense.translation)
        sense.translation = TranslationOf(sense);
    return *sense.translation;
}

bool MatchesTextPattern(std::string_view pattern, std::string_view text, bool ignoreCase)
{
    if (pattern == "*")
        return true;
    if (pattern.starts_with('*')) {
        const std::string_view tail = pattern.substr(1);
        // The size test must come first, or the subtraction would wrap. The boundary test is
        // needed because the second byte of a Shift JIS character can equal an ASCII letter, so
        // equal bytes alone could start in the middle of a character.
        return text.size() >= tail.size() && IsCharacterBoundary(text, text.size() - tail.size())
               && SameBytes(text.substr(text.size() - tail.size()), tail, ignoreCase);
    }
    // Whole or by its head, a match begins with the pattern's first byte: most texts tried
    // differ there, and are told apart before the pattern is searched for a star.
    if (!pattern.empty() && (text.empty() || !SameBytes(text.substr(0, 1), pattern.substr(0, 1), ignoreCase)))
        return false;
    // What follows the star is not looked at: "ab*cd" has its star at 2 and matches "abxy" on the
    // first two bytes.
    if (const std::size_t star = pattern.find('*'); star != std::string_view::npos)
        return text.size() >= star && SameBytes(text.substr(0, star), pattern.substr(0, star), ignoreCase);
    return SameBytes(pattern, text, ignoreCase);
}

bool MatchesFeatureStringPattern(std::string_view pattern, std::string_view text)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char want = pattern[i];
        // Past the end of the string the character reads as zero, which the wildcards accept and
        // letters do not: "C&" matches "S", but "CS" does not.
        const char have = i < text.size() ? text[i] : '\0';
        switch (want) {
        case '&': case '*': case '@': case 'X': case 'Y': case 'Z':
            continue;
        case 'C':
            if (have == 'C' || have == 'S' || have == 'P')
                continue;
            return false;
        case 'P':
        case 'S':
            if (have == want || have == 'C')
                continue;
            return false;
        default:
            if (have != want)
                return false;
        }
    }
    return true;
}

int PatternOpCode(const PatternOp& op) { return static_cast<int>((op.flags >> kPatternCodeShift) & kCodeMask); }

std::string_view PatternFirstText(const PatternOp& op) { return GrammarTables().PatternText(op.first); }

std::string_view PatternSecondText(const PatternOp& op) { return GrammarTables().PatternText(op.second); }

bool NodeSetHasCategoriesOfText(const ParseNode& node, int k, std::string_view text)
{
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (k < 0 || static_cast<std::size_t>(k) >= node.features.size())
        return false;
    return HasAllCodes(node.features[static_cast<std::size_t>(k)], text);
}

bool TestCondition(PatternMatcher& matcher, const ParseNode& node, const PatternOp& op)
{
    const std::string_view text = PatternFirstText(op);
    switch (PatternOpCode(op)) {
    case 1:
        return MatchesTextPattern(text, NodeLabel(node));
    case 2:
        return FeatureStringCondition(node, op);
    case 11: {
        const char* name = JapaneseCategoryName(node.japaneseCategory);
        return MatchesTextPattern(text, name ? name : "");
    }
    case 12:
    case 18:
        return ParentChainMatches(node, text);
    case 13:
        // A node without Japanese text passes only the lone star; condition 27 below fails on such
        // a node whatever its pattern.
        return node.japaneseText ? MatchesTextPattern(text, *node.japaneseText) : text == "*";
    case 14:
        return SenseTextMatches(NodeHeadword(node), text, false);
    case 15:
        return SenseTextMatches(NodeTranslation(node), text, false);
    case 16:
        // Looks for the text's first category only, where condition 50 asks the same set for all
        // of them.
        return HasFirstCode(node.features[0], text);
    case 17:
        return EdgeAncestorMatches(node, text, false);
    case 20:
    case 21:
    case 53:
        return true;
    case 22:
        return ChildCountMatches(node, text);
    case 23:
        // The barrier stays down for the conditions that follow until the matcher is reset.
        matcher.barrier = false;
        return true;
    case 24:
        return EdgeAncestorMatches(node, text, true);
    case 25:
        return CollectFirstChildAncestors(matcher, node, text);
    case 26:
        return FindCommonAncestor(matcher, node);
    case 27:
        return node.japaneseText && WildcardMatch(text, *node.japaneseText);
    case 28:
        return SenseTextMatches(NodeTranslation(node), text, true);
    case 50:
    case 51:
    case 52:
        // The code gives the set number: 50, 51 and 52 read sets 0, 1 and 2.
        return HasAllCodes(node.features[static_cast<std::size_t>(PatternOpCode(op) - 50)], text);
    default:
        return false;
    }
}

} // namespace enja
