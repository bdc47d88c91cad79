// One block of Size characters that each thread keeps for the next unit made on it: a
// chain makes its scanner and its token text pool and lets them go when it ends, and the
// next chain takes their first blocks from here instead of from the heap. Each Owner has
// its own block, so that units living side by side do not take each other's.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace framework {

template <class Owner, std::size_t Size>
class ThreadSpareCharacters {
public:
    // The kept block, or a new one of Size characters.
    static std::unique_ptr<char16_t[]> Take()
    {
        if (char16_t* kept = std::exchange(Spare(), nullptr))
            return std::unique_ptr<char16_t[]>(kept);
        return std::make_unique_for_overwrite<char16_t[]>(Size);
    }

    // Keeps a block of Size characters when the thread keeps none; else it is freed.
    static void Give(std::unique_ptr<char16_t[]> characters)
    {
        if (Gone() || Spare() != nullptr)
            return;
        thread_local const Holder holder;
        Spare() = characters.release();
    }

private:
    // The pointer and the flag need no destruction, so a block let go while the thread
    // ends is freed instead of kept.
    static char16_t*& Spare()
    {
        thread_local char16_t* spare = nullptr;
        return spare;
    }
    static bool& Gone()
    {
        thread_local bool gone = false;
        return gone;
    }
    // Frees the kept block as the thread ends.
    struct Holder {
        ~Holder()
        {
            Gone() = true;
            delete[] std::exchange(Spare(), nullptr);
        }
    };
};

} // namespace framework
