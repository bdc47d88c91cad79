// Where the technical-dictionary package of a language pair is installed: the folder that
// also holds the pair's translation-style templates, which new styles may start from.
#pragma once

#include "platform/registry/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace client {

// The "InstallFolder" of "SOFTWARE\Quillmark_Corp\KMaxV4\TechDict\EtoJ" ("English to
// Japanese") or "...\JtoE" ("Japanese to English") under `root`, as stored (an empty
// value gives an empty path); none for another pair or when the key or the value cannot be
// read as a string.
std::optional<std::filesystem::path> GetTechDictInstallFolder(HKEY root, std::string_view pair);

struct StyleTemplateFolder {
    std::filesystem::path folder;
    std::string pattern; // "*.wqpej" or "*.wqpje"
};

// The templates of `pair`: the user's install folder, or the machine's when the user's value
// cannot be read, with the pair's file pattern; none for another pair, when neither value
// can be read or when the folder read is empty.
std::optional<StyleTemplateFolder> FindStyleTemplateFolder(std::string_view pair);

} // namespace client
