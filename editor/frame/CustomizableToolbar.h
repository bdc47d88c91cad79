// The editor's customizable toolbar: a client-framework toolbar that drops the buttons of
// companions that are not installed, gives the list buttons their drop-down styles (kept
// through every rebuild of the button set), shows only the buttons of its default set while
// the rest wait in the customisation dialog, keeps its tooltips while labels show, offers
// the frame's customise command in its context menu, and keeps its button set as a binary
// value of the editor's preferences.
#pragma once

#include "editor/frame/FrameCommands.h"

#include "client/framework/CMizuToolBarEx.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class MainFrameBase;

// Restores the default buttons of the bar.
inline constexpr unsigned ID_TOOLBAR_RESTORE_DEFAULTS = 132;

// A command of a bar's default set, and whether the bar shows it at first.
struct DefaultButton {
    unsigned command;
    bool shown;
};

class CustomizableToolbar : public client::CMizuToolBarEx {
public:
    // `frame` tells which companions are installed; `route` is where the context menu's
    // commands go (the main frame).
    CustomizableToolbar(const MainFrameBase& frame, ui::RouteSource route, QWidget* parent = nullptr);

    // The base's loading, the buttons' prompts and tooltips from the command texts, the
    // drop-down styles, then the default button set.
    bool LoadToolBarResource(unsigned id, ui::RouteSource route) override;
    // Every button of the saved set again; the editor's bars show only their default set.
    void RestoreSavedButtons() override;
    QString GetButtonLabel(int index) override;
    bool ShowContextMenu(const QPoint& at) override;
    // Opens the page "index.htm" of the help folder "ToolBar_J" (the same in both
    // languages), under the suite's help folder, else beside the program; nothing without one.
    void OnCustomizeHelp() override;
    // The context menu: the labels item, a separator when both items exist, the customise
    // item; null while neither command is set.
    std::unique_ptr<QMenu> BuildContextMenu() const;

    // The button set from, and into, the binary value `name` of the editor's preferences;
    // a missing or damaged value leaves the buttons as they are, with the labels off.
    void RestoreState(const std::string& name);
    void SaveState(const std::string& name) const;

    void SetCustomizeCommand(unsigned id) { customizeCommand_ = id; }
    unsigned CustomizeCommand() const { return customizeCommand_; }
    unsigned ShowTextLabelsCommand() const { return showTextLabelsCommand_; }

protected:
    // Deletes the dictionary browser's and the electronic dictionary viewer's buttons when
    // they are not installed, before the saved set is taken.
    void ToolBarLoaded() override;
    // The bar's tooltips stay on while its labels show.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Rebuilds the bar from the saved set, keeping the entries `keep` accepts (separators
    // always stay).
    template <typename Keep>
    void RebuildFromSaved(Keep keep);

private:
    const MainFrameBase& frame_;
    ui::RouteSource route_;
    unsigned showTextLabelsCommand_ = 0;
    unsigned customizeCommand_ = 0;
};

// A bar with a table of default buttons: an entry of the saved set stays on the bar when it
// is a separator, a command outside the table, or a command the table shows; the others wait
// in the customisation dialog. Labels are the tooltip texts of the table's commands.
class DefaultSetToolbar : public CustomizableToolbar {
public:
    DefaultSetToolbar(std::vector<DefaultButton> defaults, const MainFrameBase& frame, ui::RouteSource route,
                      QWidget* parent = nullptr);

    void RestoreSavedButtons() override;
    QString GetButtonLabel(int index) override;

private:
    const DefaultButton* Find(unsigned command) const;

    std::vector<DefaultButton> defaults_;
};

// The frame's three bars: each with its toolbar resource, its bar id, the preference value
// of its button set, its show and customise commands, and its default table.
struct ToolbarKind {
    unsigned resourceId;
    unsigned barId;
    const char* stateValue;
    unsigned showCommand;
    unsigned customizeCommand;
};

class GeneralToolbar : public DefaultSetToolbar {
public:
    static constexpr ToolbarKind kKind{174, 59392, "MainToolBarEx", ID_SHOW_GENERAL_TOOLBAR, ID_CUSTOMIZE_GENERAL_TOOLBAR};
    GeneralToolbar(const MainFrameBase& frame, ui::RouteSource route);
};

class TranslationToolbar : public DefaultSetToolbar {
public:
    static constexpr ToolbarKind kKind{175, 59646, "TranslationToolBarEx", ID_SHOW_TRANSLATION_TOOLBAR,
                                       ID_CUSTOMIZE_TRANSLATION_TOOLBAR};
    TranslationToolbar(const MainFrameBase& frame, ui::RouteSource route);
};

class TradosToolbar : public DefaultSetToolbar {
public:
    static constexpr ToolbarKind kKind{176, 59645, "TradosToolBarEx", ID_SHOW_TRADOS_TOOLBAR, ID_CUSTOMIZE_TRADOS_TOOLBAR};
    TradosToolbar(const MainFrameBase& frame, ui::RouteSource route);
};

// The folder of the bars' help: "ToolBar_J" in the folder that the machine value "HelpFiles"
// of the suite's product key names, else in the program's folder, the first that holds
// "index.htm"; nothing when neither does.
std::optional<std::filesystem::path> CustomizeHelpFolder(const std::filesystem::path& programFolder);

// The tooltip of a command as the bars show it: its tooltip text, at most 80 characters,
// never cut inside a character.
QString ToolbarToolTipText(unsigned id);

} // namespace editor
