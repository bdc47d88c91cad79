/*
 * Carries calls over Unix-domain sockets, or directly inside the process, and pairs each reply
 * with the caller waiting for it. Call records a Pending entry under its call id and sends the
 * request; on the other side Deliver passes the request to HandleRequest, and Reply sends the
 * answer back, which Deliver copies into the Pending. A connection's lock_ guards its waiting
 * calls and the read turn, while the registry's lock guards the listeners and the connections by
 * peer. The functions whose names end in Locked need the matching lock held. When a read fails,
 * Ended releases the waiters and removes the connection from the registry.
 */
#include "platform/com/Channel.h"

#include "platform/com/ApartmentState.h"
#include "platform/com/ControlRequests.h"
#include "platform/com/LocalServer.h"
#include "platform/com/Marshal.h"
#include "platform/com/RuntimeFolder.h"
#include "platform/com/WorkerPool.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <thread>

namespace com::detail {

namespace {

std::atomic<std::uint64_t> nextConnectionId{1};
// Ids are unique across the whole process and not just within one connection. They start at 1,
// which leaves 0 for requests that no reply answers.
std::atomic<std::uint64_t> nextCallId{1};
// Requests that crossed this process's sockets, each way.
std::atomic<std::uint64_t> requestsSent{0};
std::atomic<std::uint64_t> requestsReceived{0};

// Only frames whose first byte is kRequest count, so hellos and replies leave the counters alone.
// A request is counted before it is written, so one whose send fails is counted too.
void CountRequest(std::atomic<std::uint64_t>& counter, const Frame& frame)
{
    if (!frame.empty() && frame[0] == kRequest)
        counter.fetch_add(1, std::memory_order_relaxed);
}

// An incoming frame's header, read into a Request.
bool ReadRequest(Frame frame, Request& request)
{
    FrameReader reader(frame);
    reader.U8();
    request.callId = reader.U64();
    request.objectId = reader.U64();
    request.iid = reader.Guid();
    request.slot = reader.U32();
    if (!reader.Ok())
        return false;
    // What the reader has not consumed is the body: a 60-byte frame with 23 bytes left has its
    // body at offset 37. This must be computed before the frame is moved out on the next line.
    request.bodyOffset = frame.size() - reader.Left();
    request.frame = std::move(frame);
    return true;
}

// A connection between apartments of this process: frames are handed over directly.
class LoopbackConnection final : public Connection {
public:
    LoopbackConnection() : Connection("") {}
    void Close() override {}

protected:
    // The frame is handled on the sending thread, before Send returns. Deliver takes lock_ for a
    // reply, so lock_ must not be held when sending. With no runHere, a request is left entirely
    // to HandleRequest.
    bool Send(const Frame& frame) override { return Deliver(frame, nullptr); }
};

class SocketConnection final : public Connection, public Watched {
public:
    SocketConnection(int socket, std::string peer) : Connection(std::move(peer)), socket_(socket) {}
    // The descriptor is closed only when the last reference goes. Close merely shuts the socket
    // down, which wakes a blocked reader while the descriptor number stays valid and cannot be
    // reused under it.
    ~SocketConnection() override { ::close(socket_); }

    // Counts the connection among those other processes made to this one until it ends.
    void CountAsClient()
    {
        accepted_ = true;
        ClientConnectionOpened();
    }

    // The object must already be owned by a shared_ptr, since shared_from_this is used. armed_ is
    // set before the pool learns of the socket, because Readable may run on a pool thread at once
    // and clear it.
    void Start()
    {
        WatchStarting();
        PoolWatch(Id(), socket_, std::static_pointer_cast<SocketConnection>(shared_from_this()));
    }
    void Readable() override { ServeReadable(); }
    void Close() override { ::shutdown(socket_, SHUT_RDWR); }

