/*
 * Opens a compiled dictionary by testing its magic with a small read, mapping the entire file,
 * then decoding and checking the header through the mapping. The constructor runs these steps in a
 * fixed order because Word, Half and Attributes read through base_, which is null until Map has
 * succeeded. A failure at any step releases whatever was acquired and passes the exception on.
 */
#include "engine/enja/dict/CompiledImage.h"

#include "engine/enja/dict/CompiledStructureCheck.h"
#include "engine/enja/dict/CorruptDictionary.h"
#include "platform/base/File.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <new>

namespace enja::compiled {

namespace {

bool MagicMatches(const BYTE* bytes, std::string_view magic)
{
    // A magic shorter than kMagicBytes must be followed by zero bytes in the file, so a longer
    // magic with the same beginning does not match.
    for (std::size_t i = 0; i < kMagicBytes; ++i) {
        const BYTE expected = i < magic.size() ? static_cast<BYTE>(magic[i]) : 0;
        if (bytes[i] != expected)
            return false;
    }
    return true;
}

} // namespace

CompiledImage::CompiledImage(int descriptor, const Layout& layout) : layout_(&layout), descriptor_(descriptor)
{
    // The destructor does not run for an object whose constructor throws, so the catch block has
    // to release the mapping and the descriptor itself.
    try {
        ReadHeaderFromFile();
        Map();
        ReadHeader();
        CheckHeader();
        CheckStructure(*this);
    } catch (...) {
        Release();
        throw;
    }
}

CompiledImage::~CompiledImage() { Release(); }

// The header is read and its magic compared before anything is mapped, so a file of the
// other format costs one small read.
void CompiledImage::ReadHeaderFromFile() const
{
    if (::lseek(descriptor_, 0, SEEK_SET) != 0)
        throw CorruptDictionary();
    std::array<BYTE, 128> header{};
    // The layout's headerBytes must fit the 128-byte array. A failed read counts as 0 bytes and is
    // rejected like a short one.
    if (base::ReadFullyAt(descriptor_, 0, header.data(), layout_->headerBytes).value_or(0) < layout_->headerBytes)
        throw CorruptDictionary();
    if (!MagicMatches(header.data(), layout_->magic))
        throw CorruptDictionary();
}

void CompiledImage::Map()
{
    const off_t end = ::lseek(descriptor_, 0, SEEK_END);
    // A failed lseek gives -1, which this signed comparison rejects together with files too short
    // for a header. Comparing as std::size_t would turn -1 into a huge size.
    if (end < static_cast<off_t>(layout_->headerBytes))
        throw CorruptDictionary();
    size_ = static_cast<std::size_t>(end);
    void* view = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, descriptor_, 0);
    if (view == MAP_FAILED)
        throw std::bad_alloc();
    // Set only after the MAP_FAILED test, so Release never unmaps an address that was not mapped.
    base_ = static_cast<const BYTE*>(view);
}

void CompiledImage::ReadHeader()
{
    header_.stamp = Word(kStampAt);
    header_.id = Half(kIdAt);
    header_.entryTable = Offset25(Word(kEntryTableAt));
    header_.entryCount = Word(kEntryCountAt);
    header_.indexEntries = Offset25(Word(kIndexEntriesAt));
    header_.indexRowCount = Word(kIndexRowCountAt);
    header_.idiomTable = Offset25(Word(kIdiomTableAt));
    header_.indexKeys = Offset25(Word(kIndexKeysAt));
    header_.formsList = Offset25(Word(kFormsListAt));
    header_.formsCount = Word(kFormsCountAt);
    header_.attributes = Attributes(kAttributesAt);
    // A header that ends at or before kExtraWordAt has no such field, and extraWord stays 0.
    if (layout_->headerBytes > kExtraWordAt)
        header_.extraWord = Word(kExtraWordAt);
}

void CompiledImage::CheckHeader() const
{
    // Offset 0 is where the header itself begins, so a zero here cannot be the place of a table.
    if (header_.entryTable == 0 || header_.stamp != layout_->stamp || header_.indexKeys == 0 ||
        header_.indexEntries == 0)
        throw CorruptDictionary();
}

AttributeBits CompiledImage::Attributes(std::size_t offset) const
{
    AttributeBits bits;
    const std::size_t words = layout_->attributeBytes / 4;
    for (std::size_t i = 0; i < words; ++i)
        bits.words[i] = Word(offset + 4 * i);
    // A 4.0 set is widened with bits 58 and above clear; a 5.0 set is used as stored.
    if (layout_->attributeBits == kLayout40.attributeBits)
        bits.words[1] &= (1u << (kLayout40.attributeBits - 32)) - 1;
    return bits;
}

void CompiledImage::Release() noexcept
{
    // A null base_ means that Map did not finish. Both members are reset after use, so a second
    // call does nothing.
    if (base_)
        ::munmap(const_cast<BYTE*>(base_), size_);
    base_ = nullptr;
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

} // namespace enja::compiled
