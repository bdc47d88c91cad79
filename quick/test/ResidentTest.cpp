/*
 * Tests resident mode: the autostart entry, the stored choice, the reference that keeps the
 * program alive, and what closing the window does in either mode. The fixture points
 * XDG_CONFIG_HOME at a temporary folder before the program object is made, so entries are written
 * and read there. Tests call ProgramWindow() first, since the reference count and the window both
 * come from the object it creates. Counts are compared with one taken earlier in the same test,
 * not with fixed numbers.
 */
#include "quick/GlanceApplication.h"
#include "quick/test/WindowFixture.h"

#include "client/framework/RunAtStartup.h"
#include "platform/base/SpecialFolders.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quick {
namespace {

class ResidentTest : public testing::WindowFixture {
protected:
    ResidentTest()
    {
        // The old value is copied at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        info.internalName = "Glance";
    }
    // The application is released while XDG_CONFIG_HOME still names the temporary folder, so
    // whatever it does on its way out stays there. The folder itself goes later, when the members
    // are destroyed after this body.
    ~ResidentTest() override
    {
        if (application_ != nullptr)
            application_->Release();
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // The program's own object with its window, as the program's start makes them.
    MainWindow& ProgramWindow()
    {
        // AddRef takes the fixture's own reference, which the destructor gives back. The window is
        // reached through the static Window(), so the object has to exist first.
        application_ = new GlanceApplication(true);
        application_->AddRef();
        GlanceApplication::Window()->CreateFrame();
        return *GlanceApplication::Window();
    }

    // The references the object holds now.
    ULONG References()
    {
        // Release returns the count that is left, so the pair reads it without changing it. The
        // fixture's own reference is included.
        application_->AddRef();
        return application_->Release();
    }

    // A missing file gives an empty string, not an error, so a search in the text simply finds
    // nothing.
    std::string EntryText() const
    {
        std::ifstream file(config.Path() / "autostart" / "Glance.desktop");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    TempFolder config;

private:
    // Empty when the variable was not set at all, in which case the destructor unsets it instead
    // of setting it to an empty value.
    std::optional<std::string> oldConfig_;
    GlanceApplication* application_ = nullptr;
};

TEST_F(ResidentTest, ChoosingResidentTwiceReturnsTheEntryAndTheChoiceToTheirStart)
{
    MainWindow& glance = ProgramWindow();
    const ULONG references = References();
    ASSERT_FALSE(MainWindow::IsResident());

    ui::RunCommand(glance.Frame()->Route(), ID_RESIDENT, ui::CommandSource::Posted);
    EXPECT_TRUE(MainWindow::IsResident());
    // With arguments, the entry has two blanks between the quoted path and /Startup; with none,
    // the line ends right after the closing quote.
    EXPECT_NE(EntryText().find("Exec=\"" + base::ProgramPath().string() + "\"  /Startup\n"), std::string::npos)
        << EntryText();
    EXPECT_EQ(GlancePrefFile().Get(kResidentCommand), 1);
    EXPECT_EQ(References(), references + 1) << "resident mode keeps the program";

    ui::RunCommand(glance.Frame()->Route(), ID_RESIDENT, ui::CommandSource::Posted);
    EXPECT_FALSE(MainWindow::IsResident());
    EXPECT_FALSE(std::filesystem::exists(config.Path() / "autostart" / "Glance.desktop"));
    EXPECT_EQ(GlancePrefFile().Get(kResidentCommand), 0);
    EXPECT_EQ(References(), references);
}

TEST_F(ResidentTest, AnEntryThatAlreadySaysSoChangesNothing)
{
    ProgramWindow();
    // The entry names another path on purpose: were it rewritten, the program's own path would
    // replace /elsewhere/Glance. The reference count must not move either, as the mode was already
    // on.
    client::WriteRunEntry("Glance", "/elsewhere/Glance", "", true);
    const ULONG references = References();
    GlanceApplication::WindowOwner()->SetResident(true, true, true);
    EXPECT_NE(EntryText().find("Exec=\"/elsewhere/Glance\"\n"), std::string::npos) << "left as it was";
    EXPECT_EQ(References(), references);
}

TEST_F(ResidentTest, ClosingWhileResidentOnlyHides)
{
    MainWindow& glance = ProgramWindow();
    // Writing the entry is all it takes to be resident here; no command is run. The width of 420
    // would show in the preferences if closing stored it.
    client::WriteRunEntry("Glance", "/opt/Glance", "", true);
    glance.Frame()->setGeometry(40, 50, 420, 310);
    glance.ShowMainWindow();
    glance.OnClose();
    // The reference the shown window held is given back in the loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(glance.Frame()->isVisible());
    EXPECT_EQ(GlancePrefFile().Get(kMainWindowWidth), kMainWindowWidth.defaultValue) << "nothing stored";
}

TEST_F(ResidentTest, ClosingOtherwiseStoresTheRectangleUnlessMinimised)
{
    MainWindow& glance = ProgramWindow();
    glance.ShowMainWindow();
    glance.Frame()->resize(420, 310);
    glance.OnClose();
    QCoreApplication::processEvents();
    EXPECT_FALSE(glance.Frame()->isVisible());
    EXPECT_EQ(GlancePrefFile().Get(kMainWindowWidth), 420);
    EXPECT_EQ(GlancePrefFile().Get(kMainWindowHeight), 310);

    // The first close left 420 by 310 in the preferences. The window is now made 500 wide and
    // minimised, so a stored width that is still 420 shows that the second hiding wrote none.
    glance.ShowMainWindow();
    glance.Frame()->resize(500, 330);
    glance.Frame()->showMinimized();
    glance.Frame()->activateWindow();
    glance.HideAndSavePlacement();
    QCoreApplication::processEvents();
    EXPECT_EQ(GlancePrefFile().Get(kMainWindowWidth), 420) << "a minimised window's size is not kept";
}

} // namespace
} // namespace quick
