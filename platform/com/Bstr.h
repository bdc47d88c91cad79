// BSTR, the string of every object boundary: UTF-16 with its byte length stored just
// before the first character and a NUL after the last, so it may hold NULs itself.
// A null BSTR is the empty string. Bstr holds one and frees it.
#pragma once

#include "platform/com/Guid.h"

#include <string>
#include <string_view>
#include <utility>

using BSTR = OLECHAR*;

// A new string with the characters of `text` up to its NUL; null for a null `text`.
BSTR SysAllocString(const OLECHAR* text);
// A new string of `length` characters copied from `text`, or left zeroed when it is null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// A new string of `bytes` bytes copied from `data` (or zeroed), NUL-terminated.
BSTR SysAllocStringByteLen(const char* data, UINT bytes);
// Characters and bytes of the string, without the terminating NUL; 0 for null.
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
void SysFreeString(BSTR text);
// Replaces *target by a copy of `text` (which may point into *target); FALSE when
// memory runs out, leaving *target as it was.
INT SysReAllocString(BSTR* target, const OLECHAR* text);
INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length);

namespace com {

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text);
    explicit Bstr(const OLECHAR* text) : Bstr(text == nullptr ? std::u16string_view() : std::u16string_view(text)) {}
    Bstr(const Bstr& other) : Bstr(other.View()) {}
    Bstr(Bstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
    ~Bstr() { SysFreeString(text_); }

    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(text_, other.text_);
        return *this;
    }

    BSTR Get() const { return text_; }
    UINT Length() const { return SysStringLen(text_); }
    bool Empty() const { return Length() == 0; }
    std::u16string_view View() const { return {text_ == nullptr ? u"" : text_, Length()}; }
    std::u16string String() const { return std::u16string(View()); }

    // Takes over a string the caller owns.
    void Attach(BSTR text)
    {
        SysFreeString(text_);
        text_ = text;
    }
    [[nodiscard]] BSTR Detach() { return std::exchange(text_, nullptr); }

    // Frees what is held and gives the address for an out-parameter to fill.
    BSTR* ReleaseAndGetAddressOf()
    {
        Attach(nullptr);
        return &text_;
    }

    // A new copy for an out-parameter; E_OUTOFMEMORY when it cannot be made.
    HRESULT CopyTo(BSTR* out) const;

    friend bool operator==(const Bstr& a, const Bstr& b) { return a.View() == b.View(); }
    friend bool operator==(const Bstr& a, std::u16string_view b) { return a.View() == b; }

private:
    BSTR text_ = nullptr;
};

} // namespace com
