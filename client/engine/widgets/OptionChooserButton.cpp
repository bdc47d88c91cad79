/*
 * Draws the style buttons and carries out the commands of their menus. A press builds a fresh
 * menu, fills it through the owner and sends the chosen command back to the button, where OnCmdMsg
 * sorts it by number: styles first, then registered handlers, with the template variant putting
 * its own range in front. The owner holds the lasting choice, while current_ holds the name the
 * button shows. ShowMenu and OnCmdMsg are shared, and the variants differ mainly in the menu
 * CreateMenu returns.
 */
#include "client/engine/widgets/OptionChooserButton.h"

#include "client/engine/EngineConfigList.h"
#include "common/services/NarrowStrings.h"
#include "common/services/StringConversion.h"
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/ChooserCommands.h"
#include "client/engine/widgets/MenuItems.h"
#include "client/framework/ModuleInfo.h"
#include "client/framework/NemboAppletInterfaces.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/ui/CmdUI.h"
#include "platform/desktop/WindowActivation.h"

#include <QMouseEvent>
#include <QPainter>

#include <fnmatch.h>

namespace client {

namespace {

const QColor kDocumentStyleColour(0, 0, 255);
const QColor kOuterFrameColour(128, 128, 128);
const QColor kInnerFrameColour(212, 208, 200);

void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws drawRect's right and bottom edges one pixel outside the rectangle,
    // hence the reduction.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// The path as a "file:///" URL; an absolute path keeps its own leading "/".
std::string FileURL(const std::string& path)
{
    constexpr std::string_view kPrefix = "file:///";
    if (path.starts_with(kPrefix)) {
        return path;
    }
    return path.starts_with('/') ? "file://" + path : std::string(kPrefix) + path;
}

} // namespace

QString FitTextWithEllipsis(const QString& text, const QFontMetrics& metrics, int width)
{
    QString kept = text;
    QString shown = text;
    while (metrics.horizontalAdvance(shown) > width && !kept.isEmpty()) {
        // A surrogate pair is removed as a whole, so no half character is left before the dots.
        // "abcd" is tried as "abc...", then "ab...", down to "..." alone, which is returned even
        // if it is still too wide.
        const bool pair = kept.size() >= 2 && kept.back().isLowSurrogate() && kept[kept.size() - 2].isHighSurrogate();
        kept.chop(pair ? 2 : 1);
        shown = kept + QStringLiteral("...");
    }
    return shown;
}

OptionChooserButton::OptionChooserButton(QWidget* parent) : QAbstractButton(parent) {}

void OptionChooserButton::ShowMenu()
{
    std::unique_ptr<OptionChooserMenu> menu = CreateMenu();
    // Setting the owner fills the menu, so it has to precede running it.
    menu->SetOwner(owner_, false);
    if (refreshOnShow_) {
        Refresh();
    }
    RunChosenMenuCommand(*menu, mapToGlobal(rect().bottomLeft()), *this);
}

void OptionChooserButton::UpdateDisplay()
{
    if (owner_ != nullptr) {
        shownText_ = ToDisplayName(owner_->GetCurrentLanguagePair(), current_);
    }
    update();
    AdjustSize();
}

std::unique_ptr<OptionChooserMenu> OptionChooserButton::CreateMenu()
{
    return std::make_unique<OptionChooserMenu>(this);
}

QString OptionChooserButton::FittedText() const
{
    // The two pixels taken off each side match the two frames paintEvent draws: a button 64 wide
    // leaves 60 for the text.
    return FitTextWithEllipsis(FromNarrow(GetDisplayName(current_)), fontMetrics(), rect().adjusted(2, 2, -2, -2).width());
}

bool OptionChooserButton::OnCmdMsg(const ui::CommandRequest& request)
{
    // The base class sees the request only if the style range did not take it.
    return HandleCommandRange(request, kFirstChooserEntry, kLastChooserEntry, [this](int index) { ChooseOption(index); })
        || CommandTarget::OnCmdMsg(request);
}

void OptionChooserButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect inside = rect();
    DrawFrame(painter, inside, kOuterFrameColour);
    inside.adjust(1, 1, -1, -1);
    DrawFrame(painter, inside, kInnerFrameColour);
    inside.adjust(1, 1, -1, -1);
    painter.fillRect(inside, Qt::white);
    painter.setPen(StringsEqualNoCase(current_, kDocumentOptionName) ? kDocumentStyleColour : QColor(Qt::black));
    painter.drawText(inside, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, FittedText());
}

