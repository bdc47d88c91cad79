#include "platform/registry/ChangeWatcher.h"

#include "platform/registry/Registry.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace registry {

namespace {

// True when `path` is strictly below the key at `key` (the root's path is empty).
bool IsBelow(std::u16string_view path, std::u16string_view key)
{
    if (key.empty())
        return !path.empty();
    return path.size() > key.size() && path[key.size()] == u'\\' && path.substr(0, key.size()) == key;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The child of fork has no watcher thread: it starts a watcher of its own when it asks.
std::atomic<ChangeWatcher*> gWatcher{nullptr};

} // namespace

bool ChangeMatches(const ChangeRecord& change, std::u16string_view upath, bool subtree, DWORD filter)
{
    const std::u16string_view path = change.path;
    switch (change.kind) {
    case ChangeKind::Name:
        return (filter & REG_NOTIFY_CHANGE_NAME) != 0 && (path == upath || (subtree && IsBelow(path, upath)));
    case ChangeKind::LastSet:
        return (filter & REG_NOTIFY_CHANGE_LAST_SET) != 0 && (path == upath || (subtree && IsBelow(path, upath)));
    case ChangeKind::Deleted:
        return path == upath || IsBelow(upath, path);
    }
    return false;
}

struct ChangeWatcher::State {
    struct Pending {
        std::uint64_t id;
        WatchRequest request;
        std::int64_t seenUpTo; // changes up to this sequence number have been looked at
    };

    std::mutex mutex;
    int inotifyFd = -1;
    int wakeFd = -1;
    std::map<std::filesystem::path, int> folders;
    std::vector<Pending> pending;
    std::uint64_t nextId = 1;
};

ChangeWatcher& ChangeWatcher::Instance()
{
    static const int registered = [] {
        ::pthread_atfork(nullptr, nullptr, [] { gWatcher.store(nullptr); });
        return 0;
    }();
    (void)registered;
    ChangeWatcher* watcher = gWatcher.load();
    if (watcher != nullptr)
        return *watcher;
    static std::mutex creation;
    std::lock_guard lock(creation);
    watcher = gWatcher.load();
    if (watcher == nullptr) {
        // Lives as long as the process: its thread waits on it until the end.
        watcher = new ChangeWatcher;
        gWatcher.store(watcher);
    }
    return *watcher;
}

ChangeWatcher::ChangeWatcher() : state_(std::make_shared<State>())
{
    state_->inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    state_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (state_->inotifyFd < 0 || state_->wakeFd < 0)
        throw RegError{static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY)};
    std::thread([this] { Run(); }).detach();
}

void ChangeWatcher::WatchFolderOf(const Hive& hive)
{
    const std::filesystem::path folder = hive.NoticePath().parent_path();
    std::lock_guard lock(state_->mutex);
    if (state_->folders.count(folder) != 0)
        return;
    const int wd = ::inotify_add_watch(state_->inotifyFd, folder.c_str(), IN_MODIFY | IN_CREATE | IN_MOVED_TO);
    if (wd < 0)
        throw RegError{static_cast<LONG>(ERROR_NOT_ENOUGH_MEMORY)};
    state_->folders.emplace(folder, wd);
}

