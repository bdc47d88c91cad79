#include "platform/text/IcuConverter.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

#include <memory>
#include <stdexcept>

namespace text::codecs {

namespace {

struct SetCloser {
    void operator()(USet* set) const { uset_close(set); }
};

} // namespace

IcuConverter::IcuConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(name, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no converter ") + name);
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFallback(converter_, true);
}

IcuConverter::~IcuConverter() { ucnv_close(converter_); }

char16_t IcuConverter::DecodeOne(std::string_view bytes) const
{
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter_, units, 4, bytes.data(),
                                         static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || length != 1 || (units[0] >= 0xD800 && units[0] <= 0xDFFF))
        return u'\uFFFF';
    return units[0];
}

std::string IcuConverter::EncodeOne(char16_t c) const
{
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    const UChar unit = c;
    const int32_t length = ucnv_fromUChars(converter_, bytes, sizeof bytes, &unit, 1, &status);
    if (U_FAILURE(status))
        return {};
    return std::string(bytes, static_cast<std::size_t>(length));
}

std::vector<char16_t> IcuConverter::EncodableCharacters(bool withBestFit) const
{
    std::unique_ptr<USet, SetCloser> set(uset_openEmpty());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_getUnicodeSet(converter_, set.get(),
                       withBestFit ? UCNV_ROUNDTRIP_AND_FALLBACK_SET : UCNV_ROUNDTRIP_SET, &status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU could not list the characters of a converter");
    uset_removeRange(set.get(), 0xD800, 0xDFFF);
    uset_removeRange(set.get(), 0x10000, 0x10FFFF);
    // Walked range by range: asking the set for its n-th character searches its ranges
    // from the first on every call.
    std::vector<char16_t> characters;
    characters.reserve(static_cast<std::size_t>(uset_size(set.get())));
    const int32_t items = uset_getItemCount(set.get());
    for (int32_t i = 0; i < items; ++i) {
        UChar32 first = 0;
        UChar32 last = -1;
        UErrorCode itemStatus = U_ZERO_ERROR;
        // An item of more than one character (none in the tables read) has no single code.
        if (uset_getItem(set.get(), i, &first, &last, nullptr, 0, &itemStatus) != 0)
            continue;
        for (UChar32 c = first; c <= last; ++c)
            characters.push_back(static_cast<char16_t>(c));
    }
    return characters;
}

} // namespace text::codecs
