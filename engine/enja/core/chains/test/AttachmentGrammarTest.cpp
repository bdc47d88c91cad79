// The sentence graph's walkers over a compiled grammar: the attachment grammar gives "The
// boy reads a book in the library." two analyses of its verb phrase (the phrase "in the
// library" attached to the verb or to the noun), and the alternate chain finds and ranks
// them through the real parse.
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/XQEJAltTranslationChain.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/test/AttachmentGrammar.h"
#include "engine/framework/test/TestSources.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using framework::testing::TextSource;
using testing::FakePreferences;
using testing::FancySink;

struct Alternates {
    std::vector<std::string> outputs;
    std::optional<std::size_t> count;
    std::optional<SourceExtent> selected;
};

Alternates RunAlternates(const std::u16string& text, std::int32_t start, std::int32_t end)
{
    InstallFrontEndRules();
    test::ScopedGrammarTables grammar(data::attachment::TableSet());
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(ATTACHMENT_GRAMMAR_DICTIONARY)});
    FakePreferences preferences;
    auto source = TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    XQEJAltTranslationChain chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()),
                                  nullptr, settings, start, end, std::make_shared<EnJaChainPartsFactory>());
    chain.ApplySettingsAndRun();
    Alternates run;
    for (const testing::Written& w : sink->written)
        run.outputs.push_back(text::ToUtf8(w.output));
    run.count = chain.AltTranslator().AlternateCount();
    run.selected = chain.AltTranslator().SelectedExtent();
    return run;
}

const std::u16string kSentence = u"The boy reads a book in the library.";
// The verb attachment is the better analysis; the noun attachment the second.
const std::string kAtTheLibrary = "少年は図書館で本を読みます。";
const std::string kOfTheLibrary = "少年は図書館の本を読みます。";

// Which constituent a selection (characters of the sentence) finds: the tightest extent
// with two readings around it, never one seen once. The phrase has two readings of its
// own, the adjectival and the adverbial preposition. Either way the two analyses give one
// alternative each, the best first: fewer than the list's width of 20.
TEST(AttachmentGrammarWalkers, TheTightestExtentWithTwoReadingsIsChosen)
{
    struct Case {
        const char* name;
        std::int32_t start, end;
        SourceExtent chosen;
    };
    const Case cases[] = {
        {"no selection: the sentence", -1, -1, {0, 36}},
        {"the subject, seen once, within the clause before the period", 4, 7, {0, 35}},
        {"the object, seen once, within the verb phrase", 16, 20, {8, 35}},
        {"the phrase, of the preposition's two readings", 21, 35, {21, 35}},
        {"the verb phrase itself", 8, 35, {8, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Alternates run = RunAlternates(kSentence, c.start, c.end);
        EXPECT_EQ(run.selected, c.chosen);
        EXPECT_EQ(run.count, 2u);
        EXPECT_EQ(run.outputs, (std::vector<std::string>{kAtTheLibrary, kOfTheLibrary}));
    }
}

// A sentence with one analysis has no constituent with two readings: it comes out once,
// in that analysis.
TEST(AttachmentGrammarWalkers, ASentenceOfOneAnalysisComesOutOnce)
{
    const Alternates run = RunAlternates(u"The boy reads a book.", -1, -1);
    EXPECT_FALSE(run.selected);
    EXPECT_EQ(run.count, 1u);
    EXPECT_EQ(run.outputs, (std::vector<std::string>{"少年は本を読みます。"}));
}

} // namespace
} // namespace enja
