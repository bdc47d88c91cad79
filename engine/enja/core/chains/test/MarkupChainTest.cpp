/*
 * Runs whole pages of markup through SGMLXQEJBTranslator with a compiled dictionary and compares
 * the page that comes out. Each test fills in a MarkupPreferences first, since the chain is built
 * and run inside the call to Translate or TranslateText. Both hand back a MarkupRun, which keeps
 * the joined output, the elements left open and the logged errors after the chain is gone.
 */
#include "engine/enja/core/chains/SGMLXQEJBTranslator.h"
#include "engine/enja/core/chains/test/TestSinks.h"
#include "engine/enja/core/EnJaChainParts.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/test/MarkupTestSupport.h"
#include "engine/framework/test/TestSources.h"

#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <fstream>

namespace enja {
namespace {

using framework::testing::LoggedError;
using framework::testing::RecordingErrorHelper;
using framework::testing::SentenceSource;
using framework::testing::TextSource;
using testing::FakePreferences;
using testing::FancySink;

// One flag answers both document questions, so a run is either HTML, the default, or SGML. The
// SGML test also sets the path of a scheme file.
class MarkupPreferences : public FakePreferences {
public:
    bool IsHTMLDocument() const override { return html; }
    bool IsSGMLDocument() const override { return !html; }
    std::u16string MarkupSchemeFilePath() const override { return scheme; }
    StartOfBodySetting StartOfBody() const override { return startOfBody; }

