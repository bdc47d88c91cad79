// The translation-style buttons: a small framed button that shows the current style (cut to
// whole characters with "...", blue for the style kept in a document) and opens the style menu
// on a press. One variant adds the commands that edit the current style and open the style
// manager; another lists the style templates of a folder.
#pragma once

#include "client/engine/widgets/OptionChooserMenu.h"

#include "platform/ui/CommandTarget.h"

#include <QAbstractButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace client {

// The style button's extra commands.
inline constexpr unsigned kEditCurrentOptionCommand = 1335;
inline constexpr unsigned kOpenStyleManagerCommand = 1336;
// The program command 1336 opens.
inline constexpr const char* kStyleManagerProgID = "StyleProfileManager.Application";
// Template menus number their templates from 1335 (up to 1435).
inline constexpr unsigned kFirstTemplateCommand = 1335;
inline constexpr unsigned kLastTemplateCommand = 1435;

class OptionChooserButton : public QAbstractButton, public OptionChooser_, public ui::CommandTarget {
public:
    explicit OptionChooserButton(QWidget* parent = nullptr);

    virtual void AdjustSize() {}
    // Builds the style menu from the owner, shows it below the button and runs the chosen
    // command on the button.
    virtual void ShowMenu();
    void UpdateDisplay() override;

    // The menu ShowMenu shows, empty until its owner is set.
    virtual std::unique_ptr<OptionChooserMenu> CreateMenu();
    // The text the button draws: the current style's display name fitted to its inside.
    QString FittedText() const;

    // Commands 1234 to 1334 choose a style; the others go to the handlers registered.
    bool OnCmdMsg(const ui::CommandRequest& request) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    // Whether ShowMenu re-reads the button's own list after filling the menu.
    bool refreshOnShow_ = true;
};

class OptionChooserButton_SupportEngineOptions : public OptionChooserButton {
public:
    // The style menu with a separator and the two extra commands after the styles.
    class MyOptionChooserMenu : public OptionChooserMenu {
    public:
        using OptionChooserMenu::OptionChooserMenu;
        void AddExtraItems() override;
    };

    explicit OptionChooserButton_SupportEngineOptions(QWidget* parent = nullptr);

    std::unique_ptr<OptionChooserMenu> CreateMenu() override;
    // Lets the owner's style dialog edit the current style and stores it when accepted;
    // failures are thrown.
    void EditCurrentOption();
    // Opens the style manager on the current style and pair and brings its window forward;
    // every failure ends the command silently.
    void OpenStyleManager();
};

class OptionChooserButton_SupportTemplates : public OptionChooserButton {
public:
    // The style menu with a separator and the templates after the styles.
    class MyOptionChooserMenu : public OptionChooserMenu {
    public:
        MyOptionChooserMenu(QWidget* parent, const std::vector<std::string>& templateNames);
        void AddExtraItems() override;

    private:
        const std::vector<std::string>& templateNames_;
    };

    explicit OptionChooserButton_SupportTemplates(QWidget* parent = nullptr);

    // Lists the files of the folder that match the pattern ("*.xqs") without regard to case,
    // in the order the file system gives them, folders left out; an empty or missing folder
    // lists nothing.
    virtual void LoadTemplates(const std::filesystem::path& folder, const std::string& pattern);
    // The file name without folder and extension.
    virtual std::string TemplateDisplayName(const std::string& pathOrURL) const;

    std::unique_ptr<OptionChooserMenu> CreateMenu() override;
    // Makes template `index` the current style (stored by its "file:///" URL); an index
    // outside the list does nothing.
    void ChooseTemplate(int index);
    // Commands 1335 to 1435 choose a template, 1234 to 1334 a style.
    bool OnCmdMsg(const ui::CommandRequest& request) override;

    const std::vector<std::string>& TemplateFiles() const { return templateFiles_; }
    const std::vector<std::string>& TemplateNames() const { return templateNames_; }

private:
    std::vector<std::string> templateFiles_;
    std::vector<std::string> templateNames_;
};

// The text cut from its end, whole characters at a time, with "..." appended, until it fits
// the width (or nothing of it is left but "...").
QString FitTextWithEllipsis(const QString& text, const QFontMetrics& metrics, int width);

} // namespace client
