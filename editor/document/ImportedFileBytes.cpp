/*
 * Copies the mapped file into a string of its own, since the mapping object ends with the
 * function, and turns a base::FileError into a ui::FileException.
 */
#include "editor/document/ImportedFileBytes.h"

#include "platform/base/FileError.h"
#include "platform/base/MappedFile.h"
#include "platform/ui/Exceptions.h"

namespace editor {

std::string ReadImportedFileBytes(const std::filesystem::path& path)
{
    try {
        const base::MappedFile file(path);
        return std::string(file.Chars());
    } catch (const base::FileError& error) {
        throw ui::FileException::FromFileError(error);
    }
}

} // namespace editor
