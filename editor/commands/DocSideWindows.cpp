// The document's refresh steps of the side windows beside it.
#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/commands/WordPropertiesWindow.h"

namespace editor {

void TranslatorAssistantDoc::RefreshWordProperties()
{
    try {
        if (WordPropertiesWindowExists())
            WordPropertiesWindow::Get().Display(GetSelectedWordDictionaryInfo());
    } catch (...) {
    }
}

} // namespace editor
