/*
 * Keeps registry keys, values and a log of changes in one SQLite database per hive, and shares one
 * open connection per path within the process. Hive::Get finds or opens the hive; Open checks what
 * the file holds before writing to it and fills a new one. Writes run between LockAndBeginWrite
 * and CommitAndUnlock or RollbackAndUnlock, may nest, and record each change in the same
 * transaction as the data. The outermost commit then touches the notice file, which tells watchers
 * to read the log. SQLite failures go through Fail, which turns them into a thrown RegError.
 */
#include "platform/registry/Hive.h"

#include "platform/base/HResult.h"
#include "platform/registry/Names.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryLocations.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace registry {

namespace {

// "QREG" in the database header tells a hive from any other SQLite file.
constexpr int kApplicationId = 0x51524547;
// Open refuses a hive whose user_version is higher than this and accepts one that is equal or
// lower.
constexpr int kSchemaVersion = 1;
// A writer waits this long for another process's write transaction before giving up.
constexpr int kBusyTimeoutMs = 60000;
// The change log keeps about this many of its newest records.
constexpr std::int64_t kChangesKept = 4096;

// Paths and upcased names are stored high byte first because SQLite compares blobs byte by byte,
// which then equals comparing by code unit. U+0041 becomes 00 41 and U+0100 becomes 01 00, in the
// right order; low byte first they would be 41 00 and 00 01, reversed. DeleteTree's range and the
// ORDER BY upath queries depend on this.
std::string BigEndian(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] >> 8);
        bytes[2 * i + 1] = static_cast<char>(text[i] & 0xFF);
    }
    return bytes;
}

// Used for names as the caller wrote them, which no query here sorts or searches by.
std::string LittleEndian(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

// An odd last byte is dropped, since the length is halved rounding down. The casts to unsigned
// char keep bytes of 0x80 and above from being sign-extended into the other half.
std::u16string FromBigEndian(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8)
                                        | static_cast<unsigned char>(bytes[2 * i + 1]));
    return text;
}

std::u16string FromLittleEndian(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i])
                                        | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

// The root's path is empty, so a key directly below it gets no leading backslash: "" and
// "SOFTWARE" give "SOFTWARE", then "CLASSES" gives "SOFTWARE\CLASSES". FindKey compares whole
// paths, so each path must be built in this one form.
std::u16string JoinPath(std::u16string_view base, std::u16string_view upcasedName)
{
    std::u16string path(base);
    if (!path.empty())
        path += u'\\';
    path += upcasedName;
    return path;
}

// "SOFTWARE\CLASSES" gives "SOFTWARE", and "SOFTWARE" gives the empty path, which is the root. The
// result points into the argument's text and must not outlive it.
std::u16string_view ParentPath(std::u16string_view upath)
{
    const std::size_t slash = upath.rfind(u'\\');
    return slash == std::u16string_view::npos ? std::u16string_view() : upath.substr(0, slash);
}

// Now as a FILETIME count: 100-ns intervals since 1601.
std::int64_t FileTimeNow()
{
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    // The clock counts from 1970, so the constant adds the intervals between 1601 and 1970.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100 + 116444736000000000LL;
}

// The permissions a hive's files are created with. The user's hive is the user's alone.
// The machine hive, beside the installation, is read by every user of it: SQLite's default
// (0644 less the creation mask), and the notice file as before.
constexpr mode_t kUserFileMode = 0600;
// Passed to open alone, without the fchmod that CreateFileWithMode does, so the creation mask
// still applies: 0666 under a mask of 022 becomes 0644.
constexpr mode_t kMachineNoticeMode = 0666;

// Creates the file at `path` with exactly `mode` when there is none, before SQLite opens it:
// SQLite then keeps the file as it is and gives the write-ahead log, its index and any
// rollback journal the database file's permissions. An existing file is not touched (not even
// opened: closing a descriptor of a database file would drop this process's locks on it), and
// a failure is left for SQLite to meet and report.
void CreateFileWithMode(const std::filesystem::path& path, mode_t mode)
{
    // O_EXCL makes the call fail when the file exists, so of several processes only the one that
    // really created it goes on to set the mode.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return;
    // Exactly `mode`, whatever the creation mask took away.
    [[maybe_unused]] const int changed = ::fchmod(fd, mode);
    ::close(fd);
}

// The hive's creation lock: an exclusive lock on its notice file, held while a process makes
// a new database a hive (switches it to write-ahead logging and writes its first keys).
// SQLite answers a switch of the journal mode that meets another process's at once with
// SQLITE_BUSY, without waiting; under this lock processes of the suite switch one at a time.
// The holder's own waits are bounded by the busy timeout, and a holder that dies drops the
// lock. Without a notice file (one that cannot be opened) there is no lock to take.
class CreationLock {
public:
    explicit CreationLock(int fd) : fd_(fd)
    {
        // A signal can interrupt the wait, which is then started again. After any other error fd_
        // becomes -1, which ends the loop and tells the destructor there is nothing to unlock.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR)
                fd_ = -1;
        }
    }
    // Only the lock is given up; the descriptor belongs to the hive, which goes on using it for
    // notices.
    ~CreationLock()
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_UN);
    }
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;