void OptionChooserButton::mousePressEvent(QMouseEvent* event)
{
    // Either button opens the menu on the press itself; the base handler is not called, so the
    // mouse does not put the button into its pressed state.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        ShowMenu();
    }
}

void OptionChooserButton_SupportEngineOptions::MyOptionChooserMenu::AddExtraItems()
{
    addSeparator();
    InsertMenuAction(*this, -1, MF_STRING, kEditCurrentOptionCommand, ChooserText(kEditCurrentOptionCommand));
    InsertMenuAction(*this, -1, MF_STRING, kOpenStyleManagerCommand, ChooserText(kOpenStyleManagerCommand));
}

OptionChooserButton_SupportEngineOptions::OptionChooserButton_SupportEngineOptions(QWidget* parent)
    : OptionChooserButton(parent)
{
    OnCommand(kEditCurrentOptionCommand, [this] { EditCurrentOption(); });
    OnCommand(kOpenStyleManagerCommand, [this] { OpenStyleManager(); });
    // Without the style manager installed its command is greyed, not silent.
    OnUpdateCommand(kOpenStyleManagerCommand,
                    [](ui::CmdUI& item) { item.Enable(IsProgramInstalled(kStyleManagerProgID)); });
}

std::unique_ptr<OptionChooserMenu> OptionChooserButton_SupportEngineOptions::CreateMenu()
{
    return std::make_unique<MyOptionChooserMenu>(this);
}

void OptionChooserButton_SupportEngineOptions::EditCurrentOption()
{
    if (owner_ == nullptr) {
        return;
    }
    // A copy, so that editing and storing use the same name even if current_ changes while the
    // dialog is open.
    const std::string name = current_;
    const TranslationEngineSpecificationRef spec = GetEngineSpecificationForLanguagePair(owner_->GetCurrentLanguagePair());
    const com::ComPtr<IDispatch> preferences = owner_->GetOptionPreferences(name, spec);
    // The dialog works on the preferences object itself, and the same object is stored afterwards;
    // on a refusal nothing is written back.
    if (owner_->EditOptionPreferences(name, spec, preferences.Get(), window())) {
        owner_->StoreOptionPreferences(name, spec, preferences.Get());
    }
}

void OptionChooserButton_SupportEngineOptions::OpenStyleManager()
{
    if (owner_ == nullptr) {
        return;
    }
    try {
        const std::string pair = owner_->GetCurrentLanguagePair();
        const std::string name = current_;
        CLSID manager{};
        if (FAILED(CLSIDFromProgID(u"StyleProfileManager.Application", &manager))) {
            return;
        }
        com::ComPtr<INemboAppletInterface> applet;
        const HRESULT created =
            CoCreateInstance(manager, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                             IID_INemboAppletInterface, applet.ReleaseAndGetVoidAddress());
        // Success without an interface pointer is treated like a failure, as the pointer is used
        // right below.
        if (FAILED(created) || !applet) {
            return;
        }
        const com::Bstr style(NarrowToWideString(name));
        const com::Bstr enginePair(NarrowToWideString(pair));
        if (FAILED(applet->Command(0, style.Get(), enginePair.Get()))) {
            return;
        }
        LONG window = 0;
        // The window is asked for only after the command has succeeded; a zero handle means there
        // is nothing to bring forward.
        if (SUCCEEDED(applet->GetHwnd(&window)) && window != 0) {
            desktop::RestoreAndActivateWindow(static_cast<std::uint32_t>(window));
        }
    } catch (...) {
        // The style manager is a convenience: nothing is reported when it cannot be opened.
    }
}

