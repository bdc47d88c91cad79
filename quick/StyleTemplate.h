// Translation-style templates: compound files whose stream "CONTENTS" holds an engine's
// preferences as the engine's preferences object saves them (IPersistStorage). A new style
// may start from one; the templates of a pair lie in the folder that the dictionary
// package's "InstallFolder" value names.
#pragma once

#include "platform/com/Dispatch.h"
#include "platform/com/ComPtr.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quick {

struct StyleTemplateFolder {
    std::filesystem::path folder;
    std::string pattern; // "*.wqpej" or "*.wqpje"
};

// Where the templates of `pair` lie: for "English to Japanese" and "Japanese to English" the
// "InstallFolder" of the pair's key, from the user's registry or else the machine's; none
// for another pair or when neither holds the value.
std::optional<StyleTemplateFolder> FindStyleTemplateFolder(const std::string& pair);

// A clone of `preferences` loaded from the template at `path`, less the dictionaries the
// engine refuses; null when the file is no readable compound file, the preferences cannot
// be cloned or cannot load from a storage, or the template's contents do not load.
com::ComPtr<IDispatch> LoadStyleTemplateFile(const std::filesystem::path& path, IDispatch* preferences);

// Keeps, in order, the dictionaries of the list that the engine accepts.
void DropRefusedDictionaries(IDispatch* preferences);

} // namespace quick
