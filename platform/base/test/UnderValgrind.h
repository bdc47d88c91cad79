// Whether a test runs under valgrind, for the tests that start programs in ways valgrind
// cannot follow and skip themselves there.
#pragma once

#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

inline bool RunningUnderValgrind()
{
#ifdef RUNNING_ON_VALGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Why the tests that start Qt's processes skip themselves under valgrind.
inline constexpr const char* kQtProcessStartUnderValgrind =
    "valgrind reports the waitid probe with which Qt starts its first process";
