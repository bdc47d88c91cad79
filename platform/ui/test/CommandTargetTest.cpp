/*
 * Checks how a command finds its handler along a chain of targets, and how update handlers decide
 * the state of a menu or toolbar item. The fixture links three targets, view to document to last,
 * and logs which of them ran a command. The tests run commands from several sources, update items
 * and throw from handlers. The final test posts commands from a second thread to a running
 * application.
 */
#include "platform/ui/CommandTarget.h"

#include "platform/ui/Application.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Guard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ui::CmdUI;
using ui::CommandRequest;
using ui::CommandSource;

// A target that hands what it does not take on to the next, as a view hands on to its
// document and a document to its template.
class Chained : public ui::CommandTarget {
public:
    // The next target is borrowed, not owned, and must outlive this one; null ends the route.
    explicit Chained(ui::CommandTarget* next = nullptr) : next_(next) {}
    bool OnCmdMsg(const CommandRequest& request) override
    {
        // The next target is asked only when this one did not take the request, so the nearest
        // handler wins and the others never see it.
        return HandleOwn(request) || (next_ != nullptr && next_->OnCmdMsg(request));
    }

private:
    ui::CommandTarget* next_;
};

class CommandTargetTest : public ::testing::Test {
protected:
    CommandTargetTest()
    {
        // Command 1 at every level, 2 from the document on, 3 at the end only; 4 nowhere.
        for (unsigned id = 1; id <= 3; ++id) {
            Handle(last, "last", id);
        }
        Handle(document, "document", 1);
        Handle(document, "document", 2);
        Handle(view, "view", 1);
    }
    // The guard is global to the process and a test may install one that refers to its own locals,
    // so it is cleared after each test.
    void TearDown() override { ui::SetExceptionGuard({}); }

    void Handle(ui::CommandTarget& target, const std::string& name, unsigned id)
    {
        // The name and id are captured by value because the handler is kept and runs long after
        // this call has returned.
        target.OnCommand(id, [this, name, id] { ran.push_back(name + " " + std::to_string(id)); });
    }

    // Declared from the end of the route to its start, because each target takes the address of
    // the one before it; destruction then runs in the opposite order.
    Chained last;
    Chained document{&last};
    Chained view{&document};
    std::vector<std::string> ran;
};

TEST_F(CommandTargetTest, ACommandRunsAtTheFirstTargetOfTheRouteThatHandlesIt)
{
    for (unsigned id = 1; id <= 4; ++id) {
        // Ids 1 to 3 report true, each from a different level; id 4 has no handler anywhere and
        // reports false.
        EXPECT_EQ(ui::RunCommand(view, id, CommandSource::Menu), id != 4) << id;
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"view 1", "document 2", "last 3"}));
}

TEST_F(CommandTargetTest, ADisabledCommandIsDroppedUnlessPosted)
{
    // The update handler sits on the document while the command is run from the view, so the
    // enabled state is looked up along the route too.
    document.OnUpdateCommand(2, [](CmdUI& item) { item.Enable(false); });
    for (CommandSource source : {CommandSource::Menu, CommandSource::Accelerator, CommandSource::ToolBar}) {
        EXPECT_FALSE(ui::RunCommand(view, 2, source));
    }
    EXPECT_TRUE(ran.empty());
    // A posted command runs even though its update handler disables it.
    EXPECT_TRUE(ui::RunCommand(view, 2, CommandSource::Posted));
    EXPECT_EQ(ran, std::vector<std::string>{"document 2"});
}

struct UpdateCase {
    const char* name;
    unsigned id;
    bool enabled;
    int check;
    bool radio;
    const char* text;  // null: unchanged
};

void PrintTo(const UpdateCase& c, std::ostream* out)
{
    *out << c.name;
}

class UpdateTest : public CommandTargetTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateTest, SetsTheItemFromTheHandlerAlongTheRoute)
{
    view.OnUpdateCommand(1, [](CmdUI& item) {
        item.SetCheck(CmdUI::Indeterminate);
        item.SetText("&Bold");
    });
    // ContinueRouting keeps what was set here and lets the next target add to it: the view sets
    // the radio mark, then the document disables the item, so item 2 ends up with both.
    view.OnUpdateCommand(2, [](CmdUI& item) {
        item.SetRadio();
        item.ContinueRouting();
    });
    document.OnUpdateCommand(2, [](CmdUI& item) { item.Enable(false); });
    // Command 5 has an update handler but no command handler, and the item still ends enabled and
    // checked.
    last.OnUpdateCommand(5, [](CmdUI& item) { item.SetCheck(); });

    const UpdateCase& c = GetParam();
    CmdUI item(c.id);
    // Item 3 has a command handler but no update handler and stays enabled; item 4 has neither and
    // ends disabled.
    item.DoUpdate(view, true);
    EXPECT_EQ(item.Enabled(), c.enabled);
    EXPECT_EQ(item.CheckState(), c.check);
    EXPECT_EQ(item.Radio(), c.radio);
    // An empty optional means that no handler touched the text, which is different from setting an
    // empty text.
    EXPECT_EQ(item.Text().has_value(), c.text != nullptr);
    if (c.text != nullptr) {
        EXPECT_EQ(*item.Text(), QString::fromUtf8(c.text));
    }
}

INSTANTIATE_TEST_SUITE_P(Items, UpdateTest,
                         ::testing::Values(UpdateCase{"CheckAndText", 1, true, CmdUI::Indeterminate, false, "&Bold"},
                                           UpdateCase{"HandedOn", 2, false, CmdUI::Unchecked, true, nullptr},
                                           UpdateCase{"HandledWithoutUpdate", 3, true, CmdUI::Unchecked, false, nullptr},
                                           UpdateCase{"NotHandled", 4, false, CmdUI::Unchecked, false, nullptr},
                                           UpdateCase{"UpdateWithoutCommand", 5, true, CmdUI::Checked, false, nullptr}),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(CommandTargetTest, AThrowingHandlerGoesToTheGuard)
{
    int reported = 0;
    ui::SetExceptionGuard([&](std::exception_ptr) { ++reported; });
    view.OnUpdateCommand(3, [](CmdUI&) { throw std::runtime_error("update failed"); });
    last.OnCommand(3, [] { throw std::runtime_error("command failed"); });
    EXPECT_TRUE(ui::RunCommand(view, 3, CommandSource::Menu));
    // RunCommand first asks the update handler, whose exception is reported and does not stop the
    // command. The command then throws as well, which makes two reports, and it still counts as
    // handled.
    EXPECT_EQ(reported, 2);
}

TEST(ApplicationCommands, ACommandPostedFromAnotherThreadRunsAlongTheRoute)
{
    ui::Application app;
    std::vector<unsigned> ran;
    app.OnCommand(57600, [&] { ran.push_back(57600); });
    app.OnCommand(57665, [&] {
        ran.push_back(57665);
        // Quitting from the second command lets Run return only after both were delivered in the
        // order they were posted.
        app.Quit();
    });
    // The thread may post before Run has started, so commands have to wait in the queue until the
    // loop takes them.
    std::thread poster([&] {
        app.PostCommand(57600);
        app.PostCommand(57665);
    });
    app.Run();
    // A std::thread that is still joinable when destroyed ends the process.
    poster.join();
    EXPECT_EQ(ran, (std::vector<unsigned>{57600, 57665}));
}

} // namespace
