// StyleProfileManager: the translation style manager's program.
#include "styles/TranslationStyleManagerApp.h"
#include "styles/TranslationStyleManagerLib.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/interfaces/TranslationInterfaces.h"

#include "platform/com/Marshal.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

COM_EXPORT_TYPE_LIBRARY(TranslationStyleManagerLib::Library)

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    com::RegisterInterfaceDescriptions(TranslationStyleManagerLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    // The engines serve their styles' preferences and user-data files from their own programs.
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    // Style files are loaded into and saved from those preferences through IPersistStorage.
    com::RegisterInterfaceDescriptions(com::declared::PersistInterfaces);
    styles::TranslationStyleManagerInfo info;
    styles::TranslationStyleManagerApp app;
    const int exitCode = app.Execute();
    client::TermComServer(app.Module());
    return exitCode;
}
