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

// Erasing a tag leaves no "<" in front of where it stood, so the search that follows each
// removal goes on in the rest of the text: one pass copies what lies between the tags.
std::u16string EraseTags(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    std::size_t kept = 0;
    for (;;) {
        const std::size_t open = text.find(u'<', kept);
        const std::size_t close = open == std::u16string_view::npos ? open : text.find(u'>', open + 1);
        if (close == std::u16string_view::npos) {
            result.append(text.substr(kept));
            return result;
        }
        result.append(text.substr(kept, open - kept));
        kept = close + 1;
    }
}

} // namespace editor
