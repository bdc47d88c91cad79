// Turns the dictionary identifiers of an engine (positions in its preferences' dictionary
// list) into the identifiers of a document's own dictionary table, adding to that table the
// names it does not know yet.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "common/services/DictionaryIDTable.h"
#include "platform/com/Unknown.h"

#include <stdexcept>

namespace client {

class DictionaryNameIDMappingWithPrefsObj {
public:
    // An engine identifier that the preferences' list does not hold.
    class BadRemoteID : public std::runtime_error {
    public:
        BadRemoteID() : std::runtime_error("a dictionary identifier the engine's preferences do not know") {}
    };

    // `local` is the document's table (not owned); the remote table is read from `preferences`.
    DictionaryNameIDMappingWithPrefsObj(DictionaryIDTable& local, IUnknown* preferences);

    // A copy of the record with its identifier in the document's numbering; 99999 ("no
    // dictionary") stays. Throws BadRemoteID, leaving the record and the table unchanged.
    DictSourceEntry MapToLocal(const DictSourceEntry& entry);

private:
    DictionaryIDTable& local_;
    DictionaryIDTable remote_;
};

} // namespace client
