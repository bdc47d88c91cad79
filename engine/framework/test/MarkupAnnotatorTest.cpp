/*
 * Runs whole pages through the markup chain and compares the page that comes out, with a test
 * translator that upper-cases words standing in for the real one. Because only letters change, a
 * tag that is lost, moved or invented shows up in the comparison. Options on the chain's public
 * stages have to be set before Run, which pulls the entire page through. The last test also reads
 * a scheme from a file, in place of the built-in HTML one.
 */
#include "engine/framework/SGMLDocTypeReader.h"
#include "engine/framework/StringProducer.h"
#include "platform/base/test/TempFolder.h"
#include "platform/text/Conversion.h"

#include "MarkupChainSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace framework;
using namespace framework::testing;

namespace {

struct PageCase {
    std::u16string page;
    std::u16string translated;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the failing page as
// readable text. It has to stay in the same namespace as PageCase.
void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << text::ToUtf8(c.page);
}

class MarkupChainTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(MarkupChainTest, RebuildsTheMarkupAroundTheTranslation)
{
    // The chain and its state serve a single page, so each case builds its own. Comparing as UTF-8
    // keeps failure messages legible.
    MarkupChain chain(GetParam().page);
    EXPECT_EQ(text::ToUtf8(chain.Run()), text::ToUtf8(GetParam().translated));
}

// Text inside script, style and code elements stays as it was. A character that has a named
// reference in the scheme is written with it, so the accented capital comes back as a reference,
// while the numeric one for U+263A comes back as the character itself.
INSTANTIATE_TEST_SUITE_P(
    Pages, MarkupChainTest,
    ::testing::Values(
        PageCase{u"<p>Hello <b>big</b> world</p>", u"<p>HELLO <b>BIG</b> WORLD</p>"},
        PageCase{u"<p>A <b>very <i>deep</i> nest</b>.</p>", u"<p>A <b>VERY <i>DEEP</i> NEST</b>.</p>"},
        PageCase{u"<html><body><!-- keep this --><p>Hi there</p></body></html>",
                 u"<html><body><!-- keep this --><p>HI THERE</p></body></html>"},
        PageCase{u"<head><style>p { color: red }</style></head><body><script>if (a<b) go();</script><p>ok</p></body>",
                 u"<head><style>p { color: red }</style></head><body><script>if (a<b) go();</script><p>OK</p></body>"},
        PageCase{u"<p>Caf&eacute; &amp; tea &#x263A;</p>", u"<p>CAF&Eacute; &amp; TEA \u263a</p>"},
        PageCase{u"<p>&lt;script&gt; is text</p>", u"<p>&lt;SCRIPT&gt; IS TEXT</p>"},
        PageCase{u"<p>Run <code>ls -l</code> now.</p>", u"<p>RUN <code>ls -l</code> NOW.</p>"},
        PageCase{u"<p>Go <a href=\"x.html\">there</a> <img src=i.png> now</p>",
                 u"<p>GO <a href=\"x.html\">THERE</a> <img src=i.png> NOW</p>"},
        // Closing the table closes the cells and the row left open inside it, without end
        // tags that the page does not have.
        PageCase{u"<table><tr><td>one<td>two</table>", u"<table><tr><td>ONE<td>TWO</table>"},
        // What the scanner took for a tag but is no markup stays text, written safely.
        PageCase{u"a < b and <b>bold", u"A &lt; b and &lt;b&gt;BOLD"},
        PageCase{u"<p>unclosed <b>tag", u"<p>UNCLOSED <b>TAG"},
        PageCase{u"x <a href=\"a\nb\">link</a>", u"X <a href=\"a\nb\">LINK</a>"},
        PageCase{u"<p>stray <!-- truncated comment", u"<p>STRAY <!-- truncated comment"}));

TEST(MarkupChain, MovedWordsTakeTheirTagsAlong)
{
    MarkupChain chain(u"<p>Hello <b>big</b> world</p>");
    // Only the order of the words changes. The bold tags must follow their word through the
    // alignment, and the paragraph tags must stay around the whole.
    chain.translator.reverse = true;
    EXPECT_EQ(text::ToUtf8(chain.Run()), "<p>WORLD <b>BIG</b> HELLO</p>");
}

// A request that continues a document starts inside the elements the last one left
// open: they are not opened again, and the document's own end tags close them.
TEST(MarkupChain, ContinuesInsideTheOpenElements)
{
    MarkupChain chain(u"more</b> text</p>");
    chain.State().LoadTagNames({u"<p>", u"<b>", u""});
    // The annotator has to learn of the open elements before the first token is pulled. Otherwise
    // the two end tags in the text would have nothing to close.
    chain.Annotator().SetOpenTags(chain.State().OpenTags());
    EXPECT_EQ(text::ToUtf8(chain.Run()), "MORE</b> TEXT</p>");
}

TEST(MarkupChain, LastSentencesWithoutAlignmentAreKept)
{
    MarkupChain chain(u"<html><body><p>One.</p><p>Two.</p></body></html>");
    // The predicate picks the sentence with Two and whatever the end of the file closes, so the
    // translator passes both on without recording an alignment. Their text and tags must then come
    // through as they were.
    chain.translator.untranslated = [](std::u16string_view sentence, std::uint32_t endType) {
        return sentence.find(u"Two") != std::u16string_view::npos || endType == kTokenEOF;
    };
    EXPECT_EQ(text::ToUtf8(chain.Run()), "<html><body><p>ONE.</p><p>Two.</p></body></html>");
}

// A translator that leaves the markup to the annotator: the markup after the last
// translated sentence comes from the source's record.
TEST(MarkupChain, MarkupAfterTheLastTranslationIsKept)
{
    struct Case {
        std::u16string page;
        std::string expected;
    };
    const Case cases[] = {
        {u"<html><body><p>One.</p><p>Two.</p></body></html>", "<html><body><p>ONE.</p><p>Two.</p></body></html>"},
        {u"<p>One.</p>", "<p>ONE.</p>"},
        {u"<p>One.</p>\n<br>", "<p>ONE.</p>\n<br>"},
    };
    for (const Case& c : cases) {
        MarkupChain chain(c.page);
        // With this set, no tag reaches the annotator through the translator, so the tags in the
        // result can come only from what was recorded ahead of it.
        chain.translator.dropsMarkup = true;
        chain.translator.untranslated = [](std::u16string_view sentence, std::uint32_t endType) {
            return sentence.find(u"Two") != std::u16string_view::npos || endType == kTokenEOF;
        };
        EXPECT_EQ(text::ToUtf8(chain.Run()), c.expected);
    }
}

TEST(MarkupChain, FramesAndAnchors)
{
    MarkupChain chain(u"<frameset><frame src=\"f.html\"><frame src=\"https://s.example/x\"></frameset>"
                      u"<p><a href=\"#top\">Top</a></p>");
    // The relative frame address is resolved against the base, loses its scheme and gets the
    // prefix, so f.html ends up under proxy.example/site.example/dir/. The https frame is left
    // alone, and the fragment link is completed with the page's address.
    chain.startOfBody.SetBaseAddress(u"http://site.example/dir/page.html");
    chain.startOfBody.SetPageAddress(u"http://site.example/dir/page.html");
    chain.startOfBody.SetLinkPrefix(u"proxy.example/", u"");
    chain.startOfBody.SetRewriteAnchors(true);
    EXPECT_EQ(text::ToUtf8(chain.Run()),
              "\n<BASE href=\"http://site.example/dir/page.html\">\n"
              "<frameset><frame src=\"http://proxy.example/site.example/dir/f.html\">"
              "<frame src=\"https://s.example/x\"></frameset>"
              "<p><a href=\"http://site.example/dir/page.html#top\">TOP</a></p>");
}

TEST(MarkupChain, LongStartTagSurvives)
{
    // The start tag, over 100000 characters long, has to come through whole, without being cut or
    // taken for text.
    const std::u16string image = u"<img src=\"data:" + std::u16string(100000, u'A') + u"\">";
    MarkupChain chain(u"<p>See " + image + u" here</p>");
    EXPECT_EQ(chain.Run(), u"<p>SEE " + image + u" HERE</p>");
}

// An SGML document names its type; the scheme file for it has no names for "<" and "&",
// and a "<" written as a number in the document still comes out as text.
TEST(MarkupChain, SgmlDocumentWithItsScheme)
{
    const std::u16string document = u"<!DOCTYPE memo SYSTEM \"memo.dtd\">\n<memo><para>Hello &#60;script&#62; "
                                    u"<keep>as is</keep> &eacute;t&eacute;</para></memo>";
    // The type is read by a producer and a generator of their own, so this look ahead takes
    // nothing from the chain, which reads the document again from its start.
    StringProducer source(document);
    TokenIdGenerator generator;
    EXPECT_EQ(ReadSGMLDocTypeId(&source, &generator), u"memo.dtd");

    TempFolder folder;
    const std::filesystem::path scheme = folder / "memo.scheme";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // The chain loads the scheme in its constructor and needs the complete file by then.
    std::ofstream(scheme, std::ios::binary) << "<QUILLMARKSGML>\n<TAG name=MEMO BREAKING>\n<TAG name=PARA BREAKING>\n"
                                               "<TAG name=KEEP DONTTRANSLATE>\n"
                                               "<CHARREF name=\"eacute\" unicodehex=\"E9\">\n";
    MarkupChain chain(document, MarkupSchemeReader::FileUrlOf(scheme.u16string()));
    // The scheme names only the lower-case accented letter, so the capital is written as a
    // character. With no name for the less-than sign either, that one goes out as a number and
    // cannot turn into a tag.
    EXPECT_EQ(chain.Run(), u"<!DOCTYPE memo SYSTEM \"memo.dtd\">\n<memo><para>HELLO &#60;SCRIPT> "
                           u"<keep>as is</keep> \u00c9T\u00c9</para></memo>");
}

} // namespace
