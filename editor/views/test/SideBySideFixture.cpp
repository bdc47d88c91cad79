/*
 * Builds the scene the side-by-side tests measure and reads results back from it. Fill puts
 * sentences into the document of the fixture's controller, and Open then lays a window out over
 * that document. The reading helpers work on the panes or on a grabbed picture, so they need an
 * opened layout, while ContentStart asks the document alone.
 */
#include "editor/views/test/SideBySideFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/TranslatorAssistantPrefFile.h"

#include "platform/textkit/core/TextStore.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace editor::testing {

void SideBySideFixture::Fill(const std::vector<std::pair<std::u16string, std::u16string>>& sentences)
{
    for (const auto& [source, translation] : sentences)
        controller.document.database.AppendSentence({source, translation, {}, {}});
    // Without this a test's first undo could take back an appended sentence instead of the edit
    // under test.
    controller.document.database.ClearUndoHistory();
}

std::unique_ptr<TADocView_SideBySide> SideBySideFixture::Open(const SentenceSelection* selection)
{
    auto layout = std::make_unique<TADocView_SideBySide>();
    controller.host.resize(kClientWidth + 100, kClientHeight + 100);
    layout->SetController(&controller, selection);
    QScrollBar& bar = *layout->GetScrollBar();
    const int barWidth = bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar);
    // The view window also holds the scroll bar, so it is made wider by the bar's extent; the
    // client area left of the bar then stays exactly kClientWidth wide.
    layout->GetViewWindow()->resize(kClientWidth + barWidth, kClientHeight);
    return layout;
}

void SideBySideFixture::WritePreference(const char* name, bool value)
{
    TranslatorAssistantPrefFile().WriteInt(name, value ? 1 : 0);
}

qreal SideBySideFixture::TopOf(TEView& pane, std::size_t sentence)
{
    const std::size_t start = std::min(pane.SentenceRange(sentence).first, pane.GetTextStore()->GetLength());
    const QRectF row = pane.GetCharacterRect(start);
    EXPECT_GT(row.height(), 0) << "sentence " << sentence << " is not shown";
    return row.top();
}

std::size_t SideBySideFixture::ContentStart(bool sourceSide, std::size_t sentence) const
{
    const SentenceInfo& info = controller.document.database.GetSentence(sentence);
    return sourceSide ? info.GetSrcStart() + info.CountSrcLeadingWhiteSpace()
                      : info.GetTrgStart() + info.CountTrgLeadingWhiteSpace();
}

void SideBySideFixture::Settle(TADocView_SideBySide& layout)
{
    layout.GetSourcePane()->ProcessDirtySentences();
    layout.GetTranslationPane()->ProcessDirtySentences();
}

int SideBySideFixture::CountPixels(const QImage& image, const QRect& within, bool (*test)(QColor))
{
    // Cutting to the image keeps pixel() within bounds. QRect's bottom() and right() are
    // inclusive, hence the <= in the loops, and an empty intersection counts 0.
    const QRect area = within.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
    }
    return count;
}

} // namespace editor::testing
