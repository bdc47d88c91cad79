// The target of the pop-up: which windows cannot receive a translation, and the walk from
// the active window down the stacking order.
#include "typing/TargetWindow.h"

#include <gtest/gtest.h>

namespace typing {
namespace {

// Sets only the id and title and leaves the other fields at their defaults. The tests rely on such
// a window being suitable, so a new field whose default makes a window unsuitable would break most
// rows below.
DesktopWindow Editor(std::uint32_t id, std::string title = "notes.txt")
{
    DesktopWindow window;
    window.id = id;
    window.title = std::move(title);
    return window;
}

struct UnsuitableCase {
    const char* what;
    DesktopWindow window;
    bool unsuitable;
};

TEST(TargetWindow, WindowsThatCannotReceiveATranslation)
{
    // Takes a fresh suitable window for each row and changes one thing, so the refusal can have no
    // other cause.
    const auto with = [](auto change) {
        DesktopWindow window = Editor(1);
        change(window);
        return window;
    };
    // The titles Mode and Conv are refused only as whole titles in exactly this case: "Modeler"
    // and "mode" pass, and so does an empty title.
    const std::vector<UnsuitableCase> cases = {
        {"a text editor", Editor(1), false},
        {"the desktop", with([](DesktopWindow& w) { w.desktop = true; }), true},
        {"this program's", with([](DesktopWindow& w) { w.ownProcess = true; }), true},
        {"refusing input", with([](DesktopWindow& w) { w.refusesInput = true; }), true},
        {"kept above", with([](DesktopWindow& w) { w.keptAbove = true; }), true},
        {"minimised or unmapped", with([](DesktopWindow& w) { w.viewable = false; }), true},
        {"Mode", Editor(1, "Mode"), true},
        {"Conv", Editor(1, "Conv"), true},
        {"a title beginning with Mode", Editor(1, "Modeler"), false},
        {"a title in another case", Editor(1, "mode"), false},
        {"no title", Editor(1, ""), false},
    };
    for (const UnsuitableCase& c : cases)
        EXPECT_EQ(IsUnsuitableTarget(&c.window), c.unsuitable) << c.what;
    // The function takes a pointer, and a null one counts as unsuitable, so a caller may pass the
    // result of a failed lookup.
    EXPECT_TRUE(IsUnsuitableTarget(nullptr));
}

struct TargetCase {
    const char* what;
    // Topmost window first; the search goes from the active entry towards the end.
    std::vector<DesktopWindow> stacking;
    std::optional<std::uint32_t> active;
    std::optional<std::uint32_t> target;
};

TEST(TargetWindow, TheActiveWindowOrTheFirstSuitableOneBelowIt)
{
    // Five windows, each unsuitable for a different reason. Their ids start at 10 to stay apart
    // from those of the suitable editors in the rows.
    DesktopWindow above = Editor(10, "clock");
    above.keptAbove = true;
    DesktopWindow minimised = Editor(11);
    minimised.viewable = false;
    DesktopWindow refusing = Editor(12, "keyboard");
    refusing.refusesInput = true;
    DesktopWindow popup = Editor(13, "Quillmark K MAX 2005 Typist");
    popup.ownProcess = true;
    DesktopWindow root = Editor(14, "");
    root.desktop = true;
    // The search starts at the active window itself and does not turn back up: with Editor(6) on
    // top and 10 active, only the root lies below, so nothing is found although 6 would do.
    // Without an active window, or with one not in the list, it starts at the top.
    const std::vector<TargetCase> cases = {
        {"a suitable active window", {Editor(1), Editor(2)}, 2, 2},
        {"a window kept above in front", {above, Editor(2), Editor(3)}, 10, 2},
        {"Mode and Conv in front", {Editor(20, "Mode"), Editor(21, "Conv"), Editor(3)}, 20, 3},
        {"minimised, then refusing input", {minimised, refusing, Editor(4)}, 11, 4},
        {"the pop-up active", {popup, Editor(5)}, 13, 5},
        {"only the pop-up", {popup}, 13, std::nullopt},
        {"only the desktop below the active window", {Editor(6), above, root}, 10, std::nullopt},
        {"no active window: from the top", {above, Editor(7)}, std::nullopt, 7},
        {"an active window not listed: from the top", {popup, Editor(8)}, 99, 8},
        {"no window at all", {}, std::nullopt, std::nullopt},
    };
    for (const TargetCase& c : cases) {
        const std::optional<DesktopWindow> found = FindTargetWindow(c.stacking, c.active);
        // Both sides are optional ids, so finding nothing is compared like any other result; the
        // explicit type is needed because a bare id and std::nullopt have no common type.
        EXPECT_EQ(found ? std::optional<std::uint32_t>(found->id) : std::nullopt, c.target) << c.what;
    }
}

} // namespace
} // namespace typing
