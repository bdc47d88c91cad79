// The editor's one document template: translation documents in child frames of the main
// frame, with the document string 129 and the document menu 32312 of the interface
// language (the Japanese menu for a language that has none of its own).
#pragma once

#include "platform/ui/DocTemplate.h"

namespace editor {

inline constexpr unsigned IDR_TRANSLATION_DOCUMENT = 129;
inline constexpr unsigned IDR_DOCUMENT_MENU = 32312;

class MyDocTemplate : public ui::MultiDocTemplate {
public:
    // Documents are TranslatorAssistantDocs; the frames and views come from the factories.
    MyDocTemplate(FrameFactory makeFrame, ViewFactory makeView);

    // The document string, then the menu named "32312+<language>*10000".
    void LoadTemplate() override;
};

} // namespace editor
