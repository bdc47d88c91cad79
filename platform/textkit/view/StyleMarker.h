// Markers that style the text under them in the view that owns them (their owner is that
// view's marker owner), so two views of one store keep their own highlights. Where several
// cover a run, only the one with the highest priority applies; ties go to the later-added.
// A style marker either changes the run's font or measures and draws the run itself.
#pragma once

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/core/Marker.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

#include <cstddef>
#include <string_view>
#include <vector>

class QPainter;

namespace textkit {

// A run that a self-measuring marker measures or draws: its text, where that text lies in the
// store, and the font and colour of the run (the marker's own MakeFont applied).
struct MarkedRun {
    std::u16string_view text;
    std::size_t from = 0;
    std::size_t to = 0;
    QFont font;
    QColor color;
};

class StyleMarker : public Marker {
public:
    virtual int GetStylePriority() const = 0;

    // Markers that measure and draw their runs themselves answer true and implement the
    // four operations below; the others change the run's font.
    virtual bool MeasuresItself() const { return false; }
    virtual FontSpecification MakeFont(const FontSpecification& runFont, int logPixelsY) const;

    // One width per UTF-16 unit of the run's text.
    virtual std::vector<qreal> MeasureRunWidths(std::u16string_view text, const QFont& font) const;
    virtual qreal MeasureRunHeight(std::u16string_view text, const QFont& font) const;
    // The distance from the run's top to its baseline.
    virtual qreal MeasureRunBaseline(std::u16string_view text, const QFont& font) const;
    virtual void DrawRun(QPainter& painter, std::u16string_view text, const QFont& font, const QRectF& rect) const;

    // What the views call: the same four with the run's place and colour, for a marker that
    // draws the start or the end of its range differently. By default the four above.
    virtual std::vector<qreal> MeasureMarkedRunWidths(const MarkedRun& run) const;
    virtual qreal MeasureMarkedRunHeight(const MarkedRun& run) const;
    virtual qreal MeasureMarkedRunBaseline(const MarkedRun& run) const;
    virtual void DrawMarkedRun(QPainter& painter, const MarkedRun& run, const QRectF& rect) const;
};

// A style marker whose incremental font specification is merged onto the run's font.
class TrivialFontSpecStyleMarker : public StyleMarker {
public:
    explicit TrivialFontSpecStyleMarker(IncrementalFontSpecification spec, int priority = 1)
        : spec_(std::move(spec)), priority_(priority)
    {
    }

    int GetStylePriority() const override { return priority_; }
    FontSpecification MakeFont(const FontSpecification& runFont, int logPixelsY) const override;
    const IncrementalFontSpecification& GetSpecification() const { return spec_; }
    void SetSpecification(IncrementalFontSpecification spec) { spec_ = std::move(spec); }

private:
    IncrementalFontSpecification spec_;
    int priority_;
};

// One character drawn as a picture centred within the process-wide embedding margins. A
// marker whose character is deleted takes itself out of its store and deletes itself, so it
// must be made with new; one whose range grew keeps only its last character.
class SimpleEmbeddedObjectStyleMarker : public StyleMarker {
public:
    explicit SimpleEmbeddedObjectStyleMarker(QImage picture) : picture_(std::move(picture)) {}

    static void SetEmbeddingMargins(int horizontal, int vertical);

    int GetStylePriority() const override { return 100; }
    bool MeasuresItself() const override { return true; }
    std::vector<qreal> MeasureRunWidths(std::u16string_view text, const QFont& font) const override;
    qreal MeasureRunHeight(std::u16string_view text, const QFont& font) const override;
    qreal MeasureRunBaseline(std::u16string_view text, const QFont& font) const override;
    void DrawRun(QPainter& painter, std::u16string_view text, const QFont& font, const QRectF& rect) const override;
    void DidUpdateText(const UpdateInfo& update) override;
    // The kind of embedded object, which a program's own markers name.
    virtual const char* GetEmbeddingTag() const { return "Picture"; }

private:
    QImage picture_;
};

} // namespace textkit
