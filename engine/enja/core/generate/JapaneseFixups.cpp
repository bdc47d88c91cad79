#include "engine/enja/core/generate/JapaneseFixups.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/shared/SemanticCategories.h"
#include "engine/enja/core/generate/KindClasses.h"
#include "engine/enja/core/generate/TopicParticle.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/ParseTreeBuilder.h"
#include "engine/enja/core/transfer/SequenceMatch.h"
#include "engine/enja/tables/NameTables.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace enja {
namespace {

// Node kinds the passes look for or make.
constexpr int kAccusative = 2;         // Acc
constexpr int kAdjectivePhrase = 4;    // ADJP
constexpr int kOnlyAdverb = 6;         // ADVONLY
constexpr int kAdverbPhrase = 7;       // ADVP
constexpr int kBe = 10;                // BE
constexpr int kBut = 11;               // BUT
constexpr int kCloseQuote = 13;        // CLOSEQ
constexpr int kNounComplement = 23;    // NCOMP
constexpr int kNegation = 24;          // NEG
constexpr int kNominative = 25;        // Nom
constexpr int kNounPhrase = 26;        // NP
constexpr int kPast = 29;              // Past
constexpr int kPreposition = 31;       // PREP
constexpr int kPresent = 32;           // Present
constexpr int kQuestionClause = 35;    // Q1
constexpr int kSentence = 42;          // S
constexpr int kTense = 46;             // Tns
constexpr int kInflectedVerbPhrase = 53; // VPI

// Feature classes.
constexpr int kGapClauseClass = 0;
constexpr int kTenseClass = 3;
constexpr int kClauseClass = 4;
constexpr int kVerbPhraseClass = 5;
constexpr int kNegativeWordClass = 7;
static_assert(kNegativeWordClass < KindClasses::kClassCount);

// Japanese categories.
constexpr int kJapaneseAdjective = 2;       // ADJ
constexpr int kJapaneseNoun = 134;          // N
constexpr int kJapanesePostposition = 151;  // PostP
constexpr int kJapaneseExistenceVerb = 186; // VCr
constexpr int kJapaneseVowelVerb = 192;     // VV

// The tense digit of a node is this character of its feature string 0: "1" present, "2" past.
constexpr std::size_t kTenseDigit = 1;

bool IsFiller(const ParseNode& node)
{
    return (node.flags & ParseNode::kMovableFiller) != 0;
}

bool HasText(const ParseNode& node)
{
    return node.japaneseText && !node.japaneseText->empty();
}

ParseNode* LastChild(const ParseNode& node)
{
    ParseNode* child = node.FirstChild();
    while (child && child->Next())
        child = child->Next();
    return child;
}

ParseNode* PreviousSibling(const ParseNode& node)
{
    return node.IsFirstChild() ? nullptr : node.BackLink();
}

// Present or Past by the node's tense digit; none for any other digit.
std::optional<int> TenseOf(const ParseNode& node)
{
    const std::string_view features = node.FeatureString(0);
    if (features.size() <= kTenseDigit)
        return std::nullopt;
    if (features[kTenseDigit] == '1')
        return kPresent;
    if (features[kTenseDigit] == '2')
        return kPast;
    return std::nullopt;
}

// The node after node in preorder; with a top, only inside the top's subtree.
ParseNode* NextInPreorder(const ParseNode& node, const ParseNode* top = nullptr)
{
    if (ParseNode* child = node.FirstChild())
        return child;
    for (const ParseNode* at = &node; at && at != top; at = at->Parent()) {
        if (ParseNode* next = at->Next())
            return next;
    }
    return nullptr;
}

// Visits every node of the tree in preorder; a visit may change the node's subtree and
// insert siblings after it, which are then visited too. True when a visit changed the tree.
template <class Visit>
bool ForEachNode(ParseNode* root, Visit visit)
{
    bool changed = false;
    for (ParseNode* node = root; node; node = NextInPreorder(*node))
        changed = visit(*node) || changed;
    return changed;
}

// Whether a node below top passes the test; the search does not go below nodes that
// enter refuses.
template <class Test, class Enter>
bool HoldsBelow(const ParseNode& top, Test test, Enter enter)
{
    for (const ParseNode* child = top.FirstChild(); child; child = child->Next())
        if (test(*child) || (enter(*child) && HoldsBelow(*child, test, enter)))
            return true;
    return false;
}

// Whether a negative word stands in the node's own clause or verb phrase, not in one
// nested below it.
bool HoldsNegativeWord(const ParseNode& node, KindClasses& classes)
{
    return HoldsBelow(
        node, [&classes](const ParseNode& below) { return classes.In(below, kNegativeWordClass); },
        [&classes](const ParseNode& below) {
            return !classes.In(below, kClauseClass) && !classes.In(below, kVerbPhraseClass);
        });
}

std::unique_ptr<ParseNode> Blank(int kind)
{
    auto node = std::make_unique<ParseNode>();
    node->kind = kind;
    return node;
}

// A Tns node holding a Present or Past node.
std::unique_ptr<ParseNode> TenseNode(int tense)
{
    std::unique_ptr<ParseNode> node = Blank(kTense);
    node->SetFirstChild(Blank(tense).release());
    return node;
}

void InsertAfter(ParseNode& node, std::unique_ptr<ParseNode> inserted)
{
    if (ParseNode* next = node.Next())
        next->InsertBefore(inserted.release());
    else
        node.SetNext(inserted.release());
}

void AppendChild(ParseNode& parent, std::unique_ptr<ParseNode> child)
{
    if (ParseNode* last = LastChild(parent))
        InsertAfter(*last, std::move(child));
    else
        parent.SetFirstChild(child.release());
}

bool OnFirstChildChain(const ParseNode& node, int kind)
{
    for (const ParseNode* at = &node; at; at = at->FirstChild()) {
        if (at->kind == kind)
            return true;
    }
    return false;
}

// A noun, or a phrase that ends in one, directly followed by a verb is the verb's object:
// it takes the particle "-wo". The phrase becomes a shell around a copy of itself and the
// particle, so the copy is followed by the particle and is never marked again.
bool MarkObjects(ParseNode* root)
{
    return ForEachNode(root, [](ParseNode& node) {
        bool endsInNoun = false;
        for (const ParseNode* at = &node; at && !endsInNoun; at = LastChild(*at))
            endsInNoun = at->japaneseCategory == kJapaneseNoun;
        if (!endsInNoun || !FindNextInSequence(node, IsVerbCategory))
            return false;
        std::unique_ptr<ParseNode> particle = Blank(kAccusative);
        particle->japaneseText = "-wo";
        particle->japaneseCategory = kJapanesePostposition;
        WrapWithSibling(&node, particle.get(), false);
        particle.release();
        return true;
    });
}

// The tense of the verb a clause ends in: down the clause's last children, passing over a
// final NEG or CLOSEQ to the node before it.
std::optional<int> ClauseTense(const ParseNode& clause)
{
    for (const ParseNode* level = &clause; const ParseNode* last = LastChild(*level);) {
        const ParseNode* examined = last;
        if (last->kind == kNegation || last->kind == kCloseQuote) {
            if (const ParseNode* before = PreviousSibling(*last))
                examined = before;
        }
        if (IsVerbCategory(*examined)) {
            if (std::optional<int> tense = TenseOf(*examined))
                return tense;
        }
        level = examined;
    }
    return std::nullopt;
}

// Every clause gets a final Tns node with its verb's tense. A node is handled after its
// subtree and its following siblings, so an inner clause has its Tns before the clause
// around it looks down its last children.
bool AddClauseTenses(ParseNode* root, KindClasses& classes)
{
    // Visiting next siblings before first children and reversing gives that order. The
    // lists are the calling thread's, emptied for each tree so that their room is reused.
    thread_local std::vector<ParseNode*> order;
    thread_local std::vector<ParseNode*> pending;
    order.clear();
    pending.clear();
    if (root)
        pending.push_back(root);
    while (!pending.empty()) {
        ParseNode* node = pending.back();
        pending.pop_back();
        order.push_back(node);
        if (node->FirstChild())
            pending.push_back(node->FirstChild());
        if (node->Next())
            pending.push_back(node->Next());
    }
    bool changed = false;
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        if (!classes.In(**node, kClauseClass))
            continue;
        if (std::optional<int> tense = ClauseTense(**node)) {
            AppendChild(**node, TenseNode(*tense));
            changed = true;
        }
    }
    return changed;
}

