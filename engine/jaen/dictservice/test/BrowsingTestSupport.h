// What the browsing service's tests share: reading texts and lists out of its answers.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jaen::testing {

// The texts of a BSTR array answer, which is cleared; a failure for anything else.
inline std::vector<std::u16string> TextsOf(VARIANT& answer)
{
    std::vector<std::u16string> texts;
    EXPECT_EQ(answer.vt, VT_ARRAY | VT_BSTR);
    EXPECT_EQ(com::ReadVariantArray(answer, &texts), S_OK);
    VariantClear(&answer);
    return texts;
}

// The text of a BSTR answer, which is freed.
inline std::u16string TextOf(BSTR answer)
{
    std::u16string text = answer == nullptr ? u"" : std::u16string(answer, SysStringLen(answer));
    SysFreeString(answer);
    return text;
}

// A BSTR argument that frees itself.
class Arg {
public:
    explicit Arg(std::u16string_view text) : value_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Arg() { SysFreeString(value_); }
    Arg(const Arg&) = delete;
    Arg& operator=(const Arg&) = delete;
    operator BSTR() const { return value_; }

private:
    BSTR value_;
};

} // namespace jaen::testing