OptionChooserButton_SupportTemplates::MyOptionChooserMenu::MyOptionChooserMenu(
    QWidget* parent, const std::vector<std::string>& templateNames)
    : OptionChooserMenu(parent), templateNames_(templateNames)
{
}

void OptionChooserButton_SupportTemplates::MyOptionChooserMenu::AddExtraItems()
{
    // Without templates the separator is left out too, so the menu does not end in a bare line.
    if (templateNames_.empty()) {
        return;
    }
    addSeparator();
    for (std::size_t index = 0; index < templateNames_.size(); ++index) {
        // The command number carries the index: the third template gets 1335 + 2 = 1337, which
        // OnCmdMsg turns back into index 2.
        InsertMenuAction(*this, -1, MF_STRING, kFirstTemplateCommand + static_cast<unsigned>(index),
                         FromNarrow(templateNames_[index]));
    }
}

OptionChooserButton_SupportTemplates::OptionChooserButton_SupportTemplates(QWidget* parent)
    : OptionChooserButton(parent)
{
    // ShowMenu then leaves the button's own list alone; whoever sets the button up calls Refresh,
    // as the new-style dialog does after loading the templates.
    refreshOnShow_ = false;
}

void OptionChooserButton_SupportTemplates::LoadTemplates(const std::filesystem::path& folder, const std::string& pattern)
{
    // Cleared before the folder is looked at, so an empty or unreadable folder also removes the
    // templates of an earlier call.
    templateFiles_.clear();
    templateNames_.clear();
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    // The error-code forms keep a missing folder from throwing; an error while stepping on ends
    // the list with what was found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::filesystem::path& path = entry->path();
        // Linux keeps a file name's case, so "X.WQPEJ" is a template of "*.wqpej" as it is
        // where names are compared without regard to case.
        if (entry->is_directory(error) || fnmatch(pattern.c_str(), path.filename().c_str(), FNM_CASEFOLD) != 0) {
            continue;
        }
        const std::string narrowPath = WideToNarrow(path.u16string());
        // Both lists grow together, so one index names a template's file and its menu text.
        templateFiles_.push_back(FileURL(narrowPath));
        templateNames_.push_back(TemplateDisplayName(narrowPath));
    }
}

std::string OptionChooserButton_SupportTemplates::TemplateDisplayName(const std::string& pathOrURL) const
{
    const std::size_t folderEnd = pathOrURL.find_last_of("/\\");
    const std::string file = folderEnd == std::string::npos ? pathOrURL : pathOrURL.substr(folderEnd + 1);
    return file.substr(0, file.rfind('.'));
}

std::unique_ptr<OptionChooserMenu> OptionChooserButton_SupportTemplates::CreateMenu()
{
    return std::make_unique<MyOptionChooserMenu>(this, templateNames_);
}

bool OptionChooserButton_SupportTemplates::OnCmdMsg(const ui::CommandRequest& request)
{
    // Template numbers start at 1335, the same value as the edit command of the other variant, so
    // they are tried before the base class and its registered handlers.
    return HandleCommandRange(request, kFirstTemplateCommand, kLastTemplateCommand,
                              [this](int index) { ChooseTemplate(index); })
        || OptionChooserButton::OnCmdMsg(request);
}

void OptionChooserButton_SupportTemplates::ChooseTemplate(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= templateFiles_.size()) {
        return;
    }
    // Copied because the owner is called before the value is used again, and that call might
    // reload the list.
    const std::string file = templateFiles_[static_cast<std::size_t>(index)];
    if (owner_ != nullptr) {
        owner_->SetCurrentOptionName(owner_->GetCurrentLanguagePair(), file);
    }
    current_ = TemplateDisplayName(file);
    UpdateDisplay();
}

} // namespace client
