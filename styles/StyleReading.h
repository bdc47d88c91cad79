// Reads the translation styles an engine has in the shared engine options: one preferences
// object per stored value of the engine's key, each made fresh by the engine and loaded from
// its value, so that a missing, empty or unreadable value keeps the engine's defaults.
#pragma once

#include "styles/StyleMap.h"

#include <string>

namespace styles {

// The styles of the engine whose full name is given, the default style always among them.
// The reading stops at the first preferences object the engine does not make; the styles
// read so far are kept.
StyleMap ReadStyles(IDispatch* engine, const std::string& engineFullName);

} // namespace styles
