#include "engine/enja/core/transfer/RewriteTextPass.h"
#include "engine/enja/core/transfer/SequenceMatch.h"
#include "engine/enja/core/generate/SentenceWriter.h"
#include "engine/enja/core/TransferStages.h"
#include "engine/enja/core/test/ParseTreeFixture.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/userdict/UDGrammarNotation.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace enja::test {
namespace {

// A tree as text: each node's category name ("_" for none), its Japanese text after ":",
// its children in parentheses; the node's following siblings too unless alone.
std::string Written(const ParseNode* node, bool alone = false)
{
    std::string text;
    for (; node; node = alone ? nullptr : node->Next()) {
        if (!text.empty())
            text += " ";
        const char* name = node->kind != 0 ? GrammarTables().CategoryName(node->kind) : nullptr;
        text += name ? name : "_";
        if (node->japaneseText)
            text += ":" + *node->japaneseText;
        if (node->FirstChild())
            text += "(" + Written(node->FirstChild()) + ")";
    }
    return text;
}

// Reads a tree written as Written writes it; a "!" after a name marks the node that gets
// the frame.
class TreeReader {
public:
    explicit TreeReader(std::string_view text) : text_(text) {}

    ParseTree Read()
    {
        ParseTree tree(ReadChain());
        EXPECT_EQ(at_, text_.size()) << text_;
        return tree;
    }
    ParseNode* Marked() const { return marked_; }

private:
    static bool Ends(char c) { return c == ':' || c == '(' || c == ')' || c == ' ' || c == '!'; }

