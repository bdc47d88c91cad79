// The quick translator with one line of 50,000 characters: selecting it looks up the
// correspondences once, not once for every character, and pasting it into the source pane
// gets it translated by the staged engine while the window keeps answering.
#include "quick/MainWindow.h"
#include "quick/MainWindowEditView.h"
#include "quick/test/LongText.h"
#include "client/engine/test/StagedSuite.h"

#include "platform/registry/test/TestRegistry.h"

#include <QApplication>
#include <QClipboard>

#include <gmock/gmock.h>

namespace quick {
namespace {

using testing::MadeUpLine;
using client::testing::WaitFor;

constexpr std::size_t kLength = 50'000;

// Two panes whose owner counts how often the correspondences are looked at.
class CountingOwner : public PaneOwner {
public:
    CountingOwner()
    {
        window.resize(600, 200);
        source = new MainWindowEditView(*this, true, &window);
        result = new MainWindowEditView(*this, false, &window);
        source->setGeometry(0, 0, 300, 200);
        result->setGeometry(300, 0, 300, 200);
        window.show();
    }

    MainWindowEditView* SourcePane() const override { return source; }
    MainWindowEditView* ResultPane() const override { return result; }
    const CorrespondenceRecord& Correspondences() const override
    {
        ++lookedAt;
        return record;
    }
    bool ShowCorrespondence() const override { return true; }
    void NoteSourceAboutToChange() override {}
    void NoteSourceChanged() override {}

    QWidget window;
    MainWindowEditView* source;
    MainWindowEditView* result;
    CorrespondenceRecord record;
    mutable int lookedAt = 0;
};

class LongText : public ::testing::Test {
protected:
    TestRegistry registry;
};

TEST_F(LongText, SelectingAllOfALongUntranslatedLineLooksAtTheCorrespondencesOnce)
{
    CountingOwner owner;
    owner.source->SetPaneText(MadeUpLine(kLength));
    owner.lookedAt = 0;
    owner.source->SetSelection(0, kLength);
    EXPECT_LE(owner.lookedAt, 3);
    EXPECT_EQ(owner.source->WordMarker().GetLength(), 0u);
}

class LongTextEndToEnd : public client::testing::StagedSuite {};

TEST_F(LongTextEndToEnd, APastedLineOf50000CharactersIsTranslatedWhileTheWindowKeepsAnswering)
{
    MainWindow window(true, nullptr);
    window.CreateFrame();
    window.ShowMainWindow();
    QApplication::clipboard()->setText(QString::fromStdU16String(MadeUpLine(kLength)));
    testing::EventLoopGaps gaps;
    window.SourcePane()->Paste();
    ASSERT_EQ(window.SourcePane()->GetPaneText().size(), kLength);
    ASSERT_TRUE(window.SourcePane()->isVisible()) << "a pane that is not shown is never laid out";
    ASSERT_TRUE(WaitFor(
        [&] {
            window.DoIdle();
            return !window.TranslationPending() && !window.IsTranslating() && !window.GetTranslatedText().empty();
        },
        600000))
        << "the translation did not end";
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(client::testing::HoldsJapanese(window.GetTranslatedText()));
    EXPECT_GT(window.Correspondences().Sentences().size(), 100u);
    // The window answered all along: the loop turned many times, and never stood still for
    // anything near the minutes a long line once took.
    EXPECT_GT(gaps.Turns(), 100);
    EXPECT_LT(gaps.LongestMs(), 20000);
}

} // namespace
} // namespace quick
