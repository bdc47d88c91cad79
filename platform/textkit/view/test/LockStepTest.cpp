/*
 * Tests two views that show a text and its translation side by side with matching elements at the
 * same height. A partition cuts each text into elements at its NULs, and each pane pads its
 * elements by asking its partner for the height of the element with the same index. The same panes
 * also hide the separators between elements and keep the caret out of them. This needs both panes
 * to have the same number of elements and to be linked before they are laid out.
 */
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/MultiRowPartition.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace textkit {
namespace {

// Elements end after each NUL, as sentences do.
class NulPartition : public MultiRowPartition {
public:
    using MultiRowPartition::MultiRowPartition;

    void BuildAllElements() override
    {
        ClearElements();
        const std::u16string text = GetTextStore().GetText();
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == u'\0') {
                // The NUL belongs to the element it ends. For "a", NUL, "b" the elements are 0 to
                // 2 and, from the call after the loop, 2 to 4.
                AppendElement(start, i + 1);
                start = i + 1;
            }
        }
        // The last element ends one past the text, so that the caret position at the very end also
        // lies in an element, even when the text is empty.
        AppendElement(start, text.size() + 1);
        RemoveMergedElements();
    }
};

// A pane padded to its partner: each element is followed by the space that makes it as tall
// as the taller of the two panes' elements plus 12. NULs and the spaces after them are hidden
// and the caret never rests among them.
class Pane : public WordWrappedTextInteractor {
public:
    explicit Pane(TextStore& store)
    {
        SetDefaultFont(test::TestFont());
        SpecifyTextStore(&store);
        auto partition = std::make_shared<NulPartition>(store);
        partition->BuildAllElements();
        SetPartition(partition);
        resize(160, 140);
        show();
    }

    // This is followed without a null check when the space after an element is computed, so it has
    // to be set before the first layout.
    Pane* partner = nullptr;

    PartitionMarker& Element(std::size_t index) const { return *GetPartition()->GetElements()[index]; }
    std::size_t IndexOf(const PartitionMarker& element) const
    {
        const auto& elements = GetPartition()->GetElements();
        // An element that isn't in the partition gives the number of elements, which is no valid
        // index for Element().
        return static_cast<std::size_t>(
            std::find_if(elements.begin(), elements.end(), [&](const auto& e) { return e.get() == &element; }) -
            elements.begin());
    }
    // The hidden run [NUL, first character after the spaces behind it) holding position, if any.
    std::optional<TextRange> HiddenRunAround(std::size_t position)
    {
        const TextStore& store = *GetTextStore();
        std::size_t start = position;
        // Walk back over the spaces to find out whether a NUL stands before them. In the left
        // text, with the NUL at 12 and spaces at 13 and 14, position 14 goes back to 13 and then
        // to 12, which gives the run 12 to 15.
        while (start > 0 && store.GetCharAt(start - 1) == u' ') {
            --start;
        }
        const bool atNul = start < store.GetLength() && store.GetCharAt(start) == u'\0';
        if (!atNul && start > 0 && store.GetCharAt(start - 1) == u'\0') {
            --start;
        } else if (!atNul) {
            return std::nullopt;
        }
        std::size_t end = start + 1;
        while (end < store.GetLength() && store.GetCharAt(end) == u' ') {
            ++end;
        }
        // Position 15, just past the spaces, finds this run as well, so callers have to compare
        // the position with its ends.
        return TextRange{start, end};
    }

protected:
    qreal GetInterLineSpace(PartitionMarker& element) override
    {
        const std::size_t index = IndexOf(element);
        const qreal own = GetElementHeight(element);
        const qreal other = partner->GetElementHeight(partner->Element(index));
        // With heights of 20 and 50 this pane adds 42 and the partner 12, so both elements take up
        // 62.
        return std::max(own, other) + 12 - own;
    }
    bool IsHiddenCharacter(std::size_t position) override
    {
        const auto run = HiddenRunAround(position);
        return run && position >= run->start && position < run->end;
    }
    std::size_t AdjustCaretMovement(std::size_t position, CaretMovement movement) override
    {
        const auto run = HiddenRunAround(position);
        // Both edges of the run are proper places for the caret; only positions strictly inside
        // are moved.
        if (!run || position <= run->start || position >= run->end) {
            return position;
        }
        // From 13, moving back by a character goes to 12, and the other movements go on to 15.
        return movement == CaretMovement::CharacterBackward ? run->start : run->end;
    }
};

