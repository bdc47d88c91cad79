// A paint device of 96 pixels per inch for printing tests where exact positions matter: it
// keeps each text drawn on it with its baseline point, each line, each filled rectangle with
// its colour and each picture's place, in device pixels (the painter's transform applied).
#pragma once

#include <QColor>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

namespace editor::testing {

struct DrawnText {
    QPointF at;
    QString text;
};

struct FilledRect {
    QRectF rect;
    QColor colour;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size);
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;

    std::vector<DrawnText> texts;
    std::vector<QLineF> lines;
    std::vector<FilledRect> fills;
    std::vector<QRectF> pictures;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize size_;
    std::unique_ptr<Engine> engine_;
};

} // namespace editor::testing