private:
    int fd_;
};

// Kept per thread, so a caller that asks after a failed call reads its own thread's message.
thread_local std::string tLastFailure;

// The mutex guards the other members. The paths are worked out once and again only when the
// environment variable they depend on changes; hives opened under an earlier setting stay in the
// map under their own paths.
struct HiveCache {
    std::mutex mutex;
    bool resolved = false;
    bool variableSet = false;
    std::string variable;
    std::filesystem::path userPath;
    std::filesystem::path machinePath;
    std::map<std::filesystem::path, std::shared_ptr<Hive>> hives;
};

// A child of fork starts with a cache of its own: the parent's connections are not to be
// used there (SQLite's rule), and are left alone.
std::atomic<HiveCache*> gCache{nullptr};

// At exit each hive's connection is closed when no thread is using it, which moves the
// write-ahead log into the database file and removes it.
void CloseAtExit()
{
    // Waiting for the mutex here could hang the exit if a thread still held it, so a busy cache is
    // left as it is. Hive::Close skips a busy hive in the same way.
    HiveCache* cache = gCache.load();
    if (cache == nullptr || !cache->mutex.try_lock())
        return;
    for (auto& [path, hive] : cache->hives)
        hive->Close();
    cache->mutex.unlock();
}

HiveCache& Cache()
{
    // The static's initialiser runs once even when several threads arrive together, so the fork
    // and exit handlers are registered once.
    static const int registered = [] {
        ::pthread_atfork(nullptr, nullptr, [] { gCache.store(nullptr); });
        std::atexit(CloseAtExit);
        return 0;
    }();
    (void)registered;
    HiveCache* cache = gCache.load();
    // Threads may race to create the cache. The exchange lets one win; in a loser it stores the
    // winner's pointer into cache, so the loser deletes its own copy and returns the shared one.
    if (cache == nullptr) {
        auto* fresh = new HiveCache;
        if (gCache.compare_exchange_strong(cache, fresh))
            cache = fresh;
        else
            delete fresh;
    }
    return *cache;
}

} // namespace

std::string LastStorageFailure() { return tLastFailure; }

// The message is remembered for the calling thread every time, but printed only the first time a
// path fails, so a program that keeps retrying does not flood stderr.
void ReportStorageFailure(const std::filesystem::path& path, const std::string& message)
{
    tLastFailure = message;
    static std::mutex mutex;
    // Allocated and never freed, so it can still be used by a failure reported while the process
    // is exiting.
    static std::set<std::filesystem::path>* reported = new std::set<std::filesystem::path>;
    std::lock_guard lock(mutex);
    if (reported->insert(path).second)
        std::fprintf(stderr, "registry: %s\n", message.c_str());
}

