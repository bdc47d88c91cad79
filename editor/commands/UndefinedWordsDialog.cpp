/*
 * Runs the one dialog that steps through words the dictionaries do not know and lets the user
 * replace them or add them to a user dictionary. SetWord gives it a document and a word; the
 * buttons then work on that range until a change or a new search makes it stale, which a
 * wordStart_ of -1 marks. Searching and adding are not done here but sent as commands to the
 * view's frame or the document. UpdateButtons derives the state of the controls from these fields,
 * so it has to follow each change to them.
 */
#include "editor/commands/UndefinedWordsDialog.h"

#include "editor/document/EditorAlerts.h"
#include "editor/document/EditorResources.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/framework/WindowUtilities.h"
#include "client/framework/controls/EditText_Led_IME.h"
#include "common/prefs/UILanguage.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/text/Conversion.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>

#include <algorithm>
#include <memory>

namespace editor {
namespace {

constexpr const char* kWrapPreference = "UndefinedWordsWrapAtEnd";
// The views' Find Undefined Word.
constexpr unsigned kFindUndefinedWordCommand = 30001;
// The document's dictionaries options.
constexpr unsigned kDictionariesOptionsCommand = 5011;
// The command of the first user dictionary; the index is added to it, so the third one has 30303.
constexpr unsigned kAddWordToUserDictionaryCommand = 30301;

// The program's one dialog; a program that ends without destroying it has lost its
// application object already, and the widget is left to the end of the process then.
struct DialogHolder {
    std::unique_ptr<UndefinedWordsDialog> dialog;
    ~DialogHolder()
    {
        if (QCoreApplication::instance() == nullptr)
            static_cast<void>(dialog.release());
    }
};

std::unique_ptr<UndefinedWordsDialog>& TheDialog()
{
    static DialogHolder holder;
    return holder.dialog;
}

QWidget* MainWindowOrNull()
{
    ui::Application* app = ui::Application::Instance();
    return app != nullptr ? app->MainWindow() : nullptr;
}

bool WrapAtEnd()
{
    TranslatorAssistantPrefFile prefs;
    bool wrap = true;
    // A preference not stored yet is written as 1, so wrapping is the default and the stored value
    // is there from then on.
    if (!prefs.ReadBool(kWrapPreference, wrap)) {
        prefs.WriteInt(kWrapPreference, 1);
        wrap = true;
    }
    return wrap;
}

std::vector<std::string> UserDictionariesOf(TranslatorAssistantDoc& document)
{
    // A document without preferences and a failing call both give an empty list, which the callers
    // treat as no user dictionary being loaded.
    try {
        const com::ComPtr<IDispatch> preferences = document.GetPreferences();
        return preferences ? client::GetUserDictionaryNames(preferences.Get()) : std::vector<std::string>{};
    } catch (...) {
        return {};
    }
}

QString DisplayName(TranslatorAssistantDoc& document, const std::string& name)
{
    // When no display name can be had, the dictionary's own name is shown, so the entry still
    // appears and the positions in the list stay right.
    try {
        const com::ComPtr<IDispatch> preferences = document.GetPreferences();
        return QString::fromStdString(client::GetDictionaryDisplayNameNarrow(preferences.Get(), name));
    } catch (...) {
        return QString::fromStdString(name);
    }
}

} // namespace

UndefinedWordsDialog::UndefinedWordsDialog() : ui::Dialog(EditorDialogTemplate(kUndefinedWordsDialogTemplate))
{
    setWindowFlag(Qt::Tool);
    OnCommand(kFindNext, [this] { FindNext(); });
    OnCommand(kChange, [this] { Change(); });
    OnCommand(kAddWord, [this] { AddWord(); });
}

UndefinedWordsDialog& UndefinedWordsDialog::Get()
{
    if (!TheDialog()) {
        TheDialog().reset(new UndefinedWordsDialog());
        TheDialog()->Build();
        // Making the dialog does not show it; that is left to the caller.
        TheDialog()->hide();
    }
    return *TheDialog();
}

void UndefinedWordsDialog::Destroy()
{
    TheDialog().reset();
}

bool UndefinedWordsDialog::Exists()
{
    return static_cast<bool>(TheDialog());
}

bool UndefinedWordsDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    wordDisplay_ = new client::EditText_Led_Caption();
    wordDisplay_->SetAllowControlCharacters(true);
    wordDisplay_->SetFontPreferenceName(client::UILanguage::GetName());
    ReplaceControl(kWord, wordDisplay_);
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kChangeTo)))
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    // The box says the opposite of the preference: wrapping leaves it unchecked. It is set before
    // the signal is connected, so that filling it in does not run StopAtEndToggled.
    CheckDlgButton(kStopAtEnd, WrapAtEnd() ? 0 : 1);
    if (auto* box = qobject_cast<QCheckBox*>(GetDlgItem(kStopAtEnd)))
        connect(box, &QCheckBox::toggled, this, [this] { StopAtEndToggled(); });
    UpdateButtons();
    return true;
}

