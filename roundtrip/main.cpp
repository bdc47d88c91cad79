// RoundTripTranslator: the back-translation program.
#include "roundtrip/RetraceApp.h"
#include "roundtrip/RetraceInfo.h"
#include "roundtrip/RetraceLib.h"

#include "common/ProjectVersion.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

#include <QCoreApplication>

COM_EXPORT_TYPE_LIBRARY(RetraceLib::Library)

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    // The class part of the windows' WM_CLASS, by which the typing translator knows them,
    // whatever name the program was started under.
    QCoreApplication::setApplicationName(QStringLiteral("RoundTripTranslator"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(common::kProjectVersion));
    com::RegisterInterfaceDescriptions(RetraceLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    roundtrip::RetraceInfo info;
    roundtrip::RetraceApp app;
    const int exitCode = app.Execute();
    client::TermComServer(app.Module());
    return exitCode;
}
