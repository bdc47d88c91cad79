/*
 * Gives read access to the open dictionaries and the name table of one preferences record, and
 * finds a dictionary by a client's name. The search brings the wanted name to its listed form,
 * then asks the table for each open dictionary's name by identifier and returns the first match.
 */
#include "engine/enja/dictservice/browsing/PreferencesDictionarySet.h"

#include "common/services/NarrowStrings.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/prefs/DecorePrefs.h"
#include "engine/enja/prefs/DecorePrefsAccess.h"

namespace enja {

namespace {

constexpr std::string_view kBuiltinPrefix = "builtin://";

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // The length test comes first, as the subtraction would wrap round for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && client::StringsEqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

} // namespace

PreferencesDictionarySet::PreferencesDictionarySet(IDispatch* preferences)
    : record_(DecorePrefsAccess(preferences, nullptr, true).Get())
{
}

const std::vector<Dictionary_EX>& PreferencesDictionarySet::Dictionaries() const
{
    return record_->chain.dictionaries;
}

std::shared_ptr<const client::DictionaryIDTable> PreferencesDictionarySet::Names() const
{
    // Points at the table but shares ownership of the whole record, so a holder of the table may
    // outlive this object.
    return {record_, &record_->chain.ids};
}

Dictionary_EX PreferencesDictionarySet::FindOpenDictionaryByName(std::u16string_view name) const
{
    const std::string wanted = CanonicalDictionaryName(ToNarrowString(name));
    const client::DictionaryIDTable& ids = record_->chain.ids;
    for (const Dictionary_EX& dictionary : Dictionaries()) {
        std::string listed;
        if (ids.FindName(dictionary.GetId(), &listed) && client::StringsEqualNoCase(listed, wanted))
            return dictionary;
    }
    throw E_INVALIDARG;
}

std::string CanonicalDictionaryName(std::string_view name)
{
    if (EndsWithNoCase(name, ".SDEJ") && !name.starts_with(kBuiltinPrefix))
        return ToBuiltinURL(name);
    return std::string(name);
}

} // namespace enja
