// The per-user folder where a running registry's processes meet: their sockets, the
// class objects they serve and the running-object table. It is
// "$XDG_RUNTIME_DIR/quillmark/<scope>", or "/tmp/quillmark-<uid>/<scope>" when
// XDG_RUNTIME_DIR is unset, where <scope> names the registry in force
// (registry::CurrentLocations().scope), so programs of different registries never meet.
// What the layer puts there is the user's alone: folders 0700, files and sockets 0600.
//
// A process uses each such folder it reaches through RuntimeFolder until it ends, holding a
// shared lock on the folder meanwhile, so every living user of a folder is known by its lock.
// The first user of a folder that no other process uses clears what ended processes left
// there; any user removes, when it starts, the sockets ("p<pid>-*.sock") of processes that
// have ended; and the process that ends while no other uses the folder removes it, with
// everything in it and the base folder above it when that is left empty. A folder whose last
// users were killed has nobody to remove it: the first folder a process takes in a base
// folder removes, with it, the other registries' folders there that no process uses.
#pragma once

#include "platform/base/HResult.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace com {

// The folder, created (mode 0700) when missing, and used by this process from now until it
// ends. Every folder of the path that this layer creates, and the folder itself, must belong
// to the user and be closed to group and others; otherwise E_ACCESSDENIED, with `failure`
// (may be null) saying which one. A folder that another process removes while this one
// creates it is created again.
HRESULT RuntimeFolder(std::filesystem::path& folder, std::string* failure = nullptr);

// Where that folder is for the registry in force, without creating or checking anything:
// for finding or removing what is already there.
HRESULT RuntimeFolderPath(std::filesystem::path& folder, std::string* failure = nullptr);

// A folder of the runtime folder ("classes", "running"), created and checked the same way.
HRESULT RuntimeSubfolder(const char* name, std::filesystem::path& folder);

// Writes `bytes` into `temporary`, made mode 0600 whatever the umask, then renames it to
// `file`, so readers never see part of it and only the user can read it.
// STG_E_WRITEFAULT when a step fails (the temporary is removed then).
HRESULT WritePrivateFile(const std::filesystem::path& temporary, const std::filesystem::path& file,
                         std::string_view bytes);

// Checks one folder: it exists, is a folder (not a link), belongs to the user and is
// closed to group and others.
bool IsPrivateFolder(const std::filesystem::path& folder, std::string* failure = nullptr);

} // namespace com
