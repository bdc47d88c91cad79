#include "engine/enja/core/TranslationMemorySet.h"

namespace enja {

const std::string& MemoryEntry::Translation(int style) const
{
    static const std::string none;
    if (style < kFirstStyle || style > kLastStyle)
        return none;
    return translations[style - kFirstStyle];
}

TranslationMemorySet* InstalledTranslationMemorySet()
{
    return dynamic_cast<TranslationMemorySet*>(framework::InstalledTBE_Archive());
}

} // namespace enja
