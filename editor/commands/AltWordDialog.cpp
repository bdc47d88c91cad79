/*
 * Shows the alternatives an engine offers for the word at the document's selection, and applies,
 * weights or looks up the one the user picks. SetSelection drives the flow: it finds the word,
 * asks the engine for an answer, and Refresh then fills the captions, the list and the button
 * states. Show has to come first, because a selection passed to a hidden window is ignored. The
 * handlers work from the word, answer and selection kept by that last pass, and translate a list
 * row into the engine's own index before calling the answer.
 */
#include "editor/commands/AltWordDialog.h"

#include "editor/commands/AltWordFindReplaceDialog.h"
#include "editor/commands/AltWordPictures.h"
#include "editor/commands/DictSourceSearch.h"
#include "editor/document/AlternateWordEntries.h"
#include "editor/document/EditorResources.h"
#include "editor/document/POSDisplayName.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/SideWindowPlacement.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/engine/FinePOSQueries.h"
#include "client/framework/FontPreferences.h"
#include "client/framework/WindowUtilities.h"
#include "client/framework/controls/EditText_Led_IME.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include <memory>

namespace editor {

namespace {

constexpr int kFrame = 1001;
// The three caption identifiers must stay consecutive and in this order, since the position in
// captions_ is the identifier minus kSourceCaption: 1004 gives index 2, the information line.
constexpr int kSourceCaption = 1002;
constexpr int kTranslationCaption = 1003;
constexpr int kInformationCaption = 1004;
constexpr int kList = 1005;
constexpr int kLookUpEntry = 1006;
constexpr int kMinimumWeight = 1007;
constexpr int kResetWeight = 1008;
constexpr int kMaximumWeight = 1009;
constexpr int kFindReplace = 1010;
constexpr int kButtonSize = 24;
constexpr int kMinimumWidth = 200;
constexpr int kMinimumHeight = 160;
constexpr const char* kPlacementName = "AltWordsWindow";
constexpr const char16_t* kDictionaryBrowser = u"LexiconBrowser.Application";

// The buttons left to right with their icons and tooltips.
struct Button {
    int id;
    unsigned icon;
    const char16_t* english;
    const char16_t* japanese;
};
constexpr Button kButtons[] = {
    {kLookUpEntry, 140, u"Lookup Entry", u"翻訳辞書ブラウザで辞書引き"},
    {kFindReplace, 141, u"Find Replace", u"検索／置換"},
    {kMinimumWeight, 142, u"Minimun Weight", u"ウェイトの最小化"},
    {kResetWeight, 143, u"Reset Weight", u"ウェイトのリセット"},
    {kMaximumWeight, 144, u"Maximun Weight", u"ウェイトの最大化"},
};

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

QWidget* MainWindowOrNull()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

// The program's one window. A program that ends without destroying it has lost its
// application object already, and a widget cannot go after that: the window is left to the
// end of the process then.
struct WindowHolder {
    std::unique_ptr<AltWordDialog> window;
    ~WindowHolder()
    {
        if (QCoreApplication::instance() == nullptr)
            static_cast<void>(window.release());
    }
};

std::unique_ptr<AltWordDialog>& TheWindow()
{
    static WindowHolder holder;
    return holder.window;
}

// A caption refuses control characters: such a text shows as nothing.
void SetCaptionText(client::EditText_Led_Caption& caption, const std::u16string& text)
{
    try {
        caption.SetText(text);
    } catch (...) {
        caption.SetText(u"");
    }
}

// The list's font: the interface language's font preference at 10 points on this screen.
textkit::LogFont ListFont(const QWidget& list)
{
    textkit::LogFont font = client::ReadLogFontPreference(client::UILanguage::GetName(), true);
    // Adding 36, half of 72, rounds to the nearest pixel instead of cutting off. At 120 dots per
    // inch, (1200 + 36) / 72 gives 17, where 1200 / 72 would give 16. The negative sign asks for a
    // character height rather than a cell height.
    font.height = -((10 * list.logicalDpiY() + 36) / 72);
    return font;
}

} // namespace

AltWordDialog::AltWordDialog() : ui::Dialog(EditorDialogTemplate(kAltWordTemplate))
{
    setWindowFlag(Qt::Tool);
    OnCommand(kLookUpEntry, [this] { OnLookUpEntry(); });
    OnCommand(kFindReplace, [this] { OnFindReplace(); });
    // The three weight buttons share one handler; the identifier is captured by value because the
    // loop variable is gone when a button is pressed.
    for (const int id : {kMinimumWeight, kResetWeight, kMaximumWeight})
        OnCommand(id, [this, id] { OnSetWeight(static_cast<unsigned>(id)); });
}

AltWordDialog& AltWordDialog::Get()
{
    // This makes only the object. Its controls come into being in Show, so list_ and the captions
    // must not be used before built_ is true.
    if (!TheWindow())
        TheWindow().reset(new AltWordDialog());
    return *TheWindow();
}

bool AltWordDialog::Exists()
{
    return static_cast<bool>(TheWindow());
}

bool AltWordDialog::IsShown()
{
    // Existence is tested first, so asking never creates the window or follows a null pointer.
    return Exists() && TheWindow()->built_ && TheWindow()->isVisible();
}

void AltWordDialog::DestroyInstance()
{
    TheWindow().reset();
}

// Returns a reference, so assigning to it replaces the handler for the whole program. The default
// one forwards the request to the document; an empty one turns the look-up off.
std::function<void(TranslatorAssistantDoc&, const AltWordLookUp&)>& AltWordDialog::LookUpHandler()
{
    static std::function<void(TranslatorAssistantDoc&, const AltWordLookUp&)> handler =
        [](TranslatorAssistantDoc& document, const AltWordLookUp& request) {
            document.LookupInDictionaryBrowser({request.word, request.translation, request.dictionaryName,
                                                request.posName, request.subPOSName,
                                                client::WideToNarrow(request.progId)});
        };
    return handler;
}

bool AltWordDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    ReplaceCaptions();
    list_ = new AltWordsList(*this);
    ReplaceControl(kList, list_);
    // The buttons depend on the chosen row, so each selection change, clearing included, works
    // them out again.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { ui::RunGuarded([this] { OnApplySelectedRow(); }); });
    SetUpButtons();
    return false;
}

