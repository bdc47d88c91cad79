// The document's compound file read from any bytes: the input fills the twelve streams of a
// storage (records of a stream number, a 32-bit little-endian length and that many bytes; a
// stream given twice keeps its last bytes), and the document reads it. Reading either
// refuses the file or leaves sentences that tile both texts, each but the last terminated
// once, every annotation inside its sentence.
#include "editor/document/test/DatabaseInvariants.h"
#include "editor/document/fuzz/FuzzRun.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/Alerts.h"
#include "platform/com/Activation.h"
#include "platform/storage/CompoundFile.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace editor;

namespace {

constexpr std::array<const char16_t*, 12> kStreams = {
    u"SrcText",           u"TrgText",           u"TranslationEngineInfo3", u"TranslationEngineInfo",
    u"SentenceBoundaries", u"POSSettingsInfo",  u"DictionarySourceInfo",   u"SentenceInfoState",
    u"SentenceInfoState2", u"LayoutInfo",       u"DictionaryNames",        u"TranslationStyleName"};

void Check(bool holds)
{
    if (!holds) {
        __builtin_trap();
    }
}

// Answers every alert with its first button.
class FirstButton : public client::AlertPresenter {
public:
    int Present(const client::AlertContent&, QWidget*) override { return 1; }
    int PresentWithCheckBox(const client::AlertContent&, QWidget*, bool&) override { return 1; }
};

std::map<std::size_t, std::string> StreamsOf(const std::uint8_t* bytes, std::size_t size)
{
    std::map<std::size_t, std::string> streams;
    std::size_t at = 0;
    while (size - at >= 5) {
        const std::size_t index = bytes[at] % kStreams.size();
        std::uint32_t length = 0;
        std::memcpy(&length, bytes + at + 1, sizeof length);
        at += 5;
        const std::size_t taken = std::min<std::size_t>(length, size - at);
        streams[index].assign(reinterpret_cast<const char*>(bytes + at), taken);
        at += taken;
    }
    return streams;
}

std::filesystem::path workFolder;
com::ComPtr<client::testing::TestTranslationEngine> engine;
std::unique_ptr<client::testing::TestLocatorState> locatorState;
std::unique_ptr<client::testing::TestLocatorServer> locator;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The registry and the file of each input lie in a folder of the run's own, removed at exit.
    workFolder = fuzzing::MakeRunFolder("document-file-fuzz");
    fuzzing::UseRegistryFolder(workFolder / "registry");
    std::atexit([] {
        // The engine's specification starts that same engine: the cycle is broken before
        // the objects go (and before the folder does).
        if (engine)
            engine->specification.Reset();
    });
    // The document's error log window and the engine objects go at exit, after the
    // application would.
    (void)argc;
    fuzzing::StartOffscreenApplication((*argv)[0]);
    static FirstButton answers;
    client::SetAlertPresenter(&answers);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    engine = client::testing::TestTranslationEngine::Create();
    locatorState = std::make_unique<client::testing::TestLocatorState>();
    locatorState->engines = {{u"Quillmark E to J Translation Engine", u"1", u"English to Japanese",
                              client::testing::Starts(engine)}};
    locator = std::make_unique<client::testing::TestLocatorServer>(*locatorState);
    engine->specification = client::testing::MakeTestSpecification(locatorState->engines[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::filesystem::path path = workFolder / "input.tad";
    {
        com::ComPtr<IStorage> root =
            storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED);
        for (const auto& [index, content] : StreamsOf(bytes, size)) {
            com::ComPtr<IStream> stream;
            Check(SUCCEEDED(root->CreateStream(kStreams[index], STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                               stream.ReleaseAndGetAddressOf())));
            ULONG written = 0;
            Check(SUCCEEDED(stream->Write(content.data(), static_cast<ULONG>(content.size()), &written)));
        }
        Check(SUCCEEDED(root->Commit(STGC_DEFAULT)));
    }
    TranslatorAssistantDoc document;
    try {
        com::ComPtr<IStorage> root = storage::OpenCompoundFile(path, STGM_READ | STGM_SHARE_DENY_WRITE);
        document.LoadFromStorage(*root.Get());
    } catch (const WorkspaceFileCorrupted&) {
        // Refused as damaged or missing a required stream.
    }
    Check(testing::InvariantFaults(document.database).empty());
    return 0;
}
