// Compound files on disk: files of named streams and storages, created and opened as
// root storages. The whole file is read when it is opened and held in memory; a root
// storage opened for writing saves by writing a new file and renaming it into place,
// on Commit and (in direct mode) when its last storage or stream is released, so a
// failed save leaves the file as it was. Files written here are version 3, with small
// streams in the mini stream.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Storage.h"

#include <filesystem>

// Creates a compound file at `name` and answers its root storage. `mode` must ask for
// writing; without STGM_CREATE an existing file is refused with STG_E_FILEALREADYEXISTS,
// with it the file is replaced at the first save. STGM_TRANSACTED keeps changes until
// Commit. `reserved` must be 0.
HRESULT StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved, IStorage** storage);

// Opens the compound file at `name` as a root storage. `priority` and `exclude` must be
// null and `reserved` 0. STG_E_FILENOTFOUND when there is no such file,
// STG_E_FILEALREADYEXISTS when it is no compound file, STG_E_INVALIDHEADER or
// STG_E_DOCFILECORRUPT when it is a damaged one (the thread's error information says
// what is wrong).
HRESULT StgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                       IStorage** storage);

namespace storage {

// The same for C++ callers with a path; they throw StorageError.
com::ComPtr<IStorage> CreateCompoundFile(const std::filesystem::path& path, DWORD mode);
com::ComPtr<IStorage> OpenCompoundFile(const std::filesystem::path& path, DWORD mode);

} // namespace storage
