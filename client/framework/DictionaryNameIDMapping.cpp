/*
 * Translates dictionary identifiers by way of their names: the constructor numbers the
 * preferences' names by position, and MapToLocal goes from engine identifier to name to document
 * identifier, so the two numberings need not agree.
 */
#include "client/framework/DictionaryNameIDMapping.h"

#include "common/services/TranslationPreferencesHelper.h"

namespace client {

DictionaryNameIDMappingWithPrefsObj::DictionaryNameIDMappingWithPrefsObj(DictionaryIDTable& local,
                                                                         IUnknown* preferences)
    : local_(local)
{
    std::int32_t position = 0;
    for (std::string& name : GetDictionaryNames(preferences))
        remote_.Add(std::move(name), position++);
}

DictSourceEntry DictionaryNameIDMappingWithPrefsObj::MapToLocal(const DictSourceEntry& entry)
{
    DictSourceEntry copy = entry;
    const auto remoteId = static_cast<std::int32_t>(entry.GetDictID());
    std::int32_t localId = static_cast<std::int32_t>(kNoDictionaryId);
    if (remoteId != localId) {
        std::string name;
        // This lookup comes before any change to local_, so a throw leaves the document's table as
        // it was.
        if (!remote_.FindName(remoteId, &name))
            throw BadRemoteID();
        if (!local_.Find(name, &localId))
            localId = local_.AddWithNewID(std::move(name));
    }
    copy.SetDictID(static_cast<std::uint32_t>(localId));
    return copy;
}

} // namespace client
