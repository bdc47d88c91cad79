// The status bar with the two choosers: a language-pair button (28 x 16) over the pane of
// indicator 23401 and a translation-style button with the style commands (64 x 16) over the
// pane of indicator 23402. The buttons are made with the first owner and re-targeted by later
// ones; their tool tips come from the program's command prompts.
#pragma once

#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/OptionChooserButton.h"

#include "platform/ui/StatusBar.h"

#include <QString>

#include <functional>

namespace client {

inline constexpr unsigned kEngineChooserIndicator = 23401;
inline constexpr unsigned kStyleChooserIndicator = 23402;
inline constexpr unsigned kEngineChooserButtonId = 813;
inline constexpr unsigned kStyleChooserButtonId = 814;

// A program's prompt of a command: the status text, a line feed, the tool-tip text.
using CommandPromptSource = std::function<QString(unsigned id)>;

class EngineChooserStatusBar : public ui::StatusBar {
public:
    // `paneWidth` is given to both chooser panes; -1 gives 23 and 59 pixels.
    explicit EngineChooserStatusBar(int paneWidth);

    // Shows the bar in the parent with the indicators and attaches the owner (or none).
    bool Create(QWidget* parent, OptionChooser_::Owner* owner, const unsigned* indicators, int count);
    // Makes the missing buttons with an owner; hands the owner to each button when it differs
    // from the button's or `force` is set.
    void AttachOwner(OptionChooser_::Owner* owner, bool force);
    virtual EngineChooserButton* CreateEngineButton();
    virtual OptionChooserButton_SupportEngineOptions* CreateStyleButton();
    // The index of the first identifier equal to `id`, or -1.
    virtual int FindIndicatorIndex(unsigned id, const unsigned* indicators, int count) const;
    // Puts each button at its pane's top-left corner in its own size.
    virtual void RepositionButtons();
    // Widens the pane to the text in the bar's font, never below the minimum width.
    void SetPaneTextFitted(int index, const QString& text, int minimumWidth);

    // The program's prompts, from which the tool tips are taken.
    void SetCommandPromptSource(CommandPromptSource prompts) { prompts_ = std::move(prompts); }
    // The part of the command's prompt after its first line feed, at most 80 characters; empty
    // when the prompt has no line feed.
    QString GetCommandToolTipText(unsigned id) const;

    EngineChooserButton* EngineButton() const { return engineButton_; }
    OptionChooserButton_SupportEngineOptions* StyleButton() const { return styleButton_; }
    int EnginePane() const { return enginePane_; }
    int StylePane() const { return stylePane_; }

protected:
    bool event(QEvent* event) override;

private:
    void PreparePane(int index, int defaultWidth);

    EngineChooserButton* engineButton_ = nullptr;
    OptionChooserButton_SupportEngineOptions* styleButton_ = nullptr;
    int enginePane_ = -1;
    int stylePane_ = -1;
    int paneWidth_;
    CommandPromptSource prompts_;
};

} // namespace client
