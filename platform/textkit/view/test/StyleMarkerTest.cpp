/*
 * Checks how markers placed on a text store change what a view measures and draws. Most tests add
 * a marker under the view's marker owner, grab the view as an image and count pixels by colour;
 * others build an ElementLayout or styled runs directly and compare numbers. Small marker
 * subclasses override measuring and drawing to show which calls reach them and with which store
 * positions. The store is given the markers' addresses, so a marker on the stack is taken out
 * before it goes out of scope where a test removes it by hand.
 */
#include "platform/textkit/view/StyleMarker.h"

#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/ElementLayout.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/textkit/view/StyledRuns.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"
#include "platform/textkit/view/test/ViewTestSupport.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace textkit {
namespace {

const Color kRed{0xFFFF, 0, 0};
const Color kGreen{0, 0xFFFF, 0};

IncrementalFontSpecification Colour(Color color, bool underline = false)
{
    IncrementalFontSpecification spec;
    spec.SetTextColor(color);
    // Underline is set only when asked for, so a plain colour specification says nothing about
    // underlining.
    if (underline) {
        spec.SetUnderline(true);
    }
    return spec;
}

IncrementalFontSpecification Underline()
{
    IncrementalFontSpecification spec;
    spec.SetUnderline(true);
    return spec;
}

class View : public WordWrappedTextInteractor {
public:
    explicit View(TextStore& store)
    {
        SetDefaultFont(test::TestFont(u"DejaVu Sans", 20));
        SpecifyTextStore(&store);
        resize(400, 60);
        show();
    }
};

// Pixels of the view that pass the test, counted within [left, right) of x.
int Count(QWidget& view, const std::function<bool(QColor)>& test, int left = 0, int right = 10000)
{
    // Each count grabs the view afresh, so it sees the state at the time of the call. The bounds
    // are clamped to the image, which lets the default right edge of 10000 mean the full width.
    const QImage image = view.grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, left); x < std::min(image.width(), right); ++x) {
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
        }
    }
    return count;
}

bool IsRed(QColor c)
{
    // The limits leave out pale edge pixels of smoothed glyphs: half red on white is about (255,
    // 128, 128) and fails the green and blue limits.
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}

bool IsGreen(QColor c)
{
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}

bool IsDark(QColor c)
{
    // Pure red has a grey value of 87 and so counts as dark too. Dark pixels are therefore
    // compared only to the right of the red word.
    return qGray(c.rgb()) < 128;
}

class Highlights : public ::testing::Test {
protected:
    Highlights()
    {
        store.Replace(0, 0, u"the red word here");
        // The arguments are start and length: the sentence covers all 17 characters, the word
        // covers 4 to 7. Both markers lie over "red", where priority 2 beats 1.
        store.AddMarker(&sentence, 0, 17, view.GetMarkerOwner());
        store.AddMarker(&word, 4, 3, view.GetMarkerOwner());
        view.RefreshRange(0, 17);
    }

    // The word's x range in the view, from a layout of the same text and font.
    std::pair<int, int> WordSpan() const
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        const QFontMetricsF metrics(font);
        // The span is widened by a pixel or two on each side so that smoothed glyph edges fall
        // inside it; otherwise they could spoil the check that no red lies outside. The font must
        // stay the same as the one View sets.
        return {static_cast<int>(metrics.horizontalAdvance(QStringLiteral("the "))) - 1,
                static_cast<int>(metrics.horizontalAdvance(QStringLiteral("the red"))) + 2};
    }

    TextStore store;
    View view{store};
    View other{store};
    TrivialFontSpecStyleMarker sentence{Underline(), 1};
    TrivialFontSpecStyleMarker word{Colour(kRed, true), 2};
};

TEST_F(Highlights, TheHighestPriorityMarkerAppliesToItsRun)
{
    const auto [left, right] = WordSpan();
    EXPECT_GT(Count(view, IsRed, left, right), 20);
    EXPECT_EQ(Count(view, IsRed, 0, left) + Count(view, IsRed, right, 400), 0);
    // The underline of the rest of the sentence: more dark pixels than the plain text has.
    EXPECT_GT(Count(view, IsDark, right, 400), Count(other, IsDark, right, 400) + 20);
}

