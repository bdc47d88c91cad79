// InstantTranslator: the quick translator's program.
#include "quick/GlanceApp.h"
#include "quick/GlanceLib.h"

#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

#include <QCoreApplication>

COM_EXPORT_TYPE_LIBRARY(GlanceLib::Library)

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    // The class part of the windows' WM_CLASS, by which the typing translator knows them,
    // whatever name the program was started under.
    QCoreApplication::setApplicationName(QStringLiteral("InstantTranslator"));
    com::RegisterInterfaceDescriptions(GlanceLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    quick::GlanceInfo info;
    quick::GlanceApp app;
    const int exitCode = app.Execute();
    client::TermComServer(app.Module());
    return exitCode;
}
