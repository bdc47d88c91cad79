/*
 * Keeps a compound file as an element tree in memory and writes it back whole. Create and Open
 * build the tree, callers change it and mark it changed, and Commit or, in direct mode, the
 * destructor passes it to Save. A stamp of the file on disk, taken at opening and after a save,
 * lets Commit notice another writer.
 */
#include "platform/storage/BackingFile.h"

#include "platform/base/AtomicFileWriter.h"
#include "platform/base/File.h"
#include "platform/com/Storage.h"
#include "platform/storage/CompoundFileReader.h"
#include "platform/storage/CompoundFileWriter.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageMode.h"

#include <sys/stat.h>

namespace storage {

namespace {

std::shared_ptr<Element> EmptyRoot()
{
    return Element::NewStorage(u"Root Entry");
}

void WriteFile(const std::filesystem::path& path, const Element& root)
{
    // The bytes are complete before the disk is touched, so a failure to serialize leaves the file
    // alone.
    const std::string bytes = WriteCompoundFile(root);
    try {
        base::WriteFileAtomically(path, bytes);
    } catch (const base::FileError& error) {
        throw StorageError::FromFileError(error, STG_E_WRITEFAULT);
    }
}

// Takes the name for a new file, failing when a file of that name exists.
void ClaimNewFile(const std::filesystem::path& path)
{
    try {
        // The temporary closes the file at once. CreateNew tests and creates in one step, so a
        // file that appeared after the caller's check is refused, not overwritten.
        base::File(path, base::FileAccess::Write, base::FileShareNone, base::FileDisposition::CreateNew);
    } catch (const base::FileError& error) {
        // A file that cannot be created for want of a name is one whose folder is missing.
        if (error.Win32Code() == ERROR_FILE_NOT_FOUND)
            throw StorageError(STG_E_PATHNOTFOUND, error.what());
        throw StorageError::FromFileError(error, STG_E_WRITEFAULT);
    }
}

} // namespace

bool BackingFile::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

BackingFile::BackingFile(std::filesystem::path path, DWORD mode, std::shared_ptr<Element> root)
    : path_(std::move(path)), mode_(mode), root_(std::move(root)), stamp_(StampOf(path_))
{
}

BackingFile::Stamp BackingFile::StampOf(const std::filesystem::path& path)
{
    struct stat st {};
    // A file that cannot be examined gets the zero stamp, which differs from that of an existing
    // file.
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

std::shared_ptr<BackingFile> BackingFile::Create(const std::filesystem::path& path, DWORD mode)
{
    CheckMode(mode);
    if (!CanWrite(mode))
        throw StorageError(STG_E_INVALIDFLAG, "a new compound file must be opened for writing");
    // With an error code, exists() answers false on failure instead of throwing, and ClaimNewFile
    // then reports the trouble.
    std::error_code ignored;
    const bool exists = std::filesystem::exists(path, ignored);
    if (exists && !Creates(mode))
        throw StorageError(STG_E_FILEALREADYEXISTS, path.string() + ": the file exists");
    if (!exists) {
        ClaimNewFile(path);
        WriteFile(path, *EmptyRoot());
    }
    std::shared_ptr<BackingFile> file(new BackingFile(path, mode, EmptyRoot()));
    file->replacesExisting_ = exists;
    // Over an existing file the empty tree counts as a change, so the old contents are replaced
    // even if nothing is written to the new storage.
    file->changed_ = exists;
    return file;
}

std::shared_ptr<BackingFile> BackingFile::Open(const std::filesystem::path& path, DWORD mode)
{
    CheckMode(mode);
    if (Creates(mode))
        throw StorageError(STG_E_INVALIDFLAG, "STGM_CREATE does not open a file");
    // Taken before reading: if the file changes during the read, the stamp is already out of date
    // and STGC_ONLYIFCURRENT refuses the commit.
    const Stamp before = StampOf(path);
    std::shared_ptr<BackingFile> file(new BackingFile(path, mode, ReadCompoundFile(path)));
    file->stamp_ = before;
    return file;
}

BackingFile::~BackingFile()
{
    if (!CanWrite(mode_) || IsTransacted(mode_) || !changed_)
        return;
    try {
        Save();
    } catch (...) {
        // Releasing cannot report a failure; the file on disk stays as it was.
    }
}

void BackingFile::Commit(DWORD flags)
{
    if (!CanWrite(mode_))
        return;
    if ((flags & STGC_ONLYIFCURRENT) != 0 && !(StampOf(path_) == stamp_))
        throw StorageError(STG_E_NOTCURRENT, path_.string() + ": the file was changed by another writer");
    if (changed_)
        Save();
}

void BackingFile::Revert()
{
    if (!IsTransacted(mode_))
        return;
    // Before the first save the disk still holds the old file that is to be replaced, so the state
    // to go back to is an empty root.
    std::shared_ptr<Element> saved = replacesExisting_ ? EmptyRoot() : ReadCompoundFile(path_);
    // The root object is kept and refilled, since storage objects share it.
    root_->ReplaceContents(*saved);
    changed_ = replacesExisting_;
}

void BackingFile::Save()
{
    // If writing throws, the lines below are skipped and the tree still counts as changed, so a
    // later commit tries again.
    WriteFile(path_, *root_);
    stamp_ = StampOf(path_);
    changed_ = false;
    replacesExisting_ = false;
}

} // namespace storage
