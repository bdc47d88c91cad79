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

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// A copy of the converter that skips what it cannot convert, so that one pass goes on
// past a sequence or character without a mapping.
std::unique_ptr<UConverter, ConverterCloser> SkippingCopy(const UConverter* converter)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> copy(ucnv_clone(converter, &status));
    if (U_FAILURE(status))
        throw std::runtime_error("ICU could not copy a converter");
    ucnv_setToUCallBack(copy.get(), UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(copy.get(), UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
    ucnv_setFallback(copy.get(), true);
    return copy;
}

// Each pair is followed by a byte that is no trail byte: a pair whose trail byte ICU takes
// for a new lead byte ends there, not in the next pair.
constexpr std::size_t kPairStride = 3;
constexpr char kPairSeparator = '\n';

bool IsSurrogateUnit(UChar unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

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

std::vector<char16_t> IcuConverter::DecodePairs(std::string_view pairs) const
{
    const std::size_t count = pairs.size() / 2;
    std::string bytes;
    bytes.reserve(count * kPairStride);
    for (std::size_t i = 0; i < count; ++i) {
        bytes.append(pairs.substr(2 * i, 2));
        bytes += kPairSeparator;
    }
    // At most one unit a byte.
    std::vector<UChar> units(bytes.size());
    std::vector<int32_t> offsets(bytes.size());
    const auto copy = SkippingCopy(converter_);
    UChar* target = units.data();
    const char* source = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(copy.get(), &target, units.data() + units.size(), &source, bytes.data() + bytes.size(),
                   offsets.data(), true, &status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU could not decode a run of byte pairs");
    // A pair decodes as DecodeOne has it when exactly one unit comes of it, from its first
    // byte; units of the separators are not the pairs'.
    std::vector<char16_t> decoded(count, u'\uFFFF');
    std::vector<int> unitsOfPair(count);
    const std::size_t produced = static_cast<std::size_t>(target - units.data());
    for (std::size_t u = 0; u < produced; ++u) {
        const auto offset = static_cast<std::size_t>(offsets[u]);
        if (offset % kPairStride == 2)
            continue;
        const std::size_t pair = offset / kPairStride;
        if (++unitsOfPair[pair] == 1 && offset % kPairStride == 0 && !IsSurrogateUnit(units[u]))
            decoded[pair] = units[u];
        else
            decoded[pair] = u'\uFFFF';
    }
    return decoded;
}

std::vector<std::string> IcuConverter::EncodeEach(std::span<const char16_t> characters) const
{
    // No BMP character takes more than four bytes.
    std::vector<char> bytes(characters.size() * 4);
    std::vector<int32_t> offsets(bytes.size());
    const auto copy = SkippingCopy(converter_);
    char* target = bytes.data();
    const UChar* source = reinterpret_cast<const UChar*>(characters.data());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(copy.get(), &target, bytes.data() + bytes.size(), &source, source + characters.size(),
                     offsets.data(), true, &status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU could not encode a run of characters");
    std::vector<std::string> encoded(characters.size());
    const std::size_t produced = static_cast<std::size_t>(target - bytes.data());
    for (std::size_t b = 0; b < produced; ++b)
        encoded[static_cast<std::size_t>(offsets[b])] += bytes[b];
    return encoded;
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