// In "V1 but V2" under a movable verb phrase of the same kind, the first verb phrase gets
// its own Tns node, since the second one carries the clause's tense.
bool AddCoordinatedTenses(ParseNode* root, KindClasses& classes)
{
    return ForEachNode(root, [&classes](ParseNode& phrase) {
        if (!IsFiller(phrase) || !classes.In(phrase, kVerbPhraseClass))
            return false;
        ParseNode* first = phrase.FirstChild();
        if (!first || first->kind != phrase.kind || IsFiller(*first))
            return false;
        const std::optional<int> tense = TenseOf(*first);
        const ParseNode* conjunction = first->Next();
        if (!tense || !conjunction || !OnFirstChildChain(*conjunction, kBut))
            return false;
        const ParseNode* second = conjunction->Next();
        if (!second || second->kind != phrase.kind)
            return false;
        InsertAfter(*first, TenseNode(*tense));
        return true;
    });
}

bool IsAnimate(const ParseNode& node)
{
    static const std::optional<int> animate = SemanticCategoryCode("animate");
    return animate && FeatureSetHasCategory(node.features[0], static_cast<SHORT>(*animate));
}

ParseNode* FollowingOfKind(ParseNode* node, int kind)
{
    while (node && node->kind != kind)
        node = node->Next();
    return node;
}