void UndefinedWordsDialog::StopAtEndToggled()
{
    // The box is turned back into the preference's sense, and the file is written only when the
    // value differs.
    const bool wrap = IsDlgButtonChecked(kStopAtEnd) != 1;
    if (wrap != WrapAtEnd())
        TranslatorAssistantPrefFile().WriteInt(kWrapPreference, wrap ? 1 : 0);
}

void UndefinedWordsDialog::Forget()
{
    // Both offsets go to -1 and the lists are emptied before UpdateButtons, which then finds
    // neither document nor word and disables its controls.
    document_ = nullptr;
    wordStart_ = -1;
    wordEnd_ = -1;
    dictionaries_.clear();
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kDictionaries)))
        combo->clear();
    ShowWord(u"");
    UpdateButtons();
}

void UndefinedWordsDialog::SetWord(TranslatorAssistantDoc* document, std::int32_t start, std::int32_t end)
{
    // Only a change of document resets and moves the dialog; further words of the same document
    // leave it where the user put it.
    if (document != document_) {
        Forget();
        document_ = document;
        PlaceBesideHost();
    }
    // Filled anew for each word, since the document's user dictionaries may have changed in
    // between.
    FillDictionaries();
    if (start == -1 || document_ == nullptr) {
        wordStart_ = -1;
        wordEnd_ = -1;
        ShowWord(u"");
    } else {
        // Both offsets are held within the current text, and the end is not let before the start.
        // In a text of 100 characters, 95 to 120 becomes 95 to 100, and 10 to 4 becomes the empty
        // range 10 to 10.
        const std::size_t length = document_->database.GetSrcTextStore().GetLength();
        const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(start), length);
        const std::size_t to = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(end, start)), from, length);
        // Stored before ShowWord, because its change of the edit field can run UpdateButtons at
        // once.
        wordStart_ = static_cast<std::int32_t>(from);
        wordEnd_ = static_cast<std::int32_t>(to);
        ShowWord(document_->database.GetSrcTextStore().CopyOut(from, to));
    }
    UpdateButtons();
}

void UndefinedWordsDialog::PlaceBesideHost()
{
    // Wayland does not let a program choose the position of its top-level windows, so no move is
    // tried there.
    QWidget* host = MainWindowOrNull();
    if (host == nullptr || QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return;
    // The dialog's corner goes to the middle of the main window's top edge, and is then brought
    // back into the work area if it sticks out.
    const QPoint origin = host->mapToGlobal(QPoint(host->width() / 2, 0));
    move(origin);
    client::KeepWindowInWorkArea(*this);
}

void UndefinedWordsDialog::FillDictionaries()
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kDictionaries));
    // The combo box gets its entries in this order, so its current index is also an index into
    // dictionaries_. The list is renewed even when the control is missing.
    dictionaries_ = document_ != nullptr ? UserDictionariesOf(*document_) : std::vector<std::string>{};
    if (combo == nullptr)
        return;
    combo->clear();
    for (const std::string& name : dictionaries_)
        combo->addItem(client::FitTextToWindowWidth(*combo, DisplayName(*document_, name)));
    if (!dictionaries_.empty())
        combo->setCurrentIndex(0);
}

void UndefinedWordsDialog::ShowWord(const std::u16string& word)
{
    word_ = word;
    if (wordDisplay_ != nullptr)
        wordDisplay_->SetText(word);
    // Proposes the found word itself as the replacement. Qt signals textChanged only when the text
    // differs, which is why SetWord and Forget call UpdateButtons themselves.
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kChangeTo)))
        edit->setText(QString::fromStdU16String(word));
}

