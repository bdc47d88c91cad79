/*
 * Builds a file path from a prefix and a free-form name, escaping the name byte by byte so that
 * different names give different file names.
 */
#include "platform/ui/RuntimeFile.h"

#include "platform/com/RuntimeFolder.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace ui {

std::filesystem::path RuntimeFile(const char* subfolder, std::string_view prefix, std::string_view name)
{
    std::filesystem::path folder;
    if (FAILED(com::RuntimeSubfolder(subfolder, folder))) {
        throw std::system_error(EACCES, std::generic_category(), "ui: the runtime folder cannot be used");
    }
    static const char hex[] = "0123456789ABCDEF";
    std::string file(prefix);
    for (const char c : name) {
        // Unsigned, so that bytes above 127 still index the hex table from 0 to 15.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '_' ||
            byte == '-') {
            file.push_back(c);
        } else {
            // "a/b" becomes "a%2Fb"; '%' itself becomes "%25", so an escape cannot be confused
            // with plain text.
            file += {'%', hex[byte >> 4], hex[byte & 0xF]};
        }
    }
    return folder / file;
}

} // namespace ui
