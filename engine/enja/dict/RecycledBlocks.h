// Memory for records of one size that are made and let go in great numbers (the FinePOS
// and paraphrase records of temporary entries, a few for every word guessed): each thread
// keeps up to a number of the blocks let go on it for the next records made on it, so
// that a sentence's records mostly take the blocks of the sentence before. Blocks still
// kept when the thread ends are freed; a block let go after that is freed at once.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace enja {

template <std::size_t kBlockBytes, std::size_t kMostKept = 4096>
class RecycledBlocks {
public:
    // A block of the given size: a kept one when the size is the block size and the
    // thread keeps one.
    static void* Take(std::size_t bytes = kBlockBytes)
    {
        std::vector<void*>* kept = Kept();
        if (bytes != kBlockBytes || !kept || kept->empty())
            return ::operator new(bytes);
        void* block = kept->back();
        kept->pop_back();
        return block;
    }

    // How many blocks the thread keeps now.
    static std::size_t KeptCount() noexcept
    {
        const std::vector<void*>* kept = Kept();
        return kept ? kept->size() : 0;
    }

    // Lets go of a block taken with the same size.
    static void Give(void* block, std::size_t bytes = kBlockBytes) noexcept
    {
        std::vector<void*>* kept = Kept();
        if (bytes == kBlockBytes && kept && kept->size() < kMostKept)
            kept->push_back(block); // within the room reserved at first use: never throws
        else
            ::operator delete(block);
    }

private:
    // The thread's kept blocks, with room for the most it keeps; null before the first
    // use and once the thread's store is gone (or when no room could be had). The pointer
    // and the flag need no destruction, so they can be read until the thread ends.
    static std::vector<void*>* Kept() noexcept
    {
        thread_local std::vector<void*>* blocks = nullptr;
        thread_local bool gone = false;
        if (!blocks && !gone) {
            thread_local Store store(blocks, gone);
        }
        return blocks;
    }

    // Makes the thread's kept blocks and frees them, and what they hold, when the thread ends.
    class Store {
    public:
        Store(std::vector<void*>*& blocks, bool& gone) noexcept : blocks_(blocks), gone_(gone)
        {
            try {
                auto made = std::make_unique<std::vector<void*>>();
                made->reserve(kMostKept);
                blocks_ = made.release();
            } catch (const std::bad_alloc&) {
                blocks_ = nullptr;
            }
        }
        ~Store()
        {
            gone_ = true;
            std::unique_ptr<std::vector<void*>> held(std::exchange(blocks_, nullptr));
            if (held) {
                for (void* block : *held)
                    ::operator delete(block);
            }
        }
        Store(const Store&) = delete;
        Store& operator=(const Store&) = delete;

    private:
        std::vector<void*>*& blocks_;
        bool& gone_;
    };
};

// A base that gives a class's objects recycled blocks of its size, for classes whose
// objects are made and let go in great numbers: `struct Record : RecycledMemory<Record>`.
// A class derived further and bigger takes its memory from the heap.
template <class Derived, std::size_t kMostKept = 4096>
struct RecycledMemory {
    static void* operator new(std::size_t bytes) { return RecycledBlocks<sizeof(Derived), kMostKept>::Take(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept
    {
        RecycledBlocks<sizeof(Derived), kMostKept>::Give(block, bytes);
    }
};

// An allocator whose requests of up to kBlockBytes bytes take recycled blocks of that
// size (larger ones go to the heap): for containers made and let go as often as the
// records (a guessed paraphrase's translation, about 20 bytes, would otherwise cost a heap
// allocation for each candidate).
template <class T, std::size_t kBlockBytes>
class RecycledAllocator {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = RecycledAllocator<U, kBlockBytes>;
    };

    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U, kBlockBytes>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(Blocks::Take(BlockBytes(count))); }
    void deallocate(T* block, std::size_t count) noexcept { Blocks::Give(block, BlockBytes(count)); }

    template <class U>
    bool operator==(const RecycledAllocator<U, kBlockBytes>&) const noexcept
    {
        return true;
    }

private:
    using Blocks = RecycledBlocks<kBlockBytes>;
    // What a request of count values asks of the blocks: a whole block when it fits in one.
    static std::size_t BlockBytes(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        return bytes <= kBlockBytes ? kBlockBytes : bytes;
    }
};

} // namespace enja