TEST_F(Highlights, EachViewDrawsOnlyItsOwnMarkers)
{
    EXPECT_GT(Count(view, IsRed), 20);
    EXPECT_EQ(Count(other, IsRed), 0);
}

TEST_F(Highlights, TiesGoToTheLaterAddedMarker)
{
    // Same range and same priority as the red word marker, so only the order of adding can decide
    // between them.
    TrivialFontSpecStyleMarker green{Colour(kGreen), 2};
    store.AddMarker(&green, 4, 3, view.GetMarkerOwner());
    view.RefreshRange(0, 17);
    EXPECT_GT(Count(view, IsGreen), 20);
    EXPECT_EQ(Count(view, IsRed), 0);
    // The marker is a local variable and must leave the store before it is destroyed. The red
    // marker was only outranked, so it shows again after the refresh.
    store.RemoveMarker(&green);
    view.RefreshRange(0, 17);
    EXPECT_GT(Count(view, IsRed), 20);
}

TEST(CharacterStylesInAView, TextIsDrawnAnewWhenItsStylesChange)
{
    TextStore store;
    store.Replace(0, 0, u"styled text");
    CharacterStyles styles(store);
    View view(store);
    view.SetCharacterStyles(&styles);
    EXPECT_EQ(Count(view, IsRed), 0);
    // No RefreshRange follows here, unlike in the marker tests: the view has to notice the change
    // of styles itself.
    styles.ApplyStyle(0, 6, Colour(kRed));
    EXPECT_GT(Count(view, IsRed), 20);
    view.SetCharacterStyles(nullptr);
    EXPECT_EQ(Count(view, IsRed), 0);
}

QFont Dejavu(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return font;
}

TEST(EmbeddedObject, APictureTakesItsSizeAndTheMarginsAtItsCharacter)
{
    // The margins are static and shared by all such markers, so the test sets them back to 0 at
    // its end; otherwise they would carry over into later tests.
    SimpleEmbeddedObjectStyleMarker::SetEmbeddingMargins(4, 4);
    QImage picture(1, 11, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0xC0, 0xC0));
    SimpleEmbeddedObjectStyleMarker marker(picture);
    const QFont font = Dejavu(10);
    // The length is given because the text holds a NUL at index 2, where a plain literal would
    // end.
    const std::u16string text(u"ab\0cd", 5);
    const ElementLayout layout(text, {{0, 2, font, Qt::black}, {2, 3, font, Qt::black, &marker}, {3, 5, font, Qt::black}},
                               1000, font);
    // The width is 1 pixel of picture plus 4 on either side, 9 in all. The ascent is 11 + 4 + 4 =
    // 19, more than the 10-pixel text needs.
    EXPECT_DOUBLE_EQ(layout.XOf(3) - layout.XOf(2), 9);
    EXPECT_DOUBLE_EQ(layout.Rows()[0].ascent, 19);
    SimpleEmbeddedObjectStyleMarker::SetEmbeddingMargins(0, 0);
}

TEST(EmbeddedObject, RemovesItselfWithItsCharacterAndKeepsOnlyItsLastCharacter)
{
    TextStore store;
    store.Replace(0, 0, std::u16string(u"ab\0cd", 5));
    View view(store);
    auto* picture = new SimpleEmbeddedObjectStyleMarker(QImage(1, 11, QImage::Format_RGB32));
    store.AddMarker(picture, 2, 1, view.GetMarkerOwner());
    store.Replace(2, 2, u"xy");  // the marker grows to "xy\0" and keeps the NUL
    EXPECT_EQ(picture->GetStart(), 4u);
    EXPECT_EQ(picture->GetEnd(), 5u);
    // The text is now "abxy", NUL, "cd". Deleting 3 to 6 takes out "y", the NUL and "c", and the
    // marker with them, so the pointer is not used after this line.
    store.Replace(3, 6, u"");
    // Only the partition's elements are left.
    EXPECT_EQ(store.CollectMarkersInRange(0, store.GetLength() + 1).size(),
              view.GetPartition()->GetElements().size());
}

