/*
 * Maps a file in the constructor and hands out its address and length; the descriptor is needed
 * only while the mapping is made. The object owns the mapping through data_ and size_, which
 * change together. Moving passes both on and leaves the source empty, and Unmap is the one place
 * that gives the mapping back.
 */
#include "platform/base/MappedFile.h"

#include "platform/base/FileError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace base {

MappedFile::MappedFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(path, "cannot open");
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // Built before close, which may change errno.
        FileError error = FileError::FromErrno(path, "cannot read the size of");
        ::close(fd);
        throw error;
    }
    size_ = static_cast<std::size_t>(st.st_size);
    // mmap refuses a length of zero, so an empty file keeps data_ null.
    if (size_ > 0) {
        void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (at == MAP_FAILED) {
            FileError error = FileError::FromErrno(path, "cannot map");
            ::close(fd);
            throw error;
        }
        data_ = static_cast<const std::byte*>(at);
    }
    ::close(fd); // the mapping keeps the file's contents reachable
}

MappedFile::~MappedFile() { Unmap(); }

MappedFile::MappedFile(MappedFile&& other) noexcept : data_(other.data_), size_(other.size_)
{
    other.data_ = nullptr;
    other.size_ = 0;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        // The mapping held so far would leak once data_ is overwritten.
        Unmap();
        data_ = other.data_;
        size_ = other.size_;
        other.data_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

void MappedFile::Unmap() noexcept
{
    if (data_ != nullptr)
        ::munmap(const_cast<std::byte*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

} // namespace base