void ChangeWatcher::Add(WatchRequest request)
{
    // The folder is watched before the starting point is read, so that no commit after that
    // point goes unnoticed.
    WatchFolderOf(*request.hive);
    std::int64_t start = 0;
    request.hive->Read([&] {
        if (request.keyId != kRootKeyId && !request.hive->KeyExists(request.keyId))
            throw RegError{static_cast<LONG>(ERROR_KEY_DELETED)};
        start = request.hive->LatestChange();
    });
    {
        std::lock_guard lock(state_->mutex);
        // Asking again before a notice (as a watcher that re-arms on a time-out does) adds
        // nothing: the request already pending is signalled by the same first change.
        const bool pending = std::any_of(state_->pending.begin(), state_->pending.end(), [&](const State::Pending& p) {
            const WatchRequest& r = p.request;
            return r.hive == request.hive && r.handle == request.handle && r.keyId == request.keyId
                   && r.upath == request.upath && r.subtree == request.subtree && r.filter == request.filter
                   && r.event.SameEventAs(request.event) && !r.signalOnDrop && !request.signalOnDrop;
        });
        if (pending)
            return;
        state_->pending.push_back({state_->nextId++, std::move(request), start});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(state_->wakeFd, &one, sizeof one);
}

void ChangeWatcher::DropHandle(std::uint64_t handle)
{
    ChangeWatcher* watcher = gWatcher.load();
    if (watcher == nullptr || handle == 0)
        return;
    State& state = *watcher->state_;
    std::lock_guard lock(state.mutex);
    auto dropped = std::remove_if(state.pending.begin(), state.pending.end(), [&](const State::Pending& p) {
        if (p.request.handle != handle)
            return false;
        if (p.request.signalOnDrop)
            p.request.event.Set();
        return true;
    });
    state.pending.erase(dropped, state.pending.end());
}

void ChangeWatcher::Run()
{
    State& state = *state_;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        pollfd fds[2] = {{state.inotifyFd, POLLIN, 0}, {state.wakeFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        bool scan = false;
        if ((fds[0].revents & POLLIN) != 0) {
            for (;;) {
                const ssize_t got = ::read(state.inotifyFd, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    if ((event->mask & IN_Q_OVERFLOW) != 0
                        || (event->len > 0 && EndsWith(event->name, ".notice")))
                        scan = true;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        }
        if ((fds[1].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t got = ::read(state.wakeFd, &count, sizeof count);
            scan = true;
        }
        if (scan)
            Scan();
    }
}

void ChangeWatcher::Scan()
{
    State& state = *state_;
    struct Look {
        std::uint64_t id;
        std::u16string upath;
        bool subtree;
        DWORD filter;
        std::int64_t seenUpTo;
    };
    std::map<Hive*, std::pair<std::shared_ptr<Hive>, std::vector<Look>>> byHive;
    {
        std::lock_guard lock(state.mutex);
        // A request whose event has been destroyed has no one to tell.
        std::erase_if(state.pending, [](const State::Pending& p) { return p.request.event.Expired(); });
        for (const State::Pending& p : state.pending) {
            auto& entry = byHive[p.request.hive.get()];
            entry.first = p.request.hive;
            entry.second.push_back({p.id, p.request.upath, p.request.subtree, p.request.filter, p.seenUpTo});
        }
    }
    for (auto& byHiveEntry : byHive) {
        // Named references rather than structured bindings, which lambdas cannot capture
        // in every compiler the fuzz builds use.
        const auto& hive = byHiveEntry.second.first;
        auto& looks = byHiveEntry.second.second;
        std::int64_t from = looks.front().seenUpTo;
        for (const Look& look : looks)
            from = std::min(from, look.seenUpTo);
        std::vector<ChangeRecord> changes;
        try {
            hive->Read([&] { changes = hive->ChangesAfter(from); });
        } catch (const RegError&) {
            continue; // the hive's file failed; its requests wait for the next notice
        }
        if (changes.empty())
            continue;
        // The log is pruned from its oldest end: when what a request needs is gone, it is
        // signalled rather than missed.
        const std::int64_t oldest = changes.front().seq;
        const std::int64_t newest = changes.back().seq;
        std::vector<std::uint64_t> matched;
        for (const Look& look : looks) {
            bool hit = look.seenUpTo < oldest - 1;
            for (const ChangeRecord& change : changes) {
                if (hit)
                    break;
                hit = change.seq > look.seenUpTo && ChangeMatches(change, look.upath, look.subtree, look.filter);
            }
            if (hit)
                matched.push_back(look.id);
        }
        std::lock_guard lock(state.mutex);
        auto end = std::remove_if(state.pending.begin(), state.pending.end(), [&](State::Pending& p) {
            if (p.request.hive.get() != byHiveEntry.first)
                return false;
            if (std::find(matched.begin(), matched.end(), p.id) != matched.end()) {
                p.request.event.Set();
                return true;
            }
            // Only what was read counts as seen: a request added during the read keeps its
            // own starting point.
            if (std::any_of(looks.begin(), looks.end(), [&](const Look& look) { return look.id == p.id; }))
                p.seenUpTo = std::max(p.seenUpTo, newest);
            return false;
        });
        state.pending.erase(end, state.pending.end());
    }
}

} // namespace registry
