// A paragraph of tens of thousands of characters on one line: a keystroke measures only the
// words around it, scrolling, caret moves and repaints measure nothing, and the rows stay
// where a fresh layout of the same text puts them after every kind of edit.
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textkit {
namespace {

// Made-up sentences, varied, with no line end.
std::u16string LongLine(std::size_t length)
{
    static const char16_t* const words[] = {u"The", u"harbour", u"cat", u"quietly", u"watched", u"seven",
                                            u"fishing", u"boats", u"return", u"before", u"sunset,", u"and",
                                            u"then", u"slept", u"under", u"a", u"warm", u"blue", u"blanket."};
    std::u16string text;
    for (std::size_t i = 0; text.size() < length; i = (i * 7 + 3) % 19) {
        text += words[i];
        text += u' ';
    }
    text.resize(length);
    return text;
}

class LongParagraph : public ::testing::Test {
protected:
    static constexpr std::size_t kLength = 30'000;

    void SetUp() override
    {
        view.SetText(LongLine(kLength));
        view.grab();
    }
    // Characters the view shaped for what `step` did, repaint included.
    template <class Step>
    std::size_t ShapedBy(Step step)
    {
        const std::size_t before = view.GetTextMeasurer().ShapedCharacters();
        step();
        view.grab();
        return view.GetTextMeasurer().ShapedCharacters() - before;
    }

    TextStore store;
    MultiLevelUndoCommandHandler undo{store, 10, 100};
    test::TestView view{store, &undo, {400, 200}};
};

TEST_F(LongParagraph, AKeystrokeMeasuresOnlyTheWordsAroundIt)
{
    view.SetSelection(kLength / 2, kLength / 2);
    view.ScrollToSelection();
    view.grab();
    EXPECT_LE(ShapedBy([&] { view.OnTypedNormalCharacter(u"x", false, false, false); }), 40u);
    EXPECT_LE(ShapedBy([&] { view.Undo(); }), 40u);
}

TEST_F(LongParagraph, ScrollingCaretMovesAndRepaintsMeasureNothing)
{
    EXPECT_EQ(ShapedBy([&] { view.ScrollByRows(40); }), 0u);
    EXPECT_EQ(ShapedBy([&] { view.SetSelection(kLength - 5, kLength - 5); }), 0u);
    EXPECT_EQ(ShapedBy([&] { view.ScrollToSelection(); }), 0u);
    EXPECT_EQ(ShapedBy([&] { view.SetSelection(100, kLength - 100); }), 0u);
    EXPECT_EQ(ShapedBy([] {}), 0u);
}

TEST_F(LongParagraph, TheFirstLayoutShapesEachDistinctWordOnce)
{
    TextStore other;
    test::TestView fresh{other, nullptr, {400, 200}};
    fresh.SetText(LongLine(kLength));
    fresh.GetLineCount();
    // 19 words and the cut at the text's end, each with its space.
    EXPECT_LE(fresh.GetTextMeasurer().ShapedCharacters(), 200u);
}

TEST_F(LongParagraph, RowsAfterEditsAreThoseOfAFreshLayout)
{
    struct Edit {
        const char* what;
        std::size_t from;
        std::size_t to;
        std::u16string text;
    };
    const std::size_t space = LongLine(kLength).find(u' ', kLength / 5);
    const Edit edits[] = {
        {"a space taken out, joining two words", space, space + 1, u""},
        {"a word typed at the start", 0, 0, u"Yesterday "},
        {"a letter typed inside a word", kLength / 3 + 2, kLength / 3 + 2, u"q"},
        {"a long word that must break alone", kLength / 2, kLength / 2, std::u16string(200, u'w')},
        {"a line end cutting the paragraph", kLength / 4, kLength / 4, u"\n"},
        {"a stretch deleted across many rows", 1000, 9000, u""},
        {"text added at the end", kLength, kLength, u" and the rain came."},
        {"everything replaced", 0, kLength, LongLine(5000)},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        store.Replace(std::min(edit.from, store.GetLength()), std::min(edit.to, store.GetLength()), edit.text);
        view.grab();

        TextStore copy;
        test::TestView fresh{copy, nullptr, {400, 200}};
        fresh.SetText(store.GetText());
        EXPECT_EQ(test::RowStarts(view), test::RowStarts(fresh));
        EXPECT_EQ(view.GetHeightOfAllRows(), fresh.GetHeightOfAllRows());
    }
}

} // namespace
} // namespace textkit
