/*
 * Each function here builds on the one before it, so the file-name form has already passed the
 * plain-name test and the strict conversion of LibraryBaseName.
 */
#include "engine/jaen/DictionaryBaseName.h"

#include "common/services/URLPrefixes.h"
#include "platform/base/FileError.h"
#include "platform/base/PlainName.h"
#include "platform/text/Conversion.h"

namespace jaen {

std::u16string DictionaryBaseName(std::u16string_view name)
{
    name = client::StripFileURLPrefix(name);
    // Folders are cut before the extension, or the dot in "a.b/c" would be taken for one. That
    // name gives "c", and "x/c.d.e" gives "c.d".
    const std::size_t separator = name.find_last_of(u"/\\");
    if (separator != std::u16string_view::npos)
        name.remove_prefix(separator + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string_view::npos)
        name = name.substr(0, dot);
    return std::u16string(name);
}

std::string LibraryBaseName(std::u16string_view name)
{
    const std::u16string base = DictionaryBaseName(name);
    const auto refuse = [&] {
        return base::FileError(ERROR_INVALID_NAME, text::ToUtf8(base), "not a dictionary base name");
    };
    if (!base::IsPlainName(base))
        throw refuse();
    try {
        return text::FromUtf16Strict(base, 932);
    } catch (const text::ConversionError&) {
        // A failed conversion leaves as the same FileError, so callers handle one kind of refusal.
        throw refuse();
    }
}

std::string LibraryFileBaseName(std::u16string_view name)
{
    return text::ToUtf8(text::ToUtf16(LibraryBaseName(name), 932));
}

} // namespace jaen