// Many overlapping markers of few priorities over one paragraph: every character's run takes
// the colour of the marker that covers it with the highest priority, the later added among
// equals, or the default colour where none covers it; runs are cut where markers begin and end.
TEST(StyledRuns, EachCharacterTakesTheHighestRankingMarkerThatCoversIt)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed gives the same numbers on each run, so a failure can be repeated from the
        // seed in the trace.
        std::mt19937 random(seed);
        TextStore store;
        store.Replace(0, 0, std::u16string(300, u'x'));
        View view(store);
        struct Placed {
            std::unique_ptr<TrivialFontSpecStyleMarker> marker;
            std::size_t from;
            std::size_t to;
            int priority;
            Color color;
        };
        std::vector<Placed> placed;
        for (int i = 0; i < 120; ++i) {
            const std::size_t from = random() % 300;
            // A length of 0 may come up; such a marker covers no character and must not win
            // anywhere.
            const std::size_t length = random() % 40;
            const std::size_t to = std::min<std::size_t>(from + length, 300);
            const int priority = static_cast<int>(random() % 3);
            // Red grows by 500 per marker, up to 60000, which still fits 16 bits. Each marker thus
            // has its own colour, and a wrong colour shows that the wrong marker won.
            const Color color{static_cast<std::uint16_t>((i + 1) * 500), static_cast<std::uint16_t>(priority * 20000), 0x0700};
            auto marker = std::make_unique<TrivialFontSpecStyleMarker>(Colour(color), priority);
            store.AddMarker(marker.get(), from, to - from, view.GetMarkerOwner());
            // Moving the unique_ptr leaves the marker itself where it is, so the address given to
            // the store stays good even when the vector grows.
            placed.push_back({std::move(marker), from, to, priority, color});
        }
        const FontSpecification font = test::TestFont(u"DejaVu Sans", 12);
        const std::size_t start = 20;
        const std::size_t end = 280;
        const std::vector<StyledRun> runs = MakeStyledRuns(store, start, end, font, nullptr, view.GetMarkerOwner(), 96);
        ASSERT_FALSE(runs.empty());
        // Runs count from the start of the range asked for, not from the store's: the range 20 to
        // 280 gives runs from 0 to 260. Markers that reach over either end are cut there.
        EXPECT_EQ(runs.front().from, 0u);
        EXPECT_EQ(runs.back().to, end - start);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (r > 0) {
                EXPECT_EQ(runs[r].from, runs[r - 1].to) << "runs follow each other";
            }
            for (std::size_t at = start + runs[r].from; at < start + runs[r].to; ++at) {
                const Placed* winner = nullptr;
                for (const Placed& each : placed) {
                    // The list is in the order of adding, so >= lets a later marker of equal
                    // priority replace the earlier one: of priorities 2, 1, 2 the third wins.
                    if (each.from <= at && each.to > at && (winner == nullptr || each.priority >= winner->priority)) {
                        winner = &each;
                    }
                }
                const QColor expected = winner != nullptr ? ToQColor(winner->color) : ToQColor(font.textColor);
                ASSERT_EQ(runs[r].color, expected) << "at " << at;
            }
        }
    }
}

// A marker that draws its run in two layers, each adding 5 pixels above and below.
class Layered : public StyleMarker {
public:
    int GetStylePriority() const override { return 3; }
    bool MeasuresItself() const override { return true; }
    qreal MeasureRunHeight(std::u16string_view text, const QFont& font) const override
    {
        return StyleMarker::MeasureRunHeight(text, font) + 10;
    }
    qreal MeasureRunBaseline(std::u16string_view text, const QFont& font) const override
    {
        // The height grows by 10 and the baseline moves down by 5, which leaves the other 5 below
        // the baseline.
        return StyleMarker::MeasureRunBaseline(text, font) + 5;
    }
};