void AltWordDialog::ReplaceCaptions()
{
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        auto* caption = new client::EditText_Led_Caption();
        ReplaceControl(kSourceCaption + static_cast<int>(i), caption);
        captions_[i] = caption;
    }
}

void AltWordDialog::SetUpButtons()
{
    for (const Button& button : kButtons) {
        // A control that is missing from the template or is not a push button is passed over.
        if (auto* push = qobject_cast<QPushButton*>(GetDlgItem(button.id))) {
            push->setIcon(AltWordIcon(button.icon));
            push->setIconSize(QSize(kAltWordImageSize, kAltWordImageSize));
            push->setToolTip(QString::fromStdU16String(Japanese() ? button.japanese : button.english));
        }
    }
}

// Identifiers outside the caption range give null: 1003 becomes index 1, while 1001 becomes -1 and
// is refused.
client::EditText_Led_Caption* AltWordDialog::Caption(int id) const
{
    const int index = id - kSourceCaption;
    return index >= 0 && index < static_cast<int>(captions_.size()) ? captions_[static_cast<std::size_t>(index)]
                                                                     : nullptr;
}

void AltWordDialog::Show()
{
    const bool created = !built_;
    if (created) {
        // A failed build leaves built_ false, so nothing is shown and the next Show tries again.
        built_ = Build();
        if (!built_)
            return;
        setMinimumSize(kMinimumWidth, kMinimumHeight);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The size from the template is kept unless it is below the minimum: 180 by 300 becomes
        // 200 by 300.
        resize(std::max(width(), kMinimumWidth), std::max(height(), kMinimumHeight));
    }
    show();
    // resizeEvent does nothing while the window is hidden, so the first layout is made explicitly
    // once it is visible.
    if (created) {
        LayOut();
        list_->Init();
    }
}

void AltWordDialog::Hide()
{
    if (IsShown())
        hide();
}

