// The engine's dictionary browsing service for one client: made over the client's
// translation preferences, it looks words up in the dictionaries they select, tells
// about those dictionaries, hands out the schema and keeps the client's change watchers,
// which hear of every change another manager makes to a dictionary the preferences list;
// it resets what the engine learned and inflects and guesses English words for editors,
// creates user dictionaries and adds, replaces and removes their entries, and exports
// entries as exchange text and imports such text into a user dictionary.
// Each manager keeps the server running while it lives.
#pragma once

#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "engine/enja/dictservice/browsing/ManagerWatchers.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

#include <memory>

namespace enja {

class DictionaryBrowsingManager final
    : public com::ComObject<DictionaryBrowsingManager, IDictionaryBrowsing_Lookup, IDictionaryBrowsing_EntryDetailsView,
                            IDictionaryBrowsing_DictionaryInfo, IDictionaryBrowsing_DictionaryWatcher,
                            IDictionaryBrowsing_Learning, IDictionaryBrowsing_InflectionHelper,
                            IDictionaryBrowsing_UDEditing, IDictionaryBrowsing_EJUDEditorHelper,
                            IDictionaryBrowsing_ExportImport, IDictionaryBrowsing_ExportEntry> {
public:
    explicit DictionaryBrowsingManager(IDispatch* preferences);

    IDictionaryBrowsing_METHODS
    IDictionaryBrowsing_Lookup_METHODS
    IDictionaryBrowsing_EntryDetailsView_METHODS
    IDictionaryBrowsing_DictionaryInfo_METHODS
    IDictionaryBrowsing_DictionaryWatcher_METHODS
    // Resetting learned weights and inflecting English words (ManagerHelpers.cpp).
    IDictionaryBrowsing_Learning_METHODS
    IDictionaryBrowsing_InflectionHelper_METHODS
    // Creating user dictionaries, and making, checking and storing their entries
    // (ManagerEditing.cpp).
    IDictionaryBrowsing_UDEditing_METHODS
    // The entry editor's postposition menus and Japanese inflection choices
    // (ManagerEditorHelper.cpp).
    IDictionaryBrowsing_EJUDEditorHelper_METHODS
    // Exporting entries as exchange text and importing such text into a user dictionary
    // (ManagerExchange.cpp).
    IDictionaryBrowsing_ExportImport_METHODS
    IDictionaryBrowsing_ExportEntry_METHODS

private:
    template <class Read>
    HRESULT ReadDictionaryInfo(BSTR dictionaryName, Read&& read);

    server::ServerLockHolder serverLock_;
    com::ComPtr<IDispatch> preferences_;
    std::shared_ptr<ManagerWatchers> watchers_;
};

// What the engine's finder hands a client: a new manager's IDispatch. E_INVALIDARG for a
// null argument or result.
HRESULT CreateDictionaryBrowsingManager(IDispatch* preferences, IDispatch** result);

} // namespace enja
