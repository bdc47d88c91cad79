#include "platform/ui/CompoundFileDocument.h"

#include "platform/storage/CompoundFile.h"
#include "platform/storage/StorageError.h"
#include "platform/ui/Exceptions.h"

namespace ui {

namespace {

// Runs a storage step; a storage failure is thrown again as the exception its code means.
template <typename Step>
void Translated(const std::filesystem::path& path, Step step)
{
    try {
        step();
    } catch (const storage::StorageError& error) {
        switch (error.Code()) {
        case STG_E_FILENOTFOUND:
            throw FileException(FileException::fileNotFound, ERROR_FILE_NOT_FOUND, path);
        case STG_E_PATHNOTFOUND:
            throw FileException(FileException::badPath, ERROR_PATH_NOT_FOUND, path);
        case STG_E_ACCESSDENIED:
            throw FileException(FileException::accessDenied, ERROR_ACCESS_DENIED, path);
        case STG_E_MEDIUMFULL:
            throw FileException(FileException::diskFull, ERROR_DISK_FULL, path);
        default:
            throw OleException(error.Code());
        }
    }
}

} // namespace

void CompoundFileDocument::Load(const std::filesystem::path& path)
{
    com::ComPtr<IStorage> root;
    Translated(path, [&] { root = storage::OpenCompoundFile(path, STGM_READ | STGM_SHARE_DENY_WRITE); });
    LoadFromStorage(*root.Get());
}

void CompoundFileDocument::Save(const std::filesystem::path& path)
{
    com::ComPtr<IStorage> root;
    Translated(path, [&] {
        root = storage::CreateCompoundFile(path, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED);
    });
    SaveToStorage(*root.Get());
    const HRESULT committed = root->Commit(STGC_DEFAULT);
    if (FAILED(committed)) {
        Translated(path, [&] { throw storage::StorageError(committed, "commit"); });
    }
}

} // namespace ui
