// The language-pair button: shows the picture of the current pair (or its short text, "E->J",
// when there is no picture) and opens the pair menu on a press, flat for fewer than five
// pairs and grouped by source language from five on.
#pragma once

#include "client/engine/EngineChooser_.h"

#include "platform/ui/CommandTarget.h"

#include <QAbstractButton>

#include <memory>

class QMenu;

namespace client {

class EngineChooserButton : public QAbstractButton, public EngineChooser_, public ui::CommandTarget {
public:
    explicit EngineChooserButton(QWidget* parent = nullptr);

    // Keeps left, top and width and takes the height of the current pair's picture.
    virtual void AdjustSize();
    // Builds the pair menu from the owner, shows it below the button and runs the chosen
    // command on the button.
    virtual void ShowMenu();
    void UpdateDisplay() override;

    // The menu ShowMenu shows for the button's list, filled from the owner.
    std::unique_ptr<QMenu> CreateMenu();

    // Commands 1234 to 1334 choose a pair of the button's list.
    bool OnCmdMsg(const ui::CommandRequest& request) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace client
