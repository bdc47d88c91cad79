/*
 * Shares running objects between processes through a folder with one file per registration, while
 * the objects themselves stay with the process that registered them. A file names that process's
 * endpoint, a cookie and the moniker's bytes; the cookie leads to the object through a map in the
 * process's memory. A lookup reads the files, keeps those whose process answers and whose moniker
 * matches, then takes the object from its own map or asks the other process for it. Registering
 * therefore fills the map before the file appears, and revoking undoes both.
 */
#include "platform/com/RunningObjectTable.h"

#include "platform/com/ComObject.h"
#include "platform/com/MarshalState.h"
#include "platform/com/RuntimeFolder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace com {

namespace {

// An entry file: this tag, the registering process's endpoint, its cookie, the moniker.
constexpr std::uint32_t kEntryTag = 0x31544F52; // "ROT1"
// 2 MiB (2,097,152 bytes); ReadEntry skips a larger file before allocating memory for it.
constexpr std::uintmax_t kMaxEntryBytes = 2u << 20;

// What Revoke needs to undo a registration: the hold must be given back in the same kind, strong
// or weak, as it was taken.
struct Registration {
    std::uint64_t objectId = 0;
    detail::Hold hold = detail::Hold::Strong;
    std::filesystem::path file;
};

// This process's registrations.
class Registrations {
public:
    std::mutex lock;
    std::map<DWORD, Registration> byCookie;
    // Counting starts at 1 because Register leaves 0 in the caller's cookie when it fails.
    DWORD nextCookie = 1;
};

Registrations& Registered()
{
    // Never deleted, so the map and its lock still work for calls made while static objects are
    // being destroyed at exit.
    static auto* registrations = new Registrations;
    return *registrations;
}

struct Entry {
    std::filesystem::path file;
    std::string endpoint;
    std::uint64_t cookie = 0;
    std::vector<std::uint8_t> moniker;
};

HRESULT EntryFolder(std::filesystem::path& folder) { return RuntimeSubfolder("running", folder); }

// On false the entry may be partly filled and must not be used.
bool ReadEntry(const std::filesystem::path& file, Entry& entry)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxEntryBytes)
        return false;
    std::vector<std::uint8_t> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return false;
    FrameReader reader(bytes);
    if (reader.U32() != kEntryTag)
        return false;
    entry.endpoint = reader.Narrow();
    entry.cookie = reader.U64();
    const std::uint32_t length = reader.U32();
    const std::uint8_t* moniker = reader.Take(length);
    // The moniker must end exactly where the file does; a length that is too long or bytes left
    // over make the file no entry.
    if (moniker == nullptr || reader.Left() != 0)
        return false;
    entry.moniker.assign(moniker, moniker + length);
    entry.file = file;
    return true;
}

