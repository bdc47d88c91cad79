// The schema object of this engine's dictionary browsing: the two languages, the parts of
// speech of each side and the English inflection names of each. The service has one
// Japanese inflection ("Base Form") and no semantic slots or atoms. Every answer comes
// from the fixed vocabulary; a new object serves each request for it.
#pragma once

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "platform/com/ComObject.h"

namespace jaen {

class DictionaryBrowsingSchema final : public com::ComObject<DictionaryBrowsingSchema, IDictionaryBrowsingSchema> {
public:
    IDictionaryBrowsingSchema_METHODS
};

} // namespace jaen
