#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/core/test/PatternTableFixture.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

// The plain chain with the real translator over the first grammar's fixture dictionary, in
// which the first grammar parses the test's sentence whole; the installed tables are the
// built-in grammar's with the pattern rules the test adds.
class PlainChainPatternLimit : public test::PatternTableFixture {
protected:
    static std::u16string Translate(const std::u16string& text)
    {
        InstallFrontEndRules();
        testing::FakePreferences preferences;
        framework::RunSettings settings;
        settings.dictionaries = {OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY)};
        auto source = framework::testing::TextSource::Create(std::vector<std::u16string>{text});
        auto sink = testing::FancySink::Create();
        XQEJBTranslator chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                              settings, std::make_shared<EnJaChainPartsFactory>());
        chain.ApplySettingsAndRun();
        EXPECT_EQ(sink->written.size(), 1u);
        return sink->written.empty() ? std::u16string() : sink->written.front().output;
    }
};

TEST_F(PlainChainPatternLimit, ASentenceWhoseTreeOutgrowsItsBoundPassesThroughUntranslated)
{
    const std::u16string sentence = u"The boy reads a book.";
    const std::u16string translated = Translate(sentence);
    EXPECT_NE(translated.find(u"本"), std::u16string::npos) << text::ToUtf8(translated);

    // Every noun gets a noun inserted after it, which the rule matches again.
    AddRule({{{Condition(1, "N"), Action(1, "N", {}, 0, 0, kPatternInsertAfter)}, 0}});
    EXPECT_EQ(Translate(sentence), sentence);
}

} // namespace
} // namespace enja
