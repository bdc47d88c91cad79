#include "editor/commands/FlattenForExport.h"

namespace editor {

std::u16string FlattenForExport(std::u16string_view text)
{
    while (!text.empty() && text.back() == u'\n')
        text.remove_suffix(1);
    std::u16string flat(text);
    for (char16_t& c : flat) {
        if (c == u'\n' || c == u'\t')
            c = u' ';
    }
    return flat;
}

} // namespace editor
