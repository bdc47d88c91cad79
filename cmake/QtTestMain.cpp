// The main of the suite's Qt test programs: headless on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, with the application object made before any test runs.
#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