std::unique_ptr<TextStore> StoreWith(std::u16string_view text)
{
    auto store = std::make_unique<TextStore>();
    store->Replace(0, 0, text);
    return store;
}

class LockStep : public ::testing::Test {
protected:
    LockStep()
    {
        left.partner = &right;
        right.partner = &left;
    }

    // The length is given because the text contains NULs, and without it the string would end at
    // the first. Long and short elements are paired both ways, so each pane has to pad for the
    // other somewhere.
    std::unique_ptr<TextStore> source = StoreWith(std::u16string(
        u"one one one.\0  two two two two two two two two two.\0  three three.\0  four.\0  five five five five five.",
        102));
    std::unique_ptr<TextStore> translation = StoreWith(std::u16string(
        u"uno.\0  dos.\0  tres tres tres tres tres tres tres tres tres.\0  cuatro cuatro cuatro.\0  cinco.", 92));
    Pane left{*source};
    Pane right{*translation};
};

TEST_F(LockStep, ElementsStartAtTheSameHeightInBothPanesAfterScrolling)
{
    ASSERT_EQ(left.GetPartition()->GetElements().size(), 5u);
    ASSERT_EQ(right.GetPartition()->GetElements().size(), 5u);
    left.ScrollByRows(2);

    // Synchronise the right pane: the element at the left pane's top starts at the same y.
    const std::size_t top = left.GetTopRowPosition();
    const std::size_t index = left.IndexOf(*left.GetPartition()->GetElementContainingPosition(top));
    // The top row may lie in the middle of its element, so the element itself starts at or above
    // the top of the drawing area.
    const qreal elementTop = left.GetDrawingRect().top() - left.GetOffsetInElement(top);
    const QRectF area = right.GetDrawingRect();
    right.SetTopRowPosition(right.Element(index).GetStart());
    // The area starts higher by the hidden part of the element, and its height grows by as much,
    // so the bottom edge stays in place.
    right.SetDrawingRect(QRectF(area.left(), elementTop, area.width(), area.bottom() - elementTop));
    EXPECT_LE(elementTop, 0);

    int compared = 0;
    // The element at the top was put in place by hand, so only those after it show that the
    // padding works.
    for (std::size_t i = index + 1; i < 5; ++i) {
        const QRectF l = left.GetCharacterRect(left.Element(i).GetStart());
        const QRectF r = right.GetCharacterRect(right.Element(i).GetStart());
        if (l.isNull() || r.isNull()) {
            break;
        }
        EXPECT_DOUBLE_EQ(l.top(), r.top()) << i;
        ++compared;
    }
    // Without this the test would pass even if no element had been visible in both panes.
    EXPECT_GE(compared, 1);
}

TEST_F(LockStep, HiddenCharactersTakeNoWidthAndTheCaretKeepsOutOfThem)
{
    for (std::size_t p = 12; p < 15; ++p) {
        EXPECT_DOUBLE_EQ(left.GetCharacterRect(p).width(), 0) << p;
    }
    EXPECT_GT(left.GetCharacterRect(15).width(), 0);
    left.setFocus();
    left.SetSelection(11, 11);
    // The caret may stop at 12, the near edge of the hidden run. The next step would reach 13,
    // inside the run, and is carried on to 15; going back, 14 becomes 12.
    QTest::keyClick(&left, Qt::Key_Right);
    EXPECT_EQ(left.GetSelectionStart(), 12u);  // just before the NUL
    QTest::keyClick(&left, Qt::Key_Right);
    EXPECT_EQ(left.GetSelectionStart(), 15u);  // past the NUL and the hidden spaces
    QTest::keyClick(&left, Qt::Key_Left);
    EXPECT_EQ(left.GetSelectionStart(), 12u);
}

} // namespace
} // namespace textkit
