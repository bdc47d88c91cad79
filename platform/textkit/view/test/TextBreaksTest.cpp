// Breaks found a stretch at a time against one pass of Qt's finders over the whole text.
#include "platform/textkit/view/TextBreaks.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textkit {
namespace {

// Reference answer for the line breaks: one Qt finder walks the complete text, so no rule is cut
// short by a stretch end. Position 0 is left out, which is why the empty text needs an expectation
// of its own further down.
std::vector<TextBreaks::Opportunity> WholeTextOpportunities(const std::u16string& text)
{
    const QString whole = QString::fromStdU16String(text);
    std::vector<TextBreaks::Opportunity> found;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, whole);
    // toNextBoundary() moves the finder as well as answering, so boundaryReasons() below speaks of
    // position p; -1 says that no boundary is left.
    for (qsizetype p = finder.toNextBoundary(); p != -1; p = finder.toNextBoundary()) {
        if (p > 0) {
            found.push_back({static_cast<std::size_t>(p),
                             finder.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak)});
        }
    }
    return found;
}

// Asks about each code unit position in turn, so positions inside a surrogate pair or a combining
// sequence are recorded as false. The vector has one entry more than the text has units, because
// the caret may also stand behind the last one.
std::vector<bool> WholeTextCaretStops(const std::u16string& text)
{
    const QString whole = QString::fromStdU16String(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, whole);
    std::vector<bool> stops(text.size() + 1);
    for (std::size_t p = 0; p <= text.size(); ++p) {
        finder.setPosition(static_cast<qsizetype>(p));
        stops[p] = finder.isAtBoundary();
    }
    return stops;
}

// Texts whose break rules read across many characters: spaces after brackets and quotes,
// numbers with signs, combining marks, emoji sequences, flags, Japanese punctuation.
const struct {
    // Goes into the failure trace, to tell which text broke.
    const char* what;
    std::u16string text;
} kTexts[] = {
    {"English prose",
     u"The old lighthouse keeper counted ships every evening, writing their names in a worn "
     u"ledger; nobody asked him why, and he never said."},
    {"brackets and quotes before spaces",
     u"He said ( quietly ) that \u201C  maybe \u201D was enough, \u00AB  then  \u00BB left; "
     u"[ see page ] and { more }  words after them ( again  and again ) here."},
    {"numbers and signs", u"Prices rose from $12.50 to $1,234.56 (+8.3%) by 2024-05-17; see item #42, then -7 and 3/4 more."},
    {"combining marks and surrogates",
     u"cafe\u0301 nai\u0308ve a\u0301b\u0302c \xD83D\xDE00 smile \xD83D\xDC4D\xD83C\xDFFD ok \xD800 lone "
     u"\xDC00 halves and words"},
    {"emoji sequences and flags",
     u"family \xD83D\xDC68\u200D\xD83D\xDC69\u200D\xD83D\xDC67 and flags \xD83C\xDDEF\xD83C\xDDF5\xD83C\xDDEC"
     u"\xD83C\xDDE7\xD83C\xDDFA\xD83C\xDDF8 end words"},
    {"Japanese",
     u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。「何でも薄暗い」所で、"
     u"ニャーニャー泣いていた事だけは記憶している。漢字仮名交じり文、読点と句点。"},
    {"mixed scripts and line ends",
     u"Tokyo東京は大きい都市です。Osaka大阪 too.\nNew line here\r\nand 日本語テキスト with English words 混在。"},
    {"hyphens, slashes and tabs", u"well-known\tstate-of-the-art and/or e-mail\u00A0kept together\u2014dash\u2013en here"},
};

TEST(TextBreaks, StretchesGiveTheBreaksAndCaretStopsOfTheWholeText)
{
    for (const auto& c : kTexts) {
        const std::vector<TextBreaks::Opportunity> whole = WholeTextOpportunities(c.text);
        const std::vector<bool> stops = WholeTextCaretStops(c.text);
        // Small stretches put their ends inside surrogate pairs, flags and runs of spaces, where a
        // search that looks too little around itself would go wrong. 4096 is longer than each of
        // these texts and covers the case without a cut.
        for (const std::size_t stretch : {1, 2, 3, 5, 8, 13, 64, 4096}) {
            SCOPED_TRACE(std::string(c.what) + ", stretches of " + std::to_string(stretch));
            TextBreaks breaks(c.text, stretch);
            breaks.FindThrough(c.text.size());
            // Fatal, because comparing a half-searched text with the whole one would only bury the
            // cause under follow-up failures.
            ASSERT_TRUE(breaks.FoundAll());
            EXPECT_EQ(breaks.Opportunities(), whole);
            for (std::size_t p = 0; p <= c.text.size(); ++p) {
                EXPECT_EQ(breaks.IsCaretStop(p), stops[p]) << "at " << p;
            }
        }
    }
}

TEST(TextBreaks, FindsOnlyTheStretchesAskedFor)
{
    std::u16string text;
    // One copy is 53 units long (40 English, 13 Japanese), so the loop stops after 1887 copies at
    // 100,011 units.
    while (text.size() < 100'000) {
        text += u"Seven quiet herons waited by the river. 川の近くで鳥が待っていた。";
    }
    TextBreaks breaks(text);
    breaks.FindThrough(10);
    EXPECT_GE(breaks.FoundThrough(), 10u);
    // The search may run past the position asked for, but by less than two stretches; searching
    // the whole text at the first request would fail here.
    EXPECT_LT(breaks.FoundThrough(), 2 * TextBreaks::kStretch);
    ASSERT_FALSE(breaks.Opportunities().empty());
    // What has been found so far must not hold a break beyond the point the search has reached.
    EXPECT_LE(breaks.Opportunities().back().position, breaks.FoundThrough());
    const std::size_t found = breaks.Opportunities().size();

    breaks.FindThrough(60'000);
    EXPECT_GE(breaks.FoundThrough(), 60'000u);
    EXPECT_LT(breaks.FoundThrough(), 60'000 + 2 * TextBreaks::kStretch);
    EXPECT_FALSE(breaks.FoundAll());
    EXPECT_GT(breaks.Opportunities().size(), found);
    // The third request continues from the earlier two, and the joined result must show neither
    // gaps nor duplicates at the places where they stopped.
    breaks.FindThrough(text.size());
    EXPECT_EQ(breaks.Opportunities(), WholeTextOpportunities(text));
}

TEST(TextBreaks, AnEmptyTextEndsAtOnce)
{
    TextBreaks breaks(u"");
    EXPECT_TRUE(breaks.FoundAll());
    // An empty text needs no FindThrough() and has one mandatory break at 0. It is spelled out
    // here since WholeTextOpportunities() drops position 0.
    EXPECT_EQ(breaks.Opportunities(), (std::vector<TextBreaks::Opportunity>{{0, true}}));
    EXPECT_TRUE(breaks.IsCaretStop(0));
}

} // namespace
} // namespace textkit