    // Polls with a zero timeout, so it never blocks and takes no data from the socket. A failing
    // poll answers false.
    bool PeerClosed() const override
    {
        pollfd watched{socket_, POLLRDHUP, 0};
        return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
    }

protected:
    bool Send(const Frame& frame) override
    {
        CountRequest(requestsSent, frame);
        // Keeps frames from different threads from mixing their bytes on the stream.
        std::lock_guard hold(sendLock_);
        return SendFrame(socket_, frame);
    }
    bool Receive(Frame& frame) override
    {
        if (!ReceiveFrame(socket_, frame))
            return false;
        CountRequest(requestsReceived, frame);
        return true;
    }
    bool AwaitReadable(std::chrono::milliseconds timeout) override
    {
        pollfd watched{socket_, POLLIN | POLLRDHUP, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(timeout.count()));
        // A poll error other than EINTR counts as readable: the caller then goes on to Receive,
        // where a broken socket shows up as the end of the connection. A timeout or an
        // interruption answers false, and the caller tries again.
        return ready > 0 || (ready < 0 && errno != EINTR);
    }
    bool CallersRead() const override { return true; }
    void Watch(bool armed) override { PoolArm(Id(), socket_, armed); }
    void Unwatch() override
    {
        PoolForget(Id(), socket_);
        // Balances CountAsClient. Ended gets here once per connection, so the count drops once,
        // and accepted_ has to be set before Start for it to drop at all.
        if (accepted_)
            ClientConnectionClosed();
    }

private:
    int socket_;
    bool accepted_ = false;
    std::mutex sendLock_;
};

class Registry {
public:
    std::mutex lock;
    std::map<std::string, std::shared_ptr<Connection>> byPeer;
    // This process's endpoint name, the same in every runtime folder it listens in.
    std::string endpoint;
    // The runtime folders (one per registry) this process listens in, with their sockets.
    std::map<std::filesystem::path, int> listeners;
};

Registry& Connections()
{
    // Never destroyed, so the detached accept threads and the exit handler can still use it while
    // static objects are being torn down.
    static Registry* registry = new Registry;
    return *registry;
}

void RemoveSocketsAtExit()
{
    Registry& registry = Connections();
    std::lock_guard hold(registry.lock);
    for (const auto& [folder, listener] : registry.listeners)
        ::unlink((folder / registry.endpoint).c_str());
}

bool ValidEndpointName(const std::string& name)
{
    // At most 63 characters. Without a slash or a leading dot, a name received from a peer cannot
    // lead out of the runtime folder when it is appended to the folder's path.
    return !name.empty() && name.size() < 64 && name.find('/') == std::string::npos && name[0] != '.';
}

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The terminating null must fit as well: with Linux's 108-byte sun_path, a path of 107
    // characters is accepted and one of 108 is refused.
    if (text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Accepts the connections of one listening socket until it is shut down, then forgets and
// closes it.
void AcceptLoop(int listener)
{
    while (true) {
        const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE || errno == ENFILE) {
                // When descriptors run out, the connection stays queued and accept4 would fail
                // again immediately. The pause keeps this loop from spinning until some are freed.
                if (errno == EMFILE || errno == ENFILE)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            break;
        }
        if (!PeerIsThisUser(accepted)) {
            ::close(accepted);
            continue;
        }
        auto connection = std::make_shared<SocketConnection>(accepted, std::string());
        connection->CountAsClient();
        connection->Start();
    }
    Registry& registry = Connections();
    // The entry is removed and the descriptor closed under one lock. Otherwise ListenLocked could
    // be given the same descriptor number for a new socket, and the erase by number would drop the
    // new listener. After StopUnreachableLocked the entry is already gone and the erase does
    // nothing.
    std::lock_guard hold(registry.lock);
    std::erase_if(registry.listeners, [listener](const auto& entry) { return entry.second == listener; });
    ::close(listener);
}

// Stops listening in the folders whose socket file is gone (a registry's folder that was
// removed): no peer can reach those sockets any more.
void StopUnreachableLocked(Registry& registry)
{
    for (auto it = registry.listeners.begin(); it != registry.listeners.end();) {
        struct stat status {};
        if (::lstat((it->first / registry.endpoint).c_str(), &status) == 0) {
            ++it;
            continue;
        }
        ::shutdown(it->second, SHUT_RDWR); // its accept loop ends and closes it
        it = registry.listeners.erase(it);
    }
}

// Listens in the runtime folder of the registry in force, under this process's endpoint
// name (chosen on first use).
HRESULT ListenLocked(Registry& registry)
{
    std::filesystem::path folder;
    const HRESULT hr = RuntimeFolder(folder);
    if (FAILED(hr))
        return hr;
    if (registry.listeners.contains(folder))
        return S_OK;
    if (registry.endpoint.empty()) {
        std::random_device random;
        char text[48];
        // Process 4321 with the random values 0x2a and 0xff gets a name such as
        // p4321-0000002a000000ff.sock. Even a ten-digit process id gives 33 characters, within
        // both this buffer and the limit of ValidEndpointName.
        std::snprintf(text, sizeof text, "p%d-%08x%08x.sock", static_cast<int>(::getpid()), random(), random());
        registry.endpoint = text;
        std::atexit(RemoveSocketsAtExit);
    }
    StopUnreachableLocked(registry);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return E_FAIL;
    // The socket file takes the socket's mode, narrowed by the umask: only the user may
    // connect, whatever the umask.
    sockaddr_un address{};
    if (::fchmod(listener, 0600) != 0 || !FillAddress(folder / registry.endpoint, address) ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 128) != 0) {
        ::close(listener);
        return E_FAIL;
    }
    // Recorded before the thread starts, and under the caller's lock, so an accept loop that fails
    // at once still finds its entry to remove.
    registry.listeners.emplace(folder, listener);
    std::thread(AcceptLoop, listener).detach();
    return S_OK;
}

} // namespace

