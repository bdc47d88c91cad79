#include "engine/enja/core/generate/KindClasses.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/tables/GrammarTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace enja {
namespace {

// Every named category and codes past them and below 0.
std::vector<int> Kinds()
{
    std::vector<int> kinds = {-1, -65, kFirstPhraseCode, kFirstPhraseCode + 64};
    const int named = static_cast<int>(GrammarTables().categoryNames.size());
    for (int kind = 0; kind < named + 70; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// The memo answers as FeatureInClass does however the kinds that share its slots and the
// classes come in turn: by kind then class, by class then kind, and backwards.
TEST(KindClasses, AnswersAsTheClassListsForEveryKindAndClassInAnyOrder)
{
    const std::vector<int> kinds = Kinds();
    KindClasses classes;
    std::size_t members = 0;
    ParseNode node;
    for (const int kind : kinds)
        for (int classNumber = 0; classNumber < KindClasses::kClassCount; ++classNumber) {
            node.kind = kind;
            const bool in = FeatureInClass(classNumber, kind);
            EXPECT_EQ(classes.In(node, classNumber), in) << kind << " " << classNumber;
            members += in ? 1 : 0;
        }
    EXPECT_GT(members, 0u);
    for (int classNumber = KindClasses::kClassCount - 1; classNumber >= 0; --classNumber)
        for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
            node.kind = *kind;
            EXPECT_EQ(classes.In(node, classNumber), FeatureInClass(classNumber, *kind)) << *kind << " " << classNumber;
        }
    // Kinds of one slot asked by turns, each asked again after the other took the slot.
    for (const int kind : kinds) {
        for (const int turn : {kind, kind + 64, kind, kind + 128, kind + 64}) {
            node.kind = turn;
            for (int classNumber = 0; classNumber < KindClasses::kClassCount; ++classNumber)
                EXPECT_EQ(classes.In(node, classNumber), FeatureInClass(classNumber, turn))
                    << turn << " " << classNumber;
        }
    }
}

} // namespace
} // namespace enja
