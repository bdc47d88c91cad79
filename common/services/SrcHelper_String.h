// A translation source over a text held by value: each ReadCharacters hands out the next
// piece (64000 characters at most unless the maker asks for shorter pieces) from the read
// position on, and the empty text once everything was read. The owner may move the read
// position, as a reader of one sentence at a time does.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <algorithm>
#include <string>

namespace client {

class SrcHelper_String final : public com::ComObject<SrcHelper_String, ITranslationSource> {
public:
    static constexpr std::size_t kPieceLength = 64000;

    explicit SrcHelper_String(std::u16string text, std::size_t pieceLength = kPieceLength)
        : text_(std::move(text)), pieceLength_(pieceLength)
    {
    }

    // Moves the read position, at most to the end of the text.
    void SetPosition(std::size_t position) { position_ = std::min(position, text_.size()); }
    std::size_t Position() const { return position_; }

    ITranslationSource_METHODS

private:
    std::u16string text_;
    std::size_t pieceLength_;
    std::size_t position_ = 0;
};

} // namespace client
