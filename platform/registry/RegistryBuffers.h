// What the W and A calls share: handing data, names and counts out into the caller's
// buffers with the registry's size rules, the conversions of names and string data between
// UTF-16 and code page 932, and environment expansion. Internal to the registry.
#pragma once

#include "platform/base/Types.h"
#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"

#include <string>
#include <string_view>

namespace registry {

// Hands `bytes` out: with `data` null only the type and size, into a buffer too small
// ERROR_MORE_DATA with the size needed and nothing copied.
LONG HandOutData(std::string_view bytes, DWORD type, DWORD* typeOut, BYTE* data, DWORD* dataSize);

// Hands a name out with its terminating zero; *count is the buffer's size in characters and
// becomes the name's length. A buffer too small: ERROR_MORE_DATA, nothing copied, *count the
// size needed with the zero.
template <class Char>
LONG HandOutName(std::basic_string_view<Char> name, Char* buffer, DWORD* count)
{
    if (*count < name.size() + 1) {
        *count = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = Char{};
    *count = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// A value's name and data for RegEnumValue: when either does not fit, ERROR_MORE_DATA with
// both sizes needed reported and nothing copied.
template <class Char>
LONG HandOutNamedValue(std::basic_string_view<Char> name, DWORD type, std::string_view bytes, Char* nameBuffer,
                       DWORD* nameCount, DWORD* typeOut, BYTE* data, DWORD* dataSize)
{
    const bool nameFits = *nameCount >= name.size() + 1;
    const bool dataFits = data == nullptr || *dataSize >= bytes.size();
    if (!nameFits || !dataFits) {
        if (!nameFits)
            *nameCount = static_cast<DWORD>(name.size() + 1);
        if (typeOut != nullptr)
            *typeOut = type;
        if (dataSize != nullptr)
            *dataSize = static_cast<DWORD>(bytes.size());
        return ERROR_MORE_DATA;
    }
    HandOutName(name, nameBuffer, nameCount);
    return HandOutData(bytes, type, typeOut, data, dataSize);
}

// Keys have no class: an empty one.
template <class Char>
void HandOutEmptyClass(Char* keyClass, DWORD* classSize)
{
    if (keyClass != nullptr && classSize != nullptr && *classSize > 0)
        keyClass[0] = Char{};
    if (classSize != nullptr)
        *classSize = 0;
}

FILETIME ToFileTime(std::int64_t count);

inline void HandOutCounts(const KeyCounts& counts, DWORD* subKeys, DWORD* maxSubKeyLen, DWORD* maxClassLen,
                          DWORD* values, DWORD* maxValueNameLen, DWORD* maxValueLen,
                          DWORD* securityDescriptorSize, FILETIME* lastWriteTime)
{
    if (subKeys != nullptr)
        *subKeys = counts.subKeys;
    if (maxSubKeyLen != nullptr)
        *maxSubKeyLen = counts.maxSubKeyLen;
    if (maxClassLen != nullptr)
        *maxClassLen = 0;
    if (values != nullptr)
        *values = counts.values;
    if (maxValueNameLen != nullptr)
        *maxValueNameLen = counts.maxValueNameLen;
    if (maxValueLen != nullptr)
        *maxValueLen = counts.maxValueLen;
    if (securityDescriptorSize != nullptr)
        *securityDescriptorSize = 0;
    if (lastWriteTime != nullptr)
        *lastWriteTime = ToFileTime(counts.written);
}

bool IsStringType(DWORD type);

// UTF-16 text from its UTF-16LE bytes (an odd last byte is dropped), and back.
std::u16string WideOf(std::string_view bytes);
std::string BytesOf(std::u16string_view text);

// Code page 932 text from UTF-16 and back, as Windows' A calls convert.
std::string NarrowOf(std::u16string_view text);
std::u16string WidenedOf(std::string_view text);

// %NAME% replaced by the environment variable NAME; unknown names and a lone % stay.
std::u16string ExpandEnvironment(std::u16string_view text);
std::string ExpandEnvironment(std::string_view text);

} // namespace registry
