// Imports any bytes, taken as UTF-16 little-endian text, into a test user dictionary through
// the dictionary service, over the scripted translation library: whatever the text, the
// import ends with a result, reports refused entries to its error object and hands every
// accepted entry to the library.
#include "common/services/test/TestPreferences.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/testing/ScriptedLibrary.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The program and user-data folders of the run, made once.
struct Workplace {
    Workplace()
    {
        ::setenv("SUITE_REGISTRY_DIR", (folder.Path() / "registry").c_str(), 1);
        const std::filesystem::path program = folder.Path() / "program";
        std::filesystem::create_directories(program / "DLLs");
        std::filesystem::create_directories(program / "SYS");
        WriteWholeFile(program / "DLLs" / RERURIV_LIBRARY_FILE_NAME, "");
        WriteWholeFile(program / "SYS" / "jeuser.master", "master");
        jaen::SetEngineProgramFolder(program);
        const std::filesystem::path root = folder.Path() / "data";
        framework::SetUserDataFolderLookup([root](const std::filesystem::path& subfolder) { return root / subfolder; });
        jaen::SetLibraryLoader([this](const std::filesystem::path&) {
            return jaen::LoadedLibrary(jaen::LoadedLibrary(), &library->EntryPoints());
        });
    }

    TempFolder folder;
    std::unique_ptr<jaen::ScriptedLibrary> library;
};

Workplace& TheWorkplace()
{
    static Workplace workplace;
    return workplace;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Workplace& workplace = TheWorkplace();
    // A library of its own per input, so that its record of calls never grows past one run.
    workplace.library = std::make_unique<jaen::ScriptedLibrary>();
    workplace.library->SetStandingReply("mt_dic_show_ex", jaen::ScriptedReply::Records({}));
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    {
        auto preferences = client::testing::TestPreferences::Create();
        com::ComPtr<IDispatch> manager;
        if (FAILED(jaen::CreateDictionaryBrowsingManager(static_cast<ITranslationPreferences2*>(preferences.Get()),
                                                         manager.ReleaseAndGetAddressOf())))
            std::abort();
        com::ComPtr<IDictionaryBrowsing_ExportImport> exchange;
        if (FAILED(manager.As(&exchange)))
            std::abort();
        auto errors = server::testing::RecordingTranslationError::Create();
        exchange->Import(com::Bstr(u"file:///FUZZ.WQUJE").Get(), com::Bstr(text).Get(), nullptr, errors.Get());
    }
    jaen::ShutdownRerurivEngine();
    workplace.library.reset();
    return 0;
}
