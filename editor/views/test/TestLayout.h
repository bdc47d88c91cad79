// A layout of the tests' own: it opens with the common steps of every layout, remembers the
// selection it was opened with as its own, and writes each thing it is asked or told into a
// log the test reads ("open 31002 1 4 2 5 1", "close 31002", "SelectSentence 3",
// "changed 0", "find 31001", ...). A test can make its opening mark the document modified
// or throw.
#pragma once

#include "editor/document/SentenceDatabaseWatcher.h"
#include "editor/views/AccessProtectionOverrideHacker.h"
#include "editor/views/TADocView.h"

#include "platform/ui/View.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {

// What the layouts of a test write, and how their opening behaves.
struct LayoutLog {
    std::vector<std::string> lines;
    // The modified flag an opening layout gives its document, when set.
    std::optional<bool> markModifiedOnOpen;
    // An opening layout throws after joining the document and the database.
    bool throwOnOpen = false;
};

class TestLayout final : public TADocView, public SentenceDatabaseWatcher, public AccessProtectionOverrideHacker {
public:
    TestLayout(std::uint32_t kind, LayoutLog& log);
    ~TestLayout() override;

    ui::View* GetViewWindow() const override { return window_; }
    void CloseView() override;
    void OpenView(const SentenceSelection* selection) override;
    SentenceSelection GetSelection() const override { return selection; }
    SentenceSelection GetPositionUnderMouse() const override { return {}; }
    QRect GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const override;
    void SelectSentence(std::uint32_t index) override;
    void SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll) override;
    void WriteText(std::ostream& output, UINT codePage) override;
    void UpdateCorrespondenceHighlights() override;
    std::u16string GetSelectedText(std::int32_t side, bool wordAtSelection) const override;
    void ApplyFonts() override;

    void DidChangeSentence(std::size_t index) override;

    unsigned GetCurrentMessage() const override { return 0; }
    bool OnPreparePrinting(ui::PrintInfo& info) override { return window_->OnPreparePrinting(info); }
    void OnBeginPrinting(QPainter& painter, ui::PrintInfo& info) override { window_->OnBeginPrinting(painter, info); }
    void OnEndPrinting(QPainter& painter, ui::PrintInfo& info) override { window_->OnEndPrinting(painter, info); }
    void OnPrepareDC(QPainter& painter, ui::PrintInfo* info) override { window_->OnPrepareDC(painter, info); }
    void OnPrint(QPainter& painter, ui::PrintInfo& info) override { window_->OnPrint(painter, info); }

    // The selection the layout reports; the one it was opened with, unless the test sets it.
    SentenceSelection selection;

private:
    class Window;

    void Write(const std::string& line) const { log_.lines.push_back(line); }

    std::uint32_t kind_;
    LayoutLog& log_;
    ui::View* window_ = nullptr;
};

// Lines of the log for a selection: "side sentence start end count".
std::string Describe(const SentenceSelection& selection);

} // namespace editor::testing
