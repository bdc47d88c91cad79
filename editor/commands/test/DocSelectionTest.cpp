#include "editor/document/TranslatorAssistantDoc.h"

#include "editor/document/test/ScriptedView.h"

#include "platform/com/Activation.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace editor {
namespace {

using testing::ScriptedView;

const SentenceSelection kEmpty{eSelectionNone, 0, -1, -1, 1};

class DocSelectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
    void TearDown() override { CoUninitialize(); }

    TestRegistry registry;
};

// The main frame with two child frames, each holding the views the test gives it; the
// views are taken off their documents before the windows go.
class Windows {
public:
    Windows()
    {
        app_.SetMainWindow(&main_);
        main_.show();
    }
    ~Windows()
    {
        for (auto& [document, view] : attached_)
            document->RemoveView(*view);
        app_.SetMainWindow(nullptr);
    }
    ui::MdiChildFrame& AddChild()
    {
        auto* child = new ui::MdiChildFrame();
        main_.AddChild(*child);
        child->show();
        return *child;
    }
    template <class View>
    View& AddView(ui::MdiChildFrame& child, TranslatorAssistantDoc& document)
    {
        auto* view = new View(&child);
        document.AddView(*view);
        attached_.emplace_back(&document, view);
        return *view;
    }
    void Activate(ui::MdiChildFrame& child) { main_.MDIActivate(child); }

private:
    ui::Application app_;
    ui::MdiFrame main_;
    std::vector<std::pair<TranslatorAssistantDoc*, ui::View*>> attached_;
};

TEST_F(DocSelectionTest, WithoutAnActiveViewTheSelectionIsEmptyAndTheTextTooLeft)
{
    TranslatorAssistantDoc document;
    EXPECT_EQ(document.GetActiveView(), nullptr) << "no application";
    EXPECT_EQ(document.GetCurrentSelection(), kEmpty);
    EXPECT_EQ(document.GetSelectedText(eSelectionSource, false), u"");

    Windows windows;
    EXPECT_EQ(document.GetActiveView(), nullptr) << "no child frame";
    TranslatorAssistantDoc other;
    ui::MdiChildFrame& shown = windows.AddChild();
    ui::MdiChildFrame& hidden = windows.AddChild();
    windows.AddView<ScriptedView>(shown, other);
    ScriptedView& inactive = windows.AddView<ScriptedView>(hidden, document);
    inactive.selection = {eSelectionSource, 2, 1, 3, 1};
    inactive.selectedText[0] = u"ab";
    windows.Activate(shown);
    EXPECT_EQ(document.GetActiveView(), nullptr) << "shown only in an inactive child frame";
    EXPECT_EQ(document.GetCurrentSelection(), kEmpty);
    EXPECT_EQ(document.GetSelectedText(eSelectionSource, false), u"");
    EXPECT_NE(other.GetActiveView(), nullptr);
}

TEST_F(DocSelectionTest, TheActiveViewIsTheDocumentsFirstHostViewInTheActiveChildFrame)
{
    Windows windows;
    TranslatorAssistantDoc document;
    ui::MdiChildFrame& child = windows.AddChild();
    ui::MdiChildFrame& elsewhere = windows.AddChild();
    windows.AddView<ScriptedView>(elsewhere, document);
    windows.AddView<ui::View>(child, document);
    ScriptedView& first = windows.AddView<ScriptedView>(child, document);
    ScriptedView& second = windows.AddView<ScriptedView>(child, document);
    windows.Activate(child);
    EXPECT_EQ(document.GetActiveView(), &first);

    first.selection = {eSelectionTranslation, 4, 2, 5, 1};
    second.selection = {eSelectionSource, 1, 0, 0, 1};
    EXPECT_EQ(document.GetCurrentSelection(), first.selection);

    struct Case {
        std::int32_t side;
        bool wordAtCaret;
        std::u16string text;
    };
    first.selectedText[0] = u"sel";
    first.wordAtCaret[0] = u"selected";
    first.selectedText[1] = u"訳";
    first.wordAtCaret[1] = u"翻訳";
    const Case cases[] = {{eSelectionSource, false, u"sel"},
                          {eSelectionSource, true, u"selected"},
                          {eSelectionTranslation, false, u"訳"},
                          {eSelectionTranslation, true, u"翻訳"},
                          {eSelectionNone, false, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side * 2 + c.wordAtCaret);
        EXPECT_EQ(document.GetSelectedText(c.side, c.wordAtCaret), c.text);
    }

    windows.Activate(elsewhere);
    EXPECT_NE(document.GetActiveView(), &first);
    EXPECT_NE(document.GetActiveView(), nullptr);
}

TEST_F(DocSelectionTest, TheScriptedViewRecordsTheRequestsInOrder)
{
    ScriptedView view;
    view.shownText = u"日本語 text";
    view.SelectSentence(3);
    view.SelectRange(1, 2, 5, true);
    view.SelectTranslationRange(0, 0, 4, false);
    view.UpdateCorrespondenceHighlights();
    view.ApplyFonts();
    std::ostringstream out;
    view.ExportText(out, 65001);
    EXPECT_EQ(out.str(), "日本語 text");
    EXPECT_EQ(view.requests, (std::vector<std::string>{"SelectSentence 3", "SelectRange 1 2 5 scroll",
                                                       "SelectTranslationRange 0 0 4 noscroll",
                                                       "UpdateCorrespondenceHighlights", "ApplyFonts",
                                                       "ExportText 65001"}));
}

} // namespace
} // namespace editor
