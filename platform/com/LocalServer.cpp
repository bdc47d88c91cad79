/*
 * Keeps the class objects this process registers and obtains those of other processes. Registering
 * one for local-server use records it in the ClassTable and writes this process's endpoint to a
 * file named after the CLSID. A client reads that file, connects and sends kGetClassObject, which
 * ServeClassObject answers from the table; if no server answers, LocalServerClassObject starts the
 * program and polls the file. Table entries change under the table's lock, while the files are
 * written after it is released. ClientWatch separately reports when no client connection has been
 * open for a while.
 */
#include "platform/com/LocalServer.h"

#include "platform/base/Process.h"
#include "platform/com/ComPtr.h"
#include "platform/com/MarshalState.h"
#include "platform/com/RuntimeFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <optional>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

namespace com {

namespace {

std::atomic<DWORD> startTimeout{30000};

struct ClassEntry {
    CLSID clsid{};
    DWORD flags = 0;
    bool local = false;   // offered to other processes
    bool suspended = false;
    bool used = false;    // a single-use one that has served its request
    // Filled by HoldObject for local entries only. Object ids start at 1, so ServeClassObject can
    // use 0 for "no match".
    std::uint64_t objectId = 0;
    ComPtr<IUnknown> factory;
};

class ClassTable {
public:
    std::mutex lock;
    std::map<DWORD, ClassEntry> entries;
    // Starts at 1, so the 0 that CoRegisterClassObject stores before a failure does not name the
    // first entry.
    DWORD nextCookie = 1;
    bool processSuspended = false;
    // Set while the process or any class object is suspended, so that the served calls of a
    // process that suspends nothing never wait for the table's lock.
    std::atomic<bool> anySuspended{false};
    bool handlerSet = false;
};

ClassTable& Classes()
{
    // Never destroyed, so a request still being served while the process exits finds the lock and
    // entries intact.
    static ClassTable* table = new ClassTable;
    return *table;
}

std::filesystem::path ClassFolder(HRESULT& hr)
{
    std::filesystem::path folder;
    hr = RuntimeSubfolder("classes", folder);
    return SUCCEEDED(hr) ? folder : std::filesystem::path();
}

std::string ClassName(REFCLSID clsid)
{
    // The formatted text holds only hexadecimal digits, dashes and braces, so narrowing each
    // character to char loses nothing.
    const std::u16string text = FormatGuid(clsid);
    return std::string(text.begin(), text.end());
}

// A file that is missing or cannot be opened reads as an empty string, which the callers take as
// naming no server.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Offers, or stops offering, the class to other processes: the class's file names this
// process's endpoint. Stopping creates no folder, so a server that quits after its
// registry's folder was removed leaves nothing behind.
void Publish(REFCLSID clsid, bool offered)
{
    std::string endpoint;
    if (FAILED(detail::OwnEndpoint(endpoint)))
        return;
    if (!offered) {
        std::filesystem::path folder;
        if (FAILED(RuntimeFolderPath(folder)))
            return;
        const std::filesystem::path file = folder / "classes" / ClassName(clsid);
        // Another server may have published the same class since, so the file is removed only
        // while it still names this process.
        if (ReadText(file) == endpoint)
            ::unlink(file.c_str());
        return;
    }
    HRESULT hr;
    const std::filesystem::path folder = ClassFolder(hr);
    if (FAILED(hr))
        return;
    WritePrivateFile(folder / (ClassName(clsid) + "." + endpoint + ".new"), folder / ClassName(clsid), endpoint);
}

// Serves a request for a class object from another process: {CLSID, IID} -> reference.
HRESULT ServeClassObject(FrameReader& in, detail::Connection& from, FrameWriter& out)
{
    const CLSID clsid = in.Guid();
    const IID iid = in.Guid();
    if (!in.Ok())
        return RPC_E_INVALID_DATAPACKET;
    ClassTable& table = Classes();
    std::uint64_t objectId = 0;
    bool unpublish = false;
    {
        std::lock_guard hold(table.lock);
        if (table.processSuspended)
            return CO_E_SERVER_STOPPING;
        // Entries are visited in cookie order, so the earliest usable registration of a class
        // wins.
        for (auto& [cookie, entry] : table.entries) {
            if (entry.clsid == clsid && entry.local && !entry.suspended && !entry.used) {
                objectId = entry.objectId;
                if (entry.flags == REGCLS_SINGLEUSE) {
                    // Marked under the same lock as the search, so two simultaneous requests
                    // cannot both get a single-use class object.
                    entry.used = true;
                    unpublish = true;
                }
                break;
            }
        }
    }
    if (objectId == 0)
        return CO_E_SERVER_STOPPING;
    if (unpublish)
        Publish(clsid, false);
    return detail::WriteExportedRef(out, objectId, iid, &from);
}

// The connections that other processes made to this one, and the function to call once
// none has been open for the grace (run by one thread of its own, started by the first watch).
class ClientWatch {
public:
    std::mutex lock;
    std::condition_variable changed;
    std::size_t open = 0;
    std::uint64_t changes = 0; // every open and close, and every new watch
    std::function<void()> unused;
    bool running = false;

