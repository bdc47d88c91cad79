// InstantTranslator: the quick translator's program.
#include "quick/GlanceApp.h"
#include "quick/GlanceLib.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

COM_EXPORT_TYPE_LIBRARY(GlanceLib::Library)

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    quick::GlanceInfo info;
    quick::GlanceApp app;
    const int exitCode = app.Execute();
    client::TermComServer(app.Module());
    return exitCode;
}
