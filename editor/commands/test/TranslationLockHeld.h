// An alternatives request to the test engine program for a text beginning with "Hold", made
// on a thread of the multithreaded apartment: with the test's hold channel named "Hold", the
// engine process holds its translation lock, which sentence-end and undefined-word requests
// wait for, until the hold is let go or the process has gone.
#pragma once

#include "platform/base/HResult.h"

#include <thread>

namespace editor::testing {

class TranslationLockHeld {
public:
    TranslationLockHeld();
    ~TranslationLockHeld() { Join(); }
    TranslationLockHeld(const TranslationLockHeld&) = delete;
    TranslationLockHeld& operator=(const TranslationLockHeld&) = delete;

    // Waits for the request to end; what it returned.
    HRESULT Join();

private:
    HRESULT result_ = E_PENDING;
    std::thread thread_;
};

} // namespace editor::testing
