/*
 * Turns QPainter calls into entries in the device's vectors, so a test can compare positions
 * instead of pixels. The painter reports changed state, which the engine caches, and hands over
 * primitives in logical coordinates, which the engine maps with the cached transform and appends
 * in drawing order. The device owns the engine, and the engine writes back through a reference.
 */
#include "editor/views/test/RecordingDevice.h"

#include <QPainter>
#include <QTextItem>

namespace editor::testing {

class RecordingDevice::Engine final : public QPaintEngine {
public:
    explicit Engine(RecordingDevice& device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Only the state flagged dirty is copied; an unflagged transform or brush keeps its cached
    // value for the draws that follow.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush_ = state.brush();
    }
    void drawRects(const QRectF* rects, int count) override
    {
        // mapRect gives the upright bounding rectangle, so under a rotation of 45 degrees the
        // recorded fill is larger than the shape itself.
        for (int i = 0; i < count; ++i)
            device_.fills.push_back({transform_.mapRect(rects[i]), brush_.color()});
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            device_.fills.push_back({transform_.mapRect(QRectF(rects[i])), brush_.color()});
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override
    {
        device_.pictures.push_back(transform_.mapRect(rect));
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        device_.pictures.push_back(transform_.mapRect(rect));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            device_.lines.push_back(transform_.map(lines[i]));
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            device_.lines.push_back(transform_.map(QLineF(lines[i])));
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        device_.texts.push_back({transform_.map(at), item.text()});
    }
    // Polygons are dropped, so a shape painted as one leaves no entry in fills or lines.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    RecordingDevice& device_;
    QTransform transform_;
    QBrush brush_;
};

RecordingDevice::RecordingDevice(QSize size) : size_(size), engine_(std::make_unique<Engine>(*this)) {}

// Defined here, where Engine is complete, because unique_ptr cannot delete a type that is only
// declared.
RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const
{
    return engine_.get();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // At 96 pixels per inch a pixel is 25.4/96 mm, or 254/960 in whole numbers. Multiplying
        // first keeps the precision: 960 pixels give 254, and 100 give 25400 / 960 = 26.
        return size_.width() * 254 / 960;
    case PdmHeightMM:
        return size_.height() * 254 / 960;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace editor::testing
