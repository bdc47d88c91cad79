// A whole file mapped read-only into memory, for readers of large data files that
// index into them directly. The mapping stays valid while the object lives.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace base {

class MappedFile {
public:
    // Throws FileError when the file cannot be opened or mapped. An empty file maps to
    // an empty view.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const std::byte* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    std::span<const std::byte> Bytes() const { return {data_, size_}; }
    std::string_view Chars() const { return {reinterpret_cast<const char*>(data_), size_}; }

private:
    void Unmap() noexcept;

    const std::byte* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace base
