// An engine's user-data files for tests, served through IXQDictionaryInformation: the files of
// each kind in a map, made, renamed and deleted there; an engine name is the typed name with
// the kind's ending (".user", ".tma", ".sef", ".pre", ".post"; learning data none), and a
// path is the kind's folder ("/data/" unless one is set) and the name. Each answer can be made to fail or to carry an error code,
// and every request is recorded.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace client::testing {

class TestDictionaryInformation final : public com::ComObject<TestDictionaryInformation, IXQDictionaryInformation> {
public:
    IXQDictionaryInformation_METHODS

    // The engine name of a typed name of the kind.
    static std::u16string EngineName(DWORD kind, std::u16string_view typed);

    std::map<DWORD, std::vector<std::u16string>> files;
    std::map<DWORD, std::u16string> folders;   // per kind, ending with "/"
    // When set, the path of a kind's name instead.
    std::function<std::u16string(DWORD kind, std::u16string_view name)> pathOf;
    HRESULT callResult = S_OK;          // every request fails with this when it is a failure
    std::map<DWORD, int> listCodes;     // GetAvailableDictionaries' code per kind (0 when absent)
    int createCode = 0;
    int deleteCode = 0;
    int renameCode = 0;
    std::map<std::u16string, int> refusedNames; // IsValidNewFileName's code per typed name
    std::map<DWORD, int> limits;                // LimitNewFileName per kinds value (-1 when absent)
    std::map<int, std::u16string> messages;     // GetErrorMessage's text per code, for "Japanese"
    std::vector<std::string> requests;          // "Create(2,a.user)" and the like, in order
};

} // namespace client::testing
