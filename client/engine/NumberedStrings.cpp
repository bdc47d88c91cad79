#include "client/engine/NumberedStrings.h"

#include "common/prefs/RegistryInterface.h"

namespace client {

void ReadNumberedStrings(RegistryInterface& registry, const char* baseName, std::vector<std::string>& strings)
{
    for (int n = 0;; ++n) {
        std::string value;
        if (!registry.ReadString((baseName + std::to_string(n)).c_str(), value))
            return;
        strings.push_back(std::move(value));
    }
}

} // namespace client
