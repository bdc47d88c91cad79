// What the editor's fuzz targets set up once for a run: a folder of the run's own, removed
// at exit, a registry in it, and the offscreen application the document's windows need.
#pragma once

#include <filesystem>
#include <string>

namespace editor::fuzzing {

// "<temporary folder>/<name>-<process id>", made now and removed at exit; once a run.
std::filesystem::path MakeRunFolder(const std::string& name);
// Makes `folder` and points this process's registry at it.
void UseRegistryFolder(const std::filesystem::path& folder);
// Starts the application on Qt's offscreen platform; it lives as long as the process, so
// that what goes at exit goes after anything the application's end could tidy up.
void StartOffscreenApplication(char* program);

} // namespace editor::fuzzing
