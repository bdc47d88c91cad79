/*
 * Sets up the process-wide surroundings of a fuzz run through environment variables, an exit
 * handler and an application object.
 */
#include "editor/document/fuzz/FuzzRun.h"

#include <QApplication>

#include <unistd.h>

#include <cstdlib>

namespace editor::fuzzing {

namespace {

std::filesystem::path runFolder;

} // namespace

std::filesystem::path MakeRunFolder(const std::string& name)
{
    runFolder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(runFolder);
    // runFolder is built before this registration, so its destructor runs only after the handler
    // has used it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(runFolder, ignored);
    });
    return runFolder;
}

void UseRegistryFolder(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    ::setenv("SUITE_REGISTRY_DIR", folder.c_str(), 1);
}

void StartOffscreenApplication(char* program)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static, since QApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    new QApplication(argc, argv);
}

} // namespace editor::fuzzing
