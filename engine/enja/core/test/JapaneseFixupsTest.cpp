/*
 * Feeds small parse trees through JapaneseFixups and compares the trees that come out. TreeText
 * reads a tree from a compact notation and Written prints one back in the same notation, so a case
 * is just a pair of strings that RunCases puts through the cycle of parse, fix, compare and free.
 * The passes build on each other: negation and dakede-aru look for a tense that an earlier pass
 * may have added. A final run on random trees checks links instead of content.
 */
#include "engine/enja/core/generate/JapaneseFixups.h"
#include "engine/enja/core/test/SemanticTestSupport.h"
#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/core/transfer/PatternActions.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace enja::test {
namespace {

// Trees are written as text: a node is its category name followed by marks, then its
// children in parentheses. Marks: "'" a movable filler, "#s" feature string 0, ":t" the
// Japanese text, "=c" the Japanese category by name, "@n" a semantic category of the first
// feature set. A node of kind 0 is written with its marks only.
class TreeText {
public:
    explicit TreeText(std::string_view text) : text_(text) {}

    // The nodes of the text as one sibling chain; the caller frees it.
    ParseNode* Chain()
    {
        ParseNode* first = nullptr;
        ParseNode* last = nullptr;
        // Stops in front of a closing parenthesis without reading it; the Node call that opened
        // the group steps over it. Empty text gives a null chain.
        while (SkipBlanks() && text_[at_] != ')') {
            ParseNode* node = Node();
            // Parsed as last ? last->SetNext(node) : (first = node), so the first node sets both
            // pointers and each later one is linked behind the last.
            last = last ? last->SetNext(node) : first = node;
        }
        return first;
    }

private:
    // Hyphens and digits do not end a word, so NEG-ADV, VT01 and the text in ":BE-Neg" are read in
    // one piece.
    static bool EndsWord(char c) { return std::string_view(" ()'#:=@").find(c) != std::string_view::npos; }

    bool SkipBlanks()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
        return at_ < text_.size();
    }

    std::string Word()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !EndsWord(text_[at_]))
            ++at_;
        return std::string(text_.substr(start, at_ - start));
    }

    ParseNode* Node()
    {
        auto* node = new ParseNode;
        // No label before the first mark leaves the kind as the constructor set it, which is how
        // ":dakede-aru" is written.
        if (const std::string label = Word(); !label.empty()) {
            const auto code = GrammarTables().CategoryCode(label);
            // A misspelt category fails the test here but parsing goes on with kind 0, so the rest
            // of the tree is still read.
            EXPECT_TRUE(code) << label;
            node->kind = code.value_or(0);
        }
        // Reads marks until a blank or a closing parenthesis ends the node. In "Acc:-wo=PostP" the
        // label is Acc, then the text is "-wo" and the category PostP.
        while (at_ < text_.size() && EndsWord(text_[at_]) && text_[at_] != ' ' && text_[at_] != ')') {
            const char mark = text_[at_++];
            if (mark == '(') {
                // The children are read by a nested Chain, and then the closing parenthesis is
                // stepped over. The group ends the node, so marks have to be written before it, as
                // in "VP'(...)".
                node->SetFirstChild(Chain());
                ++at_;
                break;
            }
            if (mark == '\'') {
                node->flags |= ParseNode::kMovableFiller;
                continue;
            }
            // The remaining marks carry a value that runs up to the next mark or blank. A Japanese
            // category name that isn't known is stored as -1, which keeps it apart from 0, no
            // category.
            const std::string value = Word();
            if (mark == '#')
                node->SetFeatureString(0, value);
            else if (mark == ':')
                node->japaneseText = value;
            else if (mark == '=')
                node->japaneseCategory = JapaneseCategoryCodeOf(value).value_or(-1);
            else
                node->features[0].codes[0] = SemanticCode(value.c_str());
        }
        return node;
    }

    // A view and not a copy, so the string given to the constructor must outlive the reading.
    std::string_view text_;
    std::size_t at_ = 0;
};