// "be" is "i-" (iru) after an animate subject and "ar-" (aru) otherwise; negated, "ina-"
// and "na-".
bool ChooseBeStems(ParseNode* root, KindClasses& classes)
{
    return ForEachNode(root, [&classes](ParseNode& clause) {
        if (!classes.In(clause, kClauseClass))
            return false;
        const ParseNode* subject = FollowingOfKind(clause.FirstChild(), kNounPhrase);
        const ParseNode* phrase = subject ? FollowingOfKind(subject->Next(), kInflectedVerbPhrase) : nullptr;
        ParseNode* be = phrase ? phrase->FirstChild() : nullptr;
        while (be && be->kind != kBe)
            be = be->FirstChild();
        if (!be || !be->japaneseText)
            return false;
        const bool animate = IsAnimate(*subject);
        if (*be->japaneseText == "BE") {
            be->japaneseText = animate ? "i-" : "ar-";
            be->japaneseCategory = animate ? kJapaneseVowelVerb : kJapaneseExistenceVerb;
        } else if (*be->japaneseText == "BE-Neg") {
            be->japaneseText = animate ? "ina-" : "na-";
            be->japaneseCategory = kJapaneseAdjective;
        } else {
            return false;
        }
        return true;
    });
}

// A noun complement left holding nothing but the preposition "for" loses it.
bool DropStrayFor(ParseNode* root)
{
    return ForEachNode(root, [](ParseNode& complement) {
        if (complement.kind != kNounComplement)
            return false;
        const ParseNode* preposition = complement.FirstChild();
        if (!preposition || preposition->kind != kPreposition || preposition->Next()
            || preposition->FeatureString(0) != "for")
            return false;
        FreeChain(complement.DetachFirstChild());
        return true;
    });
}

// A verb phrase with a negative word of its own that ends in a verb is followed by NEG.
bool NegateVerbPhrases(ParseNode* root, KindClasses& classes)
{
    return ForEachNode(root, [&classes](ParseNode& phrase) {
        if (!classes.In(phrase, kVerbPhraseClass) || !HoldsNegativeWord(phrase, classes))
            return false;
        bool endsInVerb = false;
        for (const ParseNode* at = LastChild(phrase); at && !endsInVerb; at = LastChild(*at))
            endsInVerb = IsVerbCategory(*at);
        if (!endsInVerb)
            return false;
        InsertAfter(phrase, Blank(kNegation));
        return true;
    });
}

// A clause with a negative word of its own gets NEG before the first tense node at the end
// (last or second to last) of a chain down its last children.
bool NegateClauses(ParseNode* root, KindClasses& classes)
{
    return ForEachNode(root, [&classes](ParseNode& clause) {
        if (!classes.In(clause, kClauseClass) || !HoldsNegativeWord(clause, classes))
            return false;
        for (const ParseNode* level = &clause; ParseNode* last = LastChild(*level); level = last) {
            ParseNode* before = PreviousSibling(*last);
            ParseNode* tense = classes.In(*last, kTenseClass) ? last
                               : before && classes.In(*before, kTenseClass) ? before
                                                                         : nullptr;
            if (tense) {
                tense->InsertBefore(Blank(kNegation).release());
                return true;
            }
        }
        return false;
    });
}

// A clause with "only" of its own says "dakede-aru" after its tense.
bool AddOnly(ParseNode* root, KindClasses& classes)
{
    return ForEachNode(root, [&classes](ParseNode& clause) {
        if (!classes.In(clause, kClauseClass)
            || !HoldsBelow(
                clause, [](const ParseNode& below) { return below.kind == kOnlyAdverb; },
                [&classes](const ParseNode& below) { return !classes.In(below, kClauseClass); }))
            return false;
        for (ParseNode* at = LastChild(clause); at; at = LastChild(*at)) {
            if (at->kind == kTense) {
                std::unique_ptr<ParseNode> only = Blank(0);
                only->japaneseText = "dakede-aru";
                InsertAfter(*at, std::move(only));
                return true;
            }
        }
        return false;
    });
}

