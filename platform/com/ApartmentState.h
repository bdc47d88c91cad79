// The layer's own view of apartments (see Apartment.h): the STA call queue with its
// wake-ups, the MTA worker pool, and the wait that serves calls while a thread waits.
#pragma once

#include "platform/com/Apartment.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace com::detail {

class Apartment {
public:
    using Work = std::function<void()>;

    explicit Apartment(bool singleThreaded);
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

    bool IsSta() const { return sta_; }
    std::uint64_t Id() const { return id_; }

    // Queues work: on the STA's thread, or on a thread of the MTA's worker pool. False
    // when the STA has ended; the work is then dropped.
    bool Post(Work work);
    // Wakes the STA thread's waits without queuing anything.
    void Wake();

    // STA: runs what is queued now, on the calling (owner) thread; true when anything ran.
    bool Serve();
    bool HasWork();
    // STA: refuses further work and runs what is queued (on the owner, still).
    void End();

    int Descriptor() const { return eventFd_; }
    base::Event& Signal() { return signal_; }
    void SetNotify(std::function<void()> notify);
    void DrainWakeups();

private:
    const bool sta_;
    const std::uint64_t id_;
    std::mutex lock_;
    std::deque<Work> queue_;
    bool ended_ = false;
    int eventFd_ = -1;
    base::Event signal_{base::Event::ResetMode::Manual};
    std::function<void()> notify_;
};

// The calling thread's STA, or null (MTA or not initialised).
std::shared_ptr<Apartment> CurrentSta();
// The calling thread's apartment: its STA, or the MTA.
std::shared_ptr<Apartment> CurrentApartment();
std::shared_ptr<Apartment> Mta();

// Called by CoInitializeEx/CoUninitialize.
void EnterSta();
void LeaveSta();

// Blocks the calling thread until `done()` holds, re-checked after every wake-up. On an
// STA thread, serves its queue and calls its wait hook meanwhile; `wake` is what the
// completing side signals (for an STA thread: Apartment::Wake). True once `done()` holds;
// false when an STA thread gave up first, after `limitMs` (a thread without an STA waits
// as long as it takes).
bool WaitServing(const std::function<bool()>& done, std::mutex& lock, std::condition_variable& wake,
                 DWORD limitMs = INFINITE);

// The calling thread's bound on its outgoing calls (its wait hook's CallTimeLimitMs), or
// INFINITE.
DWORD CallTimeLimit();

} // namespace com::detail
