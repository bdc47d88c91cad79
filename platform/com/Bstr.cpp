/*
 * Allocates, measures, replaces and frees BSTRs, whose pointer leads to the characters while the
 * malloc block starts four bytes earlier. AllocateBytes makes the blocks, and the length and free
 * functions step back through PrefixOf, so they accept only null or pointers made by this
 * allocator.
 */
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The byte count sits in the four bytes before the characters.
constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t* PrefixOf(BSTR text)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(text) - kPrefix);
}

// A string of `bytes` bytes filled from `data` (zeroed when null), with two NUL bytes after.
BSTR AllocateBytes(const void* data, std::size_t bytes)
{
    // Keeps the byte count within its 32-bit prefix: with a 64-bit size_t, 0x80000000 characters
    // come to 0x100000000 bytes and are refused.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - kPrefix - sizeof(OLECHAR))
        return nullptr;
    // For "ab" this is 4 + 4 + 2 = 10 bytes, with 4 stored as the length.
    auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (block == nullptr)
        return nullptr;
    const auto length = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &length, kPrefix);
    if (data != nullptr)
        std::memcpy(block + kPrefix, data, bytes);
    else
        std::memset(block + kPrefix, 0, bytes);
    std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + kPrefix);
}

std::size_t TextLength(const OLECHAR* text)
{
    std::size_t length = 0;
    while (text[length] != u'\0')
        ++length;
    return length;
}

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    return AllocateBytes(text, TextLength(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    return AllocateBytes(text, std::size_t{length} * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* data, UINT bytes) { return AllocateBytes(data, bytes); }

// An odd byte count rounds down: 5 bytes count as 2 characters.
UINT SysStringLen(BSTR text) { return text == nullptr ? 0 : *PrefixOf(text) / sizeof(OLECHAR); }

UINT SysStringByteLen(BSTR text) { return text == nullptr ? 0 : *PrefixOf(text); }

void SysFreeString(BSTR text)
{
    if (text != nullptr)
        std::free(PrefixOf(text));
}

INT SysReAllocString(BSTR* target, const OLECHAR* text)
{
    if (target == nullptr)
        return FALSE;
    return SysReAllocStringLen(target, text, text == nullptr ? 0 : static_cast<UINT>(TextLength(text)));
}

INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length)
{
    if (target == nullptr)
        return FALSE;
    // Copied before the old string is freed, since text may lie inside it. A null text with length
    // 0 gives an allocated empty string, not null.
    BSTR replacement = SysAllocStringLen(text, length);
    if (replacement == nullptr)
        return FALSE;
    SysFreeString(*target);
    *target = replacement;
    return TRUE;
}

namespace com {

Bstr::Bstr(std::u16string_view text)
{
    text_ = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (text_ == nullptr)
        throw std::bad_alloc();
}

// A held null is copied as an allocated empty string, so a null in *out can only mean that the
// allocation failed.
HRESULT Bstr::CopyTo(BSTR* out) const
{
    if (out == nullptr)
        return E_POINTER;
    *out = SysAllocStringLen(View().data(), Length());
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

} // namespace com
