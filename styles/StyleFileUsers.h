// The style manager's answers to the user-data dialog: which of the current pair's styles use
// a file, and, after a file got a new name or was deleted, the rewriting and storing of every
// style that named it.
#pragma once

#include "styles/StyleMap.h"
#include "styles/UserDataFiles.h"

#include <functional>
#include <string>
#include <vector>

namespace styles {

class StyleFileUsers : public UserDataFiles::Owner {
public:
    // Stores a style's preferences under its stored name; a failure is thrown.
    using StoreStyle = std::function<void(const std::string& storedName, IDispatch* preferences)>;

    StyleFileUsers(const StyleMap& styles, std::string pair, int languageIndex, StoreStyle store);

    // The names, as shown, of the styles using the file, in map order.
    std::vector<std::u16string> GetStylesUsingFile(DWORD kind, const std::u16string& file) override;
    // Rewrites every style naming the old file (an empty new name removes it) and stores it at
    // once; true when at least one style was stored. A style that fails to store keeps its
    // old reference in the registry.
    bool NoteFileRenamed(DWORD kind, const std::u16string& newFile, const std::u16string& oldFile) override;

private:
    const StyleMap& styles_;
    std::string pair_;
    int languageIndex_;
    StoreStyle store_;
};

// Stores into the shared engine options under the engine's full name.
StyleFileUsers::StoreStyle StoreInSharedOptions(std::string engineFullName);

} // namespace styles
