// The light-grey strip down the pop-up's left side: the push pin, the language-pair button
// and the translation-style button (the menu icon exists but stays hidden), laid out after
// the push pin's bitmap. The pin's state is the "WindowPinned" preference; releasing it
// stores the window's place so that the pop-up opens there again.
#pragma once

#include "typing/PopupGeometry.h"

#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/OptionChooserButton.h"
#include "client/framework/ToolTipAwareBitmapButton.h"

#include <QWidget>

#include <functional>

namespace typing {

inline constexpr unsigned kIconBarId = 667;
inline constexpr unsigned kPushPinId = 5005;
inline constexpr unsigned kMenuIconId = 5001;
inline constexpr unsigned kPairButtonId = 668;
inline constexpr unsigned kStyleButtonId = 669;

class PushPinIcon : public client::ToolTipAwareBitmapButton {
public:
    // `frame` is the window whose place a released pin stores.
    PushPinIcon(QWidget* frame, QWidget* parent);

    bool IsPinned() const { return pinned_; }
    // Stores a changed state in "WindowPinned"; a released pin also stores the frame's place.
    void SetPinned(bool pinned);
    // Takes a state read from the preferences, storing nothing.
    void ShowPinned(bool pinned);

protected:
    const QPixmap& BitmapForState() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Toggle();

    QWidget* frame_;
    QPixmap pinnedBitmap_;
    bool pinned_ = false;
};

class MenuIcon : public client::ToolTipAwareBitmapButton {
public:
    explicit MenuIcon(QWidget* parent);
    // Runs on a press of either button with the icon's top-left corner on the screen.
    std::function<void(QPoint)> onPressed;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class IconBar : public QWidget {
public:
    IconBar(QWidget* frame, client::TranslationEngineSuiteOwner& owner, QWidget* parent);

    // Places the buttons and answers the bar's width and height.
    Size Layout();

    PushPinIcon& PushPin() { return pushPin_; }
    MenuIcon& Menu() { return menu_; }
    client::EngineChooserButton& PairButton() { return pair_; }
    client::OptionChooserButton_SupportEngineOptions& StyleButton() { return style_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PushPinIcon pushPin_;
    MenuIcon menu_;
    client::EngineChooserButton pair_;
    client::OptionChooserButton_SupportEngineOptions style_;
};

} // namespace typing
