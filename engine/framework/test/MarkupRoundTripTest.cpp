// Pages through the markup stages of a translation chain: with a translator that returns
// every word unchanged the page comes back as it went in, and with one that changes every
// word every tag of the page comes back, in its place.
#include "platform/text/Conversion.h"

#include "MarkupChainSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace framework;
using namespace framework::testing;

namespace {

// Builds a fresh chain for each call, so nothing of one page or translator setting reaches the
// next run. Both flags are set before Run, which does the work; reverse is off unless a test asks
// for it.
std::u16string Translated(const std::u16string& page, bool identity, bool reverse = false)
{
    MarkupChain chain(page);
    chain.translator.identity = identity;
    chain.translator.reverse = reverse;
    return chain.Run();
}

// Drops the order and number of the tags: a page with <b> twice and a page with it once give the
// same set. Only a lost tag or a new one makes two sets differ.
std::set<std::u16string> TagSet(const std::u16string& page)
{
    // The named copy keeps the vector alive, and begin and end below must come from one and the
    // same vector.
    const std::vector<std::u16string> tags = ReadMarkedUp(page).tags;
    return {tags.begin(), tags.end()};
}

// The parameter is a page. Each page in the lists below runs through all three TEST_P bodies, so a
// page added there must hold for unchanged, changed and reordered words alike.
class RoundTripTest : public ::testing::TestWithParam<std::u16string> {};

TEST_P(RoundTripTest, UnchangedWordsGiveThePageBack)
{
    // SamePage decides what counts as the same page here; exact output text is compared in the
    // RoundTrip tests further down.
    const std::u16string output = Translated(GetParam(), true);
    EXPECT_TRUE(SamePage(GetParam(), output)) << text::ToUtf8(output);
}

TEST_P(RoundTripTest, ChangedWordsKeepEveryTag)
{
    const std::u16string output = Translated(GetParam(), false);
    // Compares vectors, so the order and the number of the tags count as well as their texts. The
    // words are left out of the comparison, since they are meant to differ.
    EXPECT_EQ(ReadMarkedUp(output).tags, ReadMarkedUp(GetParam()).tags) << text::ToUtf8(output);
}

// Words that change places take their tags along; a tag may then come out more than
// once, but none is lost and none is made up.
TEST_P(RoundTripTest, ReorderedWordsKeepEveryTag)
{
    const std::u16string output = Translated(GetParam(), false, true);
    EXPECT_EQ(TagSet(output), TagSet(GetParam())) << text::ToUtf8(output);
}

// Text that reads like a tag once unescaped, inside <code> and, in the last page, in plain
// translated text.
INSTANTIATE_TEST_SUITE_P(
    EscapedText, RoundTripTest,
    ::testing::Values(u"<p>Edit <code>&lt;sysconfdir&gt;/app.conf</code> first.</p>",
                      u"<p>Type <code>echo &lt;script&gt;alert(1)&lt;/script&gt;</code> here.</p>",
                      u"<p>Fish &amp; chips &lt;b&gt;</p>"));

// These tags have no word of their own inside them, so their place must survive without one, even
// in the last page, which has no word at all.
INSTANTIATE_TEST_SUITE_P(
    ElementsWithoutWords, RoundTripTest,
    ::testing::Values(u"<p>See <a name=\"sec1\"></a>here.</p>",
                      u"<p>Text <a href=\"x\"><img src=\"i.png\"></a></p>",
                      u"<table><tr><td><a href=\"p.html\"><img src=\"p.png\" alt=\"\"></a></td></tr></table>",
                      u"<ul><li><i class=\"fa fa-home\"></i> Home</li></ul>",
                      u"<p>Shape <svg width=\"4\"><circle r=\"2\"/></svg> here.</p>",
                      u"<div><a id=\"top\"></a><a href=\"#top\"></a></div>"));

INSTANTIATE_TEST_SUITE_P(
    RunsOfEmptyTags, RoundTripTest,
    ::testing::Values(u"<p>one<br>two<br>\nthree<br><br></p>", u"<p><img src=a><img src=b> pictures</p>"));

// The inner </code> must not end the outer region: in the first page "b" still belongs to the
// outer <code>.
INSTANTIATE_TEST_SUITE_P(
    NestedNoTranslate, RoundTripTest,
    ::testing::Values(u"<p>Run <code>a <code>x</code> b</code> now.</p>",
                      u"<p><code>f(<code>g</code>)</code> and <code>h</code></p>"));

// End tags that fit no open element, such as </h3> after <h5>. They are tags of the page like any
// other and must come back as written.
INSTANTIATE_TEST_SUITE_P(
    EndTagsOfTheSource, RoundTripTest,
    ::testing::Values(u"<p>Line one</br>line two.</p>", u"<h5>Title</h3><p>Body text.</p>",
                      u"<body><b>bold</i> text</b></body>"));

// The source leaves out end tags that HTML lets it omit. Since tag lists are compared, an added
// </li> or </option> would fail.
INSTANTIATE_TEST_SUITE_P(
    NoMadeUpEndTags, RoundTripTest,
    ::testing::Values(u"<ol><li>one<li>two</ol>", u"<body><p>one<p>two</body>",
                      u"<table><tr><td>a<td>b<tr><td>c</table>", u"<select><option>a<option>b</select>",
                      u"<p>long<wbr>word <video><source src=\"a.mp4\"><track src=\"a.vtt\"></video></p>",
                      u"<p><svg><path d=\"M0 0\"/><path d=\"M1 1\"/></svg> drawn.</p>",
                      u"<dl><dt>term<dd>definition<dt>next</dl>"));

INSTANTIATE_TEST_SUITE_P(
    NonBreakingSpaces, RoundTripTest,
    ::testing::Values(u"<p>a&nbsp;&nbsp;b</p>", u"<td>&nbsp;</td>", u"<p><code>x&nbsp;y</code></p>"));

INSTANTIATE_TEST_SUITE_P(
    TextAroundInlineMarkup, RoundTripTest,
    ::testing::Values(u"<p>Mail (<a href=\"mailto:s@x.org\">s@x.org</a>) today.</p>",
                      u"<p>Some <b> spaced </b> words.</p>"));

// Unclosed and crossed elements, references without a semicolon or a name, lone angle brackets and
// an open comment are held to the same rules as well-formed pages.
INSTANTIATE_TEST_SUITE_P(
    BadInput, RoundTripTest,
    ::testing::Values(u"<p>unclosed <b>bold <i>italic <p>next", u"</div></span>stray end tags<p>x</td>",
                      u"<b><i>crossed</b></i> <font><font><font>deep</font>",
                      u"fish &amp chips &copy 2024 &#169 &#xA9 &bogus; & alone &#;",
                      u"<p>caf\u00e9 na\u00efve \u00a0 \u00ff</p>", u"a < b > c << >> <!-- open",
                      u"<math><mi>x</mi><mo>=</mo></math><svg><g><rect/></g></svg>",
                      u"<![CDATA[ x < y ]]><?php echo 1 ?><p>after</p>", u"<pre>\n  text\n\n</pre>\n\n"));

// Escaped markup comes out escaped, never as live markup, also inside regions that are
// not translated; the characters the scheme names come out as their names.
TEST(RoundTrip, EscapedTextStaysEscaped)
{
    EXPECT_EQ(Translated(u"<p><code>echo &lt;script&gt;</code></p>", true), u"<p><code>echo &lt;script&gt;</code></p>");
    EXPECT_EQ(Translated(u"<p><code>&#60;b&#62; &amp; caf\u00e9</code></p>", true),
              u"<p><code>&lt;b&gt; &amp; caf&eacute;</code></p>");
}

TEST(RoundTrip, NonBreakingSpacesComeOutOnce)
{
    EXPECT_EQ(Translated(u"<p>a&nbsp;&nbsp;b</p>", true), u"<p>a&nbsp;&nbsp;b</p>");
    // The changing translator writes words in capitals, so "a" becomes "A" while the reference
    // between the words stays as it was.
    EXPECT_EQ(Translated(u"<p>a&nbsp;b</p>", false), u"<p>A&nbsp;B</p>");
}

TEST(RoundTrip, ImplicitlyClosedElementsGetNoEndTags)
{
    // Checks the whole text: the second <li> ends the first item, yet no </li> is written before
    // it or before </ol>.
    EXPECT_EQ(Translated(u"<ol><li>one<li>two</ol>", false), u"<ol><li>ONE<li>TWO</ol>");
    EXPECT_EQ(Translated(u"<p>a<wbr>b</p>", false), u"<p>A<wbr>B</p>");
}

TEST(RoundTrip, GeneratedPageComesBack)
{
    // Applies the three checks of RoundTripTest to a page built at run time.
    const std::u16string page = GeneratedPage(2);
    const std::u16string same = Translated(page, true);
    EXPECT_TRUE(SamePage(page, same)) << text::ToUtf8(same);
    const std::u16string changed = Translated(page, false);
    EXPECT_EQ(ReadMarkedUp(changed).tags, ReadMarkedUp(page).tags) << text::ToUtf8(changed);
    EXPECT_EQ(TagSet(Translated(page, false, true)), TagSet(page));
}

} // namespace
