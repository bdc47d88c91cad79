// A host view for tests of the document and its commands: it answers with the selection,
// selected texts and shown text the test gives it, and records every request of the
// document in the order it came, one line each.
#pragma once

#include "editor/document/TranslatorAssistantViewBase.h"

#include <string>
#include <vector>

namespace editor::testing {

class ScriptedView : public TranslatorAssistantViewBase {
public:
    using TranslatorAssistantViewBase::TranslatorAssistantViewBase;

    std::string GetLayoutName() const override { return layoutName; }
    void SetLayoutByName(const std::string& name) override;

    SentenceSelection GetSelection() const override { return selection; }
    // The text given for the side, or the word given for it; empty for a side that is
    // neither source nor translation.
    std::u16string GetSelectedText(std::int32_t side, bool wordAtCaret) const override;
    void SelectSentence(std::uint32_t index) override;
    void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void UpdateCorrespondenceHighlights() override;
    void ApplyFonts() override;
    // The shown text in the code page.
    void ExportText(std::ostream& output, UINT codePage) override;

    // The answers, by side (0 source, 1 translation).
    SentenceSelection selection;
    std::u16string selectedText[2];
    std::u16string wordAtCaret[2];
    std::u16string shownText;
    std::string layoutName = "none";

    // The requests: "SelectSentence 2", "SelectRange 1 3 5 scroll" (or "noscroll"),
    // "SelectTranslationRange ...", "UpdateCorrespondenceHighlights", "ApplyFonts",
    // "SetLayoutByName SideBySide", "ExportText 932".
    std::vector<std::string> requests;
    // The paint events the view received.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace editor::testing