    // Waits until nothing is open, then for a full grace period without change. Comparing
    // `changes` instead of `open` matters: if a client connects and leaves within the period,
    // `open` is 0 again but `changes` has grown by 2, so the period starts afresh.
    void Run()
    {
        std::unique_lock hold(lock);
        while (true) {
            changed.wait(hold, [this] { return open == 0; });
            const std::uint64_t seen = changes;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kNoClientsGraceMs);
            if (changed.wait_until(hold, deadline, [&] { return changes != seen; }))
                continue;
            // Copied under the lock and called without it, so the function may itself call
            // WatchForNoClients, and connections may open or close meanwhile, without deadlock.
            const std::function<void()> call = unused;
            hold.unlock();
            if (call)
                call();
            hold.lock();
            // Keeps the function from being called again for the same idle spell. `seen` dates
            // from before the call, so a change made during it ends this wait at once.
            changed.wait(hold, [&] { return changes != seen; });
        }
    }
};

ClientWatch& Clients()
{
    static ClientWatch* watch = new ClientWatch;
    return *watch;
}

void ClientsChanged(bool opened)
{
    ClientWatch& watch = Clients();
    {
        std::lock_guard hold(watch.lock);
        if (opened)
            ++watch.open;
        else
            --watch.open;
        ++watch.changes;
    }
    watch.changed.notify_all();
}

} // namespace

void WatchForNoClients(std::function<void()> unused)
{
    ClientWatch& watch = Clients();
    {
        std::lock_guard hold(watch.lock);
        watch.unused = std::move(unused);
        ++watch.changes;
        // At most one thread is ever started. An empty function starts none, and if one is already
        // running it stays but has nothing to call.
        if (watch.unused && !std::exchange(watch.running, true))
            std::thread([&watch] { watch.Run(); }).detach();
    }
    watch.changed.notify_all();
}

void SetServerStartTimeout(DWORD timeoutMs) { startTimeout = timeoutMs; }
DWORD ServerStartTimeout() { return startTimeout; }

