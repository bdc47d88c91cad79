// The parts of a dictionary file's name and the names by which clients and preferences refer
// to a dictionary: "file:///" and the file name for the user-editable kinds, "builtin://" and
// the file name for a system dictionary. Both "/" and "\" separate folders in a name.
#pragma once

#include "engine/enja/services/ListFiles.h"

#include <string>
#include <string_view>

namespace enja {

// The file-name component: after the last folder separator, or after a drive ("C:").
std::u16string_view FileNameComponent(std::u16string_view name);
// The extension of the file-name component, from its last dot; empty without a dot.
std::u16string_view FileExtension(std::u16string_view name);
// The file-name component without its extension: "file:///C:\Data\Medical.WQUEJ" gives "Medical".
std::u16string FileBaseName(std::u16string_view name);

// "file:///" in front of the text unless it already starts with exactly that.
std::u16string ToFileURL(std::u16string_view text);

// The dictionary name of a named dictionary of the kind whose suffix is given: a name without
// a folder is taken whole (a technical dictionary's display name first becomes the base name
// of its file), a name with a folder gives its base name; then the suffix, and "builtin://" for
// ".SDEJ" or "file:///" for any other suffix.
std::u16string MangledDictionaryName(std::u16string_view name, std::u16string_view suffix,
                                     const TechDictTable& techDicts);

} // namespace enja
