/*
 * Stands in for a drawing layout by turning the requests it gets into lines of text in a shared
 * log, which the layout holds by reference and which must outlive it. Opening creates a bare
 * window, joins the host and takes over the given selection; closing leaves the host and destroys
 * the window. A command that reaches the window is tried there first and then routed to the host,
 * which lets commands sent to the active view still switch layouts.
 */
#include "editor/views/test/TestLayout.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/views/LayoutKinds.h"
#include "editor/views/TADocViewController.h"

#include <stdexcept>

namespace editor::testing {

// The layout's window: Find Undefined Word is its own command; every other command goes to
// the host.
class TestLayout::Window final : public ui::View {
public:
    Window(const TestLayout& layout, std::uint32_t kind) : layout_(layout)
    {
        OnCommand(kFindUndefinedWordCommand, [this, kind] { layout_.Write("find " + std::to_string(kind)); });
    }

    bool OnCmdMsg(const ui::CommandRequest& request) override
    {
        // Short-circuits: a command the window handles itself never reaches the host, and anything
        // else returns the host's answer.
        return HandleOwn(request) || layout_.RouteToHost(request);
    }

private:
    const TestLayout& layout_;
};

std::string Describe(const SentenceSelection& selection)
{
    return std::to_string(selection.side) + " " + std::to_string(selection.sentenceIndex) + " " +
           std::to_string(selection.start) + " " + std::to_string(selection.end) + " " +
           std::to_string(selection.sentenceCount);
}

TestLayout::TestLayout(std::uint32_t kind, LayoutLog& log) : kind_(kind), log_(log) {}

TestLayout::~TestLayout()
{
    Detach();
    // Null after CloseView, so this destroys a window only when the layout goes without having
    // been closed.
    delete window_;
}

void TestLayout::OpenView(const SentenceSelection* given)
{
    // Logged before anything can throw, so a failed opening still leaves its "open" line.
    Write("open " + std::to_string(kind_) + (given != nullptr ? " " + Describe(*given) : std::string(" none")));
    window_ = new Window(*this, kind_);
    EnterHost(*window_, *this);
    // A selection without a side is logged but not taken over; the member keeps its previous
    // value.
    if (given != nullptr && given->side != eSelectionNone)
        selection = *given;
    if (log_.markModifiedOnOpen)
        GetController()->GetDocument().SetModifiedFlag(*log_.markModifiedOnOpen);
    // Thrown last, when the window exists and the host is joined, so the caller has a half-opened
    // layout to undo through CloseView.
    if (log_.throwOnOpen)
        throw std::runtime_error("the layout cannot open");
}

void TestLayout::CloseView()
{
    Write("close " + std::to_string(kind_));
    // The host is left while the window still exists; clearing the pointer afterwards keeps the
    // destructor from deleting it twice.
    LeaveHost(*this);
    delete window_;
    window_ = nullptr;
}

QRect TestLayout::GetRangeScreenRect(std::int32_t side, std::int32_t from, std::int32_t to) const
{
    // Packs the arguments into the rectangle: side 1 with range 2 to 5 gives x 2, y 1, width 3,
    // height 1.
    return QRect(from, side, to - from, 1);
}

void TestLayout::SelectSentence(std::uint32_t index)
{
    Write("SelectSentence " + std::to_string(index));
}

void TestLayout::SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    Write("SelectRange " + std::to_string(index) + " " + std::to_string(from) + " " + std::to_string(to) +
          (scroll ? " scroll" : " noscroll"));
}

void TestLayout::SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    Write("SelectTranslationRange " + std::to_string(index) + " " + std::to_string(from) + " " + std::to_string(to) +
          (scroll ? " scroll" : " noscroll"));
}

void TestLayout::WriteText(std::ostream& output, UINT codePage)
{
    output << "text of " << kind_ << " in " << codePage;
}

void TestLayout::UpdateCorrespondenceHighlights()
{
    Write("highlights " + std::to_string(kind_));
}

std::u16string TestLayout::GetSelectedText(std::int32_t side, bool wordAtSelection) const
{
    // Any side other than the source, no side included, answers "translation".
    return (side == eSelectionSource ? u"source" : u"translation") + std::u16string(wordAtSelection ? u" word" : u"");
}

void TestLayout::ApplyFonts()
{
    Write("fonts " + std::to_string(kind_));
}

void TestLayout::DidChangeSentence(std::size_t index)
{
    Write("changed " + std::to_string(kind_) + " " + std::to_string(index));
}

} // namespace editor::testing
