// The user-data files a translation style names, as the engine of its pair places them: each
// entry of the style's dictionary, sentence-end, pre-edit and post-edit lists (and, from
// Japanese to English, its learning files) decided by the engine's kind tests, with the
// learning weight files English-to-Japanese learning keeps beside the system and technical
// dictionaries, and the companion files of Japanese-to-English user dictionaries and
// translation memories. Export copies these files; the imports find their destinations so.
#pragma once

#include "platform/base/Types.h"
#include "platform/com/Unknown.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace styles {

struct StyleFile {
    DWORD kind = 0;                 // a UserDataKind
    std::filesystem::path path;     // where the engine keeps it
    std::u16string displayName;     // the name the user knows its dictionary by
    std::u16string entry;           // the style's name of its dictionary
};

struct StyleFileChoice {
    bool onlyExisting = false;      // leave out the files that are not there
    bool technical = false;         // list the technical dictionaries themselves too
    bool version3 = false;          // a system dictionary's learning keeps one weight file
};

// The files in the order of the style's lists. An engine without IXQDictionaryInformation
// gives none; a failing engine call ends the collection with the files gathered so far.
std::vector<StyleFile> CollectStyleFiles(std::string_view pair, IUnknown* engine, IUnknown* preferences,
                                         StyleFileChoice choice);

// The files of a version-3 style where version 3 kept them: only those that are there, no
// technical dictionary itself, and one weight file for the system dictionaries' learning.
// None for a pair version 3 did not have.
std::vector<StyleFile> CollectV3StyleFiles(std::string_view pair, IUnknown* preferences);

// The learning weight files of the system dictionaries, in a learning folder.
inline constexpr std::u16string_view kDictionaryWeights = u"Quillmark E to J Dictionary- Weights.xml";
inline constexpr std::u16string_view kProperNounWeights = u"Quillmark E to J Proper Noun- Weights.xml";
// What a technical dictionary's weight file adds to the dictionary's base name.
inline constexpr std::u16string_view kWeightsEnding = u"- Weights.xml";

} // namespace styles
