#include "engine/enja/core/sentence/SentenceSource.h"

#include "engine/enja/core/shared/NarrowOffsets.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace enja {
namespace {

// Appends the text in code page 932: an ASCII text (most tokens) byte by byte, as the code
// page writes it, other texts through the conversion.
void AppendNarrow(std::string& narrow, std::u16string_view text)
{
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; })) {
        narrow += text::FromUtf16(text, CP_SHIFT_JIS);
        return;
    }
    for (const char16_t c : text)
        narrow += static_cast<char>(c);
}

} // namespace

SentenceSource::SentenceSource(std::vector<framework::TokenCode> tokens, const framework::TokenTextTable* texts)
    : tokens_(std::move(tokens)), texts_(texts)
{
    starts_.reserve(tokens_.size() + 1);
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        AppendNarrow(narrow_, Text(i));
        starts_.push_back(static_cast<std::uint32_t>(narrow_.size()));
    }
}

std::u16string_view SentenceSource::Text(std::size_t i) const
{
    return texts_ ? texts_->TextOf(tokens_[i]).value_or(std::u16string_view()) : std::u16string_view();
}

std::string_view SentenceSource::NarrowText(std::size_t i) const
{
    return std::string_view(narrow_).substr(starts_[i], starts_[i + 1] - starts_[i]);
}

std::uint32_t SentenceSource::NarrowLengthOf(std::size_t i, std::size_t units) const
{
    const std::u16string_view text = Text(i);
    if (units >= text.size())
        return static_cast<std::uint32_t>(NarrowText(i).size());
    return NarrowBytesBefore(text, NarrowText(i))[units];
}

} // namespace enja
