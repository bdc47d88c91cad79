/*
 * Supplies the default behaviour of style markers and two concrete kinds: one that alters the
 * run's font, and one that replaces its text with a picture. The calls that take a MarkedRun
 * forward to the plainer ones, so a marker overrides whichever level it needs. The picture marker
 * also watches text changes to keep its range at one character. Its margins are shared by all such
 * markers.
 */
#include "platform/textkit/view/StyleMarker.h"

#include "platform/textkit/core/TextStore.h"

#include <QFontMetricsF>
#include <QPainter>

namespace textkit {

namespace {

struct Margins {
    int horizontal = 0;
    int vertical = 0;
};

// The function-local static is created at first use with both margins 0, and the reference lets
// the setter write it in place.
Margins& EmbeddingMargins()
{
    static Margins margins;
    return margins;
}

} // namespace

FontSpecification StyleMarker::MakeFont(const FontSpecification& runFont, int) const
{
    return runFont;
}

// Each unit is measured alone, so kerning between neighbours is not counted.
std::vector<qreal> StyleMarker::MeasureRunWidths(std::u16string_view text, const QFont& font) const
{
    const QFontMetricsF metrics(font);
    std::vector<qreal> widths;
    for (const char16_t unit : text) {
        widths.push_back(metrics.horizontalAdvance(QChar(unit)));
    }
    return widths;
}

qreal StyleMarker::MeasureRunHeight(std::u16string_view, const QFont& font) const
{
    return QFontMetricsF(font).height();
}

qreal StyleMarker::MeasureRunBaseline(std::u16string_view, const QFont& font) const
{
    return QFontMetricsF(font).ascent();
}

// Draws nothing unless overridden.
void StyleMarker::DrawRun(QPainter&, std::u16string_view, const QFont&, const QRectF&) const {}

std::vector<qreal> StyleMarker::MeasureMarkedRunWidths(const MarkedRun& run) const
{
    return MeasureRunWidths(run.text, run.font);
}

qreal StyleMarker::MeasureMarkedRunHeight(const MarkedRun& run) const
{
    return MeasureRunHeight(run.text, run.font);
}

qreal StyleMarker::MeasureMarkedRunBaseline(const MarkedRun& run) const
{
    return MeasureRunBaseline(run.text, run.font);
}

// The run's place and colour are dropped here; a marker that needs them overrides this method
// instead of DrawRun.
void StyleMarker::DrawMarkedRun(QPainter& painter, const MarkedRun& run, const QRectF& rect) const
{
    DrawRun(painter, run.text, run.font, rect);
}

FontSpecification TrivialFontSpecStyleMarker::MakeFont(const FontSpecification& runFont, int logPixelsY) const
{
    return MergeFontSpecification(runFont, spec_, logPixelsY);
}

void SimpleEmbeddedObjectStyleMarker::SetEmbeddingMargins(int horizontal, int vertical)
{
    EmbeddingMargins() = {horizontal, vertical};
}

std::vector<qreal> SimpleEmbeddedObjectStyleMarker::MeasureRunWidths(std::u16string_view text, const QFont&) const
{
    std::vector<qreal> widths(text.size(), 0);
    if (!widths.empty()) {
        // The first unit carries the whole width and any others get 0: a picture 20 wide with
        // margins of 3 gives 26, 0 for two units.
        widths.front() = picture_.width() + 2 * EmbeddingMargins().horizontal;
    }
    return widths;
}

qreal SimpleEmbeddedObjectStyleMarker::MeasureRunHeight(std::u16string_view, const QFont&) const
{
    return picture_.height() + 2 * EmbeddingMargins().vertical;
}

// The baseline equals the full height, so the box stands on the text's baseline with nothing below
// it.
qreal SimpleEmbeddedObjectStyleMarker::MeasureRunBaseline(std::u16string_view text, const QFont& font) const
{
    return MeasureRunHeight(text, font);
}

void SimpleEmbeddedObjectStyleMarker::DrawRun(QPainter& painter, std::u16string_view, const QFont&,
                                              const QRectF& rect) const
{
    const QPointF topLeft(rect.left() + (rect.width() - picture_.width()) / 2,
                          rect.top() + (rect.height() - picture_.height()) / 2);
    painter.drawImage(topLeft, picture_);
}

void SimpleEmbeddedObjectStyleMarker::DidUpdateText(const UpdateInfo&)
{
    TextStore* store = GetTextStore();
    if (GetLength() == 0) {
        store->RemoveMarker(this);
        // Nothing may touch the object after this, and the store must already have let go of it.
        delete this;
    } else if (GetLength() > 1) {
        // A range grown to [4, 7) becomes [6, 7).
        store->SetMarkerRange(this, GetEnd() - 1, GetEnd());
    }
}

} // namespace textkit
