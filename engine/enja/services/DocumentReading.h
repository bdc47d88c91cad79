// How the engine's services read a client's document: the run settings of the request's
// preferences and which markup the document carries (HTML wins over SGML, else plain text),
// with the markup scheme of an SGML document.
#pragma once

#include "engine/framework/RunSettings.h"

#include <string>

namespace enja {

struct DocumentReading {
    framework::RunSettings settings;
    bool html = false;
    bool sgml = false;
    std::u16string schemeURL; // the SGML markup scheme
};

} // namespace enja