TEST(MeasuringMarker, ARunWithTwoLayersIsTenPixelsTaller)
{
    const QFont font = Dejavu(14);
    const Layered layered;
    const ElementLayout plain(u"noun phrase", {{0, 11, font, Qt::black}}, 1000, font);
    const ElementLayout marked(u"noun phrase", {{0, 4, font, Qt::black, &layered}, {4, 11, font, Qt::black}}, 1000,
                               font);
    // Only "noun" is marked, yet the whole row grows, as a row must hold its tallest run.
    EXPECT_DOUBLE_EQ(marked.Height() - plain.Height(), 10);
}

// A marker that draws its runs itself in its own colour and notes where each run it was asked
// to measure or draw lies in the store.
class PlaceNoting : public StyleMarker {
public:
    int GetStylePriority() const override { return 3; }
    bool MeasuresItself() const override { return true; }
    FontSpecification MakeFont(const FontSpecification& runFont, int logPixelsY) const override
    {
        // Merges green into the run's own font specification. The colour should come back in
        // run.color when the run is drawn, which the test checks.
        return MergeFontSpecification(runFont, Colour(kGreen), logPixelsY);
    }
    std::vector<qreal> MeasureMarkedRunWidths(const MarkedRun& run) const override
    {
        measured.emplace_back(run.from, run.to);
        EXPECT_EQ(run.text.size(), run.to - run.from);
        // The widths come from the base class, so the run wraps like ordinary text while its
        // places are noted.
        return StyleMarker::MeasureMarkedRunWidths(run);
    }
    void DrawMarkedRun(QPainter& painter, const MarkedRun& run, const QRectF& rect) const override
    {
        drawn.emplace_back(run.from, run.to);
        colors.push_back(run.color);
        // Fills the piece with solid colour instead of drawing glyphs, so the image holds exact
        // green pixels with no smoothing.
        painter.fillRect(rect, run.color);
    }

    // The lists are mutable because the measuring and drawing overrides are const.
    mutable std::vector<std::pair<std::size_t, std::size_t>> measured;
    mutable std::vector<std::pair<std::size_t, std::size_t>> drawn;
    mutable std::vector<QColor> colors;
};

TEST(MeasuringMarker, LearnsWhereInTheStoreEachRunAndRowPieceLies)
{
    TextStore store;
    store.Replace(0, 0, std::u16string(u"one\0aaaa bbbb cccc dddd eeee ffff", 34));
    View view(store);
    view.resize(120, 200);
    PlaceNoting marker;
    // Five words with their spaces make 25 characters, so the marker covers 4 to 29. A place
    // counted from the run's own start would come out as 0 instead of 4.
    store.AddMarker(&marker, 4, 25, view.GetMarkerOwner());  // "aaaa" to the start of "ffff"
    const QImage image = view.grab().toImage();
    ASSERT_FALSE(marker.measured.empty());
    // The last measurement takes the run whole, before it is split into rows; the drawing calls
    // below get one piece at a time.
    EXPECT_EQ(marker.measured.back(), (std::pair<std::size_t, std::size_t>{4, 29}));
    ASSERT_GE(marker.drawn.size(), 2u) << "the run wraps onto several rows";
    EXPECT_EQ(marker.drawn.front().first, 4u);
    EXPECT_EQ(marker.drawn.back().second, 29u);
    for (std::size_t i = 1; i < marker.drawn.size(); ++i) {
        // Together with the first start of 4 and the last end of 29, this shows that the pieces
        // cover the run with no gap or overlap. It relies on the lists holding a single paint.
        EXPECT_EQ(marker.drawn[i].first, marker.drawn[i - 1].second) << "the row pieces follow one another";
    }
    for (const QColor& color : marker.colors) {
        EXPECT_EQ(color, QColor(0, 255, 0)) << "the run has the marker's own font specification";
    }
    int green = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            green += QColor(image.pixel(x, y)) == QColor(0, 255, 0) ? 1 : 0;
    EXPECT_GT(green, 0);
    store.RemoveMarker(&marker);
}

} // namespace
} // namespace textkit