    bool html = true;
    std::u16string scheme;
    StartOfBodySetting startOfBody;
};

// The chain with its markup state open to the test.
class MarkupChain : public SGMLXQEJBTranslator {
public:
    using SGMLXQEJBTranslator::SGMLXQEJBTranslator;
    std::vector<std::u16string> OpenTagTexts() { return State()->OpenTagTexts(); }
};

// The rules are installed on each call, so no test depends on another having run before it.
std::shared_ptr<const framework::ChainPartsFactory> Parts()
{
    InstallFrontEndRules();
    return std::make_shared<EnJaChainPartsFactory>();
}

framework::RunSettings Settings()
{
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries({OpenCompiledDictionaryFile(FIRST_GRAMMAR_DICTIONARY)});
    return settings;
}

struct MarkupRun {
    std::u16string page;
    // Counts the writes to the sink, so a tag written by itself counts as well.
    std::size_t sentences = 0;
    std::vector<std::u16string> openAtEnd;
    std::vector<LoggedError> errors;
};

MarkupRun Translate(const MarkupPreferences& preferences, const com::ComPtr<IUnknown>& source,
                    const std::vector<std::u16string>& startContext = {})
{
    auto sink = FancySink::Create();
    RecordingErrorHelper errors;
    // The chain is given plain pointers to the source, the sink and the error helper; all three
    // exist before it and outlive it.
    MarkupChain chain(preferences, nullptr, startContext, source.Get(), static_cast<IFancyTranslationSink*>(sink.Get()),
                      nullptr, Settings(), &errors, Parts());
    chain.ApplySettingsAndRun();
    MarkupRun run;
    for (const testing::Written& written : sink->written)
        run.page += written.output;
    run.sentences = sink->written.size();
    // Has to be read after the run and before the chain goes away, as the list comes from the
    // chain's own state.
    run.openAtEnd = chain.OpenTagTexts();
    run.errors = errors.errors;
    return run;
}

MarkupRun TranslateText(const MarkupPreferences& preferences, const std::u16string& page,
                        const std::vector<std::u16string>& startContext = {})
{
    auto source = TextSource::Create(std::vector<std::u16string>{page});
    return Translate(preferences, com::ComPtr<IUnknown>(source.Get()), startContext);
}

// Japanese puts the book between the boy and the verb, so the one bold stretch "boy reads" comes
// back as two, with the plain 本を between them. The italic element stays inside the second, around
// the verb alone, and keeps its title.
TEST(SGMLXQEJBTranslator, KeepsNestedInlineMarkupAndAttributes)
{
    MarkupPreferences preferences;
    const MarkupRun run = TranslateText(
        preferences, u"<p class=\"x\">The <b>boy <i title=\"t\">reads</i></b> a book.</p>\n<p>The boy reads a book.</p>");
    EXPECT_EQ(run.page, u"<p class=\"x\"><b>少年は</b>本を<b><i title=\"t\">読みます</i></b>。</p>\n<p>少年は本を読みます。</p>");
    EXPECT_TRUE(run.errors.empty());
}

// Breaking elements end sentences unless the source hands over whole sentences.
TEST(SGMLXQEJBTranslator, BreakingElementsEndSentencesOnlyWithoutASentenceSource)
{
    // From a text source each paragraph gives three writes, start tag, text and end tag, six in
    // all. The sentence source hands the same page over as one sentence, so the words of both
    // paragraphs are translated together and mix across the tags.
    MarkupPreferences preferences;
    const std::u16string page = u"<p>The boy reads a book</p><p>The boy reads a book</p>";
    const MarkupRun text = TranslateText(preferences, page);
    EXPECT_EQ(text.page, u"<p>少年は本を読みます</p><p>少年は本を読みます</p>");
    EXPECT_EQ(text.sentences, 6u); // each tag and each text apart
    auto sentences = SentenceSource::Create(std::vector<framework::testing::Sentence>{{page, {}}});
    const MarkupRun whole = Translate(preferences, com::ComPtr<IUnknown>(sentences.Get()));
    // One sentence across the paragraphs, its markup put back between the words.
    EXPECT_EQ(whole.page, u"<p>少年は</p><p>少年が本に読む</p><p>本を読みます</p>");
    EXPECT_EQ(whole.sentences, 1u);
}

// The start context lists the open elements from the outermost in, and OpenTagTexts reports them
// in the same order. The p and b of the context are closed by the page, so only the list elements
// it opens itself remain at the end.
TEST(SGMLXQEJBTranslator, StartsInsideTheStartContext)
{
    MarkupPreferences preferences;
    const MarkupRun run = TranslateText(preferences, u"The boy</b> reads a book.</p><ul><li>A book", {u"<p>", u"<b>", u""});
    // The open elements are not opened again, and the document's own end tags close them.
    EXPECT_EQ(run.page, u"少年は</b>本を読みます。</p><ul><li>本");
    EXPECT_EQ(run.openAtEnd, (std::vector<std::u16string>{u"<ul>", u"<li>", u""}));
}

// The page's address goes into a BASE element right after the head's start tag, and each frame
// address gets the prefix, with its scheme put in front. A path from the root is joined to the
// part of the host after %7C; a relative one is joined to the whole host and the page's directory.
TEST(SGMLXQEJBTranslator, FramesGoThroughTheLinkPrefixAfterThePagesHost)
{
    MarkupPreferences preferences;
    preferences.startOfBody = {u"http://a%7Cb.com:8080/dir/page.html", u"proxy.example/fetch/"};
    const MarkupRun run = TranslateText(preferences, u"<html><head><title>A book</title></head><frameset>"
                                                     u"<frame src=\"/top.html\"><frame src=\"left.html\"></frameset></html>");
    EXPECT_EQ(run.page, u"<html><head>\r\n<BASE href=\"http://a%7Cb.com:8080/dir/page.html\">\r\n<title>本</title></head>"
                        u"<frameset><frame src=\"http://proxy.example/fetch/b.com:8080/top.html\">"
                        u"<frame src=\"http://proxy.example/fetch/a%7Cb.com:8080/dir/left.html\"></frameset></html>");
}

TEST(SGMLXQEJBTranslator, ReadsTheSchemeFileWhereverItLies)
{
    TempFolder folder;
    const std::filesystem::path scheme = folder.Path() / "memo.scheme";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the chain opens it. BREAKING keeps the two paragraphs apart, and
    // DONTTRANSLATE leaves "a book" in English. The names are in capitals here and in small
    // letters in the document, and still match.
    std::ofstream(scheme, std::ios::binary) << "<QUILLMARKSGML>\n<TAG name=MEMO BREAKING>\n<TAG name=PARA BREAKING>\n"
                                               "<TAG name=KEEP DONTTRANSLATE>\n";
    MarkupPreferences preferences;
    preferences.html = false;
    preferences.scheme = scheme.u16string();
    const std::u16string document = u"<memo><para>The boy reads a book</para><para><keep>a book</keep></para></memo>";
    const MarkupRun run = TranslateText(preferences, document);
    EXPECT_EQ(run.page, u"<memo><para>少年は本を読みます</para><para><keep>a book</keep></para></memo>");
    EXPECT_TRUE(run.errors.empty());

    // A scheme file that cannot be found does not stop the call from returning: it shows as a
    // single logged error that carries the path. The page of this run is not compared.
    preferences.scheme = (folder.Path() / "missing.scheme").u16string();
    const MarkupRun missing = TranslateText(preferences, document);
    EXPECT_EQ(missing.errors, (std::vector<LoggedError>{{3, 27, preferences.scheme}}));
}

} // namespace
} // namespace enja