// Written whole under another name, then renamed, so readers never see part of an entry.
HRESULT WriteEntry(const Registration& registration, const std::string& endpoint, DWORD cookie,
                   const std::vector<std::uint8_t>& moniker)
{
    FrameWriter writer;
    writer.U32(kEntryTag);
    writer.Narrow(endpoint);
    writer.U64(cookie);
    writer.U32(static_cast<std::uint32_t>(moniker.size()));
    writer.Bytes(moniker.data(), moniker.size());
    std::filesystem::path temporary = registration.file;
    // Appends to the name, so "x.7" becomes "x.7.new", whose extension is the one LiveEntries
    // passes over.
    temporary += ".new";
    const auto& bytes = writer.Data();
    return WritePrivateFile(temporary, registration.file,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// True when the entry's process still runs; the entry of one that died is removed.
bool Reachable(const Entry& entry, const std::string& own)
{
    if (entry.endpoint == own)
        return true;
    std::shared_ptr<detail::Connection> connection;
    const HRESULT hr = detail::ConnectTo(entry.endpoint, connection);
    // Only this result is taken to mean that the process died. After another failure the entry is
    // left out of this lookup, but its file stays for later ones.
    if (hr == RPC_E_DISCONNECTED) {
        std::error_code ignored;
        std::filesystem::remove(entry.file, ignored);
    }
    return SUCCEEDED(hr);
}

// The entries of running processes, in the order of their files' names.
std::vector<Entry> LiveEntries()
{
    std::filesystem::path folder;
    std::string own;
    if (FAILED(EntryFolder(folder)) || FAILED(detail::OwnEndpoint(own)))
        return {};
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // An error while listing ends the loop without throwing, and the files found up to then are
    // still used.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".new")
            files.push_back(it->path());
    }
    // Directory order is unspecified, so sorting makes lookups repeatable. Names compare as text:
    // of one process's entries, cookie 10 comes before cookie 2.
    std::sort(files.begin(), files.end());
    std::vector<Entry> entries;
    for (const std::filesystem::path& file : files) {
        Entry entry;
        // Reachable may have to connect to the entry's process, so each lookup can cost a
        // connection attempt for every foreign entry, even those whose moniker doesn't match.
        if (ReadEntry(file, entry) && Reachable(entry, own))
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<Entry> EntriesNamed(const std::vector<std::uint8_t>& moniker)
{
    std::vector<Entry> entries = LiveEntries();
    // Two monikers are the same here only when their bytes are identical; IMoniker::IsEqual isn't
    // asked.
    std::erase_if(entries, [&](const Entry& entry) { return entry.moniker != moniker; });
    return entries;
}

std::uint64_t RegisteredObject(std::uint64_t cookie)
{
    Registrations& registrations = Registered();
    std::lock_guard hold(registrations.lock);
    auto found = registrations.byCookie.find(static_cast<DWORD>(cookie));
    // An entry holds 64 bits of cookie, the map's key 32. Cookie 0x100000001 is cut to 1 and may
    // find registration 1, but comparing the full value rejects it. An answer of 0 means no such
    // registration.
    return found == registrations.byCookie.end() || found->first != cookie ? 0 : found->second.objectId;
}

// Another process asks for the object of one of this process's entries: {cookie} -> reference.
HRESULT ServeRunning(FrameReader& in, detail::Connection& from, FrameWriter& out)
{
    // The cookie comes from another process, so it is looked up only once it is known to have been
    // read whole.
    const std::uint64_t cookie = in.U64();
    if (!in.Ok())
        return RPC_E_INVALID_DATAPACKET;
    const std::uint64_t objectId = RegisteredObject(cookie);
    if (objectId == 0 || FAILED(detail::WriteExportedRef(out, objectId, IID_IUnknown, &from)))
        return MK_E_UNAVAILABLE;
    return S_OK;
}

// The object of an entry, for the calling apartment; MK_E_UNAVAILABLE when it is gone.
HRESULT EntryObject(const Entry& entry, IUnknown** object)
{
    std::string own;
    detail::OwnEndpoint(own);
    void** out = reinterpret_cast<void**>(object);
    // An object of this process is reached through the map, with no call over a connection.
    if (entry.endpoint == own) {
        const std::uint64_t objectId = RegisteredObject(entry.cookie);
        if (objectId == 0 || FAILED(detail::ExportedObject(objectId, IID_IUnknown, out)))
            return MK_E_UNAVAILABLE;
        return S_OK;
    }
    std::shared_ptr<detail::Connection> connection;
    if (FAILED(detail::ConnectTo(entry.endpoint, connection)))
        return MK_E_UNAVAILABLE;
    FrameWriter body;
    body.U64(entry.cookie);
    detail::Frame reply;
    std::size_t offset = 0;
    if (FAILED(connection->Call(0, IID_NULL, detail::kGetRunning, body.Data(), reply, offset)))
        return MK_E_UNAVAILABLE;
    FrameReader reader(reply.data() + offset, reply.size() - offset);
    // A reference can be read successfully and still be null, which counts as unavailable.
    // Failures here share one result, so GetObject can simply go on to the next entry.
    if (FAILED(detail::ReadObjectRef(reader, IID_IUnknown, out)) || *object == nullptr)
        return MK_E_UNAVAILABLE;
    return S_OK;
}

// Walks a list fixed when EnumRunning made it, so later registrations don't show. Clones share the
// list, which is const, but each has its own position.
class MonikerEnumerator final : public ComObject<MonikerEnumerator, IEnumMoniker> {
public:
    using List = std::shared_ptr<const std::vector<ComPtr<IMoniker>>>;
    MonikerEnumerator(List monikers, std::size_t position) : monikers_(std::move(monikers)), position_(position) {}

    HRESULT Next(ULONG count, IMoniker** monikers, ULONG* fetched) override
    {
        // Without `fetched` the caller couldn't tell how many it got, so leaving it out is allowed
        // only when asking for one.
        if (monikers == nullptr || (fetched == nullptr && count != 1))
            return E_INVALIDARG;
        ULONG given = 0;
        // Each moniker handed out carries a reference that the caller must release. Slots beyond
        // the number given are not written.
        for (; given < count && position_ < monikers_->size(); ++given, ++position_)
            (*monikers_)[position_].CopyTo(&monikers[given]);
        if (fetched != nullptr)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }

    HRESULT Skip(ULONG count) override
    {
        // The position never passes the end, so this can't wrap below zero. With 5 monikers and
        // position 3, Skip(4) finds 2 left, moves to 5 and returns S_FALSE.
        const std::size_t left = monikers_->size() - position_;
        position_ += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }

    HRESULT Reset() override
    {
        position_ = 0;
        return S_OK;
    }

    HRESULT Clone(IEnumMoniker** enumerator) override
    {
        if (enumerator == nullptr)
            return E_POINTER;
        *enumerator = MonikerEnumerator::Create(monikers_, position_).Detach();
        return S_OK;
    }

private:
    List monikers_;
    std::size_t position_;
};

// Has no state of its own: registrations belong to the process and entries to the folder, so one
// table object can revoke what another registered.
class RunningObjectTable final : public ComObject<RunningObjectTable, IRunningObjectTable> {
public:
    IRunningObjectTable_METHODS
};

HRESULT RunningObjectTable::Register(DWORD flags, IUnknown* object, IMoniker* name, DWORD* cookie)
{
    if (cookie == nullptr)
        return E_POINTER;
    *cookie = 0;
    if (object == nullptr || name == nullptr || (flags & ~ROTFLAGS_REGISTRATIONKEEPSALIVE) != 0)
        return E_INVALIDARG;
    std::vector<std::uint8_t> moniker;
    HRESULT hr = detail::MonikerBytes(name, moniker);
    if (FAILED(hr))
        return hr;
    // Other processes make the moniker again from its bytes: only this layer's monikers can be.
    ComPtr<IMoniker> readable;
    if (FAILED(detail::MonikerFromBytes(moniker, readable.ReleaseAndGetAddressOf())))
        return E_INVALIDARG;
    std::filesystem::path folder;
    std::string own;
    hr = EntryFolder(folder);
    if (SUCCEEDED(hr))
        hr = detail::OwnEndpoint(own);
    if (FAILED(hr))
        return hr;
    // Looked up before this registration's own file exists, which would otherwise be found as
    // well. An earlier entry doesn't prevent registering; it only changes the success code.
    const bool taken = !EntriesNamed(moniker).empty();
    static std::once_flag serving;
    // Must be in place before the file is written, because another process may ask for the object
    // as soon as it sees the entry.
    std::call_once(serving, [] { detail::SetControlHandler(detail::kGetRunning, ServeRunning); });

    Registration registration;
    registration.hold = (flags & ROTFLAGS_REGISTRATIONKEEPSALIVE) != 0 ? detail::Hold::Strong : detail::Hold::Weak;
    hr = detail::HoldObject(object, registration.objectId, registration.hold);
    if (FAILED(hr))
        return hr;
    Registrations& registrations = Registered();
    DWORD assigned;
    {
        std::lock_guard hold(registrations.lock);
        // Taken under the lock, so two threads can't get the same cookie, nor the same file name,
        // which is the endpoint, a dot and the cookie.
        assigned = registrations.nextCookie++;
        registration.file = folder / (own + "." + std::to_string(assigned));
        registrations.byCookie.emplace(assigned, registration);
    }
    // The map already has the registration, so a process that reads the new file at once finds its
    // cookie. The lock is released first, which keeps disk work from blocking other lookups.
    hr = WriteEntry(registration, own, assigned, moniker);
    if (FAILED(hr)) {
        // Takes back both the map entry and the hold on the object; that the file may not exist
        // doesn't matter, as Revoke ignores errors in removing it.
        Revoke(assigned);
        return hr;
    }
    *cookie = assigned;
    return taken ? MK_S_MONIKERALREADYREGISTERED : S_OK;
}

HRESULT RunningObjectTable::Revoke(DWORD cookie)
{
    Registration registration;
    {
        Registrations& registrations = Registered();
        std::lock_guard hold(registrations.lock);
        auto found = registrations.byCookie.find(cookie);
        if (found == registrations.byCookie.end())
            return E_INVALIDARG;
        // Taken out of the map under the lock, so of two calls with one cookie the second gets
        // E_INVALIDARG and the hold is given back once.
        registration = std::move(found->second);
        registrations.byCookie.erase(found);
    }
    std::error_code ignored;
    // The file goes first, so that new lookups stop finding the entry before its object may go.
    // Both steps run outside the lock: giving back the hold may run the object's own code, and if
    // that came back to this table it would block on a lock already held.
    std::filesystem::remove(registration.file, ignored);
    detail::RevokeObjectHold(registration.objectId, registration.hold);
    return S_OK;
}

HRESULT RunningObjectTable::IsRunning(IMoniker* name)
{
    std::vector<std::uint8_t> moniker;
    const HRESULT hr = detail::MonikerBytes(name, moniker);
    if (FAILED(hr))
        return hr;
    // Answers from the entries without fetching the object, so GetObject may still fail after
    // S_OK.
    return EntriesNamed(moniker).empty() ? S_FALSE : S_OK;
}

HRESULT RunningObjectTable::GetObject(IMoniker* name, IUnknown** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    std::vector<std::uint8_t> moniker;
    const HRESULT hr = detail::MonikerBytes(name, moniker);
    if (FAILED(hr))
        return hr;
    // One moniker may have several registrations; they are tried in the order of their file names
    // until one yields its object.
    for (const Entry& entry : EntriesNamed(moniker)) {
        if (SUCCEEDED(EntryObject(entry, object)))
            return S_OK;
    }
    return MK_E_UNAVAILABLE;
}

HRESULT RunningObjectTable::EnumRunning(IEnumMoniker** enumerator)
{
    if (enumerator == nullptr)
        return E_POINTER;
    auto monikers = std::make_shared<std::vector<ComPtr<IMoniker>>>();
    for (const Entry& entry : LiveEntries()) {
        ComPtr<IMoniker> moniker;
        // A moniker that can't be made from its bytes is left out rather than failing the whole
        // list. One registered twice is listed twice.
        if (SUCCEEDED(detail::MonikerFromBytes(entry.moniker, moniker.ReleaseAndGetAddressOf())))
            monikers->push_back(std::move(moniker));
    }
    *enumerator = MonikerEnumerator::Create(std::move(monikers), 0).Detach();
    return S_OK;
}

ComPtr<IRunningObjectTable> Table()
{
    ComPtr<IRunningObjectTable> table;
    // Hands the new object's reference over to the interface pointer without counting another.
    table.Attach(RunningObjectTable::Create().Detach());
    return table;
}

} // namespace

} // namespace com

HRESULT GetRunningObjectTable(DWORD reserved, IRunningObjectTable** table)
{
    if (table == nullptr)
        return E_POINTER;
    *table = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *table = com::Table().Detach();
    return S_OK;
}

HRESULT RegisterActiveObject(IUnknown* object, REFCLSID clsid, DWORD flags, DWORD* cookie)
{
    if (cookie == nullptr)
        return E_POINTER;
    *cookie = 0;
    // Compared whole rather than tested as bits, since ACTIVEOBJECT_STRONG is 0 and has no bit to
    // test.
    if (flags != ACTIVEOBJECT_STRONG && flags != ACTIVEOBJECT_WEAK)
        return E_INVALIDARG;
    com::ComPtr<IMoniker> moniker;
    HRESULT hr = CreateClassMoniker(clsid, moniker.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    // The two sets of flags run opposite ways: strong is 0 here but needs bit 1 in the table, and
    // weak is 1 here but 0 there. Passing the value through would swap them.
    const DWORD rotFlags = flags == ACTIVEOBJECT_STRONG ? ROTFLAGS_REGISTRATIONKEEPSALIVE : 0;
    // The object is registered under its class's moniker, which GetActiveObject builds again from
    // the same clsid. If the class already has an entry, the result is
    // MK_S_MONIKERALREADYREGISTERED, a success with a valid cookie.
    return com::Table()->Register(rotFlags, object, moniker.Get(), cookie);
}

// Cookies are numbered per process, so this works only in the process that registered the object.
HRESULT RevokeActiveObject(DWORD cookie, void*) { return com::Table()->Revoke(cookie); }

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    com::ComPtr<IMoniker> moniker;
    const HRESULT hr = CreateClassMoniker(clsid, moniker.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        return hr;
    // With several objects active for the class, the caller gets the first that can be reached;
    // with none, MK_E_UNAVAILABLE.
    return com::Table()->GetObject(moniker.Get(), object);
}
