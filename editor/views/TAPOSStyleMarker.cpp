/*
 * Cuts a sentence into runs over which the covering part-of-speech settings stay the same, and
 * measures and draws the lines and labels under such runs. PlanPOSMarkers sorts the settings,
 * collects their ends as boundaries, and has PlanOne turn each stretch between two boundaries into
 * layers, the form from which a TAPOSStyleMarker is built. The marker's measuring and drawing
 * share LabelSpace, LabelFont and kLayerHeight, so that drawing fills just the room that measuring
 * reserved; a change to one side needs the matching change on the other.
 */
#include "editor/views/TAPOSStyleMarker.h"

#include "editor/document/CategoryDisplayNames.h"

#include "platform/textkit/view/FontConversion.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

int ScreenPixelsPerInchY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

int PointSizeOf(const QFont& font, int pixelsPerInch)
{
    // Qt reports a point size of -1 for a font whose size was set in pixels, so that case is
    // converted: 16 pixels at 96 per inch are 12 points.
    if (font.pointSize() > 0)
        return font.pointSize();
    return static_cast<int>(std::lround(font.pixelSize() * 72.0 / pixelsPerInch));
}

bool IsLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

// The run's text as drawn: line ends, which end rows, take no room.
QString DrawnText(std::u16string_view text)
{
    QString drawn = QString::fromStdU16String(std::u16string(text));
    for (QChar& c : drawn) {
        // A zero-width space replaces the line end one for one, so the string keeps its length and
        // matches the zero widths given by MeasureMarkedRunWidths.
        if (IsLineEnd(c.unicode()))
            c = QChar(0x200B);
    }
    return drawn;
}

struct Setting {
    std::size_t start;
    std::size_t end;
    std::u16string name;
};

std::vector<Setting> SortedSettings(const std::vector<POSSettingInfo>& infos)
{
    std::vector<Setting> settings;
    // Start is widened before Length is added, so that the sum is not formed in a narrower type.
    for (const POSSettingInfo& info : infos)
        settings.push_back({info.Start, std::size_t{info.Start} + info.Length, info.POS});
    // Of settings with the same start the longer comes first, which puts an outer group in an
    // earlier layer, and so higher, than a group nested in it. Equal ranges keep the order in
    // which they were given.
    std::stable_sort(settings.begin(), settings.end(), [](const Setting& a, const Setting& b) {
        return a.start != b.start ? a.start < b.start : a.end - a.start > b.end - b.start;
    });
    return settings;
}

// The smallest boundary after g and before the sentence's end, else the end.
std::size_t NextBoundary(const std::vector<std::size_t>& boundaries, std::ptrdiff_t g, std::size_t length)
{
    // The boundaries must be sorted, since the first match is returned. Duplicates do no harm
    // because the comparison with g is strict, and the signed g lets a caller pass -1 to find a
    // boundary at 0.
    for (const std::size_t v : boundaries) {
        if (static_cast<std::ptrdiff_t>(v) > g && v < length)
            return v;
    }
    return length;
}

std::optional<POSMarkerSpan> PlanOne(const std::vector<Setting>& settings, std::size_t g, std::size_t l)
{
    bool crossing = false;
    for (const Setting& s : settings)
        crossing = crossing || (s.start < g && g <= s.end);
    POSMarkerSpan span{g, l, {}, false};
    std::u16string label;
    // The labels of all settings that start at g are joined into one string, in sorted order; the
    // loop below gives it to the first such layer and leaves the others' labels empty.
    for (const Setting& s : settings) {
        if (s.start <= g && g < s.end && s.start == g)
            label += ShortPOSLabel(s.name);
    }
    bool labelled = false;
    for (const Setting& s : settings) {
        if (!(s.start <= g && g < s.end))
            continue;
        // A setting that runs past the sentence never has its end equal to l, so it gets no
        // closing tick. One that covers g without starting there began in an earlier run, and its
        // line continues from the left.
        POSLayer layer{s.start == g, s.end == l, crossing && s.start != g, {}};
        if (layer.startsHere && !labelled) {
            layer.label = label;
            labelled = true;
        }
        span.layers.push_back(std::move(layer));
    }
    if (span.layers.empty())
        return std::nullopt;
    return span;
}

} // namespace

TAPOSStyleMarker::TAPOSStyleMarker(std::vector<POSLayer> layers, const BaseFontSpecifier* baseFont)
    : layers_(std::move(layers)), baseFont_(baseFont)
{
}

textkit::FontSpecification TAPOSStyleMarker::MakeFont(const textkit::FontSpecification& runFont,
                                                      int logPixelsY) const
{
    return textkit::MergeFontSpecification(runFont, spec_, logPixelsY);
}

QFont TAPOSStyleMarker::LabelFont(const QFont& runFont) const
{
    const int pixelsPerInch = ScreenPixelsPerInchY();
    QFont font = baseFont_ != nullptr
                     ? textkit::ToQFont(textkit::MergeFontSpecification(baseFont_->GetBaseFont(), spec_, pixelsPerInch))
                     : runFont;
    const int size = PointSizeOf(font, pixelsPerInch);
    const int reduced = size > 10 ? size * 3 / 4 : 8;
    // The cap of size - 1 matters for small fonts: 12 points give 9, 10 give 8, but 8 give 7. The
    // outer maximum keeps a one-point font from reaching zero.
    const int points = std::max(1, std::min(reduced, size - 1));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * pixelsPerInch / 72.0))));
    return font;
}