// The particle a node without text of kind Nom takes; false when the node is no such node.
bool SetParticle(ParseNode* node, const char* particle)
{
    if (!node || node->kind != kNominative || HasText(*node))
        return false;
    node->japaneseText = particle;
    return true;
}

// Subjects inside relative and other gap clauses take "ga".
bool MarkGapClauseSubjects(ParseNode* root, KindClasses& classes)
{
    return ForEachNode(root, [&classes](ParseNode& clause) {
        if (!classes.In(clause, kGapClauseClass) || clause.kind == kQuestionClause || clause.kind == kSentence)
            return false;
        bool changed = false;
        for (ParseNode* node = clause.FirstChild(); node; node = NextInPreorder(*node, &clause)) {
            if (node->kind == kNounPhrase && IsFiller(*node))
                changed = SetParticle(LastChild(*node), "ga") || changed;
        }
        return changed;
    });
}

struct ParticleElement {
    int kind;
    bool filler;
};

using ParticlePattern = std::span<const ParticleElement>;

NodeTest Matches(ParticleElement element)
{
    return [element](const ParseNode& node) { return node.kind == element.kind && IsFiller(node) == element.filler; };
}

// Whether the elements match from the node on, each further one the next node in sequence.
bool MatchesFrom(const ParseNode& node, ParticlePattern pattern)
{
    if (!Matches(pattern.front())(node))
        return false;
    const ParseNode* at = &node;
    for (const ParticleElement& element : pattern.subspan(1)) {
        at = FindNextInSequence(*at, Matches(element));
        if (!at)
            return false;
    }
    return true;
}

// The first noun phrase of an "X is Y" shape is the topic: "ha".
bool MarkTopics(ParseNode* root, ParticlePattern first, ParticlePattern second)
{
    return ForEachNode(root, [first, second](ParseNode& node) {
        bool changed = false;
        for (ParticlePattern pattern : {first, second}) {
            if (MatchesFrom(node, pattern))
                changed = SetParticle(LastChild(node), "ha") || changed;
        }
        return changed;
    });
}

// The particle of a subject whose Nom is still empty, by its determiner or head.
bool ChooseSubjectParticles(ParseNode* root)
{
    return ForEachNode(root, [](ParseNode& phrase) {
        if (phrase.kind != kNounPhrase || !phrase.Next() || phrase.Next()->kind != kNominative
            || HasText(*phrase.Next()))
            return false;
        const ParseNode* deepest = &phrase;
        for (const ParseNode* at = LastChild(phrase); at; at = LastChild(*at)) {
            if (at->kind == kNounPhrase)
                deepest = at;
        }
        phrase.Next()->japaneseText = ChooseTopicParticle(*deepest);
        return true;
    });
}

constexpr ParticleElement kNounIsNoun[] = {{kNounPhrase, true}, {kNounPhrase, true}, {kBe, false}};
constexpr ParticleElement kNounIsAdjective[] = {{kNounPhrase, true}, {kAdjectivePhrase, true}, {kBe, false}};
constexpr ParticleElement kNounAdverbNoun[] = {
    {kNounPhrase, true}, {kAdverbPhrase, true}, {kNounPhrase, true}, {kBe, false}};
constexpr ParticleElement kNounAdverbAdjective[] = {
    {kNounPhrase, true}, {kAdverbPhrase, true}, {kAdjectivePhrase, true}, {kBe, false}};

} // namespace

bool JapaneseFixups(ParseNode* root)
{
    KindClasses classes;
    bool changed = MarkObjects(root);
    changed = AddClauseTenses(root, classes) || changed;
    changed = AddCoordinatedTenses(root, classes) || changed;
    changed = ChooseBeStems(root, classes) || changed;
    changed = DropStrayFor(root) || changed;
    changed = NegateVerbPhrases(root, classes) || changed;
    changed = NegateClauses(root, classes) || changed;
    changed = AddOnly(root, classes) || changed;
    changed = MarkGapClauseSubjects(root, classes) || changed;
    changed = MarkTopics(root, kNounIsNoun, kNounIsAdjective) || changed;
    changed = MarkTopics(root, kNounAdverbNoun, kNounAdverbAdjective) || changed;
    changed = ChooseSubjectParticles(root) || changed;
    return changed;
}

} // namespace enja
