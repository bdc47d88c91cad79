// The operations through which the views, the idle refresh, the document's commands and the
// main frame reach the two undefined-word windows (the find dialog and the scanner window),
// and the one call that puts them in place for the program: the views' search for command
// 30001, the document's scan hooks and the windows' destruction with the main frame.
#pragma once

#include <cstddef>
#include <cstdint>

namespace editor {

class TranslatorAssistantDoc;

// The find dialog: pointed at the word and shown with "&Find Next" focused; pointed at the
// document without a word when it shows another; let go when the document's view goes.
void ShowUndefinedWordsDialog(TranslatorAssistantDoc& document, std::size_t start, std::size_t end);
void PointUndefinedWordsDialogAt(TranslatorAssistantDoc* document);
void HideUndefinedWordsDialogFor(TranslatorAssistantDoc& document);
bool IsUndefinedWordsDialogVisible();
// "Cannot find any more undefined words." unless the user turned it off (then a beep).
void ShowUndefinedWordNotFoundAlert();

// The scanner window: shown for its document (command 30002), attached to a document and
// refilled, let go, and asked.
void ShowAllUndefinedWordsDialog();
void AttachAllUndefinedWordsDialog(TranslatorAssistantDoc* document);
void DetachAllUndefinedWordsDialog();
bool IsAllUndefinedWordsDialogVisible();
bool AllUndefinedWordsDialogHasFocus();
// Refills the scanner window when it is visible: the side windows' refresh calls it after
// the document's undefinedWordsChanged.
void RefillAllUndefinedWordsDialog();
// The dictionaries of both windows and the scanner window's rows read afresh.
void RefreshUndefinedWordsUserDictionaries();
void HideUndefinedWordsWindows();
void DestroyUndefinedWordsWindows();

// Puts the windows in place for the program: the views' undefined-word search, the
// document's scan hooks and the main frame's destruction of the windows.
void UseUndefinedWordsWindows();

} // namespace editor
