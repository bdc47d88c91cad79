// What the system dictionary offers a word, worked out once per key: the glosses in the
// order a word takes them as candidates and the transitivity of the first sense that fits
// the word's class. The dictionary file never changes while it is open, so the answer for
// a key, class and preferred reading stays true; the store is shared by the copies of a
// lexicon and may be used from several threads.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace jaenlib {

struct SystemGlosses {
    std::vector<std::string> glosses;  // cleaned, none empty, none twice
    std::optional<bool> transitive;    // none when no sense fits the class
};

class SystemGlossCache {
public:
    // The store forgets everything once it holds this many keys.
    static constexpr std::size_t kCapacity = 65536;

    // The glosses remembered under `key`, else those `collect()` gives, remembered.
    template <class Collect>
    std::shared_ptr<const SystemGlosses> Find(const std::string& key, Collect collect)
    {
        if (std::shared_ptr<const SystemGlosses> known = Known(key))
            return known;
        return Remember(key, std::make_shared<const SystemGlosses>(collect()));
    }

private:
    std::shared_ptr<const SystemGlosses> Known(const std::string& key);
    std::shared_ptr<const SystemGlosses> Remember(const std::string& key, std::shared_ptr<const SystemGlosses> made);

    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const SystemGlosses>> known_;
};

} // namespace jaenlib