// Only widths and the list's height follow the window; the frame and the captions keep their own
// heights. The buttons fill the top 24 pixels, the frame starts at 25 with the captions stacked
// inside it, and the list takes the rest. With a frame 60 high in a window 300 high, the list
// starts at 86 and is 214 high. Without a frame its height counts as 0.
void AltWordDialog::LayOut()
{
    if (!built_)
        return;
    const int clientWidth = width();
    int x = 0;
    for (const Button& button : kButtons) {
        if (QWidget* push = GetDlgItem(button.id))
            push->setGeometry(x, 0, kButtonSize, kButtonSize);
        x += kButtonSize;
    }
    QWidget* frame = GetDlgItem(kFrame);
    const int frameHeight = frame != nullptr ? frame->height() : 0;
    if (frame != nullptr)
        frame->setGeometry(1, 25, clientWidth - 2, frameHeight);
    int y = 26;
    for (client::EditText_Led_Caption* caption : captions_) {
        caption->setGeometry(4, y, clientWidth - 8, caption->height());
        y += caption->height() + 1;
    }
    list_->setGeometry(0, frameHeight + 26, clientWidth, height() - frameHeight - 26);
}

void AltWordDialog::resizeEvent(QResizeEvent* event)
{
    ui::Dialog::resizeEvent(event);
    if (isVisible() && !isMinimized())
        LayOut();
}

// The three go together: alternativeIndices_ holds positions within answer_, so keeping it past
// the answer would let a row point into the wrong one.
void AltWordDialog::ReleaseAnswer()
{
    answer_.reset();
    alternatives_.clear();
    alternativeIndices_.clear();
}

// A hidden window returns before touching any state, so the engine is not asked for nothing and
// the selection is not remembered; it has to be passed again once the window shows.
void AltWordDialog::SetSelection(TranslatorAssistantDoc* document, TranslatorAssistantViewBase* view)
{
    if (!IsShown())
        return;
    document_ = document;
    view_ = view;
    // The engine's features are asked for once per selection and kept, because UpdateButtons runs
    // far more often, on each change of row.
    lookUpOffered_ = document != nullptr && document->EngineSupportsFeature("LookupEntryCommand");
    inflectOffered_ = document != nullptr && document->EngineSupportsFeature("InflectOtherWordFromAlternateWord");
    learningOffered_ = document != nullptr && document->EngineSupportsFeature("LearningWeightCommand");
    word_ = client::AlternateWordEntry{};
    word_.enabled = true;
    // Cleared before the look-up, since TakeWordAtSelection may return early or throw, and the
    // previous word's alternatives must not remain then.
    ReleaseAnswer();
    if (document != nullptr) {
        // Kept for OnApplySelectedRow, so that an alternative is applied at the place it was
        // looked up for.
        selection_ = document->GetCurrentSelection();
        try {
            TakeWordAtSelection();
        } catch (...) {
            // An engine that cannot answer leaves the window without alternatives.
            answer_.reset();
        }
    }
    Refresh();
}

// Finds the dictionary entry nearest the selection and asks the engine for its alternatives. With
// no sentence or no entry it returns with answer_ still empty, which Refresh shows as a blank
// window.
void AltWordDialog::TakeWordAtSelection()
{
    const SentenceInfo* sentence = WordSelectionSentence(document_->database, selection_);
    if (sentence == nullptr)
        return;
    const DictSourceEntries entries = sentence->GetDictSourceInfo();
    // The last argument tells whether the selection's start counts in the source text or in the
    // translation.
    const auto found = FindDictSourceEntryNear(entries, selection_.start, selection_.side == eSelectionSource);
    if (found == entries.end())
        return;
    word_ = MakeAlternateWordEntry(*found, *sentence);
    const com::ComPtr<IDispatch> engine = document_->GetEngine();
    answer_ = client::IAlternateWord3Helper(engine.Get()).GenerateAlternateWordsForWord(sentence->GetSrcText(), word_);
}

// Brings the display in line with answer_. Without an answer or a document, everything is emptied.
// The buttons come last because they depend on the list's row count and selection.
void AltWordDialog::Refresh()
{
    if (!built_)
        return;
    if (answer_ && document_ != nullptr) {
        FillCaptions();
        list_->SetListFont(ListFont(*list_));
        CollectAlternateWords(alternatives_, alternativeIndices_, *answer_, word_, false);
    } else {
        EmptyCaptions();
        alternatives_.clear();
        alternativeIndices_.clear();
    }
    list_->Rebuild();
    UpdateButtons();
}

