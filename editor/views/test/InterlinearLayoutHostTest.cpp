// The interlinear layout in a document window of the application: chosen with its layout
// command, its panes taking the frame's active view from the focus and handing it back to
// the layout's window when a scroll makes them again, and leaving the document's views when
// the window changes layout.
#include "editor/views/TADocView_Interlinear.h"
#include "editor/views/TADocView_InterlinearEmbeddedEditView.h"
#include "editor/views/test/ViewHostFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "platform/ui/FrameWindow.h"

#include <QCoreApplication>
#include <QFocusEvent>

#include <algorithm>
#include <string>

namespace editor {
namespace {

class InterlinearLayoutHostTest : public testing::ViewHostFixture {
protected:
    void SetUp() override
    {
        ViewHostFixture::SetUp();
        SetLayoutMaker(kLayoutInterlinear, [] { return std::make_unique<TADocView_Interlinear>(); });
    }
};

TEST_F(InterlinearLayoutHostTest, AFocusedPaneIsTheFramesActiveViewUntilItIsMadeAgain)
{
    TranslatorAssistantDoc& document = NewDocument();
    for (int i = 0; i < 30; ++i)
        document.database.AppendSentence({u"Sentence " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".",
                                          u"Translation.", {}, {}});
    TranslatorAssistantView& view = FirstView(document);
    ASSERT_TRUE(Run(view, kLayoutInterlinear));
    auto* layout = dynamic_cast<TADocView_Interlinear*>(view.GetLayout());
    ASSERT_NE(layout, nullptr);
    ui::FrameWindow& frame = *view.GetParentFrame();
    EXPECT_EQ(frame.GetActiveView(), layout->GetViewWindow());
    ASSERT_GE(layout->GetVisibleCount(), 2u);
    ASSERT_LT(layout->GetVisibleCount(), 30u);

    TADocView_Interlinear::EmbeddedEditView& pane = *layout->PaneOf(1, false);
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&pane, &focus);
    EXPECT_EQ(frame.GetActiveView(), &pane);
    EXPECT_EQ(pane.GetDocument(), &document);

    layout->ScrollBy(1);
    EXPECT_EQ(frame.GetActiveView(), layout->GetViewWindow()) << "the made-again pane handed the role back";
    EXPECT_EQ(layout->GetCurrentEditor(), layout->PaneOf(1, false));

    ASSERT_TRUE(Run(view, kLayoutRawTranslation));
    const auto& views = document.Views();
    EXPECT_TRUE(std::none_of(views.begin(), views.end(), [](ui::ViewBase* v) {
        return dynamic_cast<TADocView_Interlinear::EmbeddedEditView*>(v) != nullptr;
    })) << "no pane is left among the document's views";
    EXPECT_EQ(HostViews(document).size(), 1u);
}

} // namespace
} // namespace editor
