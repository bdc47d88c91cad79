// A translation source over a text held by value: each ReadCharacters hands out the next
// 64000 characters at most, and the empty text once everything was read.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <string>

namespace client {

class SrcHelper_String final : public com::ComObject<SrcHelper_String, ITranslationSource> {
public:
    static constexpr std::size_t kPieceLength = 64000;

    explicit SrcHelper_String(std::u16string text) : text_(std::move(text)) {}

    ITranslationSource_METHODS

private:
    std::u16string text_;
    std::size_t position_ = 0;
};

} // namespace client
