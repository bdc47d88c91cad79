/*
 * Fills a toolbar from its resource, then narrows it to the buttons it should show. Loading runs
 * in a fixed order: the base loads the buttons, texts and drop-down styles are attached to them,
 * and the virtual RestoreSavedButtons rebuilds the bar from the saved set. The saved set is the
 * source of each rebuild, and a derived class changes the outcome only through the filter it hands
 * to RebuildFromSaved. The context menu sends its commands through the route given at
 * construction, and the button state goes to and from the preferences as raw bytes under a name
 * the caller chooses.
 */
#include "editor/frame/CustomizableToolbar.h"

#include "editor/frame/CommandTexts.h"

#include "editor/document/MainFrameBase.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/AppBase.h"
#include "common/services/UserDataFolder.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>

#include <QEvent>
#include <QMenu>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace editor {

namespace {

constexpr unsigned kDictionaryLookupCommand = 33030;
constexpr unsigned kViewerLookupCommand = 33031;
constexpr qsizetype kLongestToolTip = 80;

// The buttons whose whole face opens their list, and the one with a separate arrow.
constexpr std::array<unsigned, 4> kWholeButtonDropDowns{30100, 30301, 30401, 30701};
constexpr unsigned kArrowDropDown = 33001;

constexpr const char16_t* kProductInfoKey = u"SOFTWARE\\Quillmark_Corp\\KMaxV4\\ProductInfo";
constexpr const char* kHelpFolderName = "ToolBar_J";

} // namespace

std::optional<std::filesystem::path> CustomizeHelpFolder(const std::filesystem::path& programFolder)
{
    std::vector<std::filesystem::path> candidates;
    // An empty value is passed over, since joining it with the folder name would give a path
    // relative to the current directory.
    if (const std::optional<std::u16string> helpFiles = client::ReadRegistryString(HKEY_LOCAL_MACHINE, kProductInfoKey, u"HelpFiles");
        helpFiles && !helpFiles->empty())
        candidates.push_back(std::filesystem::path(*helpFiles) / kHelpFolderName);
    candidates.push_back(programFolder / kHelpFolderName);
    for (const std::filesystem::path& folder : candidates) {
        // With an error code the test does not throw, so a folder that cannot be reached counts as
        // one without the page and the next candidate is tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "index.htm", error))
            return folder;
    }
    return std::nullopt;
}

void CustomizableToolbar::OnCustomizeHelp()
{
    client::AppBase* application = client::AppBase::Instance();
    // Without an application object, the folder of the running executable stands in for the
    // program folder.
    const std::filesystem::path programFolder =
        application != nullptr ? application->GetProgramFolder()
                               : std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    if (const std::optional<std::filesystem::path> folder = CustomizeHelpFolder(programFolder))
        client::ShowHtmlHelp(*folder);
}

QString ToolbarToolTipText(unsigned id)
{
    QString tip = QString::fromStdString(GetCommandToolTipText(id));
    if (tip.size() <= kLongestToolTip)
        return tip;
    // The limit counts UTF-16 units. If a surrogate pair lies at indexes 79 and 80, a cut at 80
    // would keep only its first half, so the text ends at 79 units.
    qsizetype length = kLongestToolTip;
    if (tip[length - 1].isHighSurrogate())
        --length;
    return tip.left(length);
}

CustomizableToolbar::CustomizableToolbar(const MainFrameBase& frame, ui::RouteSource route, QWidget* parent)
    : client::CMizuToolBarEx(parent), frame_(frame), route_(std::move(route))
{
    // The call is virtual and made when the command arrives, so a DefaultSetToolbar restores its
    // default set here. The frame is held by reference and must outlive the bar.
    OnCommand(ID_TOOLBAR_RESTORE_DEFAULTS, [this] { RestoreSavedButtons(); });
}

bool CustomizableToolbar::LoadToolBarResource(unsigned id, ui::RouteSource route)
{
    // This route goes on to the base; the context menu keeps using the one stored by the
    // constructor.
    if (!client::CMizuToolBarEx::LoadToolBarResource(id, std::move(route)))
        return false;
    // The list has one entry for each position on the bar, with 0 for a separator, so its indexes
    // can serve as button indexes below.
    const std::vector<unsigned> commands = ButtonCommands();
    for (unsigned command : commands)
        if (QAction* button = command != 0 ? CommandButton(command) : nullptr) {
            button->setToolTip(ToolbarToolTipText(command));
            button->setStatusTip(QString::fromStdString(GetCommandPromptText(command)));
        }
    // The styles go by position, so they must be set while the bar still matches the list; the
    // rebuild that follows can drop buttons and shift the rest.
    for (int index = 0; index < static_cast<int>(commands.size()); ++index) {
        const unsigned command = commands[static_cast<std::size_t>(index)];
        if (std::find(kWholeButtonDropDowns.begin(), kWholeButtonDropDowns.end(), command) != kWholeButtonDropDowns.end())
            SetButtonStyle(index, DropDown::WholeButton);
        else if (command == kArrowDropDown)
            SetButtonStyle(index, DropDown::Arrow);
    }
    RestoreSavedButtons();
    return true;
}

