// The part-of-speech style marker of the side-by-side source pane: in part-of-speech-setting
// mode, every word or word group of the caret's sentence to which the user gave a part of
// speech is bracketed underneath by a thin blue line with ticks at its ends (nested groups
// 5 pixels lower each), with a short blue label before its first word. One marker covers a
// run of the sentence over which the covering settings do not change; PlanPOSMarkers cuts
// the sentence into those runs.
#pragma once

#include "editor/document/SentenceAnnotations.h"

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/core/TextRange.h"
#include "platform/textkit/view/StyleMarker.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// One setting's share of a marker's run.
struct POSLayer {
    bool startsHere = false;
    bool endsHere = false;
    bool continuesFromLeft = false;
    // Only the first layer that starts here has one.
    std::u16string label;

    bool operator==(const POSLayer&) const = default;
};

class TAPOSStyleMarker : public textkit::StyleMarker {
public:
    // What a pane gives its markers for their labels: its base font.
    class BaseFontSpecifier {
    public:
        virtual textkit::FontSpecification GetBaseFont() const = 0;

    protected:
        ~BaseFontSpecifier() = default;
    };

    static constexpr int kLayerHeight = 5;
    static constexpr QRgb kBlue = 0xFF0000FF;

    // Without a specifier the labels take the marked text's font.
    explicit TAPOSStyleMarker(std::vector<POSLayer> layers, const BaseFontSpecifier* baseFont = nullptr);

    const std::vector<POSLayer>& GetLayers() const { return layers_; }
    // Merged onto the marked text's font; empty but for the word highlight's colour.
    void SetFontSpecification(textkit::IncrementalFontSpecification spec) { spec_ = std::move(spec); }
    const textkit::IncrementalFontSpecification& GetFontSpecification() const { return spec_; }

    int GetStylePriority() const override { return 3; }
    bool MeasuresItself() const override { return true; }
    textkit::FontSpecification MakeFont(const textkit::FontSpecification& runFont, int logPixelsY) const override;
    // The text's widths (none for line ends), the first widened by the labels' space when the
    // run begins the marker and the last by one pixel per closing layer when it ends it.
    std::vector<qreal> MeasureMarkedRunWidths(const textkit::MarkedRun& run) const override;
    // The text's height and 5 pixels per layer; the baseline the text's own.
    qreal MeasureMarkedRunHeight(const textkit::MarkedRun& run) const override;
    qreal MeasureMarkedRunBaseline(const textkit::MarkedRun& run) const override;
    void DrawMarkedRun(QPainter& painter, const textkit::MarkedRun& run, const QRectF& rect) const override;

    // The labels' font: the base font, smaller (three quarters above 10 points, else 8, and
    // always at least a point below the base).
    QFont LabelFont(const QFont& runFont) const;

private:
    qreal LabelSpace(const textkit::MarkedRun& run) const;
    int ClosingCount(const textkit::MarkedRun& run) const;

    std::vector<POSLayer> layers_;
    const BaseFontSpecifier* baseFont_;
    textkit::IncrementalFontSpecification spec_;
};

// One marker to make: its range relative to the sentence's source start, its layers, and
// whether it covers exactly the highlighted word.
struct POSMarkerSpan {
    std::size_t from = 0;
    std::size_t to = 0;
    std::vector<POSLayer> layers;
    bool onHighlightedWord = false;

    bool operator==(const POSMarkerSpan&) const = default;
};

// The markers of a sentence of `length` characters with these settings (offsets from the
// sentence's start; they may overlap, nest or run past the sentence) and the highlighted
// word's range relative to the same start, if it starts in the sentence. Runs that no
// setting covers get no marker; nothing reaches past the sentence.
std::vector<POSMarkerSpan> PlanPOSMarkers(std::vector<POSSettingInfo> settings, std::size_t length,
                                          std::optional<textkit::TextRange> highlightedWord);

} // namespace editor
