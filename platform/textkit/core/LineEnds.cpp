#include "platform/textkit/core/LineEnds.h"

namespace textkit {

std::u16string NormalizeLineEnds(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        }
        out.push_back(u'\n');
    }
    return out;
}

} // namespace textkit
