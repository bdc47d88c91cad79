// The suite's own window programs, staged and shown on an X server of the test's own, carry
// their program's name as the class part of WM_CLASS, also when started under another
// name, so that a translation committed into them goes in as a paste.
#include "typing/CommitDelivery.h"

#include "client/engine/test/StagedSuite.h"
#include "client/engine/test/XServerSession.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/desktop/TopLevelWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace typing {
namespace {

struct ProgramCase {
    const char* program;
    // The title of the window it shows when started by hand (xdotool's pattern).
    const char* title;
    // The name it is started under (its argv[0]).
    const char* startedAs;
};

void PrintTo(const ProgramCase& c, std::ostream* out)
{
    *out << c.program << " started as " << c.startedAs;
}

class OwnProgramWindow : public client::testing::StagedSuite, public ::testing::WithParamInterface<ProgramCase> {
protected:
    void TearDown() override
    {
        screen.Stop();
        StagedSuite::TearDown();
    }

    client::testing::XServerSession screen;
};

TEST_P(OwnProgramWindow, CarriesTheProgramsNameInItsClassAndTakesAPaste)
{
    if (RunningUnderValgrind())
        GTEST_SKIP() << kQtProcessStartUnderValgrind;
    const ProgramCase& c = GetParam();
    ASSERT_TRUE(screen.Start({"Xvfb", "xdotool", "bash"}));
    const std::string path = (client::testing::StageFolder() / "bin" / c.program).string();
    // bash's exec gives the program the name it is started under.
    ASSERT_TRUE(screen.StartProgram(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec -a \"$1\" \"$0\""),
                                                             QString::fromStdString(path), QString::fromLatin1(c.startedAs)}));
    const std::optional<QString> found = screen.AwaitVisibleWindow({"--name", QString::fromUtf8(c.title)});
    ASSERT_TRUE(found) << "the program shows no window";

    const std::string display = screen.Environment().value("DISPLAY").toStdString();
    const std::optional<desktop::TopLevelWindow> window = desktop::DescribeX11Window(display, found->toULongLong());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->className, c.program);
    // Qt takes the instance part from the name the program was started under.
    EXPECT_EQ(window->instanceName, c.startedAs);
    CommitTarget target;
    target.focusClasses = {window->instanceName, window->className};
    target.topLevelClasses = target.focusClasses;
    target.topLevelTitle = window->title;
    EXPECT_EQ(ChooseCommitDelivery(target, X11CommitDeliveryTable()).way, CommitWay::Paste);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OwnProgramWindow,
    ::testing::Values(ProgramCase{"InstantTranslator", "Quillmark K MAX 2005", "InstantTranslator"},
                      ProgramCase{"InstantTranslator", "Quillmark K MAX 2005", "quick-translator"},
                      ProgramCase{"RoundTripTranslator", "^Quillmark (Retrace|rivo)$", "RoundTripTranslator"},
                      ProgramCase{"RoundTripTranslator", "^Quillmark (Retrace|rivo)$", "back-translator"},
                      ProgramCase{"BilingualEditor", "Quillmark K MAX 2005 対訳翻訳", "BilingualEditor"},
                      ProgramCase{"BilingualEditor", "Quillmark K MAX 2005 対訳翻訳", "translation-editor"}));

} // namespace
} // namespace typing
