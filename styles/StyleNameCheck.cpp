/*
 * Decides whether a style name may be taken, first against a fixed list of reserved names and then
 * against the pair's stored styles. A typed name is converted to code page 932 and then goes
 * through the same check as a narrow one. The message is filled only on refusal. The style map is
 * held by reference, so it must outlive the check.
 */
#include "styles/StyleNameCheck.h"

#include "common/services/NarrowStrings.h"
#include "platform/registry/Names.h"
#include "platform/text/Conversion.h"

#include <array>

namespace styles {

namespace {

constexpr UINT kStyleNameCodePage = 932;

// "文書固有" in Shift-JIS: the document style's name in the Japanese interface.
constexpr std::string_view kJapaneseDocumentStyleName = "\x95\xB6\x8F\x91\x8C\xC5\x97\x4C";

std::u16string InUseMessage(int languageIndex)
{
    return languageIndex == 0 ? u"This style is already exists." : u"指定された名前の翻訳スタイルは既に存在します。";
}

std::u16string UnusableCharactersMessage(int languageIndex)
{
    return languageIndex == 0 ? u"The style name contains characters that cannot be used."
                              : u"翻訳スタイル名に使用できない文字が含まれています。";
}

std::u16string RegistryForm(std::string_view name)
{
    return registry::UpcaseName(text::ToUtf16(name, kStyleNameCodePage));
}

} // namespace

StyleNameCheck::StyleNameCheck(const StyleMap& styles, int languageIndex)
    : styles_(styles), languageIndex_(languageIndex)
{
}

bool StyleNameCheck::Validate(std::string_view name, std::u16string& message) const
{
    if (IsReserved(name) || IsInUse(name)) {
        message = InUseMessage(languageIndex_);
        return false;
    }
    return true;
}

bool StyleNameCheck::ValidateTyped(std::u16string_view typed, std::string& name, std::u16string& message) const
{
    std::string narrow;
    try {
        narrow = text::FromUtf16Strict(typed, kStyleNameCodePage);
    } catch (const text::ConversionError&) {
        message = UnusableCharactersMessage(languageIndex_);
        return false;
    }
    // A NUL converts without error, yet would cut the name short wherever it is passed on as a C
    // string.
    if (narrow.find('\0') != std::string::npos) {
        message = UnusableCharactersMessage(languageIndex_);
        return false;
    }
    if (!Validate(narrow, message))
        return false;
    // Written only after the last check, so a refused name leaves the caller's string as it was.
    name = std::move(narrow);
    return true;
}

bool StyleNameCheck::IsReserved(std::string_view name) const
{
    // The default style is stored under an empty name, so the map alone would not catch its
    // display name. The empty entry refuses a blank name.
    const std::string defaultName = DefaultStyleDisplayName(languageIndex_);
    const std::array<std::string_view, 5> reserved = {
        "________", "", "!!!!!!!!", defaultName,
        languageIndex_ == 0 ? std::string_view("in Document") : kJapaneseDocumentStyleName};
    for (std::string_view candidate : reserved) {
        if (client::StringsEqualNoCase(name, candidate))
            return true;
    }
    return false;
}

bool StyleNameCheck::IsInUse(std::string_view name) const
{
    const std::u16string wanted = RegistryForm(name);
    // The map is ordered by raw bytes, so a find would miss a stored "Legal" when "LEGAL" is
    // wanted; hence the walk.
    for (const auto& [stored, entry] : styles_) {
        if (RegistryForm(stored) == wanted)
            return true;
    }
    return false;
}

} // namespace styles
