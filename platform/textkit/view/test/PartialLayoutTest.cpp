// A long paragraph laid out only as far as it is asked about, against a whole layout of the
// same text: the rows, positions and heights agree wherever and in whatever order they are
// asked, and the row count is exact once the last row is reached.
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/ElementLayout.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace textkit {
namespace {

// Made-up English and Japanese with every word different, so that shaping cannot be spared
// by words already seen and shows how much of the text was laid out.
std::u16string DistinctWords(std::size_t length)
{
    std::u16string text;
    for (int i = 0; text.size() < length; ++i) {
        const std::u16string number = QString::number(i * 7919 % 100003, 36).toStdU16String();
        text += i % 5 == 4 ? u"番号" + number + u"の鳥が飛んだ。" : u"word" + number + u" ";
    }
    text.resize(length);
    return text;
}

QFont Font()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    return font;
}

ElementLayout LayOut(std::u16string_view text)
{
    return ElementLayout(text, {StyledRun{0, text.size(), Font(), Qt::black}}, 300, Font());
}

class PartialLayout : public ::testing::Test {
protected:
    static constexpr std::size_t kLength = 200'000;
    const std::u16string text = DistinctWords(kLength);
    const ElementLayout whole = LayOut(text);
    const std::vector<ElementLayout::Row>& wholeRows = whole.Rows();
};

void ExpectSameRow(const ElementLayout::Row& row, const ElementLayout::Row& expected)
{
    EXPECT_EQ(row.start, expected.start);
    EXPECT_EQ(row.end, expected.end);
    EXPECT_EQ(row.ascent, expected.ascent);
    EXPECT_EQ(row.descent, expected.descent);
    EXPECT_EQ(row.width, expected.width);
}

TEST_F(PartialLayout, TheFirstRowsAloneAreLaidOutForTheStart)
{
    const ElementLayout partial = LayOut(text);
    ASSERT_GT(wholeRows.size(), 1000u);
    EXPECT_EQ(partial.RowOf(0), 0u);
    ExpectSameRow(partial.RowAt(0), wholeRows[0]);
    EXPECT_LT(partial.LaidOutRowCount(), 5u);
    EXPECT_FALSE(partial.IsLaidOut());
    EXPECT_EQ(partial.RowOf(wholeRows[20].start + 3), 20u);
    EXPECT_EQ(partial.LaidOutRowCount(), 21u) << "the rows through the position's own";
    EXPECT_DOUBLE_EQ(partial.HeightUpTo(100), whole.HeightUpTo(100));
    EXPECT_LT(partial.LaidOutRowCount(), 25u);
}

TEST_F(PartialLayout, RowsAskedOutOfOrderAreThoseOfTheWholeLayout)
{
    const ElementLayout partial = LayOut(text);
    const std::size_t last = wholeRows.size() - 1;
    for (const std::size_t row : {std::size_t{700}, std::size_t{3}, last / 2, std::size_t{701}, std::size_t{0}, last}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(partial.HasRow(row));
        ExpectSameRow(partial.RowAt(row), wholeRows[row]);
        const std::size_t middle = (wholeRows[row].start + wholeRows[row].end) / 2;
        EXPECT_EQ(partial.RowOf(middle), row);
        EXPECT_EQ(partial.XOf(middle), whole.XOf(middle));
        EXPECT_EQ(partial.PositionAt(row, 150), whole.PositionAt(row, 150));
    }
    EXPECT_EQ(partial.RowOf(kLength), last) << "the text's end is in the last row";
    EXPECT_FALSE(partial.HasRow(last + 1));
}

TEST_F(PartialLayout, TheRowCountGrowsToTheWholeCountAndStaysExact)
{
    const ElementLayout partial = LayOut(text);
    std::size_t seen = 0;
    for (const std::size_t position : {std::size_t{5000}, std::size_t{90'000}, std::size_t{150'000}}) {
        partial.RowOf(position);
        EXPECT_GT(partial.LaidOutRowCount(), seen);
        EXPECT_LT(partial.LaidOutRowCount(), wholeRows.size());
        EXPECT_FALSE(partial.IsLaidOut());
        seen = partial.LaidOutRowCount();
    }
    EXPECT_TRUE(partial.HasRow(wholeRows.size() - 1));
    EXPECT_TRUE(partial.IsLaidOut());
    EXPECT_EQ(partial.LaidOutRowCount(), wholeRows.size());
    EXPECT_EQ(partial.Rows().size(), wholeRows.size());
    EXPECT_DOUBLE_EQ(partial.Height(), whole.Height());
    EXPECT_DOUBLE_EQ(partial.HeightUpTo(1e12), whole.Height());
}

// A view shows the top of a long paragraph; edits inside what it laid out and far past it
// leave its rows those of a fresh view, and neither makes it shape the whole text.
TEST(PartialLayoutInAView, EditsInsideAndPastTheLaidOutRowsKeepTheRowsOfAFreshLayout)
{
    constexpr std::size_t kLength = 300'000;
    TextStore store;
    test::TestView view{store, nullptr, {400, 200}};
    const auto shapedBy = [&](const auto& step) {
        const std::size_t before = view.GetTextMeasurer().ShapedCharacters();
        step();
        view.grab();
        return view.GetTextMeasurer().ShapedCharacters() - before;
    };
    EXPECT_LT(shapedBy([&] { view.SetText(DistinctWords(kLength)); }), kLength / 20);
    const struct {
        const char* what;
        std::size_t from;
        std::size_t to;
        std::u16string text;
    } edits[] = {
        {"a word typed in the rows shown", 40, 40, u"inserted "},
        {"a stretch deleted far past them", 200'000, 200'500, u""},
        {"a line end typed past them", 250'000, 250'000, u"\n"},
        {"a word typed after the line end", 250'001, 250'001, u"again "},
        {"a stretch deleted across the rows shown and past them", 30, 9000, u""},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        EXPECT_LT(shapedBy([&] { store.Replace(edit.from, edit.to, edit.text); }), kLength / 20);
        EXPECT_EQ(view.GetTopRowPosition(), 0u);
    }
    TextStore copy;
    test::TestView fresh{copy, nullptr, {400, 200}};
    fresh.SetText(store.GetText());
    EXPECT_EQ(test::RowStarts(view), test::RowStarts(fresh));
    EXPECT_EQ(view.GetHeightOfAllRows(), fresh.GetHeightOfAllRows());
    view.SetSelection(store.GetLength(), store.GetLength());
    view.ScrollToSelection();
    fresh.SetSelection(store.GetLength(), store.GetLength());
    fresh.ScrollToSelection();
    EXPECT_EQ(view.GetTopRowPosition(), fresh.GetTopRowPosition()) << "scrolled to the end alike";
    EXPECT_EQ(view.grab().toImage(), fresh.grab().toImage());
}

// A long paragraph above a short one in a view scrolled to the short one: rows counted up to a
// limit lay out only as many, and the caret stepped up from the short paragraph lands in the long
// one's last row (whose start needs every row before it) with the layout kept: the scrolls,
// steps and repaints after it shape nothing. The answers are those of a whole layout of the
// same text.
TEST(PartialLayoutInAView, RowsCountedUpToALimitAndTheCaretSteppedUpIntoTheLastRowLayOutNoMoreThanTheyNeed)
{
    constexpr std::size_t kLength = 200'000;
    const std::u16string paragraph = DistinctWords(kLength);
    const std::u16string text = paragraph + u"\nA short line.\n";
    const std::size_t below = kLength + 1;
    TextStore store;
    test::TestView view{store, nullptr, {400, 200}};
    view.SetText(text);
    view.SetTopRowPosition(below);
    view.SetSelection(below + 2, below + 2);
    view.grab();
    const auto shapedBy = [&](const auto& step) {
        const std::size_t before = view.GetTextMeasurer().ShapedCharacters();
        step();
        view.grab();
        return view.GetTextMeasurer().ShapedCharacters() - before;
    };
    const ElementLayout whole(paragraph + u"\n", {StyledRun{0, kLength + 1, Font(), Qt::black}}, view.GetDrawingRect().width(),
                              Font());
    const std::size_t rows = whole.Rows().size();
    ASSERT_GT(rows, 1000u);
    for (const std::size_t limit : {std::size_t{1}, std::size_t{5}, std::size_t{40}}) {
        SCOPED_TRACE(limit);
        std::size_t counted = 0;
        EXPECT_LT(shapedBy([&] { counted = view.CountRowsOfRange(0, below, limit); }), kLength / 20);
        EXPECT_EQ(counted, limit);
    }
    const qreal x = view.GetCharacterRect(below + 2).x() - view.GetDrawingRect().left();
    const auto up = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(&view, &key);
    };
    up();
    EXPECT_EQ(view.GetSelectionEnd(), whole.PositionAt(rows - 1, x));
    EXPECT_EQ(shapedBy([&] { view.ScrollToSelection(); }), 0u);
    EXPECT_EQ(shapedBy(up), 0u);
    EXPECT_EQ(view.GetSelectionEnd(), whole.PositionAt(rows - 2, x));
    EXPECT_EQ(view.CountRowsOfRange(0, below, rows + 10), rows) << "a limit past the rows counts them all";
}

} // namespace
} // namespace textkit