// A prepared statement of the connection, reset and unbound when the object goes.
class Hive::Statement {
public:
    // The sqlite3_stmt comes from the hive's cache and is shared by all uses of the same SQL. Two
    // Statements with the same text must therefore not be alive together: the second would rebind
    // the first, and its destructor would reset it.
    Statement(Hive& hive, const char* sql) : hive_(hive), stmt_(hive.Prepare(sql)) {}
    ~Statement()
    {
        // The reset ends the statement's read, which could otherwise hold its snapshot open.
        // Clearing the bindings releases the copied blobs.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes count from 1, as in ?1. The binders return the statement so that calls can be
    // chained.
    Statement& Int(int index, std::int64_t value)
    {
        Check(sqlite3_bind_int64(stmt_, index, value));
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so a temporary such as
    // BigEndian's result may be passed.
    Statement& Blob(int index, std::string_view bytes)
    {
        // A zero-length blob, never NULL, for empty data.
        Check(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_TRANSIENT));
        return *this;
    }

    // True while there is a row.
    bool Step()
    {
        // Anything but a row or the end goes to Fail, which always throws; that is why the
        // function has no return after it.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        hive_.Fail(rc, "a statement failed");
    }
    void Run()
    {
        while (Step()) {
        }
    }

    std::int64_t IntAt(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string BlobAt(int column)
    {
        // SQLite returns a null pointer for a zero-length blob, so null becomes an empty string
        // here. The bytes are copied because the pointer is valid only until the next step or
        // reset.
        const void* data = sqlite3_column_blob(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
    }
    std::string TextAt(int column)
    {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
    }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK)
            hive_.Fail(rc, "a parameter could not be bound");
    }

    Hive& hive_;
    sqlite3_stmt* stmt_;
};

std::shared_ptr<Hive> Hive::Get(HiveKind kind)
{
    // The cache's mutex is held until the hive is open, so two threads asking for the same path
    // cannot open it twice. The cost is that others wait while one hive opens.
    HiveCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    const char* variable = std::getenv(kRegistryFolderVariable);
    // An empty variable counts as unset.
    const bool variableSet = variable != nullptr && variable[0] != '\0';
    if (!cache.resolved || variableSet != cache.variableSet || (variableSet && cache.variable != variable)) {
        Locations locations;
        try {
            locations = CurrentLocations();
        } catch (const std::exception& e) {
            tLastFailure = std::string("the registry's folder is not known: ") + e.what();
            throw RegError{static_cast<LONG>(ERROR_CANTOPEN)};
        }
        cache.userPath = locations.userHive;
        cache.machinePath = locations.machineHive;
        cache.variableSet = variableSet;
        cache.variable = variableSet ? variable : "";
        cache.resolved = true;
    }
    const std::filesystem::path& path = kind == HiveKind::User ? cache.userPath : cache.machinePath;
    auto found = cache.hives.find(path);
    if (found != cache.hives.end())
        return found->second;
    // The hive enters the map only after Open has succeeded. When Open throws, the pointer
    // destroys the half-open hive, and the next Get starts afresh.
    std::shared_ptr<Hive> hive(new Hive(kind, path));
    hive->Open();
    cache.hives.emplace(path, hive);
    return hive;
}

Hive::Hive(HiveKind kind, std::filesystem::path path) : kind_(kind), path_(std::move(path))
{
    noticePath_ = path_;
    noticePath_ += ".notice";
}

bool Hive::Identity::IsHive() const { return applicationId == kApplicationId; }

Hive::~Hive() { Close(); }

// Does nothing when the hive is locked elsewhere or a write is under way. Otherwise it leaves the
// object in place but closed: people may still hold pointers to it, and EnsureOpen then turns
// their writes down with ERROR_CANTOPEN.
void Hive::Close()
{
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || depth_ > 0)
        return;
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some.
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    statements_.clear();
    if (db_ != nullptr)
        sqlite3_close(db_);
    db_ = nullptr;
    if (noticeFd_ >= 0)
        ::close(noticeFd_);
    noticeFd_ = -1;
}

void Hive::EnsureOpen()
{
    if (db_ == nullptr)
        throw RegError{static_cast<LONG>(ERROR_CANTOPEN)};
}

// Always throws. The text in `what` is used only in the default case; the others have wording of
// their own.
void Hive::Fail(int rc, const char* what)
{
    // Extended codes are switched on in Open and carry the primary code in their low byte:
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5, SQLITE_BUSY.
    const int primary = rc & 0xFF;
    const char* detail = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    std::string message = path_.string() + ": ";
    LONG code = ERROR_REGISTRY_IO_FAILED;
    switch (primary) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        code = ERROR_BADDB;
        message += "the registry database is damaged (" + std::string(detail) + "); it was left as it is";
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        code = ERROR_ACCESS_DENIED;
        message += "the registry database cannot be written (" + std::string(detail) + ")";
        break;
    case SQLITE_CANTOPEN:
        code = ERROR_CANTOPEN;
        message += "the registry database cannot be opened (" + std::string(detail) + ")";
        break;
    case SQLITE_FULL:
        code = ERROR_DISK_FULL;
        message += "the disk is full (" + std::string(detail) + ")";
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = ERROR_BUSY;
        message += "the registry database stayed locked by another program (" + std::string(detail) + ")";
        break;
    case SQLITE_NOMEM:
        code = ERROR_OUTOFMEMORY;
        message += "out of memory";
        break;
    default:
        message += std::string(what) + " (" + detail + ")";
        break;
    }
    // These two conditions can pass by themselves, so they are only remembered for
    // LastStorageFailure. Printing them would use up the path's one line on stderr, and a lasting
    // fault later would go unprinted.
    if (code == ERROR_OUTOFMEMORY || code == ERROR_BUSY)
        tLastFailure = message;
    else
        ReportStorageFailure(path_, message);
    throw RegError{code};
}

// Each SQL text is compiled once per connection and kept until Close. Statement resets it after
// use, so what is returned here is ready for new parameters.
sqlite3_stmt* Hive::Prepare(const char* sql)
{
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return found->second;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "a statement could not be prepared");
    statements_.emplace(sql, stmt);
    return stmt;
}

void Hive::Exec(const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    // The error text is freed at once, since Fail asks the connection for its message.
    // sqlite3_free accepts null, which is what a successful call leaves.
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        Fail(rc, sql);
}

