// The other process of the watcher-latency benchmark. For each line on its standard input it
// writes the moment (CLOCK_MONOTONIC, nanoseconds) on a line of its own and then sets a value
// under HKCU\Software\Quillmark_Corp\KMaxV4\CommonPreferences\Fonts.
#include "platform/registry/Registry.h"

#include <time.h>

#include <cstdio>

int main()
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Fonts", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    char line[64];
    for (unsigned round = 0; std::fgets(line, sizeof line, stdin) != nullptr; ++round) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        RegSetValueExA(key, "Bench", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&round), sizeof round);
    }
    RegCloseKey(key);
    return 0;
}
