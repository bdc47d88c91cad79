#include "platform/registry/RegistryLocations.h"

#include "platform/base/Fnv1a.h"
#include "platform/base/SpecialFolders.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>

namespace registry {

namespace {

// The absolute, normalised form of a path whose file need not exist yet.
std::filesystem::path Settled(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path settled = std::filesystem::weakly_canonical(path, error);
    if (error)
        settled = std::filesystem::absolute(path).lexically_normal();
    return settled;
}

// The environment that decides the locations, as one text; empty when it also depends on the
// working folder (a relative registry folder), which is not remembered.
std::string LocationKey()
{
    std::string key;
    for (const char* variable : {kRegistryFolderVariable, "HOME", "XDG_CONFIG_HOME"}) {
        const char* value = std::getenv(variable);
        key += value == nullptr ? std::string(1, '\1') : std::string(value);
        key += '\0';
    }
    const char* folder = std::getenv(kRegistryFolderVariable);
    return folder != nullptr && folder[0] != '\0' && folder[0] != '/' ? std::string() : key;
}

Locations FindLocations()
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
    std::uint64_t hash = base::Fnv1a(locations.userHive.native());
    hash = base::Fnv1a(std::string_view("\0", 1), hash);
    hash = base::Fnv1a(locations.machineHive.native(), hash);
    static constexpr char kHex[] = "0123456789abcdef";
    locations.scope.resize(16);
    for (int i = 15; i >= 0; --i, hash >>= 4)
        locations.scope[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    return locations;
}

// The locations last found, with the environment they were found for: settling the paths
// asks the file system, and every call across processes asks for the locations.
struct RememberedLocations {
    std::mutex lock;
    std::string key;
    Locations locations;
};

RememberedLocations& Remembered()
{
    static auto* remembered = new RememberedLocations;
    return *remembered;
}

} // namespace

Locations CurrentLocations()
{
    const std::string key = LocationKey();
    if (key.empty())
        return FindLocations();
    RememberedLocations& remembered = Remembered();
    {
        std::lock_guard hold(remembered.lock);
        if (remembered.key == key)
            return remembered.locations;
    }
    Locations found = FindLocations();
    std::lock_guard hold(remembered.lock);
    remembered.key = key;
    remembered.locations = found;
    return found;
}

} // namespace registry
