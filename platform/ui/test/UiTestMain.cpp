// The main of the UI layer's tests: headless on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, under the application object the window programs make.
#include "platform/base/test/UnderValgrind.h"
#include "platform/ui/GuiApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Under valgrind Qt's regular expressions (the file dialogs' name filters) run without
    // their compiled machine code, which valgrind cannot follow and reports as unset reads.
    if (RunningUnderValgrind()) {
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    }
    ::testing::InitGoogleMock(&argc, argv);
    ui::GuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
