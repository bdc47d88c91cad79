/*
 * Cuts names down to their last part or base and tests for regular files, without throwing on file
 * system errors.
 */
#include "styles/StyleFilePaths.h"

#include <system_error>

namespace styles {

std::u16string LastNamePart(std::u16string_view name)
{
    const std::size_t slash = name.find_last_of(u"/\\");
    return std::u16string(slash == std::u16string_view::npos ? name : name.substr(slash + 1));
}

std::u16string NameBase(std::u16string_view name)
{
    std::u16string last = LastNamePart(name);
    const std::size_t dot = last.rfind(u'.');
    // A leading dot starts no extension: "Law/My.Terms.dic" gives "My.Terms", but ".dic" stays
    // whole.
    if (dot != std::u16string::npos && dot != 0)
        last.resize(dot);
    return last;
}

bool FileExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace styles
