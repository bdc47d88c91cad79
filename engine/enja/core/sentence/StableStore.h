// A growing set of objects that never move: each is made in place in blocks of a fixed
// number, so adding one takes an allocation only once a block, and every object lives,
// at its address, until the store goes. Keeps the nodes of a sentence's forest.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace enja {

template <class T, std::size_t kBlockSize = 64>
class StableStore {
    static_assert(kBlockSize > 0);

public:
    StableStore() = default;
    StableStore(const StableStore&) = delete;
    StableStore& operator=(const StableStore&) = delete;
    ~StableStore();

    // Makes an object from the arguments (a value-initialised one without) and returns it.
    template <class... Args>
    T& emplace_back(Args&&... args);
    std::size_t size() const { return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockSize + used_; }

private:
    struct Slot {
        alignas(T) std::byte bytes[sizeof(T)];
    };

    static T* At(Slot* block, std::size_t i) { return std::launder(reinterpret_cast<T*>(block[i].bytes)); }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::size_t used_ = 0; // made in the last block
};

template <class T, std::size_t kBlockSize>
template <class... Args>
T& StableStore<T, kBlockSize>::emplace_back(Args&&... args)
{
    if (blocks_.empty() || used_ == kBlockSize) {
        blocks_.push_back(std::make_unique_for_overwrite<Slot[]>(kBlockSize));
        used_ = 0;
    }
    T* made = ::new (static_cast<void*>(blocks_.back()[used_].bytes)) T(std::forward<Args>(args)...);
    ++used_;
    return *made;
}

template <class T, std::size_t kBlockSize>
StableStore<T, kBlockSize>::~StableStore()
{
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const std::size_t made = b + 1 == blocks_.size() ? used_ : kBlockSize;
        for (std::size_t i = 0; i < made; ++i)
            At(blocks_[b].get(), i)->~T();
    }
}

} // namespace enja