void Hive::Open()
{
    // A failure to create the folder is not examined here; opening the database then fails and
    // Fail reports it.
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (kind_ == HiveKind::User)
        CreateFileWithMode(path_, kUserFileMode);
    // SQLITE_OPEN_NOMUTEX gives the connection no lock of its own, so threads must take turns by
    // means of mutex_.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc, "the registry database cannot be opened");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may fall back to a read-only connection when the file cannot be written, so the real
    // state is asked for and not assumed from the flags.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;

    // What the file holds, seen in one snapshot: a hive, a new (empty) database, or
    // something else, which is left alone.
    Exec("BEGIN");
    Identity identity;
    try {
        identity = ReadIdentity();
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Exec("COMMIT");
    const bool isHive = identity.IsHive();
    if (!isHive && !identity.IsEmpty())
        NotAHive();
    if (isHive) {
        // The version is checked before the integrity, so a hive of a later layout is turned down
        // as such.
        std::int64_t version = 0;
        {
            Statement query(*this, "PRAGMA user_version");
            if (query.Step())
                version = query.IntAt(0);
        }
        if (version > kSchemaVersion) {
            ReportStorageFailure(path_, path_.string() + ": the registry database was written by a newer version "
                                                         "of the suite; it was left as it is");
            throw RegError{static_cast<LONG>(ERROR_BADDB)};
        }
        // The check stops at the first problem and answers "ok" when it finds none. It runs at
        // each opening of an existing hive and reads through the database, so its time grows with
        // the hive. No row at all counts as damage, since the verdict is then empty.
        Statement check(*this, "PRAGMA quick_check(1)");
        std::string verdict = check.Step() ? check.TextAt(0) : std::string();
        if (verdict != "ok") {
            ReportStorageFailure(path_, path_.string() + ": the registry database is damaged (" + verdict
                                            + "); it was left as it is");
            throw RegError{static_cast<LONG>(ERROR_BADDB)};
        }
    }
    // A read-only hive can still be read, so Open ends here, before the steps that write. A new
    // database that cannot be written has no keys to offer and is an error.
    if (readOnly_) {
        if (!isHive) {
            ReportStorageFailure(path_, path_.string() + ": the new registry database cannot be written");
            throw RegError{static_cast<LONG>(ERROR_ACCESS_DENIED)};
        }
        return;
    }
    // Opened before the creation lock, which is taken on this descriptor. If it fails, the hive
    // still works, but without that lock and without waking watchers.
    noticeFd_ = ::open(noticePath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC,
                       kind_ == HiveKind::User ? kUserFileMode : kMachineNoticeMode);
    // This setting belongs to the connection and is not stored in the file, so it comes before the
    // early return below and is made at each writable opening.
    Exec("PRAGMA synchronous=NORMAL");
    // A hive already in write-ahead logging (the pager learnt the mode from the file's header
    // in the read above) needs neither the switch nor the lock.
    if (isHive && JournalMode() == "wal")
        return;
    // Lives to the end of the function, so it covers both the switch and Initialise.
    const CreationLock creating(noticeFd_);
    // SQLite cannot enter write-ahead logging inside a transaction, so this stands after the
    // COMMIT above and before the one Initialise begins.
    Exec("PRAGMA journal_mode=WAL");
    if (!isHive)
        Initialise();
}

// The statement is reset on return, so no read is pending when Open goes on to change the mode.
std::string Hive::JournalMode()
{
    Statement query(*this, "PRAGMA journal_mode");
    return query.Step() ? query.TextAt(0) : std::string();
}

// Both callers hold a transaction, so the two answers describe the same moment. A new database has
// application id 0 and no objects.
Hive::Identity Hive::ReadIdentity()
{
    Identity identity;
    {
        Statement query(*this, "PRAGMA application_id");
        if (query.Step())
            identity.applicationId = query.IntAt(0);
    }
    Statement query(*this, "SELECT count(*) FROM sqlite_master");
    if (query.Step())
        identity.objects = query.IntAt(0);
    return identity;
}

void Hive::NotAHive()
{
    ReportStorageFailure(path_, path_.string() + ": the file is not a registry database; it was left as it is");
    throw RegError{static_cast<LONG>(ERROR_BADDB)};
}

void Hive::Initialise()
{
    // Another process may be doing the same at this moment: the write lock makes one of
    // them first, and the other finds everything in place.
    Exec("BEGIN IMMEDIATE");
    try {
        // Asked again under the write lock, because the answer Open got may be out of date:
        // another process can have filled the file since.
        const Identity identity = ReadIdentity();
        if (identity.IsHive()) {
            Exec("COMMIT");
            return;
        }
        if (!identity.IsEmpty())
            NotAHive();
        // AUTOINCREMENT never hands out the id of a deleted row again. A key id held after its key
        // was deleted thus cannot come to mean another key, and change numbers keep rising even
        // when the log is emptied. The indexes serve the enumerations: subkeys of a parent by
        // path, values of a key by id.
        Exec("CREATE TABLE keys("
             " id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " parent INTEGER NOT NULL,"
             " name BLOB NOT NULL,"
             " upath BLOB NOT NULL UNIQUE,"
             " written INTEGER NOT NULL);"
             "CREATE INDEX keys_by_parent ON keys(parent, upath);"
             "CREATE TABLE vals("
             " id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " key INTEGER NOT NULL,"
             " name BLOB NOT NULL,"
             " uname BLOB NOT NULL,"
             " type INTEGER NOT NULL,"
             " data BLOB NOT NULL,"
             " UNIQUE(key, uname));"
             "CREATE INDEX vals_by_key ON vals(key, id);"
             "CREATE TABLE changes("
             " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
             " kind INTEGER NOT NULL,"
             " path BLOB NOT NULL);");
        {
            Statement root(*this, "INSERT OR IGNORE INTO keys(id, parent, name, upath, written) VALUES(?1, 0, x'', x'', ?2)");
            root.Int(1, kRootKeyId).Int(2, FileTimeNow()).Run();
        }
        // The usual first levels: Software in both hives, Software\Classes (the classes root)
        // in the machine's. Creating them logs no change: nobody can watch them yet.
        CreateKeys(kRootKeyId, u"", {u"Software"});
        // Software exists by now, so only Classes is added.
        if (kind_ == HiveKind::Machine)
            CreateKeys(kRootKeyId, u"", {u"Software", u"Classes"});
        // Takes out the records CreateKeys has just logged. The numbers they used are not given
        // out again.
        Exec("DELETE FROM changes");
        // The mark is part of the same transaction as the tables, so another process sees either
        // an empty file or a complete hive, never a marked one without its keys.
        Exec("PRAGMA application_id=1364346183");
        Exec("PRAGMA user_version=1");
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    static_assert(kApplicationId == 1364346183 && kSchemaVersion == 1, "the pragmas above spell these numbers");
}

void Hive::BeginWrite()
{
    EnsureOpen();
    if (readOnly_) {
        ReportStorageFailure(path_, path_.string() + ": the registry database cannot be written (read-only)");
        throw RegError{static_cast<LONG>(ERROR_ACCESS_DENIED)};
    }
    // The outermost write takes SQLite's write lock at once, so waiting for another process
    // happens here and not halfway through the changes. Inner writes become savepoints; they may
    // share one name because SQLite picks the latest savepoint of that name.
    if (depth_ == 0) {
        Exec("BEGIN IMMEDIATE");
        changed_ = false;
    } else {
        Exec("SAVEPOINT nested");
    }
    // Raised last, so a failed BEGIN or SAVEPOINT leaves the depth as it was.
    ++depth_;
}

void Hive::EndWrite()
{
    // With two nested writes the first call takes the depth from 2 to 1 and only merges the
    // savepoint into the outer write; the second takes it to 0 and commits. Until then nothing is
    // visible to other connections.
    --depth_;
    if (depth_ > 0) {
        Exec("RELEASE nested");
        return;
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Fail(rc, "a change could not be committed");
    }
    // Touched only after the commit, so that a watcher woken by it finds the new records in the
    // log.
    if (changed_)
        TouchNoticeFile();
}

void Hive::AbortWrite()
{
    --depth_;
    if (depth_ > 0) {
        // ROLLBACK TO undoes the changes but keeps the savepoint, so it must be released as well.
        // changed_ is not set back, so a later outer commit may touch the notice file with nothing
        // new to tell.
        sqlite3_exec(db_, "ROLLBACK TO nested", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "RELEASE nested", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// On success the mutex stays locked until CommitAndUnlock or RollbackAndUnlock, and each call
// needs exactly one of them. If this throws, the mutex is already free and neither may be called.
void Hive::LockAndBeginWrite()
{
    mutex_.lock();
    try {
        BeginWrite();
    } catch (...) {
        mutex_.unlock();
        throw;
    }
}

// The mutex is released on failure too, so RollbackAndUnlock must not follow an exception from
// here. A failed outermost commit has already been rolled back by EndWrite.
void Hive::CommitAndUnlock()
{
    try {
        EndWrite();
    } catch (...) {
        mutex_.unlock();
        throw;
    }
    mutex_.unlock();
}

void Hive::RollbackAndUnlock()
{
    AbortWrite();
    mutex_.unlock();
}

void Hive::TouchNoticeFile()
{
    if (noticeFd_ < 0)
        return;
    // Every write shows as a modification of the file; its content does not matter.
    const char mark = 1;
    // Overwriting the byte at offset 0 each time keeps the file from growing. A failed write is
    // ignored: the change itself is already committed.
    [[maybe_unused]] const ssize_t written = ::pwrite(noticeFd_, &mark, 1, 0);
}

// Must run inside the write that makes the change, so that the record and the data are committed
// or rolled back together.
void Hive::LogChange(ChangeKind kind, std::u16string_view upath)
{
    Statement insert(*this, "INSERT INTO changes(kind, path) VALUES(?1, ?2)");
    insert.Int(1, static_cast<int>(kind)).Blob(2, BigEndian(upath)).Run();
    changed_ = true;
    const std::int64_t seq = sqlite3_last_insert_rowid(db_);
    // Pruning at every 256th record spares the other inserts the work. At 5120 it deletes up to
    // 1024 and leaves 1025 to 5120, which is 4096 records; before the next round the log can reach
    // 4351. Early on the limit is negative and nothing is deleted.
    if (seq % 256 == 0) {
        Statement prune(*this, "DELETE FROM changes WHERE seq <= ?1");
        prune.Int(1, seq - kChangesKept).Run();
    }
}

// Sets the time of this key alone; its ancestors keep theirs.
void Hive::Touch(std::int64_t keyId)
{
    Statement update(*this, "UPDATE keys SET written = ?2 WHERE id = ?1");
    update.Int(1, keyId).Int(2, FileTimeNow()).Run();
}

std::optional<std::int64_t> Hive::FindKey(std::u16string_view upath)
{
    Statement query(*this, "SELECT id FROM keys WHERE upath = ?1");
    query.Blob(1, BigEndian(upath));
    if (query.Step())
        return query.IntAt(0);
    return std::nullopt;
}

// The second condition makes a deleted base find nothing, even if a key was since created again at
// the same path, because that one has a new id. Whether upath really lies below the base is not
// tested.
std::optional<std::int64_t> Hive::FindKeyBelow(std::u16string_view upath, std::int64_t baseId)
{
    Statement query(*this, "SELECT id FROM keys WHERE upath = ?1 AND EXISTS (SELECT 1 FROM keys WHERE id = ?2)");
    query.Blob(1, BigEndian(upath)).Int(2, baseId);
    if (query.Step())
        return query.IntAt(0);
    return std::nullopt;
}

bool Hive::KeyExists(std::int64_t id)
{
    Statement query(*this, "SELECT 1 FROM keys WHERE id = ?1");
    query.Int(1, id);
    return query.Step();
}

// Walks down from the base and creates what is missing. The flag tells whether the last segment
// was new; no segments give the base itself and false. For Software, Classes with only Software
// present, it steps into SOFTWARE, inserts SOFTWARE\CLASSES, logs a Name change on SOFTWARE and
// returns the new id with true. Call it inside a write, or a failure could leave part of the path
// behind.
std::pair<std::int64_t, bool> Hive::CreateKeys(std::int64_t baseId, std::u16string_view baseUpath,
                                               const std::vector<std::u16string_view>& segments)
{
    std::int64_t id = baseId;
    std::u16string upath(baseUpath);
    bool created = false;
    for (std::u16string_view segment : segments) {
        std::u16string childPath = JoinPath(upath, UpcaseName(segment));
        if (std::optional<std::int64_t> existing = FindKey(childPath)) {
            id = *existing;
            created = false;
        } else {
            Statement insert(*this, "INSERT INTO keys(parent, name, upath, written) VALUES(?1, ?2, ?3, ?4)");
            insert.Int(1, id).Blob(2, LittleEndian(segment)).Blob(3, BigEndian(childPath)).Int(4, FileTimeNow()).Run();
            // Read before LogChange, whose own insert would replace the connection's last row id.
            const std::int64_t child = sqlite3_last_insert_rowid(db_);
            // upath still names the parent at this point; it moves on to the child at the end of
            // the round.
            LogChange(ChangeKind::Name, upath);
            Touch(id);
            id = child;
            created = true;
        }
        upath = std::move(childPath);
    }
    return {id, created};
}

// uname must already be upcased. A value with no data is returned with an empty string, which
// differs from nullopt for a missing one.
std::optional<ValueData> Hive::GetValue(std::int64_t keyId, std::u16string_view uname)
{
    Statement query(*this, "SELECT type, data FROM vals WHERE key = ?1 AND uname = ?2");
    query.Int(1, keyId).Blob(2, BigEndian(uname));
    if (!query.Step())
        return std::nullopt;
    return ValueData{static_cast<DWORD>(query.IntAt(0)), query.BlobAt(1)};
}

void Hive::SetValue(std::int64_t keyId, std::u16string_view keyUpath, std::u16string_view name, DWORD type,
                    const BYTE* data, std::size_t size)
{
    // An existing value keeps its name as first written and its place in the enumeration.
    Statement upsert(*this, "INSERT INTO vals(key, name, uname, type, data) VALUES(?1, ?2, ?3, ?4, ?5)"
                            " ON CONFLICT(key, uname) DO UPDATE SET type = excluded.type, data = excluded.data");
    // Null data is stored as an empty blob whatever size says. The upcased name is the conflict
    // key, so "Path" and "PATH" are one value.
    upsert.Int(1, keyId)
        .Blob(2, LittleEndian(name))
        .Blob(3, BigEndian(UpcaseName(name)))
        .Int(4, type)
        .Blob(5, std::string_view(reinterpret_cast<const char*>(data), data == nullptr ? 0 : size))
        .Run();
    // Logged even when the new data equals the old, since the two are not compared.
    LogChange(ChangeKind::LastSet, keyUpath);
    Touch(keyId);
}

bool Hive::DeleteValue(std::int64_t keyId, std::u16string_view keyUpath, std::u16string_view uname)
{
    {
        Statement remove(*this, "DELETE FROM vals WHERE key = ?1 AND uname = ?2");
        remove.Int(1, keyId).Blob(2, BigEndian(uname)).Run();
    }
    // sqlite3_changes reports on the latest insert, update or delete, so it is asked before
    // LogChange and Touch run theirs. A value that was not there leaves no record and no new time.
    if (sqlite3_changes(db_) == 0)
        return false;
    LogChange(ChangeKind::LastSet, keyUpath);
    Touch(keyId);
    return true;
}

// The index is a position in path order and is counted afresh at each call. When subkeys come or
// go between calls, the same index can mean another key. Past the end the result is nullopt.
std::optional<SubKey> Hive::SubKeyAt(std::int64_t keyId, DWORD index)
{
    Statement query(*this, "SELECT name, written FROM keys WHERE parent = ?1 ORDER BY upath LIMIT 1 OFFSET ?2");
    query.Int(1, keyId).Int(2, index);
    if (!query.Step())
        return std::nullopt;
    return SubKey{FromLittleEndian(query.BlobAt(0)), query.IntAt(1)};
}

// Ordering by id lists values as they were first set; SetValue keeps the id of one it overwrites.
std::optional<NamedValue> Hive::ValueAt(std::int64_t keyId, DWORD index)
{
    Statement query(*this, "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2");
    query.Int(1, keyId).Int(2, index);
    if (!query.Step())
        return std::nullopt;
    return NamedValue{FromLittleEndian(query.BlobAt(0)), ValueData{static_cast<DWORD>(query.IntAt(1)), query.BlobAt(2)}};
}

std::vector<std::u16string> Hive::SubKeyNames(std::int64_t keyId)
{
    std::vector<std::u16string> names;
    Statement query(*this, "SELECT name FROM keys WHERE parent = ?1 ORDER BY upath");
    query.Int(1, keyId);
    while (query.Step())
        names.push_back(FromLittleEndian(query.BlobAt(0)));
    return names;
}

std::vector<std::u16string> Hive::ValueNames(std::int64_t keyId)
{
    std::vector<std::u16string> names;
    Statement query(*this, "SELECT name FROM vals WHERE key = ?1 ORDER BY id");
    query.Int(1, keyId);
    while (query.Step())
        names.push_back(FromLittleEndian(query.BlobAt(0)));
    return names;
}

// Lengths of names are stored in bytes and halved into UTF-16 units: "Software" takes 16 bytes and
// counts 8, with no terminator. Data lengths stay in bytes. coalesce turns the NULL that max gives
// for no rows into 0. The three queries agree with each other for certain only inside one
// transaction.
KeyCounts Hive::Counts(std::int64_t keyId)
{
    KeyCounts counts;
    {
        Statement query(*this, "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1");
        query.Int(1, keyId);
        if (query.Step()) {
            counts.subKeys = static_cast<DWORD>(query.IntAt(0));
            counts.maxSubKeyLen = static_cast<DWORD>(query.IntAt(1) / 2);
        }
    }
    {
        Statement query(*this, "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0)"
                               " FROM vals WHERE key = ?1");
        query.Int(1, keyId);
        if (query.Step()) {
            counts.values = static_cast<DWORD>(query.IntAt(0));
            counts.maxValueNameLen = static_cast<DWORD>(query.IntAt(1) / 2);
            counts.maxValueLen = static_cast<DWORD>(query.IntAt(2));
        }
    }
    Statement query(*this, "SELECT written FROM keys WHERE id = ?1");
    query.Int(1, keyId);
    if (query.Step())
        counts.written = query.IntAt(0);
    return counts;
}

bool Hive::HasSubKeys(std::int64_t keyId)
{
    Statement query(*this, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1");
    query.Int(1, keyId);
    return query.Step();
}

// Removes one key and its values without looking for subkeys. The caller must have dealt with
// those, as DeleteTree does, or their rows would stay with a parent that no longer exists.
void Hive::DeleteKey(std::int64_t keyId, std::u16string_view upath)
{
    std::int64_t parent = 0;
    {
        // The parent is read first, as the row that names it is about to go.
        Statement query(*this, "SELECT parent FROM keys WHERE id = ?1");
        query.Int(1, keyId);
        if (query.Step())
            parent = query.IntAt(0);
    }
    {
        Statement remove(*this, "DELETE FROM vals WHERE key = ?1");
        remove.Int(1, keyId).Run();
    }
    {
        Statement remove(*this, "DELETE FROM keys WHERE id = ?1");
        remove.Int(1, keyId).Run();
    }
    // Deleting SOFTWARE\CLASSES logs Name on SOFTWARE, whose list of subkeys changed, and Deleted
    // on SOFTWARE\CLASSES itself.
    LogChange(ChangeKind::Name, ParentPath(upath));
    LogChange(ChangeKind::Deleted, upath);
    // Parent 0 is what the root's row carries, and no key has that id.
    if (parent != 0)
        Touch(parent);
}

void Hive::DeleteTree(std::int64_t keyId, std::u16string_view upath, bool keepKey)
{
    // Below a key at P are the paths from P "\" up to (not including) P "]": backslash is
    // U+005C and "]" U+005D, and the paths compare by code unit. Below the root is everything
    // but the root.
    const std::vector<std::u16string> children = SubKeyNames(keyId);
    if (keyId == kRootKeyId) {
        // The SQL spells the root's id as 1, so this branch relies on kRootKeyId having that
        // value.
        Exec("DELETE FROM vals WHERE key <> 1; DELETE FROM keys WHERE id <> 1");
    } else {
        // For the key A the bounds are "A\" and "A]". "A\B" lies between them; "AB" sorts below
        // the first and "A_B" above the second, so siblings that merely begin alike are spared.
        const std::string low = BigEndian(std::u16string(upath) + u'\\');
        const std::string high = BigEndian(std::u16string(upath) + u']');
        {
            // Values go before keys, because the subquery finds them through the key rows that the
            // next statement deletes.
            Statement remove(*this, "DELETE FROM vals WHERE key IN (SELECT id FROM keys WHERE upath > ?1 AND upath < ?2)");
            remove.Blob(1, low).Blob(2, high).Run();
        }
        Statement remove(*this, "DELETE FROM keys WHERE upath > ?1 AND upath < ?2");
        remove.Blob(1, low).Blob(2, high).Run();
    }
    bool hadValues = false;
    {
        Statement remove(*this, "DELETE FROM vals WHERE key = ?1");
        remove.Int(1, keyId).Run();
        // Taken at once, before another statement changes the count.
        hadValues = sqlite3_changes(db_) > 0;
    }
    // DeleteKey logs the removal of the top key; the keys that were below it get no records of
    // their own.
    if (!keepKey) {
        DeleteKey(keyId, upath);
        return;
    }
    // When the key stays, each direct child gets a Deleted record, and deeper keys get none. The
    // names were collected before the rows were deleted.
    for (const std::u16string& child : children)
        LogChange(ChangeKind::Deleted, JoinPath(upath, UpcaseName(child)));
    if (!children.empty())
        LogChange(ChangeKind::Name, upath);
    if (hadValues)
        LogChange(ChangeKind::LastSet, upath);
    if (hadValues || !children.empty())
        Touch(keyId);
}

// With create set this may write, so the caller must then be inside a write.
std::optional<std::int64_t> Hive::ClassesRoot(bool create)
{
    if (std::optional<std::int64_t> id = FindKey(kClassesRootPath))
        return id;
    if (!create)
        return std::nullopt;
    return CreateKeys(kRootKeyId, u"", {u"Software", u"Classes"}).first;
}

// Gives the starting point for ChangesAfter, or 0 for an empty log, which is below every record's
// number.
std::int64_t Hive::LatestChange()
{
    Statement query(*this, "SELECT coalesce(max(seq), 0) FROM changes");
    return query.Step() ? query.IntAt(0) : 0;
}

// Returns records oldest first and without the one numbered seq. Those LogChange has pruned are no
// longer there to return.
std::vector<ChangeRecord> Hive::ChangesAfter(std::int64_t seq)
{
    std::vector<ChangeRecord> changes;
    Statement query(*this, "SELECT seq, kind, path FROM changes WHERE seq > ?1 ORDER BY seq");
    query.Int(1, seq);
    while (query.Step())
        changes.push_back({query.IntAt(0), static_cast<ChangeKind>(query.IntAt(1)), FromBigEndian(query.BlobAt(2))});
    return changes;
}

void Hive::Checkpoint()
{
    // Copies the write-ahead log into the database file and empties it. SQLITE_BUSY, when other
    // connections stand in the way, is accepted because the committed data is still in the log.
    // Inside an open transaction of this connection SQLite answers SQLITE_LOCKED, which does count
    // as a failure.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Fail(rc, "the registry database could not be written through");
}

} // namespace registry
