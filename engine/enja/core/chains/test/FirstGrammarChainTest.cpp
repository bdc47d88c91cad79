#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

// The plain chain with the real translator over the first grammar and its fixture
// dictionary, whose "reads" carries the frame "(NP* :+wo:Acc)": the parsed sentence puts
// its object before the verb, and the frame marks the object with its particle.
TEST(FirstGrammarChain, AVerbsCaseFrameMarksItsObjectInTheTranslation)
{
    InstallGrammarTables(BuiltInGrammarTables());
    InstallFrontEndRules();
    const std::u16string sentence = u"The boy reads a book.";
    testing::FakePreferences preferences;
    framework::RunSettings settings;
    settings.dictionaries = {OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY)};
    auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{sentence});
    auto sink = testing::FancySink::Create();
    XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                          settings, std::make_shared<EnJaChainPartsFactory>());
    chain.ApplySettingsAndRun();
    ASSERT_EQ(sink->written.size(), 1u);
    EXPECT_EQ(sink->written[0].consumed, static_cast<std::int32_t>(sentence.size()));
    EXPECT_NE(sink->written[0].output.find(u"本を読"), std::u16string::npos) << text::ToUtf8(sink->written[0].output);
}

} // namespace
} // namespace enja
