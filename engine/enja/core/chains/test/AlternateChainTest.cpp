#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/core/chains/SGMLXQEJAltTranslator.h"
#include "engine/enja/core/chains/XQEJAltTranslationChain.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/framework/test/TestSources.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using framework::testing::TextSource;
using testing::FakePreferences;
using testing::FancySink;

framework::RunSettings Settings()
{
    InstallFrontEndRules();
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY)});
    return settings;
}

struct AltRun {
    std::vector<std::string> outputs;
    std::optional<std::size_t> count;
    std::optional<SourceExtent> selected;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> selections;
};

// The chain with the source's selections set as the test says.
class SelectingChain : public XQEJAltTranslationChain {
public:
    using XQEJAltTranslationChain::XQEJAltTranslationChain;
    void Select(std::vector<Selection> selections) { Source().SetSelections(std::move(selections)); }
};

AltRun RunAlternates(const std::u16string& text, std::int32_t start, std::int32_t end,
                     std::vector<Selection> selections = {})
{
    FakePreferences preferences;
    auto source = TextSource::Create(std::vector<std::u16string>{text});
    auto sink = FancySink::Create();
    SelectingChain chain(preferences, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()), nullptr,
                         Settings(), start, end, std::make_shared<EnJaChainPartsFactory>());
    if (!selections.empty())
        chain.Select(std::move(selections));
    chain.ApplySettingsAndRun();
    AltRun run;
    for (const testing::Written& w : sink->written)
        run.outputs.push_back(text::ToUtf8(w.output));
    run.count = chain.AltTranslator().AlternateCount();
    run.selected = chain.AltTranslator().SelectedExtent();
    run.selections = chain.AltTranslator().Selections();
    return run;
}

const std::u16string kSentence = u"The boy reads the books of the boy.";
const std::vector<std::string> kAllAlternates{"少年は books of に少年を読みます。", "少年は books は少年を of すると読みます。",
                                              "少年は booksな of に少年を読みます。"};
const std::vector<std::string> kBooksAlternates{"少年は books of に少年を読みます。", "少年は booksな of に少年を読みます。"};

// Without a selection (-1) the whole sentence varies; with one, the constituent selected
// ("books", characters 18 to 23) and the sentence around it in its best reading.
TEST(XQEJAltTranslationChain, WithAndWithoutASelection)
{
    const AltRun whole = RunAlternates(kSentence, -1, -1);
    EXPECT_EQ(whole.outputs, kAllAlternates);
    EXPECT_TRUE(whole.selections.empty());
    EXPECT_EQ(whole.selected, (SourceExtent{0, 35}));
    const AltRun books = RunAlternates(kSentence, 18, 23);
    EXPECT_EQ(books.outputs, kBooksAlternates);
    EXPECT_EQ(books.count, 2u);
    EXPECT_EQ(books.selected, (SourceExtent{18, 23}));
    // Only one bound given: no selection.
    EXPECT_EQ(RunAlternates(kSentence, 18, -1).outputs, kAllAlternates);
}

// Twenty alternates of one word give four texts: each comes out once. A sentence whose
// selection matches no constituent with two readings comes out once, in its best reading.
TEST(XQEJAltTranslationChain, EachTextComesOutOnce)
{
    const AltRun word = RunAlternates(u"Boys", -1, -1);
    EXPECT_EQ(word.count, 20u);
    EXPECT_EQ(word.outputs, (std::vector<std::string>{"Boys ", "Boys する", "Boys します", "Boys をする"}));
    const AltRun single = RunAlternates(u"The boy reads a book.", -1, -1);
    EXPECT_EQ(single.count, 1u);
    EXPECT_FALSE(single.selected);
    EXPECT_EQ(single.outputs, (std::vector<std::string>{"少年は本を読みます。"}));
}

// Nested selections: the innermost, which closes first, is used. A selection whose end
// comes before its start sends the end marker first, which forms no selection: the whole
// sentence varies.
TEST(XQEJAltTranslationChain, NestedAndReversedSelections)
{
    const AltRun nested = RunAlternates(kSentence, -1, -1, {{4, 34}, {18, 23}});
    EXPECT_EQ(nested.selections, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{18, 23}, {4, 34}}));
    EXPECT_EQ(nested.outputs, kBooksAlternates);
    const AltRun reversed = RunAlternates(kSentence, 23, 18);
    EXPECT_TRUE(reversed.selections.empty());
    EXPECT_EQ(reversed.outputs, kAllAlternates);
}

// The selection counts characters; curly quotes take two bytes each in the core's text, so
// the same words lie two bytes further on than after straight quotes.
TEST(XQEJAltTranslationChain, ASelectionAfterACurlyQuoteFindsItsWords)
{
    const AltRun straight = RunAlternates(u"\"The boy\" reads the books of the boy.", 20, 25);
    const AltRun curly = RunAlternates(u"\u201CThe boy\u201D reads the books of the boy.", 20, 25);
    EXPECT_EQ(straight.selected, (SourceExtent{20, 25}));
    EXPECT_EQ(curly.selected, (SourceExtent{22, 27}));
    EXPECT_EQ(curly.outputs, straight.outputs);
    EXPECT_EQ(curly.outputs.size(), 2u);
}

// A sentence over the word limit is not translated: it comes back as it was, once.
TEST(XQEJAltTranslationChain, AnUntranslatedSentenceComesBackOnce)
{
    std::u16string text = u"Boys";
    for (int i = 0; i < 120; ++i)
        text += u" read";
    text += u".";
    const AltRun run = RunAlternates(text, 0, 4);
    EXPECT_EQ(run.count, 0u);
    EXPECT_EQ(run.outputs, (std::vector<std::string>{text::ToUtf8(text)}));
}

class HtmlPreferences : public FakePreferences {
public:
    bool IsHTMLDocument() const override { return true; }
};

std::vector<std::string> MarkupAlternates(const std::u16string& page, const std::vector<std::u16string>& context)
{
    HtmlPreferences preferences;
    auto source = TextSource::Create(std::vector<std::u16string>{page});
    auto sink = FancySink::Create();
    SGMLXQEJAltTranslator chain(preferences, nullptr, context, source.Get(),
                                static_cast<IFancyTranslationSink*>(sink.Get()), nullptr, Settings(), nullptr, -1, -1,
                                std::make_shared<EnJaChainPartsFactory>());
    chain.ApplySettingsAndRun();
    std::vector<std::string> outputs;
    for (const testing::Written& w : sink->written)
        outputs.push_back(text::ToUtf8(w.output));
    return outputs;
}

// Every alternative of a sentence comes out with the sentence's own markup: the tag that
// opens it, and the tags around the words they enclose.
TEST(SGMLXQEJAltTranslator, EveryAlternativeCarriesTheSentencesMarkup)
{
    EXPECT_EQ(MarkupAlternates(u"<b>Boys read books.</b>", {}),
              (std::vector<std::string>{"<b>Boys が books を読みました。", "<b>Boys が books を読みます。",
                                        "<b>Boys に books を読んでください。"}));
    EXPECT_EQ(MarkupAlternates(u"Boys <i>read</i> books.", {u"<p>", u""}),
              (std::vector<std::string>{"Boys が books を<i>読みました</i>。", "Boys が books を<i>読みます</i>。",
                                        "Boys に books を<i>読んでください</i>。"}));
}

} // namespace
} // namespace enja
