/*
 * Checks whether "ha" or "ga" is chosen for a noun phrase, judged from its tree alone. Node builds
 * the small trees from category labels and feature strings, and each case makes its tree only when
 * its turn comes, so that the loop can free it straight after the check.
 */
#include "engine/enja/core/generate/TopicParticle.h"
#include "engine/enja/core/test/TreeBuilding.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using test::MakeNode;

// The label must name a category of the installed tables, because its code is used without a test.
// The tree is held by raw pointers and the caller has to free it.
ParseNode* Node(const char* label, std::string_view features = "", std::vector<ParseNode*> children = {})
{
    ParseNode* node = MakeNode(*GrammarTables().CategoryCode(label), 0, std::move(children));
    node->SetFeatureString(0, features);
    return node;
}

TEST(ChooseTopicParticle, DefiniteDeterminersPronounsAndNumberedNamesMakeATopic)
{
    struct Case {
        const char* name;
        std::function<ParseNode*()> np;
        const char* particle;
    };
    // The third character of an article's string decides: '1' is definite, while '0' or a string
    // too short to have one is indefinite. The walk follows first children, so an article deeper
    // down settles the case before a pronoun at the end is looked at. When a PP or S0 stops the
    // walk, the last leaf decides: PRN gives "ha", a plain N gives "ga".
    const Case cases[] = {
        {"indefinite article", [] { return Node("NP", "", {Node("ART", "xx0"), Node("N")}); }, "ga"},
        {"definite article", [] { return Node("NP", "", {Node("ART", "xx1"), Node("N")}); }, "ha"},
        {"possessive", [] { return Node("NP", "", {Node("NPPOS1"), Node("N")}); }, "ha"},
        {"bare noun", [] { return Node("NP", "", {Node("N")}); }, "ga"},
        {"pronoun as the last leaf", [] { return Node("NP", "", {Node("PRN")}); }, "ha"},
        {"numbered name", [] { return Node("NP", "", {Node("N", "***********3***")}); }, "ha"},
        {"name with a zero", [] { return Node("NP", "", {Node("N", "***********0***")}); }, "ga"},
        {"name string of another length", [] { return Node("NP", "", {Node("N", "**********3***")}); }, "ga"},
        {"a prepositional phrase ends the walk",
         [] { return Node("NP", "", {Node("PP", "", {Node("ART", "xx1")}), Node("N")}); }, "ga"},
        {"a small clause ends the walk",
         [] { return Node("NP", "", {Node("S0", "", {Node("ART", "xx0")}), Node("PRN")}); }, "ha"},
        {"the article deeper on the first-child chain",
         [] { return Node("NP", "", {Node("NP", "", {Node("ART", "xx0"), Node("N")}), Node("PRN")}); }, "ga"},
        {"a short article string is indefinite", [] { return Node("NP", "", {Node("ART", "x"), Node("N")}); }, "ga"},
    };
    for (const Case& c : cases) {
        ParseNode* np = c.np();
        EXPECT_EQ(ChooseTopicParticle(*np), c.particle) << c.name;
        FreeChain(np);
    }
}

} // namespace
} // namespace enja
