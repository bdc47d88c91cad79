#include "platform/registry/RegistryLocations.h"

#include "platform/base/SpecialFolders.h"

#include <cstdint>
#include <cstdlib>

namespace registry {

namespace {

// FNV-1a, 64 bits: stable across processes and builds.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 0xCBF29CE484222325ull)
{
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// The absolute, normalised form of a path whose file need not exist yet.
std::filesystem::path Settled(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path settled = std::filesystem::weakly_canonical(path, error);
    if (error)
        settled = std::filesystem::absolute(path).lexically_normal();
    return settled;
}

} // namespace

Locations CurrentLocations()
{
    Locations locations;
    if (const char* folder = std::getenv(kRegistryFolderVariable); folder != nullptr && folder[0] != '\0') {
        const std::filesystem::path base = Settled(folder);
        locations.userHive = base / "user.db";
        locations.machineHive = base / "machine.db";
    } else {
        locations.userHive =
            Settled(base::SpecialFolderPath(base::SpecialFolder::Config) / "quillmark" / "user.db");
        locations.machineHive = Settled(base::ProgramFolder() / ".." / "registry" / "machine.db");
    }
    std::uint64_t hash = Fnv1a(locations.userHive.native());
    hash = Fnv1a(std::string_view("\0", 1), hash);
    hash = Fnv1a(locations.machineHive.native(), hash);
    static constexpr char kHex[] = "0123456789abcdef";
    locations.scope.resize(16);
    for (int i = 15; i >= 0; --i, hash >>= 4)
        locations.scope[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    return locations;
}

} // namespace registry
