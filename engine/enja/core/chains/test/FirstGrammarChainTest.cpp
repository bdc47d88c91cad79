#include "engine/enja/core/chains/test/FirstGrammarChain.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

// The fixture dictionary's "reads" carries the frame "(NP* :+wo:Acc)": the parsed sentence
// puts its object before the verb, and the frame marks the object with its particle.
TEST(FirstGrammarChain, AVerbsCaseFrameMarksItsObjectInTheTranslation)
{
    InstallGrammarTables(BuiltInGrammarTables());
    const std::u16string sentence = u"The boy reads a book.";
    const std::vector<testing::Written> written = testing::TranslateWithFirstGrammarDictionary(sentence);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].consumed, static_cast<std::int32_t>(sentence.size()));
    EXPECT_NE(written[0].output.find(u"本を読"), std::u16string::npos) << text::ToUtf8(written[0].output);
}

} // namespace
} // namespace enja
