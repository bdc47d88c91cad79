// TypingTranslator: the typing translator's program.
#include "typing/IMETransApp.h"
#include "typing/TypistLib.h"

#include "common/ProjectVersion.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

#include <QCoreApplication>

COM_EXPORT_TYPE_LIBRARY(TypistLib::Library)

int main(int argc, char** argv)
{
    // Constructed first and so destroyed last, after the application object and its info below.
    ui::GuiApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromUtf8(common::kProjectVersion));
    // Both libraries' interfaces are described before Execute starts the program's work.
    com::RegisterInterfaceDescriptions(TypistLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    typing::IMETransInfo info;
    typing::IMETransApp app;
    const int exitCode = app.Execute();
    // Runs after Execute has returned but while app still exists, since it needs the module; the
    // exit code is held meanwhile.
    client::TermComServer(app.Module());
    return exitCode;
}
