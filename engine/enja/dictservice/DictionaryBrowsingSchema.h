// The schema object of this engine's dictionary browsing: the two languages, the parts of
// speech, the inflection and semantic slot names of each, which Japanese inflections are
// shown by default, and every semantic category name. A new object answers each request.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "platform/com/ComObject.h"

namespace enja {

class DictionaryBrowsingSchema final : public com::ComObject<DictionaryBrowsingSchema, IDictionaryBrowsingSchema> {
public:
    IDictionaryBrowsingSchema_METHODS
};

} // namespace enja
