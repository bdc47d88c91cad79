// The main of the UI layer's tests: headless on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, under the application object the window programs make.
#include "platform/ui/GuiApplication.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleMock(&argc, argv);
    ui::GuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