// A chain written back as text, without feature strings and semantic categories.
std::string Written(const ParseNode* node)
{
    // Siblings are handled by the loop and children by recursion. Marks are printed in the fixed
    // order filler, text, category, children, and expected trees must use that order too. Because
    // feature strings and semantic categories are left out, an input such as VT01#x2 appears as
    // plain VT01 in the result.
    std::string text;
    for (; node; node = node->Next()) {
        if (!text.empty())
            text += " ";
        if (node->kind != 0)
            text += GrammarTables().CategoryName(node->kind);
        if (node->flags & ParseNode::kMovableFiller)
            text += "'";
        if (node->japaneseText)
            text += ":" + *node->japaneseText;
        if (node->japaneseCategory != 0)
            text += "=" + std::string(JapaneseCategoryName(node->japaneseCategory));
        if (node->FirstChild())
            text += "(" + Written(node->FirstChild()) + ")";
    }
    return text;
}

struct Case {
    const char* name;
    const char* tree;
    const char* fixed; // the tree after the fix-ups
};

void RunCases(std::span<const Case> cases)
{
    for (const Case& c : cases) {
        ParseNode* root = TreeText(c.tree).Chain();
        // Taken from the parsed tree and not from the case's text, which may hold marks that
        // Written leaves out; comparing with that text would report a change where there was none.
        const std::string before = Written(root);
        const bool changed = JapaneseFixups(root);
        EXPECT_EQ(Written(root), c.fixed) << c.name;
        // The return value is tied to the visible result: it must be true exactly when the written
        // tree differs from the one before.
        EXPECT_EQ(changed, Written(root) != before) << c.name;
        FreeChain(root);
    }
}

