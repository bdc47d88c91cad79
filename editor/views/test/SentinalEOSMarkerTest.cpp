/*
 * Checks the mark set on the NUL between sentences: its fixed measures, what it paints in a pane,
 * and its removal along with its character. The tests with a pane first set the text, then make
 * the pane and only then add the mark, because it is added under that pane's owner, by which
 * CountMarks also finds it.
 */
#include "editor/views/SentinalEOSMarker.h"
#include "editor/views/test/PaneFixture.h"

#include <QFont>

#include <gtest/gtest.h>

#include <string>

namespace editor::testing {
namespace {

using namespace std::string_literals;

class EndOfSentenceMark : public PaneFixture {
protected:
    // The marks of the pane's owner in the store.
    std::size_t CountMarks(TAStyledWordWrappedInteractor& pane)
    {
        std::size_t count = 0;
        // The cast leaves out markers of other kinds that have the same owner.
        for (textkit::Marker* marker : store.CollectMarkersInRange(0, store.GetLength() + 1, pane.GetMarkerOwner()))
            count += dynamic_cast<SentinalEOSMarker*>(marker) != nullptr ? 1 : 0;
        return count;
    }
};

TEST_F(EndOfSentenceMark, MeasuresNineByNineteenPixelsForItsOneCharacter)
{
    const SentinalEOSMarker mark;
    EXPECT_EQ(mark.GetPictureWidth(), 1);
    EXPECT_EQ(mark.GetPictureHeight(), 11);
    EXPECT_EQ(mark.MeasureRunWidths(u"\0"s, QFont()), (std::vector<qreal>{9}));
    EXPECT_EQ(mark.MeasureRunHeight(u"\0"s, QFont()), 19);
    EXPECT_EQ(mark.GetStylePriority(), 100);
    EXPECT_STREQ(mark.GetEmbeddingTag(), "BOGOSITY");
    EXPECT_EQ(SentinalEOSMarker::Picture().pixelColor(0, 5), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(EndOfSentenceMark, DrawsAGreyBarInThePane)
{
    SetText(u"One.\0Two."s);
    auto pane = MakePane();
    const auto isGrey = [](QColor c) { return c.red() == 0xC0 && c.green() == 0xC0 && c.blue() == 0xC0; };
    // There is no grey before the mark is added, so the 11 pixels counted later can only be its
    // bar, 1 wide and 11 high.
    EXPECT_EQ(CountPixels(*pane, isGrey, QRect(0, 0, 400, 80)), 0);
    store.AddMarker(new SentinalEOSMarker(), 4, 1, pane->GetMarkerOwner());
    pane->RefreshRange(0, store.GetLength());

    const QRectF mark = pane->GetCharacterRect(4);
    EXPECT_EQ(mark.width(), 9);
    EXPECT_EQ(CountPixels(*pane, isGrey, mark.toAlignedRect()), 11);
    EXPECT_EQ(CountPixels(*pane, isGrey, QRect(0, 0, 400, 80)), 11);
    store.Replace(0, store.GetLength(), u"");
}

TEST_F(EndOfSentenceMark, TakesItselfOutWhenItsCharacterIsDeleted)
{
    SetText(u"One.\0Two."s);
    auto pane = MakePane();
    store.AddMarker(new SentinalEOSMarker(), 4, 1, pane->GetMarkerOwner());
    // Deletes the "n", which moves the NUL from 4 to 3 and must leave the mark in place.
    store.Replace(1, 2, u"");
    ASSERT_EQ(CountMarks(*pane), 1u);

    // Takes out the full stop, the NUL at 3 and the "T" in one edit.
    store.Replace(2, 5, u"");
    EXPECT_EQ(store.GetText(), u"Oewo.");
    EXPECT_EQ(CountMarks(*pane), 0u);
}

} // namespace
} // namespace editor::testing