    std::string_view Word()
    {
        const std::size_t start = at_;
        while (at_ < text_.size() && !Ends(text_[at_]))
            ++at_;
        return text_.substr(start, at_ - start);
    }
    bool Take(char c)
    {
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    ParseNode* ReadChain()
    {
        ParseNode* first = ReadNode();
        for (ParseNode* last = first; Take(' ');) {
            last->SetNext(ReadNode());
            last = last->Next();
        }
        return first;
    }
    ParseNode* ReadNode()
    {
        auto* node = new ParseNode;
        node->kind = GrammarTables().CategoryCode(Word()).value_or(0);
        if (Take('!'))
            marked_ = node;
        if (Take(':'))
            node->japaneseText = std::string(Word());
        if (Take('(')) {
            node->SetFirstChild(ReadChain());
            EXPECT_TRUE(Take(')')) << text_;
        }
        return node;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    ParseNode* marked_ = nullptr;
};

ParseNode* LastChild(const ParseNode& node)
{
    ParseNode* child = node.FirstChild();
    while (child && child->Next())
        child = child->Next();
    return child;
}

// The nodes of a tree in preorder.
std::vector<ParseNode*> Preorder(ParseNode* node)
{
    std::vector<ParseNode*> nodes;
    for (; node; node = node->Next()) {
        nodes.push_back(node);
        for (ParseNode* below : Preorder(node->FirstChild()))
            nodes.push_back(below);
    }
    return nodes;
}

struct FrameCase {
    const char* frame;
    const char* before;
    const char* after; // the tree unchanged when null
};

class RewriteTextPassTest : public ::testing::Test {
protected:
    void SetUp() override { InstallGrammarTables(BuiltInGrammarTables()); }

    static void Check(const FrameCase& c)
    {
        SCOPED_TRACE(std::string(c.frame) + " on " + c.before);
        TreeReader reader(c.before);
        const ParseTree tree = reader.Read();
        ASSERT_TRUE(reader.Marked());
        EXPECT_EQ(ApplyCaseFrame(*reader.Marked(), c.frame), c.after != nullptr);
        std::string unchanged = c.before;
        std::erase(unchanged, '!');
        EXPECT_EQ(Written(tree.get()), c.after ? c.after : unchanged);
    }
};

TEST_F(RewriteTextPassTest, EachGroupFormRewritesTheConstituentItMatches)
{
    const FrameCase cases[] = {
        // A particle after the constituent: the object's "-wo" node, or the particle itself.
        {"(NP* :+wo:Acc)", "S(VP(NP(N:hoN) VT01!:yom-))", "S(VP(NP(NP(N:hoN) Acc:-wo) VT01:yom-))"},
        {"(NP* :+ni:PostP)", "S(VP(NP(N:tomodati) VT01!))", "S(VP(NP(NP(N:tomodati) _:ni) VT01))"},
        {"(NP* :+no:Gen)", "S(VP(NP(N:kodomo) VT01!))", "S(VP(NP(NP(N:kodomo) _:no) VT01))"},
        {"(NP* :+ga:Nom)", "S(VP(NP(N:neko) VT01!))", "S(VP(NP(NP(N:neko) Nom:ga) VT01))"},
        {"(NP* :+<to iq>:PostP)", "S(VP(NP(N:kare) VT01!))", "S(VP(NP(NP(N:kare) _:to iq) VT01))"},
        // The constituent's text replaced, or the constituent emptied.
        {"(NCOMP :=koto-wo:Acc)", "S(VP(NCOMP(S0(NP VP)) VT01!))", "S(VP(NCOMP:koto-wo(S0(NP VP)) VT01))"},
        {"(PREP :=DEL03)", "S(VP(PREP:ni(N) VI01!))", "S(VP(GONE VI01))"},
        // A group that only matches.
        {"(ADVP*)", "S(ADVP:yukkuri VI01!)", "S(ADVP:yukkuri VI01)"},
        // A group whose role is none of the four case roles attaches nothing.
        {"(NP* :+wo:Obj)", "S(VP(NP(N) VT01!))", "S(VP(NP(N) VT01))"},
    };
    for (const FrameCase& c : cases)
        Check(c);
}

TEST_F(RewriteTextPassTest, GroupsFollowEachOtherIntoPhrasesUpToTheNode)
{
    const FrameCase cases[] = {
        // The last group nearest the node; the way enters the phrases that follow.
        {"(NP* :+wo:Acc) (PREP :=DEL03)", "S(VP(PP(NP(N:e) PREP:ni) VI01!:mi-))",
         "S(VP(PP(NP(NP(N:e) Acc:-wo) GONE) VI01:mi-))"},
        {"(NP* :+wo:Acc) (NP* :+ni:PostP) (PREP :=DEL03)", "S(VP(N1(NP(N:hoN) PP(NP(N:tukue) PREP:ue)) VT01!))",
         "S(VP(N1(NP(NP(N:hoN) Acc:-wo) PP(NP(NP(N:tukue) _:ni) GONE)) VT01))"},
        // The outermost phrase that fits is taken, not the one inside it.
        {"(NP* :+no:Gen)", "S(VP(NP(NP(N:a) NP(N:b)) VT01!))", "S(VP(NP(NP(NP(N:a) NP(N:b)) _:no) VT01))"},
        // Dropped nodes are passed over on the way.
        {"(NP* :+ni:PostP)", "S(VP(NP(N) GONE VT01!))", "S(VP(NP(NP(N) _:ni) GONE VT01))"},
        // The node may stand inside the phrase that follows the last constituent.
        {"(NP* :+wo:Acc)", "S(NP(N) VP(VT01! NP))", "S(NP(NP(N) Acc:-wo) VP(VT01 NP))"},
    };
    for (const FrameCase& c : cases)
        Check(c);
}

TEST_F(RewriteTextPassTest, AnOptionalGroupIsTakenWhenItIsThereAndLeftOutWhenNot)
{
    const char* frame = "(NP* :+wo:Acc) (?ADVP*) (NP* :+ni:PostP)";
    const FrameCase cases[] = {
        {frame, "S(NP(N:a) ADVP NP(N:b) VT01!)", "S(NP(NP(N:a) Acc:-wo) ADVP NP(NP(N:b) _:ni) VT01)"},
        {frame, "S(NP(N:a) NP(N:b) VT01!)", "S(NP(NP(N:a) Acc:-wo) NP(NP(N:b) _:ni) VT01)"},
        {"(?ADVP*) (NP* :+ni:PostP)", "S(NP(N:b) VT01!)", "S(NP(NP(N:b) _:ni) VT01)"},
        {"(?NP* :+no:Gen) (PREP :=DEL03)", "S(PREP VT01!)", "S(GONE VT01)"},
        // Only optional groups, none there: nothing to rewrite.
        {"(?ADVP*)", "S(NP VT01!)", nullptr},
    };
    for (const FrameCase& c : cases)
        Check(c);
}

TEST_F(RewriteTextPassTest, AFrameThatDoesNotMatchLeavesTheTreeUnchanged)
{
    const FrameCase cases[] = {
        {"(NP* :+ni:PostP)", "S(VP(PP(N) VT01!))", nullptr},                    // no such constituent
        {"(NP* :+wo:Acc) (PREP :=DEL03)", "S(VP(PREP NP VI01!))", nullptr},     // groups out of order
        {"(NP* :+ni:PostP)", "S(VP(NP ADV VT01!))", nullptr},                   // something between
        {"(NP* :+ni:PostP) (PREP :=DEL03)", "S(VP(NP VT01!))", nullptr},        // a group missing
        {"(NP* :+ni:PostP)", "S(VP(VT01! NP))", nullptr},                       // after the node
        {"(NP* :+ni:PostP)", "NP(N) S(VT01!)", nullptr},                        // outside the clause
        {"(NP* :+ni:PostP)", "S(S0(NP(N) VP) VT01!)", nullptr},                 // in a nested clause
        {"(XYZ* :+ni:PostP)", "S(VP(NP VT01!))", nullptr},                      // an unknown label
        {"NP* :+ni:PostP", "S(VP(NP VT01!))", nullptr},                         // no group
        {"(NP* :+ni:PostP", "S(VP(NP VT01!))", nullptr},                        // an unclosed group
        {"", "S(VP(NP VT01!))", nullptr},
    };
    for (const FrameCase& c : cases)
        Check(c);
}

TEST_F(RewriteTextPassTest, APassiveVerbMarksNoObjectBeforeIt)
{
    const FrameCase cases[] = {
        // The subject stands right before the passive verb: it takes no object particle.
        {"(NP* :+wo:Acc)", "S(NP(N:doa) VP(BE VT01!:ake-))", nullptr},
        // The frame's other groups still apply.
        {"(NP* :+wo:Acc) (PREP :=DEL03)", "S(NP(N:e) VP(BE PP(PREP:ni) VT01!:mi-))", "S(NP(N:e) VP(BE PP(GONE) VT01:mi-))"},
        // Without "be" beside it the verb is active, and its object takes "-wo".
        {"(NP* :+wo:Acc)", "S(NP(N:doa) VP(VT01!:ake-))", "S(NP(NP(N:doa) Acc:-wo) VP(VT01:ake-))"},
    };
    for (const FrameCase& c : cases)
        Check(c);
}

TEST_F(RewriteTextPassTest, APassOverTheTreeAppliesEveryRewriteText)
{
    TreeReader reader("S(NP(N:hoN) VT01 PP(NP(N:e) PREP:ni) VI01)");
    ParseTree tree = reader.Read();
    ParseNode* first = tree->FirstChild()->Next();
    first->rewriteText = "(NP* :+wo:Acc)";
    first->Next()->Next()->rewriteText = "(NP* :+no:Gen) (PREP :=DEL03)";
    tree->FirstChild()->rewriteText = "(NP* :+ni:PostP)"; // nothing before it
    RewriteTextPass(tree.get());
    EXPECT_EQ(Written(tree.get()), "S(NP(NP(N:hoN) Acc:-wo) VT01 PP(NP(NP(N:e) _:no) GONE) VI01)");
}

// The object particle fix-up wraps a node of Japanese category N (or with one on its
// rightmost path) that the verb directly follows; an object its verb's frame has marked
// is no such node any more, so it is never marked twice.
TEST_F(RewriteTextPassTest, AMarkedObjectNoLongerStandsDirectlyBeforeItsVerb)
{
    constexpr int kNounCategory = 134;
    TreeReader reader("S(VP(NP(ART N) VT01!))");
    const ParseTree tree = reader.Read();
    ParseNode* verb = reader.Marked();
    ParseNode* noun = tree->FirstChild()->FirstChild()->FirstChild()->Next();
    noun->japaneseCategory = kNounCategory;
    const auto endsInANoun = [](const ParseNode& node) {
        for (const ParseNode* n = &node; n; n = n->FirstChild() ? LastChild(*n) : nullptr)
            if (n->japaneseCategory == kNounCategory)
                return true;
        return false;
    };
    const auto objectsBeforeTheVerb = [&] {
        int count = 0;
        for (ParseNode* n : Preorder(tree.get()))
            if (endsInANoun(*n) && FindNextInSequence(*n, [verb](const ParseNode& next) { return &next == verb; }))
                ++count;
        return count;
    };
    EXPECT_EQ(objectsBeforeTheVerb(), 2); // the noun phrase and its noun
    ASSERT_TRUE(ApplyCaseFrame(*verb, "(NP* :+wo:Acc)"));
    EXPECT_EQ(objectsBeforeTheVerb(), 0);
}

TEST_F(RewriteTextPassTest, LongAndBrokenFramesEndWithoutAMatch)
{
    std::string manyOptional;
    for (int i = 0; i < 2000; ++i)
        manyOptional += "(?ADVP*) ";
    const std::string cases[] = {manyOptional + "(PP*)", std::string(5000, '('), "(NP* :+wo:Acc\x93)",
                                 "(NP* :+\x93", "(" + std::string(3000, 'N') + "*)"};
    for (const std::string& frame : cases) {
        TreeReader reader("S(VP(NP(N) NP(N) NP(N) VT01!))");
        const ParseTree tree = reader.Read();
        EXPECT_FALSE(ApplyCaseFrame(*reader.Marked(), frame)) << frame.substr(0, 40);
        EXPECT_EQ(Written(tree.get()), "S(VP(NP(N) NP(N) NP(N) VT01))");
    }
}

// The examples of a verb's translation choosing its complements' particles, parsed by a
// fixture grammar whose rules put Japanese order (a verb after its complements, a
// preposition after its noun phrase) and transferred as the translator does it.
struct ExampleCase {
    std::vector<std::string> words;
    const char* verb;
    WORD verbCategory;
    std::u8string verbText;
    std::string frame;
    std::u8string verbPhrase;
    std::u8string text;
};

constexpr WORD kArtCode = 8, kNCode = 22, kNpCode = 26, kPpCode = 30, kPrepCode = 31, kSCode = 42, kVi01Code = 51,
               kVpCode = 52, kVt01Code = 54;

std::vector<RuleSpec> ImperativeRules()
{
    const WORD n1 = static_cast<WORD>(BuiltInGrammarTables().CategoryCode("N1").value());
    return {Rule(kNpCode, kArtCode, kNCode), Rule(kPpCode, kPrepCode, kNpCode), Rule(kVpCode, kVt01Code, kNpCode),
            Rule(kVpCode, kVi01Code, kPpCode), Rule(n1, kNpCode, kPpCode),      Rule(kVpCode, kVt01Code, n1),
            Rule(kSCode, kVpCode, kPrd)};
}
// The rules that swap their constituents: the preposition's, and the verb phrases'.
const std::vector<std::size_t> kSwapped = {1, 2, 3, 5};

// The kana postpositions a user's entry gives as the particles of its complements.
std::string UserFrame(int verbSubtype, std::vector<std::u8string_view> postpositions)
{
    std::vector<std::string> kana;
    for (const std::u8string_view p : postpositions)
        kana.push_back(Sjis(p));
    return BuildCaseFramePattern({kUDVerb, 0, verbSubtype, 0, 0}, kana);
}

TEST_F(RewriteTextPassTest, AVerbsFrameChoosesTheParticlesOfItsComplements)
{
    constexpr int kVTPrep = 2;
    const std::vector<ExampleCase> cases = {
        {{"meet", "the", "friend", "."}, "meet", kVt01Code, u8"会w-", "(NP* :+ni:PostP)",
         u8"VP(NP(NP(ART:sono N:友達) _:ni) VT01:会w-)", u8"友達に会w。"},
        {{"look", "at", "the", "picture", "."}, "look", kVi01Code, u8"見-", "(NP* :+wo:Acc) (PREP :=DEL03)",
         u8"VP(PP(NP(NP(ART:sono N:絵) Acc:-wo) GONE) VI01:見-)", u8"絵を見。"},
        {{"look", "after", "the", "children", "."}, "look", kVi01Code, u8"面倒-wo見-", "(NP* :+no:Gen) (PREP :=DEL03)",
         u8"VP(PP(NP(NP(ART:sono N:子供) _:no) GONE) VI01:面倒-wo見-)", u8"子供の面倒を見。"},
        // A transitive verb with a preposition whose frame a user's entry gives.
        {{"put", "the", "book", "on", "the", "desk", "."}, "put", kVt01Code, u8"置k-", UserFrame(kVTPrep, {u8"を", u8"に"}),
         u8"VP(N1(NP(NP(ART:sono N:本) Acc:-wo) PP(NP(NP(ART:sono N:机) _:ni) GONE)) VT01:置k-)",
         u8"本を机に置k。"},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.verb);
        ParseTreeFixture fixture(ImperativeRules());
        for (const auto& [word, text] : {std::pair{"friend", u8"友達"}, std::pair{"picture", u8"絵"},
                                         std::pair{"children", u8"子供"}, std::pair{"book", u8"本"},
                                         std::pair{"desk", u8"机"}})
            fixture.Word(word, kNCode, "S", {Sjis(text), 134});
        for (const auto& [word, text] : {std::pair{"at", "de"}, std::pair{"after", "ato"}, std::pair{"on", "ue"}})
            fixture.Word(word, kPrepCode, "", {text});
        fixture.Word(c.verb, c.verbCategory, "", {Sjis(c.verbText), 170, c.frame});
        ParseTreeFixture::SetTranslation(fixture.Charts().ReadingsOf("the").front(), {"sono"});
        ParseTreeFixture::SetTranslation(fixture.Charts().ReadingsOf(".").front(), {Sjis(u8"。")});
        fixture.InstallSwappingRules(kSwapped);

        const auto context = fixture.Parse(c.words);
        ParseTree tree = RunTransferStages(*context);
        ASSERT_TRUE(tree && tree->FirstChild());
        EXPECT_EQ(text::ToUtf16(Written(tree->FirstChild(), true), CP_SHIFT_JIS), text::ToUtf16(Sjis(c.verbPhrase), CP_SHIFT_JIS));
        // The verb keeps its stem until inflection writes its ending.
        EXPECT_EQ(text::ToUtf16(WriteJapaneseSentence(*tree, *context), CP_SHIFT_JIS), text::ToUtf16(Sjis(c.text), CP_SHIFT_JIS));
    }
}

} // namespace
} // namespace enja::test
