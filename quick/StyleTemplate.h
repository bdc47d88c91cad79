// Translation-style templates: compound files whose stream "CONTENTS" holds an engine's
// preferences as the engine's preferences object saves them (IPersistStorage). A new style
// may start from one; the templates of a pair lie in the folder that the dictionary
// package's "InstallFolder" value names (client::FindStyleTemplateFolder).
#pragma once

#include "platform/com/Dispatch.h"
#include "platform/com/ComPtr.h"

#include <filesystem>

namespace quick {

// A clone of `preferences` loaded from the template at `path`, less the dictionaries the
// engine refuses; null when the file is no readable compound file, the preferences cannot
// be cloned or cannot load from a storage, or the template's contents do not load.
com::ComPtr<IDispatch> LoadStyleTemplateFile(const std::filesystem::path& path, IDispatch* preferences);

// Keeps, in order, the dictionaries of the list that the engine accepts.
void DropRefusedDictionaries(IDispatch* preferences);

} // namespace quick