void CustomizableToolbar::ToolBarLoaded()
{
    std::vector<unsigned> commands = ButtonCommands();
    // Separators have command 0 and never match, so those beside a removed button stay.
    const auto missing = [this](unsigned command) {
        return (command == kDictionaryLookupCommand && !frame_.HasDictionaryBrowser()) ||
               (command == kViewerLookupCommand && !frame_.HasElectronicDictionaryViewer());
    };
    // The bar is set again only when a button was really removed.
    if (std::erase_if(commands, missing) > 0)
        SetButtonCommands(commands);
}

template <typename Keep>
void CustomizableToolbar::RebuildFromSaved(Keep keep)
{
    // The order of the saved set is kept, and the set is only read here, so a button filtered out
    // now can return in a later rebuild. The template is defined in this source file, so its
    // callers have to be here too.
    std::vector<client::ToolBarButton> kept;
    for (const client::ToolBarButton& button : GetSavedButtons())
        if (button.command == 0 || keep(button.command))
            kept.push_back(button);
    SetButtons(kept);
}

void CustomizableToolbar::RestoreSavedButtons()
{
    RebuildFromSaved([](unsigned) { return true; });
}

QString CustomizableToolbar::GetButtonLabel(int)
{
    // The plain bar has no labels; DefaultSetToolbar supplies them.
    return {};
}

bool CustomizableToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Tooltip events go past the CMizuToolBarEx filter straight to ui::ToolBar; all other events
    // still take the full chain.
    if (event->type() == QEvent::ToolTip)
        return ui::ToolBar::eventFilter(watched, event);
    return client::CMizuToolBarEx::eventFilter(watched, event);
}

std::unique_ptr<QMenu> CustomizableToolbar::BuildContextMenu() const
{
    if (showTextLabelsCommand_ == 0 && customizeCommand_ == 0)
        return nullptr;
    auto menu = std::make_unique<QMenu>();
    if (showTextLabelsCommand_ != 0) {
        QAction* labels = menu->addAction(QStringLiteral("ボタンの文字を表示する(&B)"));
        labels->setCheckable(true);
        labels->setChecked(GetShowTextLabels() != 0);
        // The command number travels in the item's data, where ShowContextMenu reads it back.
        labels->setData(showTextLabelsCommand_);
    }
    if (showTextLabelsCommand_ != 0 && customizeCommand_ != 0)
        menu->addSeparator();
    if (customizeCommand_ != 0)
        menu->addAction(QStringLiteral("ボタンのカスタマイズ(&E)..."))->setData(customizeCommand_);
    return menu;
}

// The chosen item's command goes to the main frame, as the bar's parent hands it on.
bool CustomizableToolbar::ShowContextMenu(const QPoint& at)
{
    const std::unique_ptr<QMenu> menu = BuildContextMenu();
    if (!menu)
        return true;
    // exec returns null when the menu is dismissed, and then no command runs. The chosen item
    // belongs to the menu, which therefore has to live until its data has been read.
    if (const QAction* chosen = menu->exec(at))
        ui::RunCommand(route_(), chosen->data().toUInt(), ui::CommandSource::Menu);
    return true;
}

void CustomizableToolbar::RestoreState(const std::string& name)
{
    std::vector<BYTE> bytes;
    // The buttons change only when the value could be read, but the labels are switched off on
    // either path, after the state is restored.
    if (TranslatorAssistantPrefFile().ReadBinary(name.c_str(), bytes))
        ui::ToolBar::RestoreState(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    client::CMizuToolBarEx::ShowTextLabels(0);
}

void CustomizableToolbar::SaveState(const std::string& name) const
{
    // The span below points into this array, so it must stay alive through the write. A failed
    // write is ignored.
    const QByteArray state = ui::ToolBar::SaveState();
    TranslatorAssistantPrefFile prefs;
    (void)prefs.WriteBinary(name.c_str(), std::span(reinterpret_cast<const BYTE*>(state.constData()),
                                                     static_cast<std::size_t>(state.size())));
}

DefaultSetToolbar::DefaultSetToolbar(std::vector<DefaultButton> defaults, const MainFrameBase& frame,
                                     ui::RouteSource route, QWidget* parent)
    : CustomizableToolbar(frame, std::move(route), parent), defaults_(std::move(defaults))
{
}

const DefaultButton* DefaultSetToolbar::Find(unsigned command) const
{
    // The result points into the table, which is not changed after construction; for a command
    // listed twice the first entry decides.
    const auto found = std::find_if(defaults_.begin(), defaults_.end(),
                                    [command](const DefaultButton& entry) { return entry.command == command; });
    return found != defaults_.end() ? &*found : nullptr;
}

void DefaultSetToolbar::RestoreSavedButtons()
{
    // On the General bar, for example, 30502 is in the table but not shown and is dropped, while a
    // command the table lacks is kept.
    RebuildFromSaved([this](unsigned command) {
        const DefaultButton* entry = Find(command);
        return entry == nullptr || entry->shown;
    });
}

QString DefaultSetToolbar::GetButtonLabel(int index)
{
    // The index counts separators too. A separator, a command outside the table and an index out
    // of range all give an empty label.
    const std::vector<unsigned> commands = ButtonCommands();
    if (index < 0 || index >= static_cast<int>(commands.size()))
        return {};
    const unsigned command = commands[static_cast<std::size_t>(index)];
    return command != 0 && Find(command) != nullptr ? ToolbarToolTipText(command) : QString();
}

} // namespace editor
