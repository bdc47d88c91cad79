// A program folder of the test's own laid out as the staged program has it (DLLs/ linking the
// built translation library, SYS/ its data), with a registry and a user-data root beside it:
// the engine session loads the library from there while the object lives.
#pragma once

#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "platform/base/test/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace jaen::testing {

class LibraryProgramFolder {
public:
    LibraryProgramFolder()
    {
        ::setenv("SUITE_REGISTRY_DIR", (folder / "registry").c_str(), 1);
        std::filesystem::create_directories(folder / "program" / "DLLs");
        std::filesystem::create_symlink(JAEN_TEST_LIBRARY, folder / "program" / "DLLs" / RERURIV_LIBRARY_FILE_NAME);
        std::filesystem::create_directory_symlink(JAEN_TEST_SYS_FOLDER, folder / "program" / "SYS");
        SetEngineProgramFolder(folder / "program");
        const std::filesystem::path root = folder / "data";
        framework::SetUserDataFolderLookup([root](const std::filesystem::path& sub) { return root / sub; });
    }
    ~LibraryProgramFolder()
    {
        ShutdownRerurivEngine();
        SetEngineProgramFolder({});
        framework::SetUserDataFolderLookup({});
        ::unsetenv("SUITE_REGISTRY_DIR");
    }
    LibraryProgramFolder(const LibraryProgramFolder&) = delete;
    LibraryProgramFolder& operator=(const LibraryProgramFolder&) = delete;

    TempFolder folder;
};

} // namespace jaen::testing
