// The document's refresh steps of the side windows beside it.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/RetraceWindowManager.h"
#include "editor/commands/WordPropertiesWindow.h"
#include "editor/document/TrimWhitespace.h"

namespace editor {

void TranslatorAssistantDoc::RefreshWordProperties()
{
    try {
        if (WordPropertiesWindowExists())
            WordPropertiesWindow::Get().Display(GetSelectedWordDictionaryInfo());
    } catch (...) {
    }
}

void TranslatorAssistantDoc::FeedRetraceWindow()
{
    try {
        if (!RetraceWindowManager::Exists() || !RetraceWindowManager::IsVisible())
            return;
        if (GetCurrentSelection().side == eSelectionNone)
            return;
        const auto [first, last] = SelectedSentenceRange();
        std::u16string text;
        for (std::size_t i = first; i < last; ++i) {
            const SentenceInfo& sentence = database.GetSentence(i);
            if ((sentence.flags & SentenceInfo::kEndsUnchecked) != 0) {
                RetraceWindowManager::Instance().SetText(u"");
                return;
            }
            text += sentence.GetTrgText();
        }
        RetraceWindowManager::Instance().SetText(TrimWhitespace(text));
    } catch (...) {
    }
}

} // namespace editor
