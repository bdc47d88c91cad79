// The customizable toolbar: text labels under the buttons (from the commands' strings),
// two button sizes, the button set saved when the resource loads so that the customisation
// dialog can reset to it, and a context menu that toggles the labels and opens the dialog.
#pragma once

#include "platform/ui/CommandTarget.h"
#include "platform/ui/ToolBar.h"

#include <QFont>
#include <QSize>

#include <map>
#include <memory>
#include <vector>

class QMenu;

namespace client {

// One button of the bar: its command (0 for a separator), its drop-down style and label.
struct ToolBarButton {
    unsigned command = 0;
    ui::ToolBar::DropDown style = ui::ToolBar::DropDown::None;
    QString label;

    bool operator==(const ToolBarButton&) const = default;
};

inline constexpr unsigned ID_TOOLBAR_TEXT_LABELS = 32772;
inline constexpr unsigned ID_TOOLBAR_CUSTOMIZE = 32773;

class CMizuToolBarEx : public ui::ToolBar, public ui::CommandTarget {
public:
    explicit CMizuToolBarEx(QWidget* parent = nullptr);
    ~CMizuToolBarEx() override;

    // The size of the button at index for the layout, without a drop-down's arrow.
    virtual QSize GetItemExtent(int index);
    virtual bool LoadToolBarResource(unsigned id, ui::RouteSource route);
    virtual void OnToolBarChange();
    virtual void OnToolBarReset();
    // Every button may be added and removed anywhere.
    virtual bool OnQueryInsertOrDelete(int index);
    // The saved button at index, or false past the last.
    virtual bool OnGetButtonInfo(int index, ToolBarButton& button);
    virtual void FreeSavedButtons();
    virtual void RestoreSavedButtons();
    virtual int GetShowTextLabels() const { return textLabelsShown_; }
    // Labels every button (" " for none), saves the buttons, and gives the largest size.
    virtual void SaveButtons(QSize& size);
    // The text after the last line feed of the command's string, or nothing.
    virtual QString GetButtonLabel(int index);
    virtual void ShowTextLabels(int on);
    virtual void ToolBarLoaded() {}
    virtual bool ShowContextMenu(const QPoint& at);
    virtual void TextLabelsToggled(int) {}
    virtual void CustomizeDialogClosed() {}
    // The customisation dialog's Help button; a bar without help shows nothing.
    virtual void OnCustomizeHelp() {}

    void ToggleTextLabels();
    void Customize();
    // Sets the style of the button at index, also in the saved set so that Reset keeps it.
    void SetButtonStyle(int index, DropDown style);
    void SetButtonMenu(unsigned command, QMenu* menu) { menus_[command] = menu; }
    void SetContextMenuCommands(unsigned toggleLabels, unsigned customize);
    // The gripper is the bar's handle, hidden until a derived bar shows it.
    void SetGripperHidden(bool hidden) { setMovable(!hidden); }
    bool IsGripperHidden() const { return !isMovable(); }
    // The context menu, or nothing while either of its commands is 0.
    std::unique_ptr<QMenu> MakeContextMenu();

    std::vector<ToolBarButton> GetButtons() const;
    // Rebuilds the bar from the buttons (each of the resource's).
    bool SetButtons(const std::vector<ToolBarButton>& buttons);
    const std::vector<ToolBarButton>& GetSavedButtons() const { return saved_; }
    QSize GetLabelledButtonSize() const { return labelledSize_; }
    bool ShowsToolTips() const { return toolTips_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void AddCommands();
    void ApplyStyles();
    void WatchButtons();

    QFont font_;
    std::vector<ToolBarButton> saved_;
    std::map<unsigned, DropDown> styles_;
    std::map<unsigned, QMenu*> menus_;
    int textLabelsShown_ = 0;
    QSize labelledSize_{24, 22};
    unsigned toggleLabelsCommand_ = 0;
    unsigned customizeCommand_ = 0;
    bool toolTips_ = true;
};

} // namespace client
