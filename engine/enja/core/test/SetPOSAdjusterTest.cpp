#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/SetPOSAdjuster.h"
#include "engine/enja/core/test/TestTranslator.h"
#include "engine/enja/front/FrontEndRules.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

SetPOSAdjuster AdjusterOver(std::u16string text)
{
    InstallFrontEndRules();
    return SetPOSAdjuster(std::move(text), framework::RunSettings(), std::make_shared<TestTranslatorParts>());
}

TEST(SetPOSAdjuster, AnEmptySentenceAnswersNoWords)
{
    SetPOSAdjuster adjuster = AdjusterOver(u"");
    EXPECT_EQ(adjuster.AddPOSSetting({kRangeNoun, 0, 0}), kPOSSettingNoWords);
    EXPECT_EQ(adjuster.AddPOSSetting({kRangeVerb, 0, 5}), kPOSSettingNoWords);
    EXPECT_TRUE(adjuster.GetPOSSettings().empty());
}

TEST(SetPOSAdjuster, SettingsAreMergedOrRefusedInClientPositions)
{
    // "Ａ" is two bytes in the sentence's narrow text; positions stay in UTF-16 units.
    SetPOSAdjuster adjuster = AdjusterOver(u"Ａ cat sits.");
    struct Step {
        RangeSetting setting;
        int answer;
    };
    const Step steps[] = {
        {{kRangeNoun, 2, 5}, kPOSSettingAdded},
        {{kRangeNoun, 7, 9}, kPOSSettingAdded},        // widened to the whole of "sits"
        {{kRangeVerb, 2, 10}, kPOSSettingNests},        // a word kind around word kinds
        {{kRangeNounPhrase, 4, 8}, kPOSSettingAdded},   // widened to "cat sits"
        {{kRangeVerbPhrase, 0, 5}, kPOSSettingCrosses}, // crosses the noun phrase
        {{kRangeLiteralFlag, 2, 5}, kPOSSettingAdded},  // toggles the literal flag of "cat"
    };
    for (const Step& step : steps)
        EXPECT_EQ(adjuster.AddPOSSetting(step.setting), step.answer) << step.setting.start << "-" << step.setting.end;
    EXPECT_EQ(adjuster.GetPOSSettings(), (std::vector<RangeSetting>{{kRangeNoun | kRangeLiteralFlag, 2, 5},
                                                                    {kRangeNoun, 6, 10},
                                                                    {kRangeNounPhrase, 2, 10}}));
}

// An emoji is two UTF-16 units and two stand-ins of two bytes each in the sentence's
// narrow text; the settings after it still fall on the words the client named.
TEST(SetPOSAdjuster, PositionsAfterACharacterTheCodePageCannotHoldStayInPlace)
{
    SetPOSAdjuster adjuster = AdjusterOver(u"\U0001F600 cat sits.");
    EXPECT_EQ(adjuster.AddPOSSetting({kRangeNoun, 3, 6}), kPOSSettingAdded);
    EXPECT_EQ(adjuster.AddPOSSetting({kRangeVerb, 8, 9}), kPOSSettingAdded); // widened to the whole of "sits"
    EXPECT_EQ(adjuster.GetPOSSettings(), (std::vector<RangeSetting>{{kRangeNoun, 3, 6}, {kRangeVerb, 7, 11}}));
}

} // namespace
} // namespace enja
