// BilingualEditor: the translation editor's program.
#include "editor/TranslatorAssistantLib.h"
#include "editor/frame/TAAppInfo.h"
#include "editor/frame/TranslatorAssistantApp.h"

#include "common/ProjectVersion.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/interfaces/TranslationInterfaces.h"

#include "platform/com/Marshal.h"
#include "platform/com/TypeLibrary.h"
#include "platform/ui/GuiApplication.h"

#include <QCoreApplication>

COM_EXPORT_TYPE_LIBRARY(TranslatorAssistantLib::Library)

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    // The class part of the windows' WM_CLASS, by which the typing translator knows them,
    // whatever name the program was started under.
    QCoreApplication::setApplicationName(QStringLiteral("BilingualEditor"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(common::kProjectVersion));
    com::RegisterInterfaceDescriptions(TranslatorAssistantLib::Library);
    com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    editor::TAAppInfo info;
    editor::TranslatorAssistantApp app;
    const int exitCode = app.Execute();
    client::TermComServer(app.Module());
    return exitCode;
}
