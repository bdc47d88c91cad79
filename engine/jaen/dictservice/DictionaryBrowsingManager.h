// The engine's dictionary browsing service for one client: made over the client's
// translation preferences, it looks words up in the dictionaries they select, tells how
// many entries a user dictionary holds and whether a dictionary may be changed, hands out
// the schema, keeps the client's dictionary watchers (which this engine never calls: it
// announces no changes), makes user dictionaries and changes their entries, writes
// entries as exchange text and reads such text into a user dictionary, and tells the
// entry editor the attributes entries have. Each
// manager keeps the server running while it lives.
#pragma once

#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/server/ServerLock.h"
#include "platform/com/ComObject.h"

#include <mutex>
#include <vector>

namespace jaen {

class DictionaryBrowsingManager final
    : public com::ComObject<DictionaryBrowsingManager, IDictionaryBrowsing_Lookup, IDictionaryBrowsing_DictionaryInfo,
                            IDictionaryBrowsing_EntryDetailsView, IDictionaryBrowsing_DictionaryWatcher,
                            IDictionaryBrowsing_UDEditing, IDictionaryBrowsing_ExportEntry,
                            IDictionaryBrowsing_ExportImport, IDictionaryBrowsing_JEUDEditorHelper> {
public:
    explicit DictionaryBrowsingManager(IDispatch* preferences);

    IDictionaryBrowsing_METHODS
    IDictionaryBrowsing_Lookup_METHODS
    IDictionaryBrowsing_DictionaryInfo_METHODS
    IDictionaryBrowsing_EntryDetailsView_METHODS
    IDictionaryBrowsing_DictionaryWatcher_METHODS
    // A null name counts as the empty one. NewEntry answers a new empty entry (null, with
    // S_OK, when it cannot be made); ValidateEntry reports a refused entry's one problem
    // (EntryValidation.h) and gives E_FAIL; UpdateEntry takes only this engine's own entry
    // objects (UserDictionaryUpdate.h).
    IDictionaryBrowsing_UDEditing_METHODS
    // The exchange text of one entry, its header (version "1.1") and its footer, each made
    // by a new exporter over a new schema (EntryExporter.h).
    IDictionaryBrowsing_ExportEntry_METHODS
    // The exchange text of a list of entries and the reading of such a text into a user
    // dictionary (ManagerExchange.cpp).
    IDictionaryBrowsing_ExportImport_METHODS
    // What the entry editor builds its fields from: the fixed tables (EditorTables.h), how a
    // stored value is shown (AttributeDisplay.h), and the parts of speech the library takes
    // for a word, asked in a session on the client's preferences (ManagerEditorHelper.cpp).
    IDictionaryBrowsing_JEUDEditorHelper_METHODS

private:
    server::ServerLockHolder serverLock_;
    com::ComPtr<IDispatch> preferences_;
    std::mutex watchersLock_;
    std::vector<com::ComPtr<IDispatch>> watchers_; // in order of registration, none twice
};

// What the engine's finder hands a client: a new manager's IDispatch (its look-up face).
// E_INVALIDARG for a null argument or result.
HRESULT CreateDictionaryBrowsingManager(IDispatch* preferences, IDispatch** result);

} // namespace jaen
