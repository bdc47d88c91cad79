// Translation-style files: compound files whose stream "CONTENTS" holds an engine's
// preferences as the engine's preferences object saves them (IPersistStorage). A new style
// may start from one (a template of the pair's install folder, client::FindStyleTemplateFolder)
// and an exported style is one.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <filesystem>
#include <string_view>

namespace client {

// A clone of `base` loaded from the style file at `path`, less the dictionaries the engine
// refuses when `dropRefusedDictionaries` is set; null when the path is no regular file or no
// readable compound file, the preferences cannot be cloned or cannot load from a storage, or
// the file's contents do not load. `base` itself is left as it was.
com::ComPtr<IDispatch> LoadStylePreferencesFromFile(const std::filesystem::path& path, IDispatch* base,
                                                    bool dropRefusedDictionaries);

// The file a template's "file:///" address names; the address is narrow (code page 932), as
// the template chooser makes it, and an absolute path keeps its leading slash.
std::filesystem::path TemplatePathOfAddress(std::string_view address);

// Keeps, in order, the dictionaries of the list that the engine accepts.
void DropRefusedDictionaries(IDispatch* preferences);

} // namespace client
