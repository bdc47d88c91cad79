// The process the document kill tests kill: the real translation document (offscreen, over
// the test locator's engine in the registry the test points it at) saves the file PATH in
// generation after generation from FIRST on, printing each generation's number once its
// save returned.
//   editor-document-save-loop PATH FIRST
// With DOCUMENT_SAVE_FILE_LIMIT set, each save runs under that limit of file size with
// SIGXFSZ at its default, so the kernel ends the process at that byte of the new file.
// Exit code 1 with a message when a save fails.
#include "SaveGenerations.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "platform/base/test/SaveLoopProcess.h"
#include "platform/com/Activation.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// The limit for the files written from now on; an end by SIGXFSZ leaves no core behind.
void LimitFileSize(const char* limit)
{
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    rlimit bounds{};
    ::getrlimit(RLIMIT_FSIZE, &bounds);
    bounds.rlim_cur = static_cast<rlim_t>(std::strtoull(limit, nullptr, 10));
    ::setrlimit(RLIMIT_FSIZE, &bounds);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path path = argv[1];
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ui::SetMessageBoxHook([](const ui::MessageBoxRequest& request) -> int {
        std::fprintf(stderr, "editor-document-save-loop: %s\n", request.text.toStdString().c_str());
        std::exit(1);
    });
    auto engine = client::testing::TestTranslationEngine::Create();
    client::testing::TestLocatorState state;
    state.engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                      client::testing::Starts(engine)}};
    client::testing::TestLocatorServer server(state);
    engine->specification = client::testing::MakeTestSpecification(state.engines[0]);
    editor::TranslatorAssistantDoc document;
    if (!document.OnNewDocument())
        return 1;
    const char* limit = std::getenv("DOCUMENT_SAVE_FILE_LIMIT");
    for (int n = std::atoi(argv[2]);; ++n) {
        editor::testing::FillGeneration(document, n);
        if (limit != nullptr)
            LimitFileSize(limit);
        if (!document.OnSaveDocument(path))
            return 1;
        ReportSave(n);
    }
}
