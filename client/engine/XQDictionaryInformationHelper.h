// A client's hold on an engine's user-data files through the engine's
// IXQDictionaryInformation: the files of a kind, their creation, renaming and deletion, their
// names and paths, the checks of a new name and the engine's messages for its error codes. An
// engine without the interface gives the answers of nothing: empty lists and names, -1 codes.
// Kinds are the engine's typeDict flags; names are UTF-16.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

class XQDictionaryInformationHelper {
public:
    // Takes the interface from the engine object, when it offers one.
    explicit XQDictionaryInformationHelper(IUnknown* engine);
    virtual ~XQDictionaryInformationHelper() = default;

    bool HasInterface() const { return static_cast<bool>(information_); }

    // The engine's names of the kind's files; empty when the call fails or answers a code other
    // than 0.
    std::vector<std::u16string> GetAvailableDictionaries(DWORD kind) const;
    // The engine's code (0 success); -1 when the call fails or without the interface.
    int CreateDictionary(DWORD kind, std::u16string_view name) const;
    int DeleteDictionary(DWORD kind, std::u16string_view name) const;
    int RenameDictionary(DWORD kind, std::u16string_view newName, std::u16string_view oldName) const;
    // The engine's name of a file given the name the user typed; empty on failure.
    std::u16string GetDictionaryMangledName(DWORD kind, std::u16string_view prettyName) const;
    // The file's full path; empty on failure.
    std::u16string GetDictionaryFilePath(DWORD kind, std::u16string_view name) const;
    // The engine's code for a typed name: -1 when the call fails, 0 (accepted) without the
    // interface.
    int IsValidNewFileName(DWORD kind, std::u16string_view prettyName) const;
    // The engine's text for a code in a language ("Japanese"); empty on failure.
    std::u16string GetErrorMessage(int code, std::u16string_view languageName) const;
    // The longest new name the engine takes for the kinds; -1 on failure or without the
    // interface.
    int LimitNewFileName(DWORD kinds) const;

private:
    com::ComPtr<IXQDictionaryInformation> information_;
};

} // namespace client
