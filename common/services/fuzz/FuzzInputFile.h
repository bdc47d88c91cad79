// Hands a fuzz input to a loader that reads files: the bytes are written to one temporary
// file per process, which the loader then opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

inline const std::filesystem::path& FuzzInputPath()
{
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-input-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0)
            ::close(fd);
        return std::filesystem::path(pattern);
    }();
    return path;
}

inline const std::filesystem::path& WriteFuzzInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(FuzzInputPath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return FuzzInputPath();
}
