// Helpers of the compiled-dictionary tests: the fixture dictionaries that the writer
// compiles into the build tree, their bytes, and dictionaries opened from bytes held in
// memory-backed files, so that damaged copies need no disk.
#pragma once

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/CompiledFormat.h"

#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace enja::test {

inline std::filesystem::path FixturePath(const char* name) { return std::filesystem::path(ENJA_DICT_FIXTURES) / name; }

// The format 5.0 fixture and the format 4.0 fixture.
inline std::filesystem::path SystemFixture() { return FixturePath("system.SDEJ"); }
inline std::filesystem::path System40Fixture() { return FixturePath("system40.SDEJ"); }

inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A readable descriptor of a memory file holding the bytes.
inline int DescriptorOf(const std::string& bytes)
{
    const int descriptor = ::memfd_create("dictionary", MFD_CLOEXEC);
    if (descriptor < 0 || ::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot make a memory file");
    return descriptor;
}

inline Dictionary_EX OpenBytes(const std::string& bytes) { return OpenCompiledDictionary(DescriptorOf(bytes)); }

inline DWORD WordAt(const std::string& bytes, std::size_t offset)
{
    return compiled::LoadWord(reinterpret_cast<const BYTE*>(bytes.data()) + offset);
}

inline void SetWordAt(std::string& bytes, std::size_t offset, DWORD value)
{
    compiled::StoreWord(reinterpret_cast<BYTE*>(bytes.data()) + offset, value);
}

} // namespace enja::test
