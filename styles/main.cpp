// StyleProfileManager: the translation style manager's program.
#include "styles/TranslationStyleManagerApp.h"
#include "styles/TranslationStyleManagerLib.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

COM_EXPORT_TYPE_LIBRARY(TranslationStyleManagerLib::Library)

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    com::RegisterInterfaceDescriptions(TranslationStyleManagerLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    styles::TranslationStyleManagerInfo info;
    styles::TranslationStyleManagerApp app;
    const int exitCode = app.Execute();
    client::TermComServer(app.Module());
    return exitCode;
}
