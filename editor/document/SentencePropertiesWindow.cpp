#include "editor/document/SentencePropertiesWindow.h"

#include "editor/document/EditorResources.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/SideWindowPlacement.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "client/framework/WindowUtilities.h"
#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QShowEvent>

#include <memory>

namespace editor {

namespace {

constexpr int kDescription = 1001;
constexpr int kApply = 1010;
constexpr int kRefresh = 1011;
constexpr const char* kPlacementName = "SentencePropertiesWindow";

// The boxes in ascending id order, each with its count in the record.
struct FlagBox {
    int id;
    std::uint32_t SelectionFlagCounts::*count;
};

constexpr FlagBox kBoxes[] = {
    {1003, &SelectionFlagCounts::locked},         {1004, &SelectionFlagCounts::useSource},
    {1005, &SelectionFlagCounts::machineTranslated}, {1006, &SelectionFlagCounts::postEdited},
    {1007, &SelectionFlagCounts::bookmarked},     {1008, &SelectionFlagCounts::needsTranslation},
    {1009, &SelectionFlagCounts::sourceChanged},  {1012, &SelectionFlagCounts::manualEnd},
};
constexpr int kStatusBoxes[] = {1005, 1006, 1009};
constexpr int kControlBoxes[] = {1003, 1004, 1007, 1008, 1012};

bool Japanese()
{
    return client::UILanguageIndex == 1;
}

// The program's one window. A program that ends without destroying it has lost its
// application object already, and a widget cannot go after that: the window is left to the
// end of the process then.
struct WindowHolder {
    std::unique_ptr<SentencePropertiesWindow> window;
    ~WindowHolder()
    {
        if (QCoreApplication::instance() == nullptr)
            static_cast<void>(window.release());
    }
};

std::unique_ptr<SentencePropertiesWindow>& TheWindow()
{
    static WindowHolder holder;
    return holder.window;
}

} // namespace

SentencePropertiesWindow::SentencePropertiesWindow()
    : ui::Dialog(EditorDialogTemplate(kSentencePropertiesTemplate))
{
    setWindowFlag(Qt::Tool);
    OnCommand(kApply, [this] { Apply(); });
    OnCommand(kRefresh, [this] { Refresh(); });
}

SentencePropertiesWindow& SentencePropertiesWindow::Get()
{
    if (!TheWindow())
        TheWindow().reset(new SentencePropertiesWindow());
    return *TheWindow();
}

void SentencePropertiesWindow::Destroy()
{
    TheWindow().reset();
}

bool SentencePropertiesWindow::Exists()
{
    return static_cast<bool>(TheWindow());
}

bool SentencePropertiesWindow::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    for (const FlagBox& box : kBoxes) {
        if (auto* check = qobject_cast<QCheckBox*>(GetDlgItem(box.id)))
            connect(check, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    }
    return true;
}

void SentencePropertiesWindow::Show(const SelectionFlagCounts& counts)
{
    if (!built)
        built = Build();
    Update(counts);
    show();
}

void SentencePropertiesWindow::Hide()
{
    hide();
}

void SentencePropertiesWindow::ReadTemplateTexts()
{
    if (!templateTexts.empty())
        return;
    for (const FlagBox& box : kBoxes)
        templateTexts[box.id] = GetDlgItemText(box.id);
}

void SentencePropertiesWindow::Update(const SelectionFlagCounts& counts)
{
    if (built) {
        ReadTemplateTexts();
        const std::uint32_t total = counts.total;
        SetDlgItemText(kDescription, total == 1 ? QString::fromUtf16(Japanese() ? u"1 文選択" : u"1 sentence selected")
                                                : (Japanese() ? QStringLiteral("%1 文選択")
                                                              : QStringLiteral("%1 sentences selected"))
                                                      .arg(total));
        for (const FlagBox& box : kBoxes) {
            auto* check = qobject_cast<QCheckBox*>(GetDlgItem(box.id));
            if (check == nullptr)
                continue;
            const std::uint32_t count = counts.*box.count;
            const bool mixed = count != 0 && count != total;
            check->setTristate(mixed);
            check->setCheckState(count == 0 ? Qt::Unchecked : mixed ? Qt::PartiallyChecked : Qt::Checked);
            const QString& text = templateTexts[box.id];
            check->setText(mixed ? (Japanese() ? QStringLiteral("%1 (%2 の %3)") : QStringLiteral("%1 (%2 of %3)"))
                                       .arg(text)
                                       .arg(count)
                                       .arg(total)
                                 : text);
        }
    }
    kept = counts;
    keptTotal = counts.total;
    UpdateControls();
}

SelectionFlagCounts SentencePropertiesWindow::ReadCheckBoxes() const
{
    SelectionFlagCounts counts;
    counts.total = keptTotal;
    for (const FlagBox& box : kBoxes) {
        const int state = IsDlgButtonChecked(box.id);
        counts.*box.count = state == 1 ? keptTotal : state == 2 ? keptTotal - 1 : 0;
    }
    return counts;
}

void SentencePropertiesWindow::UpdateControls()
{
    if (!built)
        return;
    for (const int id : kStatusBoxes) {
        if (QWidget* box = GetDlgItem(id))
            box->setEnabled(false);
    }
    const bool changed = GetActiveTranslatorAssistantDoc() != nullptr && CountsDiffer(ReadCheckBoxes(), kept);
    for (const int id : {kApply, kRefresh}) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(changed);
    }
    for (const int id : kControlBoxes) {
        if (QWidget* box = GetDlgItem(id))
            box->setEnabled(keptTotal != 0);
    }
}

void SentencePropertiesWindow::Apply()
{
    if (TranslatorAssistantDoc* document = GetActiveTranslatorAssistantDoc())
        document->ApplySelectionFlags(ReadCheckBoxes());
}

void SentencePropertiesWindow::Refresh()
{
    Update(kept);
}

void SentencePropertiesWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        PlaceFromPreferences();
    ui::Dialog::showEvent(event);
}

void SentencePropertiesWindow::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        StorePlacement();
    ui::Dialog::hideEvent(event);
}

void SentencePropertiesWindow::PlaceFromPreferences()
{
    if (const std::optional<WindowPlacement> placement = ReadUsablePlacement(kPlacementName))
        MoveToPlacement(*this, *placement);
}

void SentencePropertiesWindow::StorePlacement()
{
    StoreWindowPlacement(*this, kPlacementName);
}

} // namespace editor
