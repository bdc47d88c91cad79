// What the layout benchmarks share: the layouts' controller over a document of the benchmark's,
// in a shown host of 1000 × 700 with a 16-pixel DejaVu Sans for both texts, and the numbered
// sentences they generate.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/TADocViewController.h"

#include "platform/ui/View.h"

#include <cstddef>
#include <string>

namespace editor::bench {

inline constexpr int kHostWidth = 1000;
inline constexpr int kHostHeight = 700;

// The text followed by the number and a full stop.
std::u16string Numbered(const char16_t* text, std::size_t number);

// Answers a layout from the document or with fixed values, so that no editor frame has to run. A
// benchmark that needs live answers derives from it and overrides those methods.
class LayoutBenchHost : public TADocViewController {
public:
    // Keeps only a reference, so the document must outlive this object. A class that owns its
    // document must name the base holding it before this one: bases are constructed in the order
    // declared and destroyed in reverse.
    explicit LayoutBenchHost(TranslatorAssistantDoc& document);

    // A live reference: what a layout edits stays in the document for later iterations.
    SentenceDatabase& GetSentenceDatabase() override { return document_.database; }
    TranslatorAssistantDoc& GetDocument() override { return document_; }
    ui::View& GetHostView() override { return host_; }
    textkit::MultiLevelUndoCommandHandler& GetSourceCommandHandler() override
    {
        return document_.database.GetSrcUndoHandler();
    }
    textkit::MultiLevelUndoCommandHandler& GetTranslationCommandHandler() override
    {
        return document_.database.GetTrgUndoHandler();
    }
    textkit::TextStore& GetSourceTextStore() override { return document_.database.GetSrcTextStore(); }
    textkit::TextStore& GetTranslationTextStore() override { return document_.database.GetTrgTextStore(); }
    // Selection changes are dropped here, and GetCurrentSelection gives a default selection
    // whatever the layout has selected; override both together to track it.
    void NoteSelectionChanged(const SentenceSelection&) override {}
    SentenceSelection GetCurrentSelection() override { return {}; }
    textkit::LogFont GetSourceFont() override { return font_; }
    textkit::LogFont GetTranslationFont() override { return font_; }
    std::u16string GetSourceLanguage() override { return u"English"; }
    std::u16string GetTargetLanguage() override { return u"Japanese"; }
    bool IsPOSSettingMode() override { return false; }
    // Null, like the two getters below: a layout on this host works without engine, preferences or
    // dictionary editor.
    com::ComPtr<IDispatch> GetEngine() override { return {}; }
    com::ComPtr<IDispatch> GetEngineSuitePreferences() override { return {}; }
    com::ComPtr<IUnknown> GetUserDictionaryEditor(const std::u16string&) override { return {}; }
    void SendFindUndefinedWordCommand() override {}
    // Both range queries give {-1, -1} whatever the flag, a pair that matches no index.
    std::pair<std::int32_t, std::int32_t> GetCorrespondingWordRange(bool) override { return {-1, -1}; }
    std::pair<std::int32_t, std::int32_t> GetSelectedSentencesRange(bool) override { return {-1, -1}; }

private:
    TranslatorAssistantDoc& document_;
    ui::View host_;
    textkit::LogFont font_;
};

} // namespace editor::bench
