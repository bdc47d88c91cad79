// The check every name dialog of the style manager makes before it takes a name for a new
// style or a style's new name: reserved names are refused whatever the case of their ASCII
// letters, and so is a name the registry would take for one of the pair's styles; a typed
// name must also have a code page 932 form, since styles are stored under that form.
#pragma once

#include "styles/StyleMap.h"

#include <string>
#include <string_view>

namespace styles {

class StyleNameCheck {
public:
    // The styles of the current pair, which the check reads each time, and the interface
    // language (0 English, else Japanese).
    StyleNameCheck(const StyleMap& styles, int languageIndex);

    // Whether `name` (code page 932) may be used; when not, `message` says why.
    bool Validate(std::string_view name, std::u16string& message) const;
    // The same for a name as typed: on success `name` holds its code page 932 form. A name
    // holding a character that code page 932 lacks, or a NUL, is refused.
    bool ValidateTyped(std::u16string_view typed, std::string& name, std::u16string& message) const;

private:
    bool IsReserved(std::string_view name) const;
    bool IsInUse(std::string_view name) const;

    const StyleMap& styles_;
    int languageIndex_;
};

} // namespace styles