void UndefinedWordsDialog::UpdateButtons()
{
    bool scans = false;
    try {
        scans = document_ != nullptr && document_->EngineScansUndefinedWords();
    } catch (...) {
        // When the engine cannot be asked, the controls keep the state they had.
        return;
    }
    const bool shown = scans && wordStart_ != -1;
    const bool edited = !GetDlgItemText(kChangeTo).isEmpty();
    // Searching needs only an engine that scans; adding and editing need a word as well, and
    // changing also needs a text in the field.
    const std::pair<int, bool> states[] = {{kAddWord, shown},
                                           {kChangeTo, shown},
                                           {kDictionaries, scans && !dictionaries_.empty()},
                                           {kChange, shown && edited},
                                           {kFindNext, scans}};
    for (const auto& [id, enabled] : states)
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(enabled);
}

void UndefinedWordsDialog::FindNext()
{
    if (document_ == nullptr)
        return;
    // The view's frame routes the command to its active view, the layout's own window.
    TranslatorAssistantViewBase* view = document_->GetActiveView();
    if (view == nullptr)
        return;
    if (ui::FrameWindow* frame = view->GetParentFrame())
        ui::RunCommand(*frame, kFindUndefinedWordCommand, ui::CommandSource::Posted);
    else
        ui::RunCommand(*view, kFindUndefinedWordCommand, ui::CommandSource::Posted);
}

void UndefinedWordsDialog::Change()
{
    // The test comes after the filtering: a field holding nothing but control characters counts as
    // empty, and the word stays.
    const std::u16string replacement = WithoutControlCharacters(GetDlgItemText(kChangeTo).toStdU16String());
    if (replacement.empty() || document_ == nullptr || wordStart_ == -1)
        return;
    document_->database.GetSrcTextStore().Replace(static_cast<std::size_t>(wordStart_),
                                                  static_cast<std::size_t>(wordEnd_), replacement);
    // The replacement may have another length, so the old range no longer fits the text. The start
    // alone marks that, whatever wordEnd_ still holds.
    wordStart_ = -1;
    // Done after the replacement, so that whatever it recorded is dropped as well.
    document_->database.ClearUndoHistory();
    FindNext();
}

void UndefinedWordsDialog::AddWord()
{
    if (document_ == nullptr || wordStart_ == -1)
        return;
    const auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kDictionaries));
    // A missing box or an empty list leads to -1, which the function called below answers with its
    // warning.
    const std::int32_t index = combo != nullptr ? combo->currentIndex() : -1;
    AddUndefinedWordToUserDictionary(*document_, dictionaries_.empty() ? -1 : index,
                                     static_cast<std::size_t>(wordStart_), static_cast<std::size_t>(wordEnd_));
}

std::u16string WithoutControlCharacters(std::u16string_view text)
{
    std::u16string kept;
    // Drops the codes 0 to 31 and 127, so a, tab, b becomes ab; codes from 128 on are kept.
    for (const char16_t c : text)
        if (c >= u' ' && c != u'\x7F')
            kept.push_back(c);
    return kept;
}

void AddUndefinedWordToUserDictionary(TranslatorAssistantDoc& document, std::int32_t index, std::size_t start,
                                      std::size_t end)
{
    // Read again from the document, so that the index is checked against the dictionaries it has
    // now. The test for a negative index comes before the cast, which would turn it into a huge
    // number.
    const std::vector<std::string> dictionaries = UserDictionariesOf(document);
    if (index < 0 || static_cast<std::size_t>(index) >= dictionaries.size()) {
        ShowWarningMessage(client::UILanguageIndex == 1
                               ? u"ユーザ辞書がロードされていません。ユーザ辞書をロードしてからこのコマンドを実行してください。"
                               : u"There is no user dictionary loaded. Please add a user dictionary.");
        // After the warning the user is led to the dictionaries options, and the word is not
        // added.
        ui::RunCommand(document, kDictionariesOptionsCommand, ui::CommandSource::Posted);
        return;
    }
    if (TranslatorAssistantViewBase* view = document.GetActiveView()) {
        const std::size_t sentence = document.database.FindSentenceBySrcPos(start);
        // The view counts from the start of the sentence: a word at 57 to 63 in a sentence
        // starting at 50 is selected as 7 to 13. This has to come before the command below, which
        // works on the selection.
        const std::size_t base = document.database.GetSentence(sentence).GetSrcStart();
        view->SelectSentence(static_cast<std::uint32_t>(sentence));
        view->SelectRange(static_cast<std::uint32_t>(sentence), static_cast<std::int32_t>(start - base),
                          static_cast<std::int32_t>(end - base), true);
    }
    // The document's own command adds the selected word to that user dictionary.
    ui::RunCommand(document, kAddWordToUserDictionaryCommand + static_cast<unsigned>(index), ui::CommandSource::Posted);
}

} // namespace editor
