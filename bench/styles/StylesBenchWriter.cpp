// The other process of the style refresh benchmark. Its arguments are an engine's full name,
// a number of styles and two files holding preferences images. For each line on its standard
// input it writes the moment (CLOCK_MONOTONIC, nanoseconds) on a line of its own and then
// stores the next of the two images under the styles "Style1", "Style2", ... of that engine
// in the shared engine options.
#include "platform/registry/Registry.h"

#include <time.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadWholeFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const std::string key = std::string("Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Translation Engine\\") + argv[1];
    const int count = std::stoi(argv[2]);
    const std::string images[2] = {ReadWholeFile(argv[3]), ReadWholeFile(argv[4])};
    HKEY opened = nullptr;
    if (images[0].empty() || images[1].empty() ||
        RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr) !=
            ERROR_SUCCESS)
        return 1;
    char line[64];
    for (unsigned round = 0; std::fgets(line, sizeof line, stdin) != nullptr; ++round) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        const std::string& image = images[round % 2];
        for (int style = 1; style <= count; ++style)
            RegSetValueExA(opened, ("Style" + std::to_string(style)).c_str(), 0, REG_BINARY,
                           reinterpret_cast<const BYTE*>(image.data()), static_cast<DWORD>(image.size()));
    }
    RegCloseKey(opened);
    return 0;
}
