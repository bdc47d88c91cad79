#include "engine/enja/core/sentence/SentenceSource.h"

namespace enja {

SentenceSource::SentenceSource(std::vector<framework::TokenCode> tokens, const framework::TokenTextTable* texts)
    : tokens_(std::move(tokens)), texts_(texts), starts_()
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const std::u16string_view text = Text(i);
        standIns_.NoteOwnCharacters(text);
        units += text.size();
    }
    // A UTF-16 unit takes at most two bytes of the code page: the texts take their room at once.
    narrow_.reserve(2 * units);
    starts_.reserve(tokens_.size() + 1);
    starts_.push_back(0);
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        standIns_.AppendNarrow(narrow_, Text(i));
        starts_.push_back(static_cast<std::uint32_t>(narrow_.size()));
    }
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
    // Converting again with the stand-ins already given makes the same narrow text.
    NarrowStandIns standIns = standIns_;
    std::string narrow;
    std::vector<std::uint32_t> bytesBefore;
    standIns.AppendNarrow(narrow, text, &bytesBefore);
    return bytesBefore[units];
}

} // namespace enja
