// The other process of the watch-latency benchmark. For each line "arm" on its standard
// input it asks for a notice of value changes to HKCU\Software\Bench, answers "armed", and
// when the notice comes writes the moment (CLOCK_MONOTONIC, nanoseconds) on a line of its own.
#include "platform/base/Event.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"

#include <time.h>

#include <cstdio>
#include <cstring>

int main()
{
    registry::RegKey key;
    if (key.Create(HKEY_CURRENT_USER, u"Software\\Bench", KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return 1;
    base::Event changed(base::Event::ResetMode::Auto);
    char line[64];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        if (std::strcmp(line, "arm\n") != 0)
            return 2;
        if (key.NotifyChange(false, REG_NOTIFY_CHANGE_LAST_SET, changed) != ERROR_SUCCESS)
            return 1;
        std::printf("armed\n");
        std::fflush(stdout);
        if (!changed.Wait(30000))
            return 3;
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
    }
    return 0;
}