bool PeerIsThisUser(int socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

Connection::Connection(std::string peer) : peer_(std::move(peer)), id_(nextConnectionId++) {}

HRESULT Connection::Call(std::uint64_t objectId, const IID& iid, std::uint32_t slot, const Frame& body, Frame& reply,
                         std::size_t& bodyOffset, bool readsReply)
{
    SendDeferredClaims();
    FrameWriter writer;
    writer.Reserve(64 + body.size());
    const std::uint64_t callId = nextCallId++;
    writer.U8(kRequest);
    writer.U64(callId);
    writer.U64(objectId);
    writer.Guid(iid);
    writer.U32(slot);
    writer.Bytes(body.data(), body.size());
    if (writer.Size() > kMaxFrameBytes)
        return RPC_E_INVALID_DATAPACKET;
    Pending pending;
    pending.sta = CurrentSta();
    pending.reads = readsReply;
    const DWORD limitMs = pending.sta ? CallTimeLimit() : INFINITE;
    {
        std::lock_guard hold(lock_);
        // Entries are added to pending_ only while alive_ holds, under the same lock in which
        // Ended clears it. So a call is either refused here or found and failed by Ended; none is
        // left waiting for good.
        if (!alive_)
            return RPC_E_DISCONNECTED;
        if (limitMs != INFINITE && unanswered_)
            return RPC_E_TIMEOUT;
        pending_[callId] = &pending;
        // Taken before the request leaves, so that no other thread is woken for the reply.
        if (!pending.sta && pending.reads && CallersRead() && !reading_)
            TakeTurnLocked(pending);
    }
    // The lock is free here because a loopback send may deliver the reply before returning. On
    // failure the entry must leave pending_, since it lives on this stack, and a turn already
    // taken must be passed on so that another reader sees the socket's end and runs Ended.
    if (!Send(writer.Data())) {
        Close();
        std::lock_guard hold(lock_);
        pending_.erase(callId);
        if (pending.turn)
            PassTurnLocked();
        return RPC_E_DISCONNECTED;
    }
    if (pending.sta) {
        // A calling STA never holds the read turn; it serves its apartment until the reply is in.
        // If the limit passes just as the reply arrives, Abandon answers false and the call
        // returns that reply as usual.
        if (!WaitServing([&] { return pending.done; }, lock_, pending.wake, limitMs) && Abandon(callId, pending))
            return RPC_E_TIMEOUT;
    } else {
        Await(pending);
    }
    reply = std::move(pending.reply);
    bodyOffset = pending.bodyOffset;
    return pending.hr;
}

bool Connection::Abandon(std::uint64_t callId, const Pending& pending)
{
    std::lock_guard hold(lock_);
    if (pending.done)
        return false;
    pending_.erase(callId);
    // Remembering the id lets Deliver tell a late reply from one that was never asked for, which
    // would close the connection.
    abandoned_.insert(callId);
    unanswered_ = true;
    return true;
}

void Connection::TakeTurnLocked(Pending& pending)
{
    reading_ = true;
    pending.turn = true;
    // Disarming the watch keeps pool threads from being woken for data this thread will read. One
    // that was already woken finds reading_ set in ServeReadable and leaves.
    if (armed_) {
        armed_ = false;
        Watch(false);
    }
}

void Connection::PassTurnLocked()
{
    reading_ = false;
    if (!alive_)
        return;
    // The map is ordered by call id, so the turn goes to the oldest eligible caller. STA callers
    // and callers with reads unset are passed over.
    for (auto& [id, waiting] : pending_) {
        if (!waiting->done && !waiting->sta && waiting->reads) {
            TakeTurnLocked(*waiting);
            waiting->wake.notify_one();
            return;
        }
    }
    for (Pending* server : servers_) {
        if (server->reads) {
            TakeTurnLocked(*server);
            server->wake.notify_one();
            return;
        }
    }
    armed_ = true;
    Watch(true);
}

void Connection::Await(Pending& pending)
{
    std::unique_lock hold(lock_);
    while (!pending.done) {
        if (!pending.turn) {
            pending.wake.wait(hold);
            continue;
        }
        // Receive may block and Deliver takes lock_, so both run unlocked. The thread reads on
        // until its own reply comes: while call 5 holds the turn, a reply for call 6 wakes that
        // caller and the loop continues.
        hold.unlock();
        Frame frame;
        if (!Receive(frame)) {
            // Ended marks this call done too, with RPC_E_DISCONNECTED, so the loop finishes.
            Ended();
            hold.lock();
            continue;
        }
        // The null runHere keeps incoming calls off this thread, which has to go on reading for
        // its own reply.
        if (!Deliver(std::move(frame), nullptr))
            Close(); // the next read ends the connection
        hold.lock();
    }
    if (pending.turn) {
        pending.turn = false;
        PassTurnLocked();
    }
}

void Connection::WatchStarting()
{
    std::lock_guard hold(lock_);
    armed_ = true;
}

void Connection::ServeReadable()
{
    {
        std::lock_guard hold(lock_);
        armed_ = false;
        if (reading_ || !alive_)
            return; // a waiting caller reads; it arms the watch again when it is done
        reading_ = true;
    }
    Frame frame;
    if (!Receive(frame)) {
        Ended();
        return;
    }
    std::function<void()> runHere;
    const bool wellFormed = Deliver(std::move(frame), &runHere);
    {
        // The turn is passed on before the received call runs. A long call, or one that calls back
        // over this connection, would otherwise hold up the replies behind it.
        std::lock_guard hold(lock_);
        PassTurnLocked();
    }
    if (!wellFormed)
        Close();
    if (runHere)
        runHere();
}

bool Connection::ServeUntil(const std::function<bool()>& ready, std::chrono::steady_clock::time_point deadline,
                            std::chrono::milliseconds slice)
{
    if (!CallersRead())
        return false;
    // This thread waits for the read turn as a waiting caller does, and is given it when no
    // caller waits. While it reads, every frame comes to it: the replies of other callers
    // too, which it hands on as a waiting caller does.
    Pending serving;
    {
        std::lock_guard hold(lock_);
        if (!alive_)
            return false;
        servers_.push_back(&serving);
    }
    // Must run before `serving` goes out of scope, because servers_ holds its address. It also
    // gives up the turn, if held, so that reading continues elsewhere.
    const auto stop = [&] {
        std::lock_guard hold(lock_);
        std::erase(servers_, &serving);
        if (serving.turn) {
            serving.turn = false;
            PassTurnLocked();
        }
    };
    while (!ready()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        // Rounded up so that a remainder under a millisecond does not become a zero wait and spin:
        // 0.4 ms left waits 1 ms. With a slice of 50 ms and 20 ms left, the wait is 20 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        const auto wait = std::min(slice, left);
        if (!AwaitTurn(serving, wait))
            continue;
        if (!AwaitReadable(wait))
            continue;
        Frame frame;
        if (!Receive(frame)) {
            Ended();
            break;
        }
        std::function<void()> runHere;
        if (!Deliver(std::move(frame), &runHere))
            Close(); // the next read ends the connection
        if (runHere)
            RunWithoutTurn(serving, runHere);
    }
    stop();
    return ready();
}

bool Connection::AwaitTurn(Pending& serving, std::chrono::milliseconds wait)
{
    std::unique_lock hold(lock_);
    if (serving.turn)
        return true;
    // No thread is reading, so the turn can be taken at once from the pool's watch, without
    // waiting for a notification.
    if (!reading_ && alive_) {
        TakeTurnLocked(serving);
        return true;
    }
    serving.wake.wait_for(hold, wait);
    return serving.turn;
}

void Connection::RunWithoutTurn(Pending& serving, const std::function<void()>& call)
{
    // The call may call out and wait for its reply: the turn goes first, and this thread
    // takes no turn until the call has returned.
    {
        std::lock_guard hold(lock_);
        // Cleared first, because PassTurnLocked would otherwise hand the turn straight back to
        // this entry, which is still in servers_.
        serving.reads = false;
        serving.turn = false;
        PassTurnLocked();
    }
    call();
    std::lock_guard hold(lock_);
    serving.reads = true;
}

void Connection::Reply(std::uint64_t callId, HRESULT hr, const Frame& body)
{
    FrameWriter writer;
    writer.Reserve(16 + body.size());
    writer.U8(kReply);
    writer.U64(callId);
    // The HRESULT travels as its bit pattern: E_FAIL goes out as 0x80004005 and Deliver casts it
    // back to the same negative value.
    writer.U32(static_cast<std::uint32_t>(hr));
    // A reply too large for one frame is replaced by a failure without a body. The caller gets an
    // error instead of waiting for a reply that cannot be sent.
    if (body.size() + writer.Size() > kMaxFrameBytes) {
        FrameWriter failed;
        failed.U8(kReply);
        failed.U64(callId);
        failed.U32(static_cast<std::uint32_t>(RPC_E_INVALID_DATAPACKET));
        Send(failed.Data());
        return;
    }
    writer.Bytes(body.data(), body.size());
    if (!Send(writer.Data()))
        Close();
}

bool Connection::Deliver(Frame frame, std::function<void()>* runHere)
{
    if (frame.empty())
        return false;
    // Any nonempty frame shows that the peer is responding, so calls with a time limit are let
    // through again.
    if (unanswered_.load(std::memory_order_relaxed))
        unanswered_ = false;
    switch (frame[0]) {
    case kHello: {
        FrameReader reader(frame);
        reader.U8();
        std::string name = reader.Narrow();
        // A name is accepted once, and only on an accepted connection: one made by ConnectTo has
        // its peer set from the start, so a hello arriving there is malformed.
        if (!reader.Ok() || !ValidEndpointName(name) || !peer_.empty())
            return false;
        peer_ = name;
        Registry& registry = Connections();
        std::lock_guard hold(registry.lock);
        auto& slot = registry.byPeer[peer_];
        // Registering the accepted connection lets calls to that peer reuse it in the other
        // direction. A live connection already registered stays, and this one goes on working
        // unregistered.
        if (!slot || !slot->Alive())
            slot = shared_from_this();
        return true;
    }
    case kRequest: {
        Request request;
        if (!ReadRequest(std::move(frame), request))
            return false;
        HandleRequest(shared_from_this(), std::move(request), runHere);
        return true;
    }
    case kReply: {
        FrameReader reader(frame);
        reader.U8();
        const std::uint64_t callId = reader.U64();
        const HRESULT hr = static_cast<HRESULT>(reader.U32());
        if (!reader.Ok())
            return false;
        const std::size_t offset = frame.size() - reader.Left();
        std::shared_ptr<Apartment> sta;
        {
            std::lock_guard hold(lock_);
            auto found = pending_.find(callId);
            // A reply to an abandoned call is dropped once and its id forgotten. Any other unknown
            // id counts as malformed, such as a second reply to call 7 after the first removed its
            // entry.
            if (found == pending_.end())
                return abandoned_.erase(callId) != 0;
            Pending& pending = *found->second;
            pending_.erase(found);
            pending.hr = hr;
            pending.reply = std::move(frame);
            pending.bodyOffset = offset;
            pending.done = true;
            // The Pending lives on the waiter's stack and may vanish once done is set and the lock
            // is released. So the apartment is copied out for the wake below, and the notification
            // is sent under the lock.
            sta = pending.sta;
            pending.wake.notify_one();
        }
        if (sta)
            sta->Wake();
        return true;
    }
    default:
        return false;
    }
}

void Connection::Ended()
{
    // Keeps the object alive to the end of this function, since erasing the registry entry and
    // stopping the watch may drop other references.
    const auto self = shared_from_this();
    std::vector<std::shared_ptr<Apartment>> waiters;
    {
        std::lock_guard hold(lock_);
        // Several threads may notice the end; only the first one through does the cleanup.
        if (!alive_.exchange(false))
            return;
        reading_ = false;
        abandoned_.clear();
        for (auto& [id, pending] : pending_) {
            pending->hr = RPC_E_DISCONNECTED;
            pending->done = true;
            pending->wake.notify_one();
            if (pending->sta)
                waiters.push_back(pending->sta);
        }
        pending_.clear();
    }
    for (auto& waiter : waiters)
        waiter->Wake();
    {
        Registry& registry = Connections();
        std::lock_guard hold(registry.lock);
        auto found = registry.byPeer.find(peer_);
        // The entry may belong to another connection to the same peer, for instance when two were
        // made at once. Only this connection's own entry is erased.
        if (found != registry.byPeer.end() && found->second.get() == this)
            registry.byPeer.erase(found);
    }
    Unwatch();
    ConnectionEnded(*this);
}

HRESULT OwnEndpoint(std::string& name)
{
    std::filesystem::path folder;
    const HRESULT hr = RuntimeFolderPath(folder);
    if (FAILED(hr))
        return hr;
    Registry& registry = Connections();
    std::lock_guard hold(registry.lock);
    if (!registry.listeners.contains(folder)) {
        const HRESULT listening = ListenLocked(registry);
        if (FAILED(listening))
            return listening;
    }
    name = registry.endpoint;
    return S_OK;
}

std::shared_ptr<Connection> Loopback()
{
    static auto* loopback = new std::shared_ptr<Connection>(std::make_shared<LoopbackConnection>());
    return *loopback;
}

HRESULT ConnectTo(const std::string& endpoint, std::shared_ptr<Connection>& connection)
{
    std::string own;
    HRESULT hr = OwnEndpoint(own);
    if (FAILED(hr))
        return hr;
    if (endpoint == own) {
        connection = Loopback();
        return S_OK;
    }
    if (!ValidEndpointName(endpoint))
        return RPC_E_INVALID_DATAPACKET;
    Registry& registry = Connections();
    {
        std::lock_guard hold(registry.lock);
        auto found = registry.byPeer.find(endpoint);
        // The peer may have closed its end before any reader noticed, in which case Alive still
        // holds. Asking the socket as well avoids handing out such a connection.
        if (found != registry.byPeer.end() && found->second->Alive() && !found->second->PeerClosed()) {
            connection = found->second;
            return S_OK;
        }
    }
    // The peer listens in the runtime folder of the registry in force, as this process does.
    std::filesystem::path path;
    hr = RuntimeFolderPath(path);
    if (FAILED(hr))
        return hr;
    path /= endpoint;
    sockaddr_un address{};
    if (!FillAddress(path, address))
        return RPC_E_DISCONNECTED;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return E_FAIL;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(socket);
        if (error == ECONNREFUSED)
            ::unlink(path.c_str()); // left by a process that died
        return RPC_E_DISCONNECTED;
    }
    if (!PeerIsThisUser(socket)) {
        ::close(socket);
        return E_ACCESSDENIED;
    }
    FrameWriter hello;
    hello.U8(kHello);
    hello.Narrow(own);
    // Sent before the connection is registered, so no other thread can get a request in ahead of
    // the hello.
    if (!SendFrame(socket, hello.Data())) {
        ::close(socket);
        return RPC_E_DISCONNECTED;
    }
    auto made = std::make_shared<SocketConnection>(socket, endpoint);
    {
        std::lock_guard hold(registry.lock);
        auto& slot = registry.byPeer[endpoint];
        // The registry was unlocked while connecting, so the entry has to be checked again.
        if (slot && slot->Alive() && !slot->PeerClosed()) {
            connection = slot; // another thread connected meanwhile
            made->Close();
            // The surplus connection is started although it is already shut down: the watch then
            // reads its end, and Ended cleans it up in the ordinary way.
            made->Start();
            return S_OK;
        }
        slot = made;
    }
    made->Start();
    connection = made;
    return S_OK;
}

} // namespace com::detail

namespace com {

// Loopback calls are not included, as only SocketConnection counts. The two values are read one
// after the other and need not belong to the same instant.
CrossProcessRequests CountCrossProcessRequests()
{
    return {detail::requestsSent.load(std::memory_order_relaxed),
            detail::requestsReceived.load(std::memory_order_relaxed)};
}

} // namespace com
