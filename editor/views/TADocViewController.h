// The interface through which a document layout reaches the document its host view shows:
// the sentence database with its text stores and undo handlers, the fonts and languages,
// the engine and its preferences, the selection and the ranges that correspond to it. The
// host view (TranslatorAssistantView) implements it; a layout never knows the document's
// class beyond what is asked here.
#pragma once

#include "editor/document/SentenceSelection.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/textkit/core/FontSpecification.h"

#include <cstdint>
#include <string>
#include <utility>

namespace textkit {
class MultiLevelUndoCommandHandler;
class TextStore;
} // namespace textkit

namespace ui {
class View;
}

namespace editor {

class SentenceDatabase;
class TranslatorAssistantDoc;

class TADocViewController {
public:
    virtual ~TADocViewController() = default;

    // References into the document, which outlives its layouts; never freed by the caller.
    virtual SentenceDatabase& GetSentenceDatabase() = 0;
    virtual TranslatorAssistantDoc& GetDocument() = 0;
    // The host's window, the parent of the layout's window.
    virtual ui::View& GetHostView() = 0;
    virtual textkit::MultiLevelUndoCommandHandler& GetSourceCommandHandler() = 0;
    virtual textkit::MultiLevelUndoCommandHandler& GetTranslationCommandHandler() = 0;
    virtual textkit::TextStore& GetSourceTextStore() = 0;
    virtual textkit::TextStore& GetTranslationTextStore() = 0;
    // The layout's selection changed (the selection itself is not used): the document
    // forgets its remembered selections and every layout shows its highlights afresh.
    virtual void NoteSelectionChanged(const SentenceSelection& selection) = 0;
    // The selection of the document's active view.
    virtual SentenceSelection GetCurrentSelection() = 0;
    virtual textkit::LogFont GetSourceFont() = 0;
    virtual textkit::LogFont GetTranslationFont() = 0;
    // The language names of the document's engine pair ("Japanese"), empty when unknown.
    virtual std::u16string GetSourceLanguage() = 0;
    virtual std::u16string GetTargetLanguage() = 0;
    // Whether the layouts mark the sentences' part-of-speech settings.
    virtual bool IsPOSSettingMode() = 0;
    virtual com::ComPtr<IDispatch> GetEngine() = 0;
    virtual com::ComPtr<IDispatch> GetEngineSuitePreferences() = 0;
    // The dictionary browser's editor of the user dictionary, with a reference for the
    // caller; null when there is none.
    virtual com::ComPtr<IUnknown> GetUserDictionaryEditor(const std::u16string& dictionaryPath) = 0;
    // Runs Find Undefined Word (30001) in the current layout's window at once; nothing
    // without a layout.
    virtual void SendFindUndefinedWordCommand() = 0;
    // (start, length) in the whole text of the side of the word that corresponds to the
    // selection, and of the selected sentences; (-1, -1) when there is none.
    virtual std::pair<std::int32_t, std::int32_t> GetCorrespondingWordRange(bool sourceSide) = 0;
    virtual std::pair<std::int32_t, std::int32_t> GetSelectedSentencesRange(bool sourceSide) = 0;
};

} // namespace editor
