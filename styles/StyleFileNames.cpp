/*
 * Builds a style file's name from its language pair by string work alone; a pair that does not fit
 * gives an empty name.
 */
#include "styles/StyleFileNames.h"

namespace styles {

std::string StyleFileExtension(std::string_view pair)
{
    const std::size_t to = pair.find(" to ");
    if (to == std::string_view::npos || to == 0 || to + 4 >= pair.size())
        return {};
    // In "English to Japanese" the separator is found at 7, so the letters come from 0 and 11: E
    // and J.
    return std::string(".WQP") + pair[0] + pair[to + 4];
}

std::string StyleFileName(std::string_view pair)
{
    const std::string extension = StyleFileExtension(pair);
    return extension.empty() ? std::string() : "Quillmark K MAX Translation Style" + extension;
}

} // namespace styles
