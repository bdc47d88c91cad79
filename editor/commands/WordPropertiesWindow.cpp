/*
 * Shows the dictionary details of the selected word in a single tool window that is built late.
 * Display keeps its record at any time but stops there until Show has built the controls; Show
 * then displays the kept record. The first Display after building swaps the template's static
 * controls for captions, which the later steps look up by id. Resizing refits the dictionary name,
 * and the show and hide events read and store the window's placement.
 */
#include "editor/commands/WordPropertiesWindow.h"

#include "editor/document/EditorResources.h"
#include "editor/document/SideWindowPlacement.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TrimWhitespace.h"

#include "client/framework/WindowUtilities.h"
#include "client/framework/controls/EditText_Led_IME.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QShowEvent>

#include <memory>

namespace editor {

namespace {

constexpr int kWordIcon = 1001;
constexpr int kWordLabel = 1002;
constexpr int kWordValue = 1003;
constexpr int kTranslationIcon = 1004;
constexpr int kTranslationLabel = 1005;
constexpr int kTranslationValue = 1006;
constexpr int kMatchLabel = 1007;
constexpr int kMatchValue = 1008;
constexpr int kDictionaryLabel = 1009;
constexpr int kDictionaryValue = 1010;
constexpr int kDictionaryIcon = 1011;
// The controls that ReplaceStaticControls swaps for captions. The icons are left out because Show
// sets their pictures through QLabel.
constexpr int kCaptionIds[] = {kWordLabel,        kWordValue,  kTranslationLabel, kTranslationValue,
                               kMatchLabel,       kMatchValue, kDictionaryLabel,  kDictionaryValue};
// Captions whose font follows the interface language. The word and translation values are missing
// here because Display gives them the record's source and target languages.
constexpr int kInterfaceLanguageIds[] = {kWordLabel,  kTranslationLabel, kMatchLabel,
                                         kMatchValue, kDictionaryLabel,  kDictionaryValue};
constexpr const char* kPlacementName = "WordPropertiesWindow";

struct IconBitmap {
    int control;
    int bitmap;
};
// ShowIcons pairs these entries by position with its array of flags, so both must keep the same
// order and length.
constexpr IconBitmap kIcons[] = {{kWordIcon, 4002}, {kTranslationIcon, 4003}, {kDictionaryIcon, 4004}};

// The match of a translation-memory entry, by its kind; 65002 carries the percentage.
struct MatchText {
    std::int32_t kind;
    const char16_t* english;
    const char16_t* japanese;
};
constexpr std::int32_t kPercentMatch = 65002;
// Kinds shown as words; kind 0 and the percentage kind are handled before this table is searched.
constexpr MatchText kMatchTexts[] = {
    {65001, u"Exact Match", u"完全一致"}, {65103, u"Closest", u"ほぼ一致"}, {65104, u"Close", u"かなり一致"},
    {65105, u"Similar", u"類似"},         {65106, u"Loose", u"やや類似"},
};

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

QString InLanguage(const char16_t* english, const char16_t* japanese)
{
    return QString::fromUtf16(Japanese() ? japanese : english);
}

// The program's one window. A program that ends without destroying it has lost its
// application object already, and a widget cannot go after that: the window is left to the
// end of the process then.
struct WindowHolder {
    std::unique_ptr<WordPropertiesWindow> window;
    ~WindowHolder()
    {
        if (QCoreApplication::instance() == nullptr)
            static_cast<void>(window.release());
    }
};

// The holder is made on the first call and destroyed at program exit, which can come after the
// application object is gone; its destructor allows for that.
std::unique_ptr<WordPropertiesWindow>& TheWindow()
{
    static WindowHolder holder;
    return holder.window;
}

void SetCaption(client::EditText_Led_Caption* caption, std::u16string_view text)
{
    // Caption gives null for a control that is missing or not yet replaced, so callers can pass
    // its result on unchecked.
    if (caption != nullptr)
        caption->SetText(CaptionText(text));
}

void SetCaptionLanguage(client::EditText_Led_Caption* caption, const std::string& language)
{
    if (caption != nullptr)
        caption->SetFontPreferenceName(language);
}

} // namespace

std::u16string CaptionText(std::u16string_view text)
{
    std::u16string shown(text);
    for (char16_t& c : shown) {
        // Replaces one character by one, so the length stays the same: a, tab, b becomes a, space,
        // b, and a carriage return with line feed becomes two spaces.
        if (c < u' ')
            c = u' ';
    }
    return shown;
}

WordPropertiesWindow::WordPropertiesWindow() : ui::Dialog(EditorDialogTemplate(kWordPropertiesTemplate))
{
    setWindowFlag(Qt::Tool);
}

WordPropertiesWindow& WordPropertiesWindow::Get()
{
    // Uses new directly because the constructor is private and std::make_unique could not reach
    // it. After DestroyWordPropertiesWindow the next call makes a fresh window with an empty
    // record.
    if (!TheWindow())
        TheWindow().reset(new WordPropertiesWindow());
    return *TheWindow();
}

bool WordPropertiesWindowExists()
{
    return static_cast<bool>(TheWindow());
}

void DestroyWordPropertiesWindow()
{
    TheWindow().reset();
}

client::EditText_Led_Caption* WordPropertiesWindow::Caption(int id) const
{
    // The cast also gives null while the id still belongs to the template's static control, so
    // captions can be found only after ReplaceStaticControls.
    return qobject_cast<client::EditText_Led_Caption*>(GetDlgItem(id));
}

void WordPropertiesWindow::Show()
{
    if (!built_) {
        // A failed Build leaves the flag false, so the next Show tries again.
        built_ = Build();
        if (built_) {
            // Only the width may change: the dictionary's row grows with it.
            setMinimumWidth(width() / 2);
            // Lifts the upper limit on the width: a window built 300 wide can shrink to 150 and
            // grow freely.
            setMaximumWidth(QWIDGETSIZE_MAX);
            for (const IconBitmap& icon : kIcons) {
                if (auto* label = qobject_cast<QLabel*>(GetDlgItem(icon.control)))
                    label->setPixmap(QPixmap(QStringLiteral(":/resources/editor/%1.png").arg(icon.bitmap)));
            }
            // Needs built_ to be true already, since Display otherwise returns after storing the
            // record.
            Display(record_);
        }
    }
    show();
}

void WordPropertiesWindow::Hide()
{
    if (isVisible())
        hide();
}

void WordPropertiesWindow::ReplaceStaticControls()
{
    // Must come before the fonts and texts are set, because Caption finds nothing in the old
    // static controls.
    for (const int id : kCaptionIds)
        ReplaceControl(id, new client::EditText_Led_Caption());
    const std::string language = client::UILanguage::GetName();
    for (const int id : kInterfaceLanguageIds)
        SetCaptionLanguage(Caption(id), language);
    SetCaption(Caption(kWordLabel), Japanese() ? u"原語：" : u"Word:");
    SetCaption(Caption(kTranslationLabel), Japanese() ? u"訳語：" : u"Translation:");
    SetCaption(Caption(kDictionaryLabel), Japanese() ? u"辞書：" : u"Dictionary:");
    // Set last: Display uses it to replace the controls only once, and resizeEvent leaves the
    // dictionary's value alone until it is a caption.
    captionsMade_ = true;
}

void WordPropertiesWindow::Display(const SelectedWordDictionaryInfo& record)
{
    // Stored before the test of built_ so that Show can display it later. Show passes record_
    // itself, so this can be a self-assignment.
    record_ = record;
    if (!built_)
        return;
    if (!captionsMade_)
        ReplaceStaticControls();
    // The two words may be in different languages, so each caption gets its own font preference.
    SetCaptionLanguage(Caption(kWordValue), record.sourceLanguage);
    SetCaptionLanguage(Caption(kTranslationValue), record.targetLanguage);
    SetCaption(Caption(kWordValue), TrimWhitespace(record.sourceWord));
    SetCaption(Caption(kTranslationValue), TrimWhitespace(record.translation));
    ShowDictionaryName();
    ShowMatchRow();
    ShowIcons();
}

void WordPropertiesWindow::ShowDictionaryName()
{
    if (client::EditText_Led_Caption* value = Caption(kDictionaryValue)) {
        // Fits the name to the control's present width, starting from the full name in record_, so
        // a widened window can show more of it again.
        const QString fitted = client::FitTextToWindowWidth(*value, QString::fromStdU16String(record_.dictionaryName));
        SetCaption(value, fitted.toStdU16String());
    }
}

void WordPropertiesWindow::ShowMatchRow()
{
    // Kind 0 means there is no memory match, and the row shows the part of speech instead.
    if (record_.matchKind == 0) {
        SetCaption(Caption(kMatchLabel), Japanese() ? u"品詞：" : u"POS:");
        SetCaption(Caption(kMatchValue), client::NarrowToWideString(record_.posName));
        return;
    }
    SetCaption(Caption(kMatchLabel), Japanese() ? u"類似度：" : u"TMA:");
    if (record_.matchKind == kPercentMatch) {
        // A percentage of 85 is shown as "85 %"; the last percent sign has no number after it, so
        // arg leaves it as text.
        SetCaption(Caption(kMatchValue), QStringLiteral("%1 %").arg(record_.matchPercent).toStdU16String());
        return;
    }
    // Kind 65103, for example, shows "Closest" in the English interface.
    for (const MatchText& match : kMatchTexts) {
        if (match.kind == record_.matchKind)
            SetCaption(Caption(kMatchValue), InLanguage(match.english, match.japanese).toStdU16String());
    }
}

void WordPropertiesWindow::ShowIcons()
{
    // In the order of kIcons. The last flag is inverted: the dictionary's icon marks a dictionary
    // that is not in use.
    const bool shown[] = {record_.translationMark0, record_.translationMark1, !record_.dictionaryInUse};
    for (std::size_t i = 0; i < std::size(kIcons); ++i) {
        if (QWidget* icon = GetDlgItem(kIcons[i].control))
            icon->setVisible(shown[i]);
    }
}

void WordPropertiesWindow::resizeEvent(QResizeEvent* event)
{
    ui::Dialog::resizeEvent(event);
    // Resize events can arrive while the window is being built, before there is a caption to
    // widen.
    if (captionsMade_)
        WidenDictionaryName();
}

// The dictionary's value reaches as far right as its left edge lies from the window's.
void WordPropertiesWindow::WidenDictionaryName()
{
    client::EditText_Led_Caption* value = Caption(kDictionaryValue);
    if (value == nullptr)
        return;
    // Measured in screen coordinates, so it holds wherever the control sits among its parents. A
    // value 80 from the frame's left edge in a window 300 wide gets a width of 220.
    const int fromWindowEdge = value->mapToGlobal(QPoint(0, 0)).x() - frameGeometry().left();
    const int wanted = width() - fromWindowEdge;
    // In a window too narrow to leave any width, the control keeps its old size.
    if (wanted > 0 && wanted != value->width())
        value->resize(wanted, value->height());
    // Comes after the resize because the name is fitted to the control's new width.
    ShowDictionaryName();
}

void WordPropertiesWindow::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, such as restoring a minimized window.
    // Placing the window then would throw it back to its stored position.
    if (!event->spontaneous())
        PlaceFromPreferences();
    ui::Dialog::showEvent(event);
}

void WordPropertiesWindow::hideEvent(QHideEvent* event)
{
    // Minimizing is spontaneous too and stores nothing; a hide by the program does.
    if (!event->spontaneous())
        StorePlacement();
    ui::Dialog::hideEvent(event);
}

void WordPropertiesWindow::PlaceFromPreferences()
{
    // Without a usable stored placement the window stays where it is.
    if (const std::optional<WindowPlacement> placement = ReadUsablePlacement(kPlacementName))
        MoveToPlacement(*this, *placement);
}

void WordPropertiesWindow::StorePlacement()
{
    StoreWindowPlacement(*this, kPlacementName);
}

} // namespace editor
