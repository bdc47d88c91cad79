// Connections between this process and others (or between apartments of this process):
// requests that wait for their replies, replies matched to their requests, and the end
// of a connection, which fails every call still waiting on it with RPC_E_DISCONNECTED.
//
// Each process listens on a Unix-domain socket named by its endpoint in the runtime folder
// of each registry it uses (RuntimeFolder.h), and finds its peers in the folder of the
// registry in force; only peers of the same user are accepted (SO_PEERCRED). A connection carries frames
// (Wire.h) that start with a message type:
//   hello   {endpoint name}                                   first frame of a connector
//   request {call id u64, object id u64, IID, slot u32, body}  the body as the callee reads it
//   reply   {call id u64, HRESULT u32, body}
// A malformed frame closes that connection only.
//
// One thread at a time reads a socket (it holds the connection's read turn) and hands
// each frame on in order. A thread of the multithreaded apartment that waits for a reply
// reads the socket itself; otherwise the worker pool's watch wakes a pool thread, which
// reads one frame, passes the turn on and runs a call for the multithreaded apartment
// itself. So a call's request and reply are each handled by the thread that reads them.
#pragma once

#include "platform/com/Wire.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace com::detail {

using Frame = std::vector<std::uint8_t>;
class Apartment;

inline constexpr std::uint8_t kHello = 1;
inline constexpr std::uint8_t kRequest = 2;
inline constexpr std::uint8_t kReply = 3;

struct Request {
    std::uint64_t callId = 0;
    std::uint64_t objectId = 0;
    IID iid{};
    std::uint32_t slot = 0;
    Frame frame;              // the whole frame
    std::size_t bodyOffset = 0; // where the body starts in it
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(std::string peer);
    virtual ~Connection() = default;

    std::uint64_t Id() const { return id_; }
    // The peer's endpoint name (empty for an accepted connection before its hello).
    const std::string& Peer() const { return peer_; }
    bool Alive() const { return alive_.load(); }
    // True when the peer has closed its end, even before a reader has seen it.
    virtual bool PeerClosed() const { return false; }

    // Sends the request and waits for its reply (serving the calling STA meanwhile).
    // The reply's HRESULT, with its body in `reply` from `bodyOffset`; RPC_E_DISCONNECTED
    // when the connection ends first; RPC_E_TIMEOUT when the calling thread's bound on its
    // calls (CallTimeLimit) passes first, or when a bounded call finds the peer silent since
    // an earlier call passed its bound.
    // A caller that `readsReply` takes the turn to read the connection while it waits, when no
    // one reads it; one that does not leaves the reading to others (a release, whose wait
    // should not make the requests that come meanwhile wait for a worker).
    HRESULT Call(std::uint64_t objectId, const IID& iid, std::uint32_t slot, const Frame& body, Frame& reply,
                 std::size_t& bodyOffset, bool readsReply = true);
    // Sends the reply of request `callId`.
    void Reply(std::uint64_t callId, HRESULT hr, const Frame& body);

    // Reads the connection on the calling thread of the multithreaded apartment while
    // `ready` does not hold and `deadline` has not passed, running the requests that come for
    // the multithreaded apartment here, as a waiting caller reads its replies; `ready` is
    // asked after each frame and at least every `slice`. While another thread reads, this one
    // waits for the turn, which it is given when no waiting caller is. Answers whether `ready`
    // holds; false at once for a connection without a socket or one that has ended.
    bool ServeUntil(const std::function<bool()>& ready, std::chrono::steady_clock::time_point deadline,
                    std::chrono::milliseconds slice);

    // Sends a frame that no reply answers (a request with call id 0).
    bool SendMessage(const Frame& frame) { return Send(frame); }

    // Ends the connection (also what a malformed frame does).
    virtual void Close() = 0;

protected:
    virtual bool Send(const Frame& frame) = 0;
    // Reads the next whole frame (only the holder of the read turn); false at the end.
    virtual bool Receive(Frame&) { return false; }
    // Waits at most `timeout` for something to read (only the holder of the read turn).
    virtual bool AwaitReadable(std::chrono::milliseconds) { return false; }
    // True when waiting callers may read their replies themselves.
    virtual bool CallersRead() const { return false; }
    // Arms or disarms the worker pool's watch of the connection, and stops it at the end.
    virtual void Watch(bool) {}
    virtual void Unwatch() {}

    // Hands one incoming frame to the layer; false when it is malformed. A request for the
    // multithreaded apartment goes into `runHere` when that is given, for the caller to run.
    bool Deliver(Frame frame, std::function<void()>* runHere);
    // What a pool thread does when the watch finds the connection readable.
    void ServeReadable();
    // The pool's watch starts, armed.
    void WatchStarting();
    // The connection has ended: fails its waiting calls and tells the layer.
    void Ended();

    std::string peer_;

private:
    struct Pending {
        bool done = false;
        HRESULT hr = S_OK;
        Frame reply;
        std::size_t bodyOffset = 0;
        std::shared_ptr<Apartment> sta; // the waiter's STA, woken by the reply
        bool turn = false;              // the waiter holds the read turn
        bool reads = true;              // the waiter may be given the read turn
        std::condition_variable wake;
    };

    // Waits for the reply on a thread of the multithreaded apartment, reading the socket
    // whenever it is given the turn.
    void Await(Pending& pending);
    // Gives up waiting for the reply of a call that passed its bound: false when the reply
    // has come meanwhile. The reply, should it come later, is dropped.
    bool Abandon(std::uint64_t callId, const Pending& pending);
    void TakeTurnLocked(Pending& pending);
    // For a thread serving the connection (ServeUntil): takes the read turn, or waits at most
    // `wait` to be given it; true when it holds the turn.
    bool AwaitTurn(Pending& serving, std::chrono::milliseconds wait);
    // Runs a request that came to the serving thread, with the turn passed on meanwhile.
    void RunWithoutTurn(Pending& serving, const std::function<void()>& call);
    // Gives the turn to a waiting caller, or back to the pool's watch.
    void PassTurnLocked();

    const std::uint64_t id_;
    std::atomic<bool> alive_{true};
    std::mutex lock_;
    std::map<std::uint64_t, Pending*> pending_;
    std::set<std::uint64_t> abandoned_; // calls given up, whose replies are dropped
    // A call passed its bound and nothing has come from the peer since.
    std::atomic<bool> unanswered_{false};
    bool reading_ = false; // a thread holds the read turn
    bool armed_ = false;   // the pool's watch is armed
    std::vector<Pending*> servers_; // the threads serving the connection (ServeUntil)
};

// What the layer does with incoming requests and ended connections (Marshal.cpp). A call
// for the multithreaded apartment goes into `runHere` when that is given.
void HandleRequest(const std::shared_ptr<Connection>& from, Request request, std::function<void()>* runHere);
void ConnectionEnded(Connection& connection);

// This process's endpoint name, the same for every registry; its socket listens in the
// runtime folder of the registry in force from the first use there.
HRESULT OwnEndpoint(std::string& name);
// The connection to the process listening at `endpoint` (in the runtime folder of the
// registry in force), made on first use; the connection within this process for its own
// endpoint.
HRESULT ConnectTo(const std::string& endpoint, std::shared_ptr<Connection>& connection);
std::shared_ptr<Connection> Loopback();

// True when the socket's peer runs as this process's user (SO_PEERCRED).
bool PeerIsThisUser(int socket);

} // namespace com::detail
