// Helpers of the writer's tests: sources compiled and opened in memory, and the fixture
// sources of the dictionary tests.
#pragma once

#include "engine/enja/dict/DictionaryFiles.h"
#include "tools/dictc/DictionaryWriter.h"
#include "tools/dictc/SourceParser.h"

#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace dictc::test {

// Binary mode keeps the bytes as they are. A path that cannot be opened gives an empty string, not
// an exception.
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string FixtureSource(const char* name) { return ReadText(std::filesystem::path(DICTC_FIXTURE_SOURCES) / name); }

// Passes no symbol map, so sources given here write their codes as numbers.
inline std::string Compile(std::string_view source, const enja::compiled::Layout& layout = enja::compiled::kLayout50)
{
    return CompileDictionary(ParseSource(source, "test.dict"), layout);
}

// The reader works on a file descriptor, so the bytes go into an anonymous memory file and no test
// leaves anything on disk. A short write counts as a failure, since a cut file would be misread
// later.
inline enja::Dictionary_EX Open(const std::string& bytes)
{
    const int descriptor = ::memfd_create("dictionary", MFD_CLOEXEC);
    if (descriptor < 0 || ::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot make a memory file");
    return enja::OpenCompiledDictionary(descriptor);
}

} // namespace dictc::test