void AltWordDialog::FillCaptions()
{
    captions_[0]->SetFontPreferenceName(document_->GetSourceLanguage());
    SetCaptionText(*captions_[0], word_.srcText);
    captions_[1]->SetFontPreferenceName(document_->GetTargetLanguage());
    SetCaptionText(*captions_[1], word_.trgText);
    captions_[2]->SetFontPreferenceName(client::NarrowToWideString(Japanese() ? "Japanese" : "English"));
    // Two spaces lead and separate the parts: a part of speech "noun" and a dictionary "Basic"
    // give "  noun  Basic". A part whose name is not found is left out.
    std::u16string information = u"  ";
    const com::ComPtr<IDispatch> engine = document_->GetEngine();
    const std::string posName = POSDisplayName(engine.Get(), word_.srcPOS);
    if (!posName.empty())
        information += client::NarrowToWideString(posName) + u"  ";
    std::string dictionary;
    if (document_->dictionaryTable.FindName(static_cast<std::int32_t>(word_.dictID), &dictionary))
        information += client::NarrowToWideString(
            client::GetDictionaryDisplayNameNarrow(document_->GetPreferences().Get(), dictionary));
    SetCaptionText(*captions_[2], information);
}

void AltWordDialog::EmptyCaptions()
{
    for (client::EditText_Led_Caption* caption : captions_)
        SetCaptionText(*caption, u"");
}

// The document is dropped before Refresh, which therefore takes its emptying branch. A hidden
// window is not redrawn, so its old rows stay until the next Refresh.
void AltWordDialog::Clear()
{
    document_.clear();
    view_.clear();
    word_ = client::AlternateWordEntry{};
    word_.enabled = true;
    ReleaseAnswer();
    if (IsShown())
        Refresh();
}

// Translates a list row into the engine's index, which can differ from it: with indices 0, 2, 5,
// row 1 gives 2. No selection, or a row beyond the collected alternatives, gives -1, which the
// callers take as nothing to act on.
std::int32_t AltWordDialog::AlternativeOfRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= alternativeIndices_.size())
        return -1;
    return alternativeIndices_[static_cast<std::size_t>(row)];
}

bool AltWordDialog::LearningAvailable(int row) const
{
    const std::int32_t index = AlternativeOfRow(row);
    if (!answer_ || index < 0)
        return false;
    try {
        // The count is checked first so the engine is not asked about an index it does not have. A
        // failure counts as learning being unavailable, since this runs on mere changes of
        // selection.
        return static_cast<std::uint32_t>(index) < answer_->GetCount() && answer_->IsLearningAvailable(index);
    } catch (...) {
        return false;
    }
}

void AltWordDialog::UpdateButtons()
{
    if (!IsShown())
        return;
    const bool withDocument = document_ != nullptr;
    const int row = list_->GetSelectedRow();
    std::uint32_t count = 0;
    if (answer_) {
        try {
            // An answer that cannot tell its count is treated as empty, which disables find and
            // replace.
            count = answer_->GetCount();
        } catch (...) {
            count = 0;
        }
    }
    const bool learning = withDocument && learningOffered_ && LearningAvailable(row);
    const float weight = row >= 0 && static_cast<std::size_t>(row) < alternatives_.size()
                             ? alternatives_[static_cast<std::size_t>(row)].learningWeight
                             : 0.0f;
    list_->setEnabled(withDocument && list_->topLevelItemCount() > 0);
    const std::pair<int, bool> states[] = {
        {kLookUpEntry, withDocument && lookUpOffered_ && row >= 0},
        {kFindReplace, withDocument && inflectOffered_ && count > 0},
        {kMinimumWeight, learning && weight != -1.0f},
        {kResetWeight, learning},
        {kMaximumWeight, learning && weight != 1.0f},
    };
    for (const auto& [id, enabled] : states) {
        if (QWidget* button = GetDlgItem(id))
            button->setEnabled(enabled);
    }
}