qreal TAPOSStyleMarker::LabelSpace(const textkit::MarkedRun& run) const
{
    // A marker can be drawn in several runs, for instance when its text wraps; the labels take
    // room just in the run that begins it.
    if (run.from != GetStart())
        return 0;
    const QFontMetricsF metrics(LabelFont(run.font));
    qreal space = 0;
    for (const POSLayer& layer : layers_) {
        if (layer.startsHere)
            space += metrics.horizontalAdvance(QString::fromStdU16String(layer.label)) + 4;
    }
    return space;
}

int TAPOSStyleMarker::ClosingCount(const textkit::MarkedRun& run) const
{
    if (run.to != GetEnd())
        return 0;
    return static_cast<int>(std::count_if(layers_.begin(), layers_.end(), [](const POSLayer& l) { return l.endsHere; }));
}

std::vector<qreal> TAPOSStyleMarker::MeasureMarkedRunWidths(const textkit::MarkedRun& run) const
{
    std::vector<qreal> widths = StyleMarker::MeasureRunWidths(run.text, run.font);
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (IsLineEnd(run.text[i]))
            widths[i] = 0;
    }
    if (widths.empty())
        return widths;
    // The extra room goes into the outer characters' widths. If the run is a single character, it
    // receives both additions.
    widths.front() += LabelSpace(run);
    widths.back() += ClosingCount(run);
    return widths;
}

qreal TAPOSStyleMarker::MeasureMarkedRunHeight(const textkit::MarkedRun& run) const
{
    return StyleMarker::MeasureRunHeight(run.text, run.font) + kLayerHeight * static_cast<qreal>(layers_.size());
}

qreal TAPOSStyleMarker::MeasureMarkedRunBaseline(const textkit::MarkedRun& run) const
{
    return StyleMarker::MeasureRunBaseline(run.text, run.font);
}

void TAPOSStyleMarker::DrawMarkedRun(QPainter& painter, const textkit::MarkedRun& run, const QRectF& rect) const
{
    // The text is shifted right by the same space that was added to the first width, which leaves
    // the label room at the rectangle's left edge.
    const qreal labelSpace = LabelSpace(run);
    const bool begins = run.from == GetStart();
    const bool ends = run.to == GetEnd();
    const qreal x = rect.left() + labelSpace;
    const qreal baseline = rect.top() + MeasureMarkedRunBaseline(run);
    const QString text = DrawnText(run.text);
    painter.save();
    painter.setFont(run.font);
    painter.setPen(run.color);
    painter.drawText(QPointF(x, baseline), text);
    const qreal w = QFontMetricsF(run.font).horizontalAdvance(text);
    const QFont labelFont = LabelFont(run.font);
    // The layers fill the bottom of the rectangle from y0 down. With two layers and a bottom at
    // 40, y0 is 30 and the lines lie at 32 and 37.
    const qreal y0 = rect.bottom() - kLayerHeight * static_cast<qreal>(layers_.size());
    painter.setPen(QPen(QColor::fromRgb(kBlue), 1));
    for (std::size_t k = 0; k < layers_.size(); ++k) {
        const POSLayer& layer = layers_[k];
        const qreal y = y0 + 2 + kLayerHeight * static_cast<qreal>(k);
        if (layer.startsHere && begins) {
            painter.drawLine(QPointF(x - 1, baseline), QPointF(x - 1, y));
            if (!layer.label.empty()) {
                painter.setFont(labelFont);
                const QFontMetricsF metrics(labelFont);
                // Height less ascent is the descent, so this baseline puts the lower edge of the
                // label at y0, just above the lines.
                painter.drawText(QPointF(rect.left(), y0 - metrics.height() + metrics.ascent()),
                                 QString::fromStdU16String(layer.label));
            }
        }
        if (layer.endsHere && ends)
            painter.drawLine(QPointF(x + w + 1, baseline), QPointF(x + w + 1, y));
        // A continued line starts at the rectangle's edge and so bridges the label space of a
        // setting that starts here; otherwise it starts at the opening tick.
        painter.drawLine(QPointF(layer.continuesFromLeft ? rect.left() : x - 1, y), QPointF(x + w + 1, y));
    }
    painter.restore();
}

std::vector<POSMarkerSpan> PlanPOSMarkers(std::vector<POSSettingInfo> infos, std::size_t length,
                                          std::optional<textkit::TextRange> highlightedWord)
{
    const std::vector<Setting> settings = SortedSettings(infos);
    std::vector<std::size_t> boundaries;
    for (const Setting& s : settings)
        boundaries.insert(boundaries.end(), {s.start, s.end});
    if (highlightedWord)
        boundaries.insert(boundaries.end(), {highlightedWord->start, highlightedWord->end});
    std::sort(boundaries.begin(), boundaries.end());

    std::vector<POSMarkerSpan> spans;
    // With length 10 and settings 0-6 and 2-4, the runs are 0-2, 2-4, 4-6 and 6-10; the last has
    // no layers and is dropped. Starting from -1 skips the text before the first boundary, and
    // each step moves g forward, so the loop ends at length.
    for (std::size_t g = NextBoundary(boundaries, -1, length); g < length;) {
        const std::size_t l = NextBoundary(boundaries, static_cast<std::ptrdiff_t>(g), length);
        if (auto span = PlanOne(settings, g, l)) {
            // The flag needs an exact match: if a setting's boundary falls inside the word, the
            // word is split and none of its runs is flagged.
            span->onHighlightedWord = highlightedWord && highlightedWord->start == g && highlightedWord->end == l;
            spans.push_back(std::move(*span));
        }
        g = l;
    }
    return spans;
}

} // namespace editor
