// A push button drawn from bitmaps (normal, selected, focused, disabled) that supplies its own
// tool tip text. Without a normal bitmap it draws nothing. Its bitmap size is read from the
// normal bitmap once and kept, even when the bitmaps are replaced later.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QSize>

#include <string>

namespace client {

class ToolTipAwareBitmapButton : public QAbstractButton {
public:
    explicit ToolTipAwareBitmapButton(const std::u16string& toolTipText = {}, QWidget* parent = nullptr);

    void LoadBitmaps(const QPixmap& normal, const QPixmap& selected = {}, const QPixmap& focused = {},
                     const QPixmap& disabled = {});
    virtual void SetToolTipText(const std::u16string& text);
    const std::u16string& ToolTipText() const { return toolTipText_; }
    // The normal bitmap's size as first asked; (-1, -1) without one.
    virtual QSize GetBitmapSize();
    // Sizes the button to its bitmap.
    void SizeToContent();
    QSize sizeHint() const override;

protected:
    // The bitmap the button's state shows: disabled, pressed, focused or normal (the normal
    // one where the state's is missing).
    virtual const QPixmap& BitmapForState() const;
    void paintEvent(QPaintEvent* event) override;

    QPixmap normal_;
    QPixmap selected_;
    QPixmap focused_;
    QPixmap disabled_;

private:
    std::u16string toolTipText_;
    QSize bitmapSize_{-1, -1};
};

} // namespace client
