#include "engine/enja/front/EOSDetectorSGML.h"
#include "engine/enja/front/SGMLStateChain.h"

#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/StringProducer.h"
#include "platform/text/Conversion.h"

#include "engine/framework/test/MarkupChainSupport.h"

#include <gtest/gtest.h>

namespace enja::test {
namespace {

// The sentences an HTML text is grabbed in, one detector run after another, until the
// text is used up.
std::vector<std::u16string> HTMLSentences(std::u16string text)
{
    framework::StringProducer source(std::move(text));
    EOSDetectorSGML detector(&source, {}, std::u16string(kBuiltinHTMLScheme), false, nullptr);
    std::vector<std::u16string> sentences;
    for (std::u16string sentence = detector.GrabSentence(); !sentence.empty(); sentence = detector.GrabSentence())
        sentences.push_back(sentence);
    return sentences;
}

std::u16string HTMLSentenceAt(std::u16string text, std::size_t offset)
{
    framework::StringProducer source(std::move(text));
    return FindSentenceAtHTML(&source, {}, offset, nullptr);
}

using Texts = std::vector<std::u16string>;

TEST(EOSDetectorSGML, ANewlineInAParagraphEndsNothing)
{
    EXPECT_EQ(HTMLSentenceAt(u"<p>This is a\nparagraph. Next one.</p>", 3), u"This is a\nparagraph.");
    EXPECT_EQ(HTMLSentences(u"<p>Title\nMore words here.</p>"), Texts({u"<p>", u"Title\nMore words here.", u"</p>"}));
}

TEST(EOSDetectorSGML, ANewlineInsidePreformattedTextMayEndASentence)
{
    EXPECT_EQ(HTMLSentences(u"<pre>First line\n\nSecond line\n</pre>"),
              Texts({u"<pre>", u"First line", u"\n\nSecond line", u"\n</pre>"}));
    // After the element, newlines end nothing again.
    EXPECT_EQ(HTMLSentences(u"<pre>A\n</pre><p>First line\n\nSecond line</p>"),
              Texts({u"<pre>", u"A\n", u"</pre>", u"<p>", u"First line\n\nSecond line", u"</p>"}));
}

TEST(EOSDetectorSGML, AWordSplitByReferencesIsGrabbedWithTheTextsItWasWrittenWith)
{
    EXPECT_EQ(HTMLSentenceAt(u"<p>Caf&eacute;s open. Now.</p>", 3), u"Caf&eacute;s open.");
}

TEST(EOSDetectorSGML, AWordSplitByInlineMarkupKeepsEveryCharacter)
{
    const std::u16string sentence = HTMLSentenceAt(u"<p>A wo<b>rd</b> here. Next.</p>", 3);
    EXPECT_EQ(sentence.size(), std::u16string(u"A wo<b>rd</b> here.").size()) << text::ToUtf8(sentence);
    EXPECT_NE(sentence.find(u"<b>"), std::u16string::npos);
    EXPECT_NE(sentence.find(u"</b>"), std::u16string::npos);
}

TEST(EOSDetectorSGML, AnOffsetPastTheEndGivesNothing)
{
    EXPECT_EQ(HTMLSentenceAt(u"<p>Hi.</p>", 10), u"");
    EXPECT_EQ(HTMLSentenceAt(u"<p>Hi.</p>", 11), u"");
}

TEST(EOSDetectorSGML, UnclosedPreformattedAndScriptElementsRunToTheEnd)
{
    EXPECT_EQ(HTMLSentences(u"<pre>First line\n\nSecond line"), Texts({u"<pre>", u"First line", u"\n\nSecond line"}));
    const Texts script = HTMLSentences(u"<script>var a = 1;\nvar b = 2;");
    std::u16string joined;
    for (const auto& sentence : script)
        joined += sentence;
    EXPECT_EQ(joined, u"<script>var a = 1;\nvar b = 2;");
}

TEST(EOSDetectorSGML, InlineMarkupInsideAWordStaysInItsPlaceAndEndsNothing)
{
    EXPECT_EQ(HTMLSentences(u"<p>Mail (<a href=\"mailto:t@y.net\">t@y.net</a>) today. Then <b> go</b>.</p>"),
              Texts({u"<p>", u"Mail (<a href=\"mailto:t@y.net\">t@y.net</a>) today.", u" Then <b> go</b>.", u"</p>"}));
    EXPECT_EQ(HTMLSentenceAt(u"<p>A wo<b>rd</b> here. Next.</p>", 3), u"A wo<b>rd</b> here.");
}

// Numbers written against their units, with markup around the unit, around the number,
// inside the unit, inside the number, and against a currency name: the detector grabs the
// first sentence of the paragraph as the page has it, and the sentences join back to it.
TEST(EOSDetectorSGML, NumbersWithUnitsAreGrabbedAsWritten)
{
    struct Case {
        std::u16string page;
        std::u16string first;
    };
    const Case cases[] = {
        {u"<p>It weighs 5kg today. Next.</p>", u"It weighs 5kg today."},
        {u"<p>It weighs 5<b>kg</b> today. Next.</p>", u"It weighs 5<b>kg</b> today."},
        {u"<p>It weighs <b>5</b>kg today. Next.</p>", u"It weighs <b>5</b>kg today."},
        {u"<p>It weighs 5k<i>g</i> today. Next.</p>", u"It weighs 5k<i>g</i> today."},
        {u"<p>It weighs 2.<b>5</b>kg today. Next.</p>", u"It weighs 2.<b>5</b>kg today."},
        {u"<p>It costs EUR<b>100</b> today. Next.</p>", u"It costs EUR<b>100</b> today."},
        {u"<p>Open from 9am to 5<i>pm</i>, 3cm by 2in. Next.</p>", u"Open from 9am to 5<i>pm</i>, 3cm by 2in."},
        {u"<p>We met at 5<b>am</b>. Next.</p>", u"We met at 5<b>am</b>."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.page));
        EXPECT_EQ(text::ToUtf8(HTMLSentenceAt(c.page, 3)), text::ToUtf8(c.first));
        std::u16string joined;
        for (const auto& sentence : HTMLSentences(c.page))
            joined += sentence;
        EXPECT_EQ(text::ToUtf8(joined), text::ToUtf8(c.page));
    }
}

// Pages of markup that the markup stages have to keep whole: escaped text in code,
// elements without words, runs of empty elements, nested code, stray end tags, implicitly
// closed elements, non-breaking spaces, and words and blanks right inside inline markup.
// The detector's sentences, one after another, give the page back as it was written, in
// its order, so that each sentence's offset is its place in the page.
class SentencesJoinBack : public ::testing::TestWithParam<std::u16string> {};

TEST_P(SentencesJoinBack, ToThePage)
{
    std::u16string joined;
    for (const auto& sentence : HTMLSentences(GetParam()))
        joined += sentence;
    EXPECT_EQ(text::ToUtf8(joined), text::ToUtf8(GetParam()));
}

// A client asks for each sentence at the offset where the ones before it end.
TEST_P(SentencesJoinBack, EachIsFoundAtItsOffset)
{
    std::size_t offset = 0;
    for (const auto& sentence : HTMLSentences(GetParam())) {
        EXPECT_EQ(text::ToUtf8(HTMLSentenceAt(GetParam(), offset)), text::ToUtf8(sentence)) << offset;
        offset += sentence.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    MarkupPages, SentencesJoinBack,
    ::testing::Values(u"<p>Open <code>&lt;datadir&gt;/site.ini</code> and save it.</p>",
                      u"<p>Never paste <code>cat &lt;i&gt;x&lt;/i&gt;</code> twice. Salt &amp; pepper &lt;u&gt;.</p>",
                      u"<p>Look <a name=\"top\"></a>below. Logo <a href=\"h.html\"><img src=\"l.png\"></a></p>",
                      u"<p>red<br>green<br>\nblue<br><br></p>",
                      u"<p>Call <code>m <code>y</code> n</code> soon.</p>",
                      u"<p>First row</br>second row.</p><h4>Heading</h2><p>Some text.</p>",
                      u"<ul><li>alpha<li>beta</ul><p>extra<wbr>ordinary <video><source src=\"v.webm\"></video></p>",
                      u"<p>x&nbsp;&nbsp;y</p><p><code>p&nbsp;q</code></p>",
                      u"<p>Write (<a href=\"mailto:t@y.net\">t@y.net</a>) now.</p>",
                      u"<p>Very <i> loose </i> text and a wo<b>rd</b> here.</p>",
                      u"<p>Caf<i>&eacute;</i>s sell H<sub>2</sub>O. Run wo<code>rd</code> fast.</p>",
                      u"<p>Take fish&bogus;chips, caf&eacute;<i>s</i> and <code>a&lt;</code>b.</p>"));

// The page the markup chain's own tests are run on: every element of the built-in scheme,
// implicitly closed lists and tables, escaped markup in CODE and PRE, inline SVG and
// MathML, stray and mismatched end tags.
TEST(EOSDetectorSGML, SentencesOfAGeneratedPageJoinBackToIt)
{
    const std::u16string page = framework::testing::GeneratedPage(1);
    std::u16string joined;
    for (const auto& sentence : HTMLSentences(page))
        joined += sentence;
    EXPECT_EQ(text::ToUtf8(joined), text::ToUtf8(page));
}

// Records the codes of the messages it is given.
class RecordingErrors : public framework::ITranslationErrorHelper {
public:
    void LogError(std::int32_t, std::int32_t errorCode, std::u16string_view) override { codes.push_back(errorCode); }
    std::vector<std::int32_t> codes;
};

TEST(EOSDetectorSGML, ReadsTheSchemeAtTheLocationGivenAndReportsAMissingOne)
{
    // Without a scheme no element breaks a sentence.
    framework::StringProducer plain(u"<p>Hi. There.</p>");
    EXPECT_EQ(FindSentenceAtSGML(&plain, {}, u"", 0, nullptr), u"<p>Hi.");
    framework::StringProducer html(u"<p>Hi. There.</p>");
    EXPECT_EQ(FindSentenceAtSGML(&html, {}, std::u16string(kBuiltinHTMLScheme), 0, nullptr), u"<p>");
    RecordingErrors errors;
    framework::StringProducer missing(u"<p>Hi. There.</p>");
    EXPECT_EQ(FindSentenceAtSGML(&missing, {}, u"file:///no/such/folder/scheme.scm", 0, &errors), u"<p>Hi.");
    EXPECT_EQ(errors.codes, std::vector<std::int32_t>{framework::kSchemeFileNotFound});
}

MarkupStateList StateAfter(std::u16string fragment, const MarkupStateList& initial = {})
{
    framework::StringProducer source(std::move(fragment));
    return ComputeMarkupStateHTML(&source, {}, nullptr, initial);
}

TEST(SGMLStateChain, GivesTheMarkupOpenAtTheEndOfAFragment)
{
    // A last empty text: the fragment does not end right after a start tag.
    EXPECT_EQ(StateAfter(u"<html><body><p>Some <b>bold</b> text."),
              MarkupStateList({u"<html>", u"<body>", u"<p>", u""}));
    EXPECT_EQ(StateAfter(u"<p>Closed.</p>", {u"<html>", u"<body>"}), MarkupStateList({u"<html>", u"<body>", u""}));
    EXPECT_EQ(StateAfter(u"<b>Bold", {u"<html>", u"<body>", u"<p>"}),
              MarkupStateList({u"<html>", u"<body>", u"<p>", u"<b>", u""}));
    EXPECT_EQ(StateAfter(u"</body></html>", {u"<html>", u"<body>"}), MarkupStateList{u""});
}

TEST(SGMLStateChain, AnUnclosedPreformattedElementStaysOpen)
{
    EXPECT_EQ(StateAfter(u"<pre>First line\n\nSecond line"), MarkupStateList({u"<pre>", u""}));
}

} // namespace
} // namespace enja::test