std::u16string ServerPathOf(std::u16string text)
{
    // Quotes are stripped only as a pair around the whole text; the size test keeps a lone quote
    // character from counting as both ends.
    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

namespace detail {

HRESULT LocalClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    ClassTable& table = Classes();
    ComPtr<IUnknown> factory;
    {
        std::lock_guard hold(table.lock);
        for (auto& [cookie, entry] : table.entries) {
            if (entry.clsid == clsid && !entry.suspended && !entry.used) {
                // The extra reference keeps the factory alive if it is revoked meanwhile, and lets
                // QueryInterface, which is the factory's own code, run outside the lock.
                factory = entry.factory;
                break;
            }
        }
    }
    if (!factory)
        return REGDB_E_CLASSNOTREG;
    return factory->QueryInterface(riid, object);
}

void ClientConnectionOpened() { ClientsChanged(true); }
void ClientConnectionClosed() { ClientsChanged(false); }

bool IsSuspendedClassObject(std::uint64_t objectId)
{
    ClassTable& table = Classes();
    // Pairs with the release stores made when something is suspended; while the flag is clear the
    // call costs one atomic load.
    if (!table.anySuspended.load(std::memory_order_acquire))
        return false;
    std::lock_guard hold(table.lock);
    for (const auto& [cookie, entry] : table.entries) {
        if (entry.local && entry.objectId == objectId)
            return table.processSuspended || entry.suspended;
    }
    return false;
}

namespace {

// The class object from the server that the class's file names, if it answers.
HRESULT AskRunningServer(const std::filesystem::path& file, REFCLSID clsid, REFIID riid, void** object)
{
    const std::string endpoint = ReadText(file);
    if (endpoint.empty())
        return CO_E_SERVER_STOPPING;
    std::shared_ptr<Connection> connection;
    HRESULT hr = ConnectTo(endpoint, connection);
    if (FAILED(hr)) {
        // The file is read again because a new server may have published itself during the failed
        // connection attempt, and its entry must survive.
        if (ReadText(file) == endpoint)
            ::unlink(file.c_str()); // left by a server that died
        return hr;
    }
    FrameWriter body;
    // ServeClassObject reads the two identifiers in this order, class first.
    body.Guid(clsid);
    body.Guid(riid);
    Frame reply;
    std::size_t offset = 0;
    hr = connection->Call(0, IID_NULL, kGetClassObject, body.Data(), reply, offset);
    if (FAILED(hr))
        return hr;
    FrameReader reader(reply.data() + offset, reply.size() - offset);
    return ReadObjectRef(reader, riid, object);
}

// Holds an exclusive lock on a file for its lifetime.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
    {
        // O_CLOEXEC matters because a flock lock belongs to the open file description: a started
        // server that inherited the descriptor would keep the lock after this process closed its
        // own.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

HRESULT LocalServerClassObject(REFCLSID clsid, const std::u16string& serverPath, REFIID riid, void** object)
{
    HRESULT hr;
    const std::filesystem::path folder = ClassFolder(hr);
    if (FAILED(hr))
        return hr;
    const std::filesystem::path file = folder / ClassName(clsid);
    // Held until the function returns, so of several clients wanting the same class only one
    // starts a server; the others wait, then find the file it published.
    FileLock lock(folder / (ClassName(clsid) + ".lock"));
    if (!lock.Held())
        return E_ACCESSDENIED;
    if (std::filesystem::exists(file) && SUCCEEDED(AskRunningServer(file, clsid, riid, object)))
        return S_OK;
    // The whole string is taken as a path, without arguments, and must name an executable regular
    // file before anything is started.
    const std::filesystem::path program(serverPath);
    struct stat status {};
    if (program.empty() || ::stat(program.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        ::access(program.c_str(), X_OK) != 0)
        return CO_E_SERVER_EXEC_FAILURE;
    // What the file names before the start. A server that answered but refused, being suspended
    // for instance, is still named there, and the loop must not mistake it for the new one.
    const std::string stale = ReadText(file);
    std::optional<base::Process> server;
    try {
        server.emplace(base::Process::Start(program, {"-Embedding"}));
    } catch (const std::exception&) {
        return CO_E_SERVER_EXEC_FAILURE;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ServerStartTimeout());
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string named = ReadText(file);
        // A failed request is not final: the loop asks again every 5 ms or so until the deadline
        // or until the started process ends.
        if (!named.empty() && named != stale && SUCCEEDED(AskRunningServer(file, clsid, riid, object)))
            return S_OK;
        if (server->HasEnded())
            return CO_E_SERVER_EXEC_FAILURE;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // No client will ever reach the server this request started: it would run on alone.
    ::kill(server->Id(), SIGKILL);
    // Collects the killed child, so that it does not remain as a zombie.
    server->Wait();
    return CO_E_SERVER_EXEC_FAILURE;
}

} // namespace detail

} // namespace com

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie)
{
    if (factory == nullptr || cookie == nullptr)
        return E_INVALIDARG;
    *cookie = 0;
    com::ClassTable& table = com::Classes();
    {
        // The request handler is set once, before any class is published, so a client that finds
        // the file also finds requests being answered.
        std::lock_guard hold(table.lock);
        if (!table.handlerSet) {
            com::detail::SetControlHandler(com::detail::kGetClassObject, com::ServeClassObject);
            table.handlerSet = true;
        }
    }
    com::ClassEntry entry;
    entry.clsid = clsid;
    // The suspended bit moves to its own field because ServeClassObject compares `flags` with
    // REGCLS_SINGLEUSE for equality, which a leftover bit would defeat.
    entry.flags = flags & ~REGCLS_SUSPENDED;
    entry.local = (context & CLSCTX_LOCAL_SERVER) != 0;
    entry.suspended = (flags & REGCLS_SUSPENDED) != 0;
    entry.factory = factory;
    if (entry.local) {
        // The hold is taken before the entry enters the table, so a request never sees a local
        // entry without its object id; if it fails, nothing has been registered.
        const HRESULT hr = com::detail::HoldObject(factory, entry.objectId);
        if (FAILED(hr))
            return hr;
    }
    bool offered;
    {
        std::lock_guard hold(table.lock);
        *cookie = table.nextCookie++;
        // Decided before the entry is moved into the table, and under the lock, so that a
        // concurrent suspension is either seen here or sees the new entry.
        offered = entry.local && !entry.suspended && !table.processSuspended;
        if (entry.suspended)
            table.anySuspended.store(true, std::memory_order_release);
        table.entries.emplace(*cookie, std::move(entry));
    }
    if (offered)
        com::Publish(clsid, true);
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie)
{
    com::ClassTable& table = com::Classes();
    com::ClassEntry entry;
    {
        std::lock_guard hold(table.lock);
        auto found = table.entries.find(cookie);
        if (found == table.entries.end())
            return E_INVALIDARG;
        // Moved out so that the factory reference is dropped when the function returns, after the
        // lock is released; a factory's final Release may run code that uses this table.
        entry = std::move(found->second);
        table.entries.erase(found);
    }
    if (entry.local) {
        // The class is withdrawn before its hold goes, so new clients stop being directed to an
        // object about to be let go.
        com::Publish(entry.clsid, false);
        com::detail::RevokeObjectHold(entry.objectId);
    }
    return S_OK;
}

HRESULT CoSuspendClassObjects()
{
    com::ClassTable& table = com::Classes();
    std::vector<CLSID> offered;
    {
        std::lock_guard hold(table.lock);
        // Set before the files are removed, so clients that have already read one are refused by
        // ServeClassObject, and classes registered from now on are not published.
        table.processSuspended = true;
        table.anySuspended.store(true, std::memory_order_release);
        for (auto& [cookie, entry] : table.entries)
            if (entry.local)
                offered.push_back(entry.clsid);
    }
    for (const CLSID& clsid : offered)
        com::Publish(clsid, false);
    return S_OK;
}

HRESULT CoResumeClassObjects()
{
    com::ClassTable& table = com::Classes();
    std::vector<CLSID> offered;
    {
        std::lock_guard hold(table.lock);
        table.processSuspended = false;
        table.anySuspended.store(false, std::memory_order_release);
        for (auto& [cookie, entry] : table.entries) {
            // Resuming also clears the suspension an entry was registered with, so a class
            // registered with REGCLS_SUSPENDED is first published here.
            entry.suspended = false;
            // A single-use class object that has served its request stays withdrawn.
            if (entry.local && !entry.used)
                offered.push_back(entry.clsid);
        }
    }
    for (const CLSID& clsid : offered)
        com::Publish(clsid, true);
    return S_OK;
}
