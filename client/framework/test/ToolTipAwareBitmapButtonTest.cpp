#include "client/framework/ToolTipAwareBitmapButton.h"

#include <QImage>

#include <gtest/gtest.h>

namespace client {
namespace {

QPixmap Filled(QSize size, Qt::GlobalColor colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

QColor CentreOf(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(ToolTipAwareBitmapButton, TheTipIsTheButtonsOwn)
{
    ToolTipAwareBitmapButton button(u"Keep Visible (Ctrl+P)");
    EXPECT_EQ(button.toolTip(), QStringLiteral("Keep Visible (Ctrl+P)"));
    button.SetToolTipText(u"メニュー");
    EXPECT_EQ(button.ToolTipText(), u"メニュー");
    EXPECT_EQ(button.toolTip(), QStringLiteral("メニュー"));
}

TEST(ToolTipAwareBitmapButton, TheFirstBitmapSizeIsKept)
{
    ToolTipAwareBitmapButton button;
    EXPECT_EQ(button.GetBitmapSize(), QSize(-1, -1));
    button.LoadBitmaps(Filled({16, 15}, Qt::red));
    EXPECT_EQ(button.GetBitmapSize(), QSize(16, 15));
    button.LoadBitmaps(Filled({30, 30}, Qt::red));
    EXPECT_EQ(button.GetBitmapSize(), QSize(16, 15));
    button.SizeToContent();
    EXPECT_EQ(button.size(), QSize(16, 15));
}

TEST(ToolTipAwareBitmapButton, EachStateDrawsItsBitmapOrTheNormalOne)
{
    QWidget parent;
    ToolTipAwareBitmapButton button(u"", &parent);
    button.LoadBitmaps(Filled({16, 15}, Qt::red), Filled({16, 15}, Qt::green), {}, Filled({16, 15}, Qt::blue));
    button.SizeToContent();
    parent.show();
    EXPECT_EQ(CentreOf(button), QColor(Qt::red));
    button.setDown(true);
    EXPECT_EQ(CentreOf(button), QColor(Qt::green));
    button.setDown(false);
    button.setEnabled(false);
    EXPECT_EQ(CentreOf(button), QColor(Qt::blue));
    button.setEnabled(true);
    button.setFocus();
    EXPECT_EQ(CentreOf(button), QColor(Qt::red));
}

TEST(ToolTipAwareBitmapButton, WithoutABitmapNothingIsDrawn)
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    parent.setPalette(palette);
    ToolTipAwareBitmapButton button(u"", &parent);
    button.resize(16, 15);
    parent.resize(40, 40);
    parent.show();
    const QImage image = parent.grab().toImage();
    EXPECT_EQ(image.pixelColor(8, 7), QColor(Qt::yellow));
}

} // namespace
} // namespace client
