/*
 * Applies the single-style functions for file references to each style of one language pair, first
 * to list the users of a file and later to rewrite them. Storing goes through a function given at
 * construction, so the loop does not know where styles are kept. The style map is held by
 * reference and must outlive this object.
 */
#include "styles/StyleFileUsers.h"

#include "client/engine/TranslationStyleStore.h"
#include "platform/text/Conversion.h"
#include "styles/StyleFileReferences.h"

namespace styles {

StyleFileUsers::StyleFileUsers(const StyleMap& styles, std::string pair, int languageIndex, StoreStyle store)
    : styles_(styles), pair_(std::move(pair)), languageIndex_(languageIndex), store_(std::move(store))
{
}

std::vector<std::u16string> StyleFileUsers::GetStylesUsingFile(DWORD kind, const std::u16string& file)
{
    std::vector<std::u16string> users;
    for (const auto& [name, entry] : styles_) {
        if (StyleUsesFile(entry.preferences.Get(), pair_, kind, file))
            users.push_back(text::ToUtf16(StyleDisplayName(name, languageIndex_), 932));
    }
    return users;
}

bool StyleFileUsers::NoteFileRenamed(DWORD kind, const std::u16string& newFile, const std::u16string& oldFile)
{
    bool stored = false;
    for (const auto& [name, entry] : styles_) {
        IDispatch* preferences = entry.preferences.Get();
        const bool changed = newFile.empty() ? RemoveFileFromStyle(preferences, pair_, kind, oldFile)
                                             : RenameDictionaryReference(preferences, pair_, kind, newFile, oldFile);
        // A style that does not name the file, or whose preferences refuse the change, is not
        // stored.
        if (!changed)
            continue;
        try {
            store_(name, preferences);
            stored = true;
        } catch (...) {
            // The registry keeps the style as it was; the dialog is not told.
        }
    }
    return stored;
}

StyleFileUsers::StoreStyle StoreInSharedOptions(std::string engineFullName)
{
    // The function keeps its own copy of the engine name, since it is called after this one has
    // returned.
    return [engineFullName = std::move(engineFullName)](const std::string& storedName, IDispatch* preferences) {
        client::WriteTranslationStyle(engineFullName, storedName, preferences);
    };
}

} // namespace styles
