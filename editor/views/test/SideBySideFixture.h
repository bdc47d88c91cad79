// What the side-by-side tests share: a controller of their own over a translation document
// (part-of-speech-setting mode of the test's choosing), the layout opened in a window whose
// client area is 1000 × 600, and helpers that read where a pane shows its sentences.
#pragma once

#include "editor/views/TADocView_SideBySide.h"
#include "editor/views/TADocView_SideBySide_TEView.h"
#include "editor/views/test/RawLayoutFixture.h"

#include <QImage>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace editor::testing {

class SideBySideController : public FakeController {
public:
    bool IsPOSSettingMode() override { return posSettingMode; }
    std::u16string GetSourceLanguage() override { return sourceLanguage; }

    bool posSettingMode = false;
    std::u16string sourceLanguage = u"English";
};

class SideBySideFixture : public ::testing::Test {
protected:
    using TEView = TADocView_SideBySide::TEView;
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 600;

    // Appends the sentences (source, translation) through the document model.
    void Fill(const std::vector<std::pair<std::u16string, std::u16string>>& sentences);
    std::unique_ptr<TADocView_SideBySide> Open(const SentenceSelection* selection = nullptr);
    static void WritePreference(const char* name, bool value);

    // The top of the sentence's first row in the pane's viewport (its first row must be shown).
    static qreal TopOf(TEView& pane, std::size_t sentence);
    static qreal RowHeight(TEView& pane) { return pane.GetHeightOfRows(0, 1); }
    // Where the sentence's content starts in the pane's store.
    std::size_t ContentStart(bool sourceSide, std::size_t sentence) const;
    // Lets both panes take in what the watcher notices marked dirty, as their drawing does.
    static void Settle(TADocView_SideBySide& layout);
    static QImage Picture(QWidget& widget) { return widget.grab().toImage(); }
    static int CountPixels(const QImage& image, const QRect& within, bool (*test)(QColor));
    static bool IsRed(QColor colour) { return colour.red() > 150 && colour.green() < 100 && colour.blue() < 100; }

    TestRegistry registry;
    SideBySideController controller;
};

} // namespace editor::testing