void AltWordDialog::OnLookUpEntry()
{
    if (document_ == nullptr || !LookUpHandler())
        return;
    const int row = list_->GetSelectedRow();
    AltWordLookUp request;
    request.word = word_.srcText;
    // The chosen alternative's text is looked up, or the word's current translation when no row is
    // chosen.
    request.translation = row >= 0 ? alternatives_[static_cast<std::size_t>(row)].trgText : word_.trgText;
    std::string dictionary;
    if (document_->dictionaryTable.FindName(static_cast<std::int32_t>(word_.dictID), &dictionary))
        request.dictionaryName = client::NarrowToWideString(dictionary);
    const com::ComPtr<IDispatch> engine = document_->GetEngine();
    // The call returns the main part-of-speech name and fills in the finer one through its last
    // argument.
    request.posName = client::GetFinePOSName(engine.Get(), word_.srcPOS, request.subPOSName);
    request.progId = kDictionaryBrowser;
    LookUpHandler()(*document_, request);
}

void AltWordDialog::OnFindReplace()
{
    if (document_ == nullptr || !answer_)
        return;
    const int row = list_->GetSelectedRow();
    const std::u16string replacement =
        row >= 0 ? alternatives_[static_cast<std::size_t>(row)].trgText : word_.trgText;
    AltWordFindReplaceDialog dialog(*document_, view_, *answer_, word_, AlternativeOfRow(row), replacement,
                                    MainWindowOrNull());
    // While hidden, the window ignores SetSelection, so selection changes during the modal dialog
    // do not replace the word and answer it was opened with. Hiding also stores the placement,
    // which Show reads back.
    Hide();
    dialog.DoModal();
    Show();
}

void AltWordDialog::OnSetWeight(unsigned id)
{
    const int row = list_->GetSelectedRow();
    const std::int32_t index = AlternativeOfRow(row);
    if (!answer_ || index < 0)
        return;
    if (id == kMinimumWeight)
        answer_->SetLearningWeight(index, -1.0f);
    else if (id == kMaximumWeight)
        answer_->SetLearningWeight(index, 1.0f);
    else
        answer_->ResetLearningWeight(index);
    // The weight is read back from the answer instead of being assumed, as the value after a reset
    // is known only there. A non-negative index proves that the row is within the collected
    // alternatives.
    alternatives_[static_cast<std::size_t>(row)].learningWeight = answer_->GetLearningWeight(index);
    list_->RedrawRow(row);
    // The limits have to be tested again: once the weight reads -1.0, the minimum button goes
    // grey.
    UpdateButtons();
}

void AltWordDialog::OnApplySelectedRow()
{
    const std::int32_t index = AlternativeOfRow(list_->GetSelectedRow());
    // The document receives the engine's index, not the row, along with the selection stored when
    // the answer was made.
    if (document_ != nullptr && index >= 0)
        document_->ApplyAlternateWord(index, selection_);
}

void AltWordDialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored; placing the window then would undo the user's own move.
    if (!event->spontaneous())
        PlaceFromPreferences();
    ui::Dialog::showEvent(event);
}

void AltWordDialog::hideEvent(QHideEvent* event)
{
    // Minimizing also hides the window, but spontaneously, and is not a moment to record its
    // placement.
    if (!event->spontaneous())
        StorePlacement();
    ui::Dialog::hideEvent(event);
}

void AltWordDialog::PlaceFromPreferences()
{
    const std::optional<WindowPlacement> placement = ReadUsablePlacement(kPlacementName);
    // Without a usable stored placement, or where the desktop positions windows itself, the
    // current size and position stand.
    if (!placement || DesktopPlacesWindows())
        return;
    // The stored rectangle includes the frame while resize takes the inner size, so the difference
    // is subtracted. With 16 pixels of frame, a stored width of 300 gives 284, and 210 gives 194,
    // which is raised to the minimum of 200.
    const QSize frameExtra = frameGeometry().size() - size();
    resize(std::max(placement->right - placement->left - frameExtra.width(), kMinimumWidth),
           std::max(placement->bottom - placement->top - frameExtra.height(), kMinimumHeight));
    MoveToPlacement(*this, *placement);
}

void AltWordDialog::StorePlacement()
{
    StoreWindowPlacement(*this, kPlacementName);
}

} // namespace editor
