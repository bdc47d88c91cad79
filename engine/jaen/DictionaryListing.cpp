/*
 * Ties a dump file's life to one reader: Open points the reader at the stream, ReadEntry pulls
 * entries from it, and the destructor removes the file.
 */
#include "engine/jaen/DictionaryListing.h"

#include "platform/base/FileError.h"

#include <cstdlib>
#include <unistd.h>

namespace jaen {

DictionaryListing::DictionaryListing(std::filesystem::path dumpFile, std::u16string dictionaryName)
    : dumpFile_(std::move(dumpFile)), dictionaryName_(std::move(dictionaryName))
{
}

void DictionaryListing::Open()
{
    input_.open(dumpFile_, std::ios::binary);
    if (input_.is_open())
        reader_.PointAt(input_, dictionaryName_);
}

DictionaryListing::~DictionaryListing()
{
    // The reader points to input_, so it is moved to its own empty text before the stream closes.
    reader_.PointAtEmptyText();
    input_.close();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(dumpFile_, ignored);
}

DictionaryLookupResult DictionaryListing::ReadEntry()
{
    if (!input_.is_open())
        return {};
    return reader_.ReadEntry();
}

std::filesystem::path MakeUniqueDumpFile(const std::filesystem::path& folder, const std::string& base)
{
    constexpr std::string_view kSuffix = ".TMP";
    std::string pattern = (folder / (base + ".XXXXXX")).string() + std::string(kSuffix);
    // mkstemps fills in the X characters within pattern and creates the file, so the name is taken
    // from here on.
    const int file = ::mkstemps(pattern.data(), static_cast<int>(kSuffix.size()));
    if (file < 0)
        throw base::FileError::FromErrno(pattern, "make a dump file");
    ::close(file);
    return pattern;
}

} // namespace jaen
