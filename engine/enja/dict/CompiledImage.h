// A compiled dictionary file mapped read-only as a whole, with its header. Opening reads
// and checks the header, maps the file and checks its whole structure once (see
// CompiledStructureCheck.h), so that every record the dictionary later reads through the
// header's tables lies inside the mapping.
#pragma once

#include "engine/enja/dict/CompiledFormat.h"
#include "engine/enja/dict/Handles.h"

#include <cstddef>

namespace enja::compiled {

// The header's values, the 25-bit fields masked.
struct Header {
    DWORD stamp = 0;
    WORD id = 0;
    DWORD entryTable = 0;
    DWORD entryCount = 0;
    DWORD indexEntries = 0;
    DWORD indexRowCount = 0;
    DWORD idiomTable = 0;
    DWORD indexKeys = 0;
    DWORD formsList = 0;
    DWORD formsCount = 0;
    AttributeBits attributes;
    DWORD extraWord = 0;
};

class CompiledImage {
public:
    // Takes ownership of the descriptor, which is closed when the image goes or when the
    // open fails. A file that is not in the layout's format, or that fails a structural
    // check, throws CorruptDictionary; a file that cannot be mapped throws std::bad_alloc.
    CompiledImage(int descriptor, const Layout& layout);
    ~CompiledImage();
    CompiledImage(const CompiledImage&) = delete;
    CompiledImage& operator=(const CompiledImage&) = delete;

    const Layout& GetLayout() const { return *layout_; }
    const Header& GetHeader() const { return header_; }
    const BYTE* Base() const { return base_; }
    std::size_t Size() const { return size_; }

    DWORD Word(std::size_t offset) const { return LoadWord(base_ + offset); }
    WORD Half(std::size_t offset) const { return LoadHalf(base_ + offset); }
    BYTE Byte(std::size_t offset) const { return base_[offset]; }
    const char* Text(std::size_t offset) const { return reinterpret_cast<const char*>(base_ + offset); }

    // An attribute set of the format's width at an offset, widened to 96 bits.
    AttributeBits Attributes(std::size_t offset) const;

private:
    void ReadHeaderFromFile() const;
    void Map();
    void ReadHeader();
    void CheckHeader() const;
    void Release() noexcept;

    const Layout* layout_;
    int descriptor_;
    const BYTE* base_ = nullptr;
    std::size_t size_ = 0;
    Header header_;
};

} // namespace enja::compiled
