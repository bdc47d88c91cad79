// The translation styles stored for an engine: under the shared translation-engine
// preferences, one sub-key per engine (named by its full name) with one binary value per
// style, the image the engine's preferences object saves; the key's unnamed value is the
// default style, whose name is the empty string. Value names ignore letter case.
#pragma once

#include "platform/com/Unknown.h"

#include <string>
#include <vector>

namespace client {

// Loads the stored style into the object through IPersistStream. A style that is not stored
// throws a narrow C string exception with an empty text; a refused image its HRESULT.
void ReadTranslationStyle(const std::string& engineFullName, const std::string& styleName, IUnknown* preferences);
// Stores the object's image under the style's name. A failing save or write throws its
// HRESULT; nothing is stored then.
void WriteTranslationStyle(const std::string& engineFullName, const std::string& styleName, IUnknown* preferences);
// Deletes the style; every failure is ignored.
void DeleteTranslationStyle(const std::string& engineFullName, const std::string& styleName);
// The names of the engine's stored styles, without the default style; the engine's key is
// made when it is missing. Failures are thrown.
std::vector<std::string> TranslationStyleNames(const std::string& engineFullName);

} // namespace client
