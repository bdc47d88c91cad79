// The Help command: the pages of the help path that automation set, from the Help menus and
// the F1 key alike.
#include "quick/test/WindowFixture.h"

#include "client/framework/AppBase.h"
#include "platform/base/test/TempFolder.h"
#include "platform/ui/CommandTarget.h"
#include "platform/ui/FrameWindow.h"

#include <QUrl>

#include <vector>

namespace quick {
namespace {

// Catches the addresses the Help command would open, so that no browser starts, and points the
// help path at a temporary folder.
class Help : public testing::WindowFixture {
protected:
    Help()
    {
        // Answering true makes the command see a successful opening.
        client::AppBase::SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures this, so it has to be taken out before opened is destroyed.
    ~Help() override { client::AppBase::SetUrlOpener({}); }

    QUrl Page() const { return QUrl::fromLocalFile(QString::fromStdString((folder / "index.htm").string())); }

    std::vector<QUrl> opened;
    TempFolder folder;
};

TEST_F(Help, OpensTheIndexPageOfTheHelpPathFromTheMenusAndTheKey)
{
    WriteWholeFile(folder / "index.htm", "<html></html>");
    Window().SetHelpFilePath(folder.Path().u16string());
    for (const ui::CommandSource source : {ui::CommandSource::Menu, ui::CommandSource::Accelerator}) {
        // Emptied for each source, so the comparison proves one opening per command, not two in
        // total.
        opened.clear();
        EXPECT_TRUE(ui::RunCommand(window->Frame()->Route(), ID_HELP, source));
        EXPECT_EQ(opened, std::vector<QUrl>{Page()});
    }
    EXPECT_TRUE(alerts.shown.empty());
}

// Two separate cases: first a path to a folder without index.htm, then an empty path. The command
// counts as handled in both.
TEST_F(Help, AMissingPageOrNoHelpPathOpensNothingAndTellsNothing)
{
    Window().SetHelpFilePath(folder.Path().u16string());
    EXPECT_TRUE(ui::RunCommand(window->Frame()->Route(), ID_HELP, ui::CommandSource::Menu));
    window->SetHelpFilePath(u"");
    EXPECT_TRUE(ui::RunCommand(window->Frame()->Route(), ID_HELP, ui::CommandSource::Menu));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(alerts.shown.empty());
}

} // namespace
} // namespace quick
