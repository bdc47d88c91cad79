// The editor's companion windows as the main frame reaches them: the alternative-sentence
// chooser, the fuzzy-match editor and the back-translation window (each asked whether it
// exists and is visible, and told to let go), the undefined-words dialogs, and what a
// document does for them when its window is activated or a menu of it opens. The parts that
// make these windows fill the hooks; an empty hook answers no and does nothing.
#pragma once

#include <functional>

class QMenu;

namespace editor {

class TranslatorAssistantDoc;

struct CompanionHook {
    std::function<bool()> exists;
    std::function<bool()> isVisible;
    std::function<void()> release;

    bool Exists() const { return exists && exists(); }
    bool IsVisible() const { return isVisible && isVisible(); }
    void Release() const
    {
        if (release)
            release();
    }
};

struct CompanionHooks {
    CompanionHook altSentChooser;
    CompanionHook fuzzyEditor;
    CompanionHook retraceWindow;
    std::function<void()> destroyUndefinedWordsDialogs;
    // Brings the document's companion windows in line with its window, activated or left.
    std::function<void(TranslatorAssistantDoc&, bool activate)> syncCompanionWindows;
    // What the companion windows add to a menu as it opens, after the document's own lists.
    std::function<void(TranslatorAssistantDoc&, QMenu&)> fillDocumentMenu;
};

CompanionHooks& GetCompanionHooks();

} // namespace editor
