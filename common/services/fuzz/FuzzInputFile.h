// Hands a fuzz input to a loader that reads files: the bytes are written to one temporary
// file per process, which the loader then opens, and which goes when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

class FuzzInputFile {
public:
    FuzzInputFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-input-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0)
            ::close(fd);
        path_ = pattern;
    }
    ~FuzzInputFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline const std::filesystem::path& FuzzInputPath()
{
    static const FuzzInputFile file;
    return file.Path();
}

inline const std::filesystem::path& WriteFuzzInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(FuzzInputPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return FuzzInputPath();
}
