/*
 * Checks what a view does when a layout command replaces one raw layout with another: where the
 * caret lands, which markers remain in the source store and which window the frame holds as
 * active. The tests open a two-sentence document through the fixture, send layout commands to the
 * view and then inspect the layout it has now. RawLayoutOf has to be called again after a switch,
 * because a pane belongs to its layout and not to the view.
 */
#include "editor/views/TADocView_Raw_Src.h"
#include "editor/views/TADocView_Raw_Trans.h"
#include "editor/views/TAStyledWordWrappedInteractor.h"
#include "editor/views/test/ViewHostFixture.h"

#include "editor/document/SentenceDatabase.h"
#include "editor/document/SentenceInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace editor::testing {
namespace {

// The host views of documents in the real raw layouts.
class RawLayoutSwitch : public ViewHostFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the makers registered here are the ones in force for the
        // two raw kinds.
        ViewHostFixture::SetUp();
        SetLayoutMaker(kLayoutRawSource, [] { return std::make_unique<TADocView_Raw_Src>(); });
        SetLayoutMaker(kLayoutRawTranslation, [] { return std::make_unique<TADocView_Raw_Trans>(); });
    }

    TranslatorAssistantView& OpenDocument()
    {
        TranslatorAssistantDoc& document = NewDocument();
        // The lengths are crossed: sentence 0 has the shorter source (6 characters) and sentence 1
        // the shorter translation (7), so clamping can be tried in both directions.
        document.database.AppendSentence({u"Short.", u"A much longer translation.", {}, {}});
        document.database.AppendSentence({u" A rather long source sentence.", u" Brief.", {}, {}});
        document.database.ClearUndoHistory();
        return FirstView(document);
    }
    static TADocView_RawImpl& RawLayoutOf(TranslatorAssistantView& view)
    {
        auto* layout = dynamic_cast<TADocView_RawImpl*>(view.GetLayout());
        // Throws instead of asserting, because fatal assertions need a function that returns void.
        // The exception still fails the test.
        if (layout == nullptr)
            throw std::logic_error("the view has no raw layout");
        return *layout;
    }
};

// A caret in one sentence on the side shown by the first layout, and the offset expected on the
// other side: the same one, or the sentence's length there if that is smaller.
struct SwitchCase {
    const char* name;
    std::uint32_t from;
    std::uint32_t to;
    std::size_t sentence;
    std::size_t offset;
    std::size_t expectedOffset;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << c.name;
}

class CaretAcrossLayouts : public RawLayoutSwitch, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CaretAcrossLayouts, KeepsItsOffsetInTheSentenceClampedToTheSentencesEnd)
{
    const SwitchCase& c = GetParam();
    TranslatorAssistantView& view = OpenDocument();
    view.OnLayoutCommand(c.from);
    SentenceDatabase& database = view.GetSentenceDatabase();
    const SentenceInfo& sentence = database.GetSentence(c.sentence);
    const bool fromSource = c.from == kLayoutRawSource;
    const std::size_t start = fromSource ? sentence.GetSrcStart() : sentence.GetTrgStart();
    RawLayoutOf(view).GetPane()->SetSelection(start + c.offset, start + c.offset);

    view.OnLayoutCommand(c.to);

    ASSERT_EQ(view.GetLayoutKind(), c.to);
    TAStyledWordWrappedInteractor& pane = *RawLayoutOf(view).GetPane();
    const std::size_t target = fromSource ? sentence.GetTrgStart() : sentence.GetSrcStart();
    EXPECT_EQ(pane.GetSelectionStart(), target + c.expectedOffset);
    EXPECT_EQ(pane.GetSelectionEnd(), target + c.expectedOffset);
    const SentenceSelection reported = view.GetSelection();
    EXPECT_EQ(reported.side, fromSource ? eSelectionTranslation : eSelectionSource);
    EXPECT_EQ(reported.sentenceIndex, c.sentence);
}

// Offset 10 in the translation of sentence 0 becomes 6, the length of "Short."; offset 20 in the
// source of sentence 1 becomes 7, the length of " Brief." with its leading space.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaretAcrossLayouts,
    ::testing::Values(SwitchCase{"TranslationToAShorterSource", kLayoutRawTranslation, kLayoutRawSource, 0, 10, 6},
                      SwitchCase{"TranslationToALongerSource", kLayoutRawTranslation, kLayoutRawSource, 1, 5, 5},
                      SwitchCase{"SourceToAShorterTranslation", kLayoutRawSource, kLayoutRawTranslation, 1, 20, 7},
                      SwitchCase{"SourceToALongerTranslation", kLayoutRawSource, kLayoutRawTranslation, 0, 3, 3}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(RawLayoutSwitch, LeavingARawLayoutTakesItsMarkersOutOfTheStore)
{
    TranslatorAssistantView& view = OpenDocument();
    textkit::TextStore& source = view.GetSourceTextStore();
    // The baseline is counted with the translation layout open, when the view has no raw source
    // layout that could have marked the source store.
    view.OnLayoutCommand(kLayoutRawTranslation);
    const std::size_t markers = source.CollectMarkersInRange(0, source.GetLength() + 1).size();
    view.OnLayoutCommand(kLayoutRawSource);
    EXPECT_GT(source.CollectMarkersInRange(0, source.GetLength() + 1).size(), markers);
    view.OnLayoutCommand(kLayoutInterlinear);
    EXPECT_EQ(source.CollectMarkersInRange(0, source.GetLength() + 1).size(), markers);
}

TEST_F(RawLayoutSwitch, TheRawLayoutsWindowIsTheFramesActiveView)
{
    TranslatorAssistantView& view = OpenDocument();
    view.OnLayoutCommand(kLayoutRawTranslation);
    EXPECT_EQ(view.GetParentFrame()->GetActiveView(), RawLayoutOf(view).GetViewWindow());
    EXPECT_EQ(RawLayoutOf(view).GetViewWindow()->GetDocument(), &view.GetDocument());
}

} // namespace
} // namespace editor::testing