TEST(JapaneseFixups, ANounDirectlyBeforeAVerbTakesTheObjectParticle)
{
    // The noun is replaced by a shell of the same category that holds the noun and the particle:
    // VP(N=N VI01) becomes VP(N(N=N Acc:-wo=PostP) VI01). For a phrase it is the last child that
    // counts, so NP(N=N ADV) is left alone. A wrapped noun now ends in Acc rather than in a noun,
    // and so a second run adds no second particle.
    const Case cases[] = {
        {"noun phrase ending in a noun", "VP(NP(ART N=N) VT01)", "VP(NP(NP(ART N=N) Acc:-wo=PostP) VT01)"},
        {"a noun itself", "VP(N=N VI01)", "VP(N(N=N Acc:-wo=PostP) VI01)"},
        {"an auxiliary is a verb", "VP(N=N AUX)", "VP(N(N=N Acc:-wo=PostP) AUX)"},
        {"the verb first in the next phrase", "S0(N=N VP(VT01 NP))", "S0(N(N=N Acc:-wo=PostP) VP(VT01 NP))"},
        {"a quotation mark passed over", "VP(N=N CLOSEQ VT01)", "VP(N(N=N Acc:-wo=PostP) CLOSEQ VT01)"},
        {"a word between", "VP(N=N ADV VT01)", "VP(N=N ADV VT01)"},
        {"already marked", "VP(N=N Acc:-wo=PostP VT01)", "VP(N=N Acc:-wo=PostP VT01)"},
        {"already wrapped with its particle", "VP(N(N=N Acc:-wo=PostP) VT01)", "VP(N(N=N Acc:-wo=PostP) VT01)"},
        {"not a noun", "VP(ADJ=ADJ VT01)", "VP(ADJ=ADJ VT01)"},
        {"the noun not at the end of its phrase", "VP(NP(N=N ADV) VT01)", "VP(NP(N=N ADV) VT01)"},
        {"a verb name needs two digits", "VP(N=N VT1right)", "VP(N=N VT1right)"},
        {"nothing follows", "NP(ART N=N)", "NP(ART N=N)"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, TheObjectParticleIsABlankPostposition)
{
    ParseNode* root = TreeText("VP(N=N:hoN VT01)").Chain();
    JapaneseFixups(root);
    // Goes from the root to the shell, then to the noun inside it, then to the noun's sibling,
    // which is the particle.
    const ParseNode* particle = root->FirstChild()->FirstChild()->Next();
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->kind, 2);
    EXPECT_EQ(particle->japaneseCategory, 151);
    EXPECT_EQ(particle->flags, 0);
    EXPECT_EQ(particle->ruleNumber, 0);
    EXPECT_EQ(particle->outputStart, ParseNode::kUnsetExtent);
    EXPECT_FALSE(particle->sense);
    EXPECT_FALSE(particle->FirstChild());
    // The noun's own text moved to the copy; the shell has none.
    EXPECT_FALSE(root->FirstChild()->japaneseText);
    EXPECT_EQ(root->FirstChild()->FirstChild()->japaneseText, "hoN");
    FreeChain(root);
}

TEST(JapaneseFixups, AClauseTakesTheTenseOfItsFinalVerb)
{
    // The second character of the feature string is the tense digit: 1 for present, 2 for past,
    // and with others nothing is added. The search goes down the last children, passing a final
    // NEG or quotation mark. In S0(NP VP(NP VT01#x2)) it runs S0, VP, VT01, reads 2, and Tns(Past)
    // is appended as the clause's own last child, not inside the VP.
    const Case cases[] = {
        {"present", "S0(NP VP(NP VT01#x1))", "S0(NP VP(NP VT01) Tns(Present))"},
        {"past", "S0(NP VP(NP VT01#x2))", "S0(NP VP(NP VT01) Tns(Past))"},
        {"another digit", "S0(NP VP(NP VT01#x3))", "S0(NP VP(NP VT01))"},
        {"a digit on no verb", "S0(NP VP(NP#x2))", "S0(NP VP(NP))"},
        {"the verb not at the end", "S0(VT01#x1 NP)", "S0(VT01 NP)"},
        {"a final NEG passed", "S0(NP VP(VT01#x2 NEG))", "S0(NP VP(VT01 NEG) Tns(Past))"},
        {"a final quotation mark passed", "S0(NP VP(VT01#x1 CLOSEQ))", "S0(NP VP(VT01 CLOSEQ) Tns(Present))"},
        {"no clause", "VP(NP VT01#x1)", "VP(NP VT01)"},
        {"a clause without children", "S", "S"},
        {"both clauses of a nested one", "S(S0(NP VP(NP VT01#x2)) VP(VT01#x1))",
         "S(S0(NP VP(NP VT01) Tns(Past)) VP(VT01) Tns(Present))"},
        // The inner clause has its Tns when the outer clause looks down its last children.
        {"the inner clause ends the outer one", "S0(NP VP(VT01#x1 S0(NP VP(VT01#x2))))",
         "S0(NP VP(VT01 S0(NP VP(VT01) Tns(Past))))"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, TheFirstOfTwoCoordinatedVerbPhrasesKeepsItsTense)
{
    // Here the digit sits on the verb phrase itself, and Tns goes between that phrase and the
    // conjunction. The rows after the first two each break one condition: the parent must be a
    // filler, the first phrase must not be one, a digit and a conjunction must be there, and a
    // phrase of the same kind must follow the conjunction.
    const Case cases[] = {
        {"past", "VP'(VP#x2 BUT VP)", "VP'(VP Tns(Past) BUT VP)"},
        {"present, the conjunction inside a phrase", "VPI'(VPI#x1 CONJ(BUT) VPI)", "VPI'(VPI Tns(Present) CONJ(BUT) VPI)"},
        {"not a filler", "VP(VP#x2 BUT VP)", "VP(VP BUT VP)"},
        {"a filler first phrase", "VP'(VP'#x2 BUT VP)", "VP'(VP' BUT VP)"},
        {"no tense digit", "VP'(VP BUT VP)", "VP'(VP BUT VP)"},
        {"no conjunction", "VP'(VP#x2 ADV VP)", "VP'(VP ADV VP)"},
        {"the second of another kind", "VP'(VP#x2 BUT VPI)", "VP'(VP BUT VPI)"},
        {"nothing after the conjunction", "VP'(VP#x2 BUT)", "VP'(VP BUT)"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, BeTakesItsStemFromTheSubject)
{
    // The subject's semantic category and the negation together choose among four stems, and the
    // stem brings its own inflection class: i- with VV, ar- with VCr, ina- and na- with ADJ. A
    // subject without a category counts as inanimate. BE is looked for down the first children of
    // the verb phrase after the subject, and a node whose text is already something else keeps it.
    const Case cases[] = {
        {"animate", "S0(NP@human VPI(BE:BE))", "S0(NP VPI(BE:i-=VV))"},
        {"inanimate", "S0(NP@artifact VPI(BE:BE))", "S0(NP VPI(BE:ar-=VCr))"},
        {"negated, animate", "S0(NP@animal VPI(BE:BE-Neg))", "S0(NP VPI(BE:ina-=ADJ))"},
        {"negated, inanimate", "S0(NP@artifact VPI(BE:BE-Neg))", "S0(NP VPI(BE:na-=ADJ))"},
        {"no semantic category", "S0(NP VPI(BE:BE))", "S0(NP VPI(BE:ar-=VCr))"},
        {"BE down the first children", "S(ADV NP@human ADV VPI(VP(BE:BE) N))", "S(ADV NP ADV VPI(VP(BE:i-=VV) N))"},
        {"another text", "S0(NP@human VPI(BE:des-))", "S0(NP VPI(BE:des-))"},
        {"BE not first", "S0(NP@human VPI(ADV BE:BE))", "S0(NP VPI(ADV BE:BE))"},
        {"the verb phrase before the subject", "S0(VPI(BE:BE) NP@human)", "S0(VPI(BE:BE) NP)"},
        {"not a clause", "PP(NP@human VPI(BE:BE))", "PP(NP VPI(BE:BE))"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, AStrayForIsDropped)
{
    // The preposition goes together with anything below it, and the complement stays behind empty.
    // A noun standing beside the preposition, rather than under it, gives it something to govern
    // and prevents the removal.
    const Case cases[] = {
        {"alone", "NP(N NCOMP(PREP#for(N)))", "NP(N NCOMP)"},
        {"with a noun after it", "NP(N NCOMP(PREP#for N))", "NP(N NCOMP(PREP N))"},
        {"another preposition", "NP(N NCOMP(PREP#to))", "NP(N NCOMP(PREP))"},
        {"not a preposition", "NP(N NCOMP(ADV#for))", "NP(N NCOMP(ADV))"},
        {"not a noun complement", "NP(N PP(PREP#for))", "NP(N PP(PREP))"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, NegativeWordsNegateTheirVerbPhraseOrClause)
{
    // A NEG-ADV in a verb phrase puts NEG right after that phrase, as its sibling, and requires
    // the phrase to end in a verb. Words in a noun phrase negate the clause instead: NEG is set
    // before the tense, inside Tns when the tense is there, giving Tns(NEG Past). Without a tense
    // nothing is added, so the tense pass has to come first. Each clause answers for its own
    // words; a nested one doesn't negate the outer clause.
    const Case cases[] = {
        {"verb phrase", "PP(VP(NEG-ADV VT01))", "PP(VP(NEG-ADV VT01) NEG)"},
        {"verb phrase ending in no verb", "PP(VP(NEG-ADV N))", "PP(VP(NEG-ADV N))"},
        {"only the phrase that holds the word", "PP(VP(VP(NEG-ADV VT01) VT01))", "PP(VP(VP(NEG-ADV VT01) NEG VT01))"},
        {"a verb phrase does not negate its clause", "S0(NP VP(NEG-ADV VT01#x1))",
         "S0(NP VP(NEG-ADV VT01) NEG Tns(Present))"},
        {"clause: NEG before the tense", "S0(NP(NEG-DET N) VP(VT01#x2))",
         "S0(NP(NEG-DET N) VP(VT01) Tns(NEG Past))"},
        {"clause: the tense second to last", "S0(NP(NEG-PRN) Past CLOSEQ)", "S0(NP(NEG-PRN) NEG Past CLOSEQ)"},
        {"clause without a tense", "S0(NP(NEG-PRN) VP(VT01))", "S0(NP(NEG-PRN) VP(VT01))"},
        {"a nested clause's word", "S0(NP VP(S0(NEG-LOC) VT01#x1))", "S0(NP VP(S0(NEG-LOC) VT01) Tns(Present))"},
        {"no negative word", "S0(NP VP(VT01#x2))", "S0(NP VP(VT01) Tns(Past))"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, OnlySaysDakedeAruAfterTheTense)
{
    // The addition is a node of kind 0 that has just text, placed last in the clause behind Tns.
    // It depends on a tense being present, as the second row shows. The search for ADVONLY enters
    // verb phrases but stops at a nested clause.
    const Case cases[] = {
        {"with a tense", "S0(NP(ADVONLY N) VP(VT01#x1))", "S0(NP(ADVONLY N) VP(VT01) Tns(Present) :dakede-aru)"},
        {"no tense, no dakede-aru", "S0(NP(ADVONLY N) VP(VT01))", "S0(NP(ADVONLY N) VP(VT01))"},
        {"only in a nested clause", "S0(NP VP(S0(ADVONLY) VT01#x2))", "S0(NP VP(S0(ADVONLY) VT01) Tns(Past))"},
        {"only inside the verb phrase", "S0(NP VP(ADVONLY VT01#x2))",
         "S0(NP VP(ADVONLY VT01) Tns(Past) :dakede-aru)"},
    };
    RunCases(cases);
}

TEST(JapaneseFixups, SubjectsAndTopicsTakeTheirParticles)
{
    // The rules apply in order, and the earlier one wins. A filler subject in a relative clause
    // gets ga even with the digit 1 on its article, also through a question clause in between.
    // Next, a shape like NP' NP' BE gives ha. After that the deepest noun phrase decides: an
    // article with digit 0 gives ga, while digit 1 or a pronoun gives ha. A Nom that already has
    // text keeps it.
    const Case cases[] = {
        // Inside a gap clause the subject takes "ga", whatever its determiner says.
        {"relative clause", "RC1(NP'(NP(ART#xx1 N) Nom) VP)", "RC1(NP'(NP(ART N) Nom:ga) VP)"},
        {"inside a question clause", "Q1(NP'(NP(ART#xx1 N) Nom) VP)", "Q1(NP'(NP(ART N) Nom:ha) VP)"},
        {"a question clause inside a relative one", "RC1(Q1(NP'(NP(ART#xx1 N) Nom) VP))",
         "RC1(Q1(NP'(NP(ART N) Nom:ga) VP))"},
        {"not a filler", "RC1(NP(NP(ART#xx1 N) Nom) VP)", "RC1(NP(NP(ART N) Nom:ha) VP)"},
        {"a Nom with text", "RC1(NP'(NP Nom:de) VP)", "RC1(NP'(NP Nom:de) VP)"},
        // "X is Y" shapes make X the topic.
        {"noun is noun", "S0(NP'(NP Nom) NP'(N) BE)", "S0(NP'(NP Nom:ha) NP'(N) BE)"},
        {"noun is adjective", "S0(NP'(NP Nom) ADJP' BE)", "S0(NP'(NP Nom:ha) ADJP' BE)"},
        {"noun, adverb, noun", "S0(NP'(NP Nom) ADVP' NP'(N) BE)", "S0(NP'(NP Nom:ha) ADVP' NP'(N) BE)"},
        {"noun, adverb, adjective", "S0(NP'(NP Nom) ADVP' ADJP' BE)", "S0(NP'(NP Nom:ha) ADVP' ADJP' BE)"},
        {"the BE a filler", "S0(NP'(NP Nom) NP' BE')", "S0(NP'(NP Nom:ga) NP' BE')"},
        {"the shape inside the next phrase", "S0(NP'(NP Nom) VP(NP' BE))", "S0(NP'(NP Nom:ha) VP(NP' BE))"},
        // Otherwise the subject's determiner or head decides.
        {"indefinite subject", "S0(NP'(NP(ART#xx0 N) Nom) VP)", "S0(NP'(NP(ART N) Nom:ga) VP)"},
        {"definite subject", "S0(NP'(NP(ART#xx1 N) Nom) VP)", "S0(NP'(NP(ART N) Nom:ha) VP)"},
        {"the deepest noun phrase decides", "S0(NP(ART#xx0 NP(PRN)) Nom VP)", "S0(NP(ART NP(PRN)) Nom:ha VP)"},
        {"a Nom of the grammar keeps its text", "S0(NP'(NP(ART#xx1 N) Nom:ga) VP)", "S0(NP'(NP(ART N) Nom:ga) VP)"},
        {"a Nom not after a noun phrase", "S0(N Nom VP)", "S0(N Nom VP)"},
    };
    RunCases(cases);
}

// Whether every link below and after the node has the back link that names its owner.
bool LinksAreConsistent(const ParseNode* node)
{
    // A first child must point back to its parent and a later sibling to the one before it. The
    // loop follows siblings and the recursion children; a null node counts as consistent.
    for (; node; node = node->Next()) {
        if ((node->FirstChild() && node->FirstChild()->BackLink() != node)
            || (node->Next() && node->Next()->BackLink() != node) || !LinksAreConsistent(node->FirstChild()))
            return false;
    }
    return true;
}

// Random trees of the labels the passes look at, with random fillers, tense digits, texts
// and categories: the passes end and leave a well-linked tree.
TEST(JapaneseFixups, RandomTreesStayWellLinked)
{
    // Each label must be a category the grammar knows, since TreeText fails the test for an
    // unknown one.
    const std::vector<std::string> labels = {"S", "S0", "RC1", "Q1", "VP", "VPI", "NP", "N", "Nom", "BE", "VT01",
                                             "AUX", "NEG-ADV", "NEG-DET", "ADVONLY", "BUT", "NCOMP", "PREP", "ADJP",
                                             "ADVP", "CLOSEQ", "Past", "Tns", "ART", "PRN", "GONE"};
    const std::vector<std::string> marks = {"", "'", "#x1", "#x2", "#for", ":BE", ":BE-Neg", "=N", "#xx1", "@human"};
    // The fixed seed makes a run repeatable with the same standard library.
    std::mt19937 random(30);
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int tree = 0; tree < 300; ++tree) {
        std::string text;
        int open = 0;
        for (int node = 0; node < 40; ++node) {
            text += (text.empty() || text.back() == '(' ? "" : " ") + pick(labels) + pick(marks);
            // Of the four values, 0 opens a group below the node just written, 1 closes the
            // current group if one is open, and 2 and 3 let the next node follow as a sibling.
            const int step = std::uniform_int_distribution<int>(0, 3)(random);
            if (step == 0) {
                text += "(";
                ++open;
            } else if (step == 1 && open > 0 && text.back() != '(') {
                text += ")";
                --open;
            }
        }
        // The last step may have opened a group, which gets a child here before all open groups
        // are closed.
        if (text.back() == '(')
            text += "N";
        text += std::string(static_cast<std::size_t>(open), ')');
        ParseNode* root = TreeText(text).Chain();
        JapaneseFixups(root);
        // The generated text is printed on failure, so a broken tree can be copied into a case of
        // its own.
        EXPECT_TRUE(LinksAreConsistent(root)) << text;
        FreeChain(root);
    }
}

TEST(JapaneseFixups, AnEmptyTreeIsLeftAlone)
{
    // A null root has to be accepted and reported as unchanged.
    EXPECT_FALSE(JapaneseFixups(nullptr));
}

} // namespace
} // namespace enja::test
