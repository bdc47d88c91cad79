// The entries a composite dictionary keeps once its entry cache is on: per looked-up text,
// the entries its members gave, so that a later look-up gives the same entry objects.
#pragma once

#include "engine/enja/dict/Handles.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace enja {

struct CompositeEntryCache {
    std::mutex lock;
    std::map<std::string, std::vector<Entry_EX>, std::less<>> entries;
};

} // namespace enja
