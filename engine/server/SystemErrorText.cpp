/*
 * Finds a system error code in a fixed table by linear search and hands back a view of the literal
 * text, so a lookup allocates nothing and its result stays valid for the whole run.
 */
#include "engine/server/SystemErrorText.h"

#include <utility>

namespace server {

namespace {

// The order of the rows does not matter while each code stands once; of two rows with the same
// code the first would win.
constexpr std::pair<DWORD, std::u16string_view> kTexts[] = {
    {ERROR_SUCCESS, u"The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified."},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file."},
    {ERROR_ACCESS_DENIED, u"Access is denied."},
    {ERROR_INVALID_HANDLE, u"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command."},
    {ERROR_GEN_FAILURE, u"A device attached to the system is not functioning."},
    {ERROR_LOCK_VIOLATION,
     u"The process cannot access the file because another process has locked a portion of the file."},
    {ERROR_FILE_EXISTS, u"The file exists."},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect."},
    {ERROR_DISK_FULL, u"There is not enough space on the disk."},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty."},
    {ERROR_TIMEOUT, u"This operation returned because the timeout period expired."},
};

} // namespace

// An unlisted code gives nullopt, not an empty text. Success is listed too, so code 0 yields a
// message.
std::optional<std::u16string_view> SystemErrorText(DWORD code)
{
    for (const auto& [known, text] : kTexts) {
        if (known == code)
            return text;
    }
    return std::nullopt;
}

} // namespace server
