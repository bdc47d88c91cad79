/*
 * Drives the find dialog and the scanner window of undefined words, and UseUndefinedWordsWindows
 * connects them to the views' search and the document's scan hooks. Asking for a window through
 * its Get makes it, so the functions that ask, hide, detach or refresh test Exists first and leave
 * a missing window missing. ShowUndefinedWordsDialog and AttachAllUndefinedWordsDialog are the two
 * that may make one. The find dialog holds a document and a word range, with -1 for no word; the
 * scanner window must have a document attached before ShowAllUndefinedWordsDialog shows it.
 */
#include "editor/commands/UndefinedWordsWindows.h"

#include "editor/commands/AllUndefinedWordsDialog.h"
#include "editor/commands/UndefinedWordsDialog.h"
#include "editor/commands/UndefinedWordsWindowHooks.h"
#include "editor/document/CompanionHooks.h"
#include "editor/document/EditorAlerts.h"
#include "editor/document/PostEditedDialog.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/UndefinedWordSearch.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QWidget>

namespace editor {
namespace {

constexpr unsigned kNotFoundTemplate = 120;
// Goes to the alert together with the suppress check box. Renaming it would part the alert from a
// choice stored under the old name.
constexpr const char* kNotFoundPreference = "FindNextUndefinedWordNotFoundAlertNotification";

// Gives activation back to the main window after a tool window was first made; without an
// application or a main window it does nothing.
void RaiseMainWindow()
{
    ui::Application* app = ui::Application::Instance();
    if (QWidget* main = app != nullptr ? app->MainWindow() : nullptr)
        main->activateWindow();
}

// The views' search over the document's engine and the find dialog.
class DocumentUndefinedWordSearch final : public UndefinedWordSearch {
public:
    std::optional<UndefinedWordRange> FindNextUndefinedWord(TranslatorAssistantDoc& document, std::size_t from) override
    {
        const auto found = document.FindNextUndefinedWord(from);
        if (!found)
            return std::nullopt;
        return UndefinedWordRange{found->first, found->second};
    }
    // The editor:: prefix is needed: inside the class the bare name finds this member first, and
    // the call would recurse without end. The same holds for ShowUndefinedWordNotFoundAlert below.
    bool IsUndefinedWordsDialogVisible() override { return editor::IsUndefinedWordsDialogVisible(); }
    void ShowUndefinedWordsDialog(TranslatorAssistantDoc& document, const UndefinedWordRange& word) override
    {
        editor::ShowUndefinedWordsDialog(document, word.start, word.end);
    }
    void ShowUndefinedWordNotFoundAlert() override { editor::ShowUndefinedWordNotFoundAlert(); }
    // Offered for an engine with the scan while the scanner window is hidden.
    bool CanFindUndefinedWord(TranslatorAssistantDoc& document) override
    {
        return document.EngineScansUndefinedWords() && !IsAllUndefinedWordsDialogVisible();
    }
};

} // namespace

void ShowUndefinedWordsDialog(TranslatorAssistantDoc& document, std::size_t start, std::size_t end)
{
    // Must be read before Get, which makes the dialog and would turn the answer around.
    const bool made = !UndefinedWordsDialog::Exists();
    UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
    // The positions become signed because the dialog uses -1 for no word. Setting the word before
    // showing keeps the previous one from appearing first.
    dialog.SetWord(&document, static_cast<std::int32_t>(start), static_cast<std::int32_t>(end));
    dialog.showNormal();
    if (made)
        RaiseMainWindow();
    if (QWidget* findNext = dialog.GetDlgItem(UndefinedWordsDialog::kFindNext))
        findNext->setFocus();
}

void PointUndefinedWordsDialogAt(TranslatorAssistantDoc* document)
{
    // The comparison protects the word on show. With the word at 5 to 9 of one document, pointing
    // at that document again keeps it, while pointing at another resets both positions to -1.
    if (UndefinedWordsDialog::Exists() && UndefinedWordsDialog::Get().Document() != document)
        UndefinedWordsDialog::Get().SetWord(document, -1, -1);
}

void HideUndefinedWordsDialogFor(TranslatorAssistantDoc& document)
{
    // A dialog that has moved on to another document is left alone when this one goes.
    if (!UndefinedWordsDialog::Exists() || UndefinedWordsDialog::Get().Document() != &document)
        return;
    UndefinedWordsDialog::Get().hide();
    // Hiding alone would leave the dialog holding a pointer to a document that is going away.
    UndefinedWordsDialog::Get().Forget();
}

bool IsUndefinedWordsDialogVisible()
{
    return UndefinedWordsDialog::Exists() && UndefinedWordsDialog::Get().isVisible();
}

void ShowUndefinedWordNotFoundAlert()
{
    ShowPostEditedDialog(kNotFoundTemplate, kSuppressCheckBox, kNotFoundPreference, true,
                         client::UILanguageIndex == 1 ? u"未知語がこれ以上見つかりませんでした。"
                                                      : u"Cannot find any more undefined words.",
                         u"");
}

void ShowAllUndefinedWordsDialog()
{
    if (IsAllUndefinedWordsDialogVisible())
        return;
    // Exists comes first so that Get does not make a window just to find it has no document.
    if (!AllUndefinedWordsDialog::Exists() || AllUndefinedWordsDialog::Get().Document() == nullptr)
        return;
    AllUndefinedWordsDialog& dialog = AllUndefinedWordsDialog::Get();
    dialog.showNormal();
    // RefillAllUndefinedWordsDialog skips a hidden window, so the rows may be out of date by the
    // time it is shown.
    dialog.Refill();
    if (QWidget* list = dialog.GetDlgItem(AllUndefinedWordsDialog::kList))
        list->setFocus();
}

void AttachAllUndefinedWordsDialog(TranslatorAssistantDoc* document)
{
    const bool made = !AllUndefinedWordsDialog::Exists();
    AllUndefinedWordsDialog::Get().Attach(document);
    if (made)
        RaiseMainWindow();
}

void DetachAllUndefinedWordsDialog()
{
    // The window itself stays, but ShowAllUndefinedWordsDialog does nothing until a document is
    // attached again.
    if (AllUndefinedWordsDialog::Exists())
        AllUndefinedWordsDialog::Get().Attach(nullptr);
}

bool IsAllUndefinedWordsDialogVisible()
{
    return AllUndefinedWordsDialog::Exists() && AllUndefinedWordsDialog::Get().isVisible();
}

bool AllUndefinedWordsDialogHasFocus()
{
    if (!AllUndefinedWordsDialog::Exists())
        return false;
    const QWidget* focus = QApplication::focusWidget();
    const AllUndefinedWordsDialog& dialog = AllUndefinedWordsDialog::Get();
    // The focus normally sits in a child control, so descendants count as well as the dialog. It
    // is null when no widget of the application has the focus.
    return focus != nullptr && (focus == &dialog || dialog.isAncestorOf(focus));
}

void RefillAllUndefinedWordsDialog()
{
    if (IsAllUndefinedWordsDialogVisible())
        AllUndefinedWordsDialog::Get().Refill();
}

void RefreshUndefinedWordsUserDictionaries()
{
    if (UndefinedWordsDialog::Exists()) {
        UndefinedWordsDialog& dialog = UndefinedWordsDialog::Get();
        // Passing the dialog its own document and positions keeps the word and makes SetWord read
        // the dictionaries again.
        dialog.SetWord(dialog.Document(), dialog.WordStart(), dialog.WordEnd());
    }
    // Refilled even while hidden, unlike in RefillAllUndefinedWordsDialog.
    if (AllUndefinedWordsDialog::Exists())
        AllUndefinedWordsDialog::Get().Refill();
}

void HideUndefinedWordsWindows()
{
    if (UndefinedWordsDialog::Exists()) {
        UndefinedWordsDialog::Get().hide();
        UndefinedWordsDialog::Get().Forget();
    }
    // The scanner window is only hidden and keeps its document, so it can be shown again without a
    // new attach; the find dialog above forgets its own.
    if (IsAllUndefinedWordsDialogVisible())
        AllUndefinedWordsDialog::Get().hide();
}

void DestroyUndefinedWordsWindows()
{
    UndefinedWordsDialog::Destroy();
    AllUndefinedWordsDialog::Destroy();
}

void UseUndefinedWordsWindows()
{
    // Static because its address is kept after this function returns.
    static DocumentUndefinedWordSearch search;
    CurrentUndefinedWordSearch() = &search;
    GetCompanionHooks().destroyUndefinedWordsDialogs = [] { DestroyUndefinedWordsWindows(); };
    UndefinedWordsWindowHooks& hooks = GetUndefinedWordsWindowHooks();
    hooks.scannerShownFor = [](const TranslatorAssistantDoc& document) {
        // The visibility test also guards Get, so a scan asking this question never makes the
        // window. Documents are compared by address.
        return IsAllUndefinedWordsDialogVisible() && AllUndefinedWordsDialog::Get().Document() == &document;
    };
    // Progress reaches an existing window even while it is hidden.
    hooks.scanStarted = [](std::size_t count) {
        if (AllUndefinedWordsDialog::Exists())
            AllUndefinedWordsDialog::Get().NoteScanStarted(count);
    };
    hooks.scanProgress = [](std::int32_t sentence) {
        if (AllUndefinedWordsDialog::Exists())
            AllUndefinedWordsDialog::Get().NoteScanProgress(sentence);
    };
}

} // namespace editor
