/*
 * Turns a dictionary name into an open dictionary: the path is made canonical, opened read-only,
 * and its descriptor given to the 5.0 reader, then to the 4.0 reader if the first finds the file
 * corrupt.
 */
#include "engine/enja/dict/DictionaryFiles.h"

#include "common/services/FileException.h"
#include "engine/enja/dict/CompiledDictionary.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "platform/base/SpecialFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace enja {

SymlinkException::SymlinkException(HRESULT hresult, std::filesystem::path path)
    : std::runtime_error("cannot follow the link " + path.string()), hresult_(hresult), path_(std::move(path))
{
}

std::filesystem::path GetModuleFilePath()
{
    std::filesystem::path folder = std::filesystem::canonical(base::ProgramFolder());
    // Appends the bare character; the path operator /= would treat "/" as an absolute path and
    // replace the folder.
    folder += "/";
    return folder;
}

std::filesystem::path ResolveDictionaryPath(const std::filesystem::path& name)
{
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(name, error);
    if (!error)
        return resolved;
    if (error.value() == ELOOP)
        throw SymlinkException(HRESULT_FROM_WIN32(ERROR_CANT_RESOLVE_FILENAME), name);
    client::RaiseFileError(name, error.value());
}

Dictionary_EX OpenCompiledDictionary(int descriptor)
{
    // Made before the first reader runs, because that reader takes over the descriptor and a
    // fallback needs one of its own.
    const int duplicate = ::dup(descriptor);
    if (duplicate < 0) {
        // Saved first, as close may overwrite errno.
        const int error = errno;
        ::close(descriptor);
        client::RaiseFileError({}, error);
    }
    DictionaryRep_EX* rep = nullptr;
    try {
        rep = new DictionaryRep_EX_50Compiled(descriptor);
    } catch (const CorruptDictionary&) {
        // An exception thrown here leaves the function directly: the catch-all below covers only
        // the try block, not this handler.
        return Dictionary_EX(new DictionaryRep_EX_40Compiled(duplicate));
    } catch (...) {
        ::close(duplicate);
        throw;
    }
    ::close(duplicate);
    return Dictionary_EX(rep);
}

Dictionary_EX OpenCompiledDictionaryFile(const std::filesystem::path& name)
{
    const std::filesystem::path path = ResolveDictionaryPath(name);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        client::RaiseFileError(path, errno);
    return OpenCompiledDictionary(descriptor);
}

} // namespace enja
