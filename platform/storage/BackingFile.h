// The file behind a root storage: where it lies, the tree of its storages and streams
// held in memory, how it was opened, and saving, which writes the whole tree as a new
// file and renames that into place, so a failed save leaves the old file as it was.
// Every storage and stream object of one file shares this and locks it for each call.
#pragma once

#include "platform/base/Types.h"
#include "platform/storage/Element.h"

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>

namespace storage {

class BackingFile {
public:
    // A new file at `path`; without STGM_CREATE in `mode` an existing file is refused
    // (STG_E_FILEALREADYEXISTS). A new file is written at once, empty; an existing one is
    // replaced by the first save. Throws StorageError.
    static std::shared_ptr<BackingFile> Create(const std::filesystem::path& path, DWORD mode);
    // The file at `path`, read whole. Throws StorageError.
    static std::shared_ptr<BackingFile> Open(const std::filesystem::path& path, DWORD mode);

    // In direct mode, saves what changed since the last save; a failure then has nobody
    // to report to and leaves the file as it was.
    ~BackingFile();
    BackingFile(const BackingFile&) = delete;
    BackingFile& operator=(const BackingFile&) = delete;

    std::mutex& Mutex() { return mutex_; }
    const std::shared_ptr<Element>& Root() const { return root_; }
    const std::filesystem::path& Path() const { return path_; }
    DWORD Mode() const { return mode_; }

    void MarkChanged() { changed_ = true; }

    // Saves the tree when it changed. With STGC_ONLYIFCURRENT, a file that another writer
    // replaced since it was read or saved here is left alone (STG_E_NOTCURRENT). Throws
    // StorageError.
    void Commit(DWORD flags);
    // In transacted mode, goes back to the file as last saved; open elements are reverted.
    void Revert();

private:
    // What identifies one version of the file on disk.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Stamp& other) const;
    };

    BackingFile(std::filesystem::path path, DWORD mode, std::shared_ptr<Element> root);
    static Stamp StampOf(const std::filesystem::path& path);
    void Save();

    std::mutex mutex_;
    std::filesystem::path path_;
    DWORD mode_;
    std::shared_ptr<Element> root_;
    Stamp stamp_;
    bool changed_ = false;
    bool replacesExisting_ = false; // created over a file that no save has replaced yet
};

} // namespace storage
