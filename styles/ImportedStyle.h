// An exported style file loaded for the import: its preferences over the default style's,
// rid of the two entries the export added, whose values name the style as it was shown and
// the time it was exported. A file that does not load makes no style.
#pragma once

#include "styles/StyleMap.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace styles {

struct ImportedStyle {
    com::ComPtr<IDispatch> preferences; // null when the file gives none
    std::string shownName;              // code page 932; the default style's name when none
    std::time_t exportTime = 0;         // 0 when missing or not a number
    std::u16string refusal;             // the alert text when the file gives none
};

ImportedStyle LoadImportedStyle(const StyleMap& styles, const std::filesystem::path& styleFile, int languageIndex);

} // namespace styles
