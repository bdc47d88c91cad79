/*
 * Keeps a compound file open behind a document: Load opens the root storage and passes it to the
 * derived class, and Save writes through that storage or a newly created one. root_, rootPath_ and
 * readOnly_ change together and tell Save which way to go. Errors from opening, creating and
 * committing go through Translated, while those the derived class throws pass on unchanged.
 */
#include "platform/ui/CompoundFileDocument.h"

#include "platform/storage/CompoundFile.h"
#include "platform/storage/StorageError.h"
#include "platform/ui/Exceptions.h"

#include <system_error>

namespace ui {

namespace {

constexpr DWORD kWritableOpen = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED;
constexpr DWORD kReadOnlyOpen = STGM_READ | STGM_SHARE_DENY_WRITE;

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
            throw OleException(error.Code(), QString::fromStdString(error.what()));
        }
    }
}

// Paths that cannot be compared, for example because one file does not exist, count as different,
// so Save then creates a file.
bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

void Commit(IStorage& root, const std::filesystem::path& path)
{
    const HRESULT committed = root.Commit(STGC_ONLYIFCURRENT);
    if (FAILED(committed)) {
        // Throwing inside Translated sends a failed commit through the same table of codes;
        // STG_E_NOTCURRENT has no case there and comes out as an OleException.
        Translated(path, [&] { throw storage::StorageError(committed, "commit"); });
    }
}

} // namespace

void CompoundFileDocument::ReleaseStorage()
{
    root_.Reset();
    rootPath_.clear();
    readOnly_ = false;
}

void CompoundFileDocument::Load(const std::filesystem::path& path)
{
    // The old root goes first, since its exclusive open would block opening the same file again; a
    // failed load thus leaves no storage.
    ReleaseStorage();
    com::ComPtr<IStorage> root;
    bool readOnly = IsFileReadOnly(path);
    Translated(path, [&] {
        if (!readOnly) {
            try {
                root = storage::OpenCompoundFile(path, kWritableOpen);
                return;
            } catch (const storage::StorageError& error) {
                if (error.Code() != STG_E_ACCESSDENIED)
                    throw;
                readOnly = true;
            }
        }
        root = storage::OpenCompoundFile(path, kReadOnlyOpen);
    });
    // Set before LoadFromStorage so that RootStorage() already answers during the load; the catch
    // undoes it.
    root_ = root;
    rootPath_ = path;
    readOnly_ = readOnly;
    try {
        LoadFromStorage(*root.Get());
    } catch (...) {
        ReleaseStorage();
        throw;
    }
}

void CompoundFileDocument::Save(const std::filesystem::path& path)
{
    if (root_ && !readOnly_ && SamePath(path, rootPath_)) {
        SaveToStorage(*root_.Get());
        Commit(*root_.Get(), path);
        return;
    }
    // A file the user may not write is not replaced by a rename either.
    if (IsFileReadOnly(path))
        throw FileException(FileException::accessDenied, ERROR_ACCESS_DENIED, path);
    com::ComPtr<IStorage> root;
    Translated(path, [&] { root = storage::CreateCompoundFile(path, STGM_CREATE | kWritableOpen); });
    SaveToStorage(*root.Get());
    Commit(*root.Get(), path);
    // The members change only after the commit, so a failure above keeps the earlier storage.
    root_ = root;
    rootPath_ = path;
    readOnly_ = false;
}

} // namespace ui
