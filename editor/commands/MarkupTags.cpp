#include "editor/commands/MarkupTags.h"

namespace editor {

std::int64_t FindNextTag(std::u16string_view text, std::size_t from, std::u16string& tag)
{
    const std::size_t open = text.find(u'<', from);
    if (open == std::u16string_view::npos)
        return -1;
    const std::size_t close = text.find(u'>', open + 1);
    if (close == std::u16string_view::npos)
        return -1;
    tag = std::u16string(text.substr(open, close - open + 1));
    return static_cast<std::int64_t>(open);
}

std::u16string EraseTags(std::u16string_view text)
{
    std::u16string result(text);
    std::u16string tag;
    for (std::size_t from = 0;;) {
        const std::int64_t at = FindNextTag(result, from, tag);
        if (at < 0)
            return result;
        from = static_cast<std::size_t>(at);
        result.erase(from, tag.size());
    }
}

} // namespace editor
