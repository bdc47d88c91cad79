/*
 * Keeps a tree of keys and values in memory, and holds the class store that the process currently
 * uses. The tree is stored flat: each key is a map entry under its whole folded path, so a subtree
 * is one contiguous run of the sorted map. Readers share a lock and writers take it alone. A
 * separate lock guards the choice of store, which is the registry's until ReplaceClassStore swaps
 * in another.
 */
#include "platform/com/ClassStore.h"

#include "platform/com/DispatchTable.h"

#include <map>
#include <mutex>
#include <shared_mutex>

namespace com {

namespace {

// Keys by folded path; each keeps its name as written and its values by folded name.
class MemoryClassStore final : public ClassStore {
public:
    std::optional<std::u16string> ReadValue(std::u16string_view key, std::u16string_view name) const override
    {
        std::shared_lock lock(lock_);
        const auto found = keys_.find(FoldName(key));
        if (found == keys_.end())
            return std::nullopt;
        const auto value = found->second.find(FoldName(name));
        if (value == found->second.end())
            return std::nullopt;
        return value->second;
    }

    void WriteValue(std::u16string_view key, std::u16string_view name, std::u16string_view data) override
    {
        std::unique_lock lock(lock_);
        AddKey(key)[FoldName(name)] = std::u16string(data);
    }

    void CreateKey(std::u16string_view key) override
    {
        std::unique_lock lock(lock_);
        AddKey(key);
    }

    bool KeyExists(std::u16string_view key) const override
    {
        std::shared_lock lock(lock_);
        return keys_.count(FoldName(key)) != 0;
    }

    bool DeleteTree(std::u16string_view key) override
    {
        std::unique_lock lock(lock_);
        const std::u16string folded = FoldName(key);
        // The trailing backslash limits the run to real descendants: deleting A\B takes A\B\C but
        // leaves A\BC.
        const std::u16string prefix = folded + u'\\';
        bool found = keys_.erase(folded) != 0;
        names_.erase(folded);
        for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix);) {
            // The name goes first, because erasing the key destroys the string that it->first
            // refers to.
            names_.erase(it->first);
            it = keys_.erase(it);
            found = true;
        }
        return found;
    }

    std::vector<std::u16string> SubKeys(std::u16string_view key) const override
    {
        std::shared_lock lock(lock_);
        // An empty key gives an empty prefix, so the scan covers the whole map and yields the
        // top-level keys.
        const std::u16string prefix = key.empty() ? std::u16string() : FoldName(key) + u'\\';
        std::vector<std::u16string> names;
        for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix); ++it) {
            const std::u16string_view rest = std::u16string_view(it->first).substr(prefix.size());
            // Only direct children count: under A, the entry A\B leaves B and is listed, while
            // A\B\C leaves B\C and is skipped.
            if (rest.find(u'\\') == std::u16string_view::npos)
                names.push_back(names_.at(it->first));
        }
        return names;
    }

private:
    using Values = std::map<std::u16string, std::u16string>;

    // The key and its parents, created as needed.
    Values& AddKey(std::u16string_view key)
    {
        std::size_t end = 0;
        // Each pass handles a prefix one component longer: A\B\C makes A, then A\B, then A\B\C,
        // whose values are returned. Callers must hold lock_ exclusively.
        while (true) {
            end = key.find(u'\\', end);
            const std::u16string_view part = key.substr(0, end);
            const std::u16string folded = FoldName(part);
            // Only a new key records its name, so the first spelling stays when a later write uses
            // another.
            if (keys_.try_emplace(folded).second) {
                const std::size_t slash = part.rfind(u'\\');
                names_[folded] = std::u16string(slash == std::u16string_view::npos ? part : part.substr(slash + 1));
            }
            if (end == std::u16string_view::npos)
                return keys_[folded];
            ++end;
        }
    }

    mutable std::shared_mutex lock_;
    std::map<std::u16string, Values> keys_;
    std::map<std::u16string, std::u16string> names_;
};

} // namespace

std::unique_ptr<ClassStore> CreateMemoryClassStore() { return std::make_unique<MemoryClassStore>(); }

namespace {

std::mutex storeLock;
std::unique_ptr<ClassStore>& StoreSlot()
{
    // Built on first use with storeLock held by the caller, so the factory must not call back into
    // CurrentClassStore.
    static std::unique_ptr<ClassStore> store = CreateRegistryClassStore();
    return store;
}

} // namespace

ClassStore& CurrentClassStore()
{
    // The lock covers only the lookup. The reference outlives it, so a replaced store has to be
    // kept until its users are done.
    std::lock_guard lock(storeLock);
    return *StoreSlot();
}

std::unique_ptr<ClassStore> ReplaceClassStore(std::unique_ptr<ClassStore> store)
{
    std::lock_guard lock(storeLock);
    std::swap(StoreSlot(), store);
    return store;
}

} // namespace com
