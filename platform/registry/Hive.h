// One hive: its SQLite database (WAL mode), the connection this process keeps to it, the
// transactions every change runs in, the key and value tables and the change log that
// watches read. Internal to the registry.
//
// Tables: keys (id, parent id, name as written, upcased full path, last write time), vals
// (key id, name as written, upcased name, type, data) and changes (sequence number, kind,
// upcased key path). Names are bound as parameters, never spliced into SQL. Upcased names and
// paths are stored as UTF-16 big-endian bytes, so that SQLite's byte order is the order of
// their code units and a key's subtree is one range of paths.
#pragma once

#include "platform/base/Types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace registry {

// A registry error code, thrown inside the implementation and returned by the API.
struct RegError {
    LONG code;
};

enum class HiveKind { User, Machine };

enum class ChangeKind : int {
    Name = 1,    // a sub-key of the key at `path` was added or deleted
    LastSet = 2, // a value of the key at `path` was set or deleted
    Deleted = 3, // the key at `path` was deleted with everything below it
};

struct ChangeRecord {
    std::int64_t seq;
    ChangeKind kind;
    std::u16string path;
};

struct ValueData {
    DWORD type = 0;
    std::string data;
};

struct NamedValue {
    std::u16string name;
    ValueData value;
};

struct SubKey {
    std::u16string name;
    std::int64_t written = 0;
};

struct KeyCounts {
    DWORD subKeys = 0;
    DWORD maxSubKeyLen = 0; // UTF-16 units
    DWORD values = 0;
    DWORD maxValueNameLen = 0; // UTF-16 units
    DWORD maxValueLen = 0;     // bytes
    std::int64_t written = 0;
};

inline constexpr std::int64_t kRootKeyId = 1;

// The upcased path of HKEY_CLASSES_ROOT in the machine hive.
inline constexpr std::u16string_view kClassesRootPath = u"SOFTWARE\\CLASSES";

class Hive {
public:
    // The hive of that kind at the current locations, opened (and created when missing) on
    // first use. Throws RegError: ERROR_BADDB for a damaged file, ERROR_CANTOPEN for one that
    // cannot be opened, with LastStorageFailure() telling which. Processes that create one hive
    // at the same moment take turns under its creation lock. A new user's hive (with its
    // write-ahead log, the log's index and its notice file) is readable by the user alone
    // (0600); a new machine hive keeps SQLite's default (0644 less the creation mask), as
    // every user of the installation reads it.
    static std::shared_ptr<Hive> Get(HiveKind kind);

    ~Hive();
    Hive(const Hive&) = delete;
    Hive& operator=(const Hive&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The file that every writer touches after a commit, for watchers to wait on.
    const std::filesystem::path& NoticePath() const { return noticePath_; }

    // Runs `body` inside a write transaction: the outermost one of this thread takes the
    // database's write lock (BEGIN IMMEDIATE), nested ones are savepoints. A RegError or other
    // exception out of `body` rolls its changes back and is passed on.
    template <class Body>
    void Write(Body&& body)
    {
        std::lock_guard lock(mutex_);
        BeginWrite();
        try {
            body();
        } catch (...) {
            AbortWrite();
            throw;
        }
        EndWrite();
    }

    // Runs `body` with the connection held (reads see this thread's open transaction).
    template <class Body>
    void Read(Body&& body)
    {
        std::lock_guard lock(mutex_);
        EnsureOpen();
        body();
    }

    // Closes the connection unless a thread is using it; later calls fail with ERROR_CANTOPEN.
    void Close();

    // For Transaction: the outermost write transaction held across calls.
    void LockAndBeginWrite();
    void CommitAndUnlock();  // throws RegError after rolling back when the commit fails
    void RollbackAndUnlock();

    // ---- Operations; each must run inside Read or Write.
    std::optional<std::int64_t> FindKey(std::u16string_view upath);
    // The key at `upath` when the key `baseId` (above it) still exists, in one look-up.
    std::optional<std::int64_t> FindKeyBelow(std::u16string_view upath, std::int64_t baseId);
    bool KeyExists(std::int64_t id);
    // Opens or creates each level of `segments` below the key `baseId` at `baseUpath`.
    // Returns the last level's id and whether that one was created.
    std::pair<std::int64_t, bool> CreateKeys(std::int64_t baseId, std::u16string_view baseUpath,
                                             const std::vector<std::u16string_view>& segments);
    std::optional<ValueData> GetValue(std::int64_t keyId, std::u16string_view uname);
    void SetValue(std::int64_t keyId, std::u16string_view keyUpath, std::u16string_view name, DWORD type,
                  const BYTE* data, std::size_t size);
    bool DeleteValue(std::int64_t keyId, std::u16string_view keyUpath, std::u16string_view uname);
    std::optional<SubKey> SubKeyAt(std::int64_t keyId, DWORD index);
    std::optional<NamedValue> ValueAt(std::int64_t keyId, DWORD index);
    std::vector<std::u16string> SubKeyNames(std::int64_t keyId);
    std::vector<std::u16string> ValueNames(std::int64_t keyId);
    KeyCounts Counts(std::int64_t keyId);
    bool HasSubKeys(std::int64_t keyId);
    // Deletes the key (its values with it). The caller has checked that it has no sub-keys.
    void DeleteKey(std::int64_t keyId, std::u16string_view upath);
    // Deletes everything below the key and its values; the key itself too unless `keepKey`.
    void DeleteTree(std::int64_t keyId, std::u16string_view upath, bool keepKey);
    // The id of the key at `kClassesRootPath`, created when missing and `create` is set.
    std::optional<std::int64_t> ClassesRoot(bool create);

    // The newest change's sequence number (0 before any), and the changes after `seq`.
    std::int64_t LatestChange();
    std::vector<ChangeRecord> ChangesAfter(std::int64_t seq);

    // Moves the write-ahead log into the database file and empties the log.
    void Checkpoint();

private:
    class Statement;

    Hive(HiveKind kind, std::filesystem::path path);
    void Open();
    // What a database file says of itself: a hive carries the registry's application id;
    // a new database has nothing at all.
    struct Identity {
        std::int64_t applicationId = 0;
        std::int64_t objects = 0;
        bool IsHive() const;
        bool IsEmpty() const { return applicationId == 0 && objects == 0; }
    };
    Identity ReadIdentity();
    std::string JournalMode();
    void Initialise();
    void EnsureOpen();
    [[noreturn]] void NotAHive();
    sqlite3_stmt* Prepare(const char* sql);
    void Exec(const char* sql);
    [[noreturn]] void Fail(int rc, const char* what);
    void LogChange(ChangeKind kind, std::u16string_view upath);
    void Touch(std::int64_t keyId);
    void BeginWrite();
    void EndWrite();
    void AbortWrite();
    void TouchNoticeFile();

    HiveKind kind_;
    std::filesystem::path path_;
    std::filesystem::path noticePath_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::recursive_mutex mutex_;
    int depth_ = 0;
    bool changed_ = false;
    int noticeFd_ = -1;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// Records a storage failure for LastStorageFailure() and, once per file and process, on the
// standard error stream.
void ReportStorageFailure(const std::filesystem::path& path, const std::string& message);

} // namespace registry
