/*
 * Sets up a throwaway program folder and user-data root and points the engine's process-wide hooks
 * at them, so that a session loads the scripted table. The destructor shuts the engine down and
 * then resets the hooks. The query methods filter the library's call log from the mark that Forget
 * sets.
 */
#include "engine/jaen/test/SessionFixture.h"

#include "engine/framework/DataFolders.h"

#include <cstdlib>

namespace jaen {

SessionFixture::SessionFixture()
{
    ::setenv("SUITE_REGISTRY_DIR", (folder_ / "registry").c_str(), 1);
    std::filesystem::create_directories(Program() / "DLLs");
    std::filesystem::create_directories(Program() / "SYS");
    // The loader below only checks that the file exists, so it can be empty.
    WriteWholeFile(Program() / "DLLs" / RERURIV_LIBRARY_FILE_NAME, "");
    WriteWholeFile(Program() / "SYS" / "jeuser.master", "master");
    SetEngineProgramFolder(Program());
    const std::filesystem::path root = DataRoot();
    framework::SetUserDataFolderLookup([root](const std::filesystem::path& subfolder) { return root / subfolder; });
    SetLibraryLoader([this](const std::filesystem::path& file) {
        if (!std::filesystem::is_regular_file(file))
            throw LibraryLoadError("no file " + file.string());
        loaded_.push_back(file);
        // The table belongs to library_, so the engine has to let go of it before the fixture's
        // members are destroyed.
        return LoadedLibrary(LoadedLibrary(), &library_.EntryPoints());
    });
}

SessionFixture::~SessionFixture()
{
    // Comes first, while the loader and library_ still exist. An exception leaving a destructor
    // would end the whole test program, so it is turned into a test failure.
    try {
        ShutdownRerurivEngine();
    } catch (const RerurivEngineWrapper::EngineDeadException&) {
        ADD_FAILURE() << "the library did not end";
    }
    SetLibraryLoader({});
    SetEngineProgramFolder({});
    framework::SetUserDataFolderLookup({});
    ::unsetenv("SUITE_REGISTRY_DIR");
}

com::ComPtr<ITranslationPreferences2> SessionFixture::Preferences(const Values& values)
{
    auto preferences = client::testing::TestPreferences::Create();
    preferences->values = values;
    return com::ComPtr<ITranslationPreferences2>(preferences.Get());
}

std::vector<ScriptedLibrary::Call> SessionFixture::CallsSinceForget() const
{
    const auto& calls = library_.Calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(forgotten_, calls.size())), calls.end()};
}

std::vector<std::string> SessionFixture::SourcesSet() const
{
    std::vector<std::string> sources;
    for (const auto& call : CallsSinceForget())
        if (call.entryPoint == "mt_set_src")
            sources.push_back(call.arguments[1]);
    return sources;
}

std::vector<std::string> SessionFixture::OptionsSent() const
{
    std::vector<std::string> sent;
    for (const auto& call : CallsSinceForget())
        if (call.entryPoint == "mt_set_new_env")
            sent.push_back(call.arguments[1] + "=" + call.arguments[2]);
    return sent;
}

} // namespace jaen
