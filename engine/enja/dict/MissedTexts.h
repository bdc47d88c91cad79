// A set of texts that a look-up found nothing for, each with whether the look-up was told
// that longer entries may exist. The texts lie end to end in one buffer and are found
// through an open-addressed table of their places, so that many short texts cost little
// more than their own characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace enja {

class MissedTexts {
public:
    // When this many are kept, all are forgotten before the next one is added.
    static constexpr std::size_t kMostTexts = 16384;

    // Whether longer entries were told for the text; nothing when the text is not kept.
    std::optional<bool> Find(std::string_view text) const;
    // Keeps the text unless it is kept already or empty.
    void Add(std::string_view text, bool maybeLonger);
    void Clear();
    std::size_t Size() const { return size_; }

private:
    // A kept text's place in the buffer; length 0 marks a free slot.
    struct Slot {
        std::uint32_t offset = 0;
        std::uint32_t length : 31 = 0;
        std::uint32_t maybeLonger : 1 = 0;
    };

    static constexpr std::size_t kFirstSlots = 64;

    // The slot holding the text, else the free slot where it belongs.
    std::size_t SlotOf(std::string_view text) const;
    std::string_view TextOf(const Slot& slot) const { return std::string_view(texts_).substr(slot.offset, slot.length); }
    void Grow();

    std::string texts_;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

} // namespace enja
