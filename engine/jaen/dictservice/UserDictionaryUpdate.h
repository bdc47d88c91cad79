// The changes the service makes to a user dictionary for a client: making an empty one, and
// replacing, adding or removing one entry. Every library call runs in an engine session on
// a private copy of the client's preferences that names only the dictionary concerned (or
// none), so that nothing else is opened for the change.
#pragma once

#include "engine/jaen/dictservice/UDValidationResult.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

// A copy of the preferences whose dictionary list is exactly `dictionaries`.
com::ComPtr<IDispatch> NarrowedPreferences(IDispatch* preferences, const std::vector<std::u16string>& dictionaries);

// Makes an empty user dictionary of the name, which must end with ".WQUJE" in any case
// (E_INVALIDARG otherwise, before anything is done). Throws the library's failures.
void CreateNewUserDictionaryFile(IDispatch* preferences, std::u16string_view fileName);

// Whether the new entry may join the dictionaries of `preferences`: an old entry of the same
// headword and part of speech is being replaced, or an exact look-up finds no entry of
// exactly that headword and part of speech. A duplicate, or a look-up that cannot be made,
// fills `result` and gives false.
bool CheckNoDuplicateEntry(IDispatch* preferences, IDispatch* oldEntry, IDispatch* newEntry,
                           UDValidationResult& result);

// In the user dictionary `dictionary`, replaces the old entry by the new one, adds the new
// one or removes the old one (either may be null). Both must be this engine's own entry
// objects, else E_INVALIDARG before anything is done. The whole change holds the
// dictionary's update lock; removal, addition and restoring run in one session. A duplicate
// is reported (199, field 21) and nothing changes; a removal that fails for any reason but
// the entry's absence, or an addition that fails, is reported (153) after the session, an
// old entry is put back after a failed addition (a failed restoring is reported too, naming
// the old entry), and the failure is thrown: E_FAIL for a reported refusal, else the
// failure itself.
void UpdateUserDictionaryEntry(IDispatch* preferences, std::u16string_view dictionary, IDispatch* oldEntry,
                               IDispatch* newEntry, IDispatch* errorInterface);

} // namespace jaen
