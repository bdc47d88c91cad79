/*
 * Looks up, removes and replaces file names inside a style's preferences object. ReferenceOf turns
 * a pair and a kind into the place where such names are kept, and WithPreferences runs the actual
 * work on a helper around the object, turning a thrown HRESULT into false. Changes to a list
 * follow one pattern: read all of it, alter the copy in memory, write it back.
 * ReplaceDictionaryEntry skips the lookup by kind and works on the dictionary list directly.
 */
#include "styles/StyleFileReferences.h"

#include "client/engine/TranslationPreference.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "styles/CaseBlindNames.h"
#include "styles/UserDataKinds.h"

#include <algorithm>
#include <optional>

namespace styles {

namespace {

// Where a style names the files of one kind.
struct FileReference {
    const char* list;     // the numbered list, or null for the single "LearningDirectory" value
    const char* flag;     // the switch turned off when a listed file goes, or null
    bool changeable;      // whether files of the kind are ever renamed or removed in a style
};

constexpr const char* kLearningDirectory = "LearningDirectory";

// An empty result means that a style has no place for files of this kind, and the callers answer
// false. Learning files depend on the pair; the other kinds ignore it.
std::optional<FileReference> ReferenceOf(std::string_view pair, DWORD kind)
{
    switch (kind) {
    case kSystemDictionaries:
    case kTechnicalDictionaries: return FileReference{"Dictionary_", nullptr, false};
    case kUserDictionaries:
    // These kinds share one list with the system and technical dictionaries, so a search for a
    // file's name does not tell which of the four kinds the entry has. Only changeable differs.
    case kTranslationMemories: return FileReference{"Dictionary_", nullptr, true};
    case kSentenceEndFiles: return FileReference{"UserSEFFile_", "UseUserSEF", true};
    case kPreEditFiles: return FileReference{"PreEditFile_", "UsePreEdit", true};
    case kPostEditFiles: return FileReference{"PostEditFile_", "UsePostEdit", true};
    case kLearningFiles:
        if (pair == "English to Japanese")
            return FileReference{nullptr, nullptr, true};
        if (pair == "Japanese to English")
            return FileReference{"LearningFile_", "UseLearning", true};
        return std::nullopt;
    default: return std::nullopt;
    }
}

// Tested before a helper is built, so that null or an object of another type gives a plain false.
// The pointer obtained here is released on return.
bool OffersPreferences(IUnknown* preferences)
{
    com::ComPtr<ITranslationPreferences2> interface;
    return preferences != nullptr &&
           SUCCEEDED(preferences->QueryInterface(IID_ITranslationPreferences2, interface.ReleaseAndGetVoidAddress()));
}

// Runs a look at or a change of the preferences; a read or write the object fails makes it
// false.
template <typename Operation>
bool WithPreferences(IUnknown* preferences, Operation operation)
{
    if (!OffersPreferences(preferences))
        return false;
    try {
        return operation(client::ITranslationPreferences2Helper(preferences));
    } catch (HRESULT) {
        return false;
    }
}

// The numbered list up to its first empty value; unlike the helper's own reading, a failed
// read is thrown, so that a list is never written back without its unread entries.
std::vector<std::u16string> ReadWholeList(const client::ITranslationPreferences2Helper& helper, std::string_view prefix)
{
    std::vector<std::u16string> values;
    const std::u16string widePrefix(prefix.begin(), prefix.end());
    // The first empty value ends the list: with values at 0 and 1 and none at 2, two entries are
    // returned and 3 is not asked for.
    for (int index = 0;; ++index) {
        const std::string number = std::to_string(index);
        std::u16string value = helper.GetPreference(widePrefix + std::u16string(number.begin(), number.end()));
        if (value.empty())
            return values;
        values.push_back(std::move(value));
    }
}

} // namespace

bool StyleUsesFile(IUnknown* preferences, std::string_view pair, DWORD kind, std::u16string_view file)
{
    const std::optional<FileReference> reference = ReferenceOf(pair, kind);
    if (!reference)
        return false;
    // The changeable mark is not consulted, so this also finds system and technical dictionaries,
    // which the functions that remove and rename refuse.
    return WithPreferences(preferences, [&](const client::ITranslationPreferences2Helper& helper) {
        if (reference->list == nullptr)
            return client::GetTranslationPreference(preferences, u"LearningDirectory") == file;
        const std::vector<std::u16string> list = ReadWholeList(helper, reference->list);
        return std::find(list.begin(), list.end(), file) != list.end();
    });
}

bool RemoveFileFromStyle(IUnknown* preferences, std::string_view pair, DWORD kind, std::u16string_view file)
{
    const std::optional<FileReference> reference = ReferenceOf(pair, kind);
    if (!reference || !reference->changeable)
        return false;
    return WithPreferences(preferences, [&](const client::ITranslationPreferences2Helper& helper) {
        if (reference->list == nullptr) {
            // The value holds a single name, so it is emptied only when it is this very file;
            // another file's learning data stays in use.
            if (client::GetTranslationPreference(preferences, u"LearningDirectory") != file)
                return false;
            helper.SetPreference(std::string_view(kLearningDirectory), std::string_view());
            return true;
        }
        std::vector<std::u16string> list = ReadWholeList(helper, reference->list);
        const auto found = std::find(list.begin(), list.end(), file);
        if (found == list.end())
            return false;
        // Only the first match goes. The entries after it move up by one, which leaves no gap in
        // the numbers for a later reading to stop at.
        list.erase(found);
        helper.WriteNumberedList(reference->list, list);
        // The switch goes off even when other files remain in the list.
        if (reference->flag != nullptr)
            helper.SetPreference(std::string_view(reference->flag), std::string_view("0"));
        return true;
    });
}

bool RenameDictionaryReference(IUnknown* preferences, std::string_view pair, DWORD kind, std::u16string_view newName,
                               std::u16string_view oldName)
{
    const std::optional<FileReference> reference = ReferenceOf(pair, kind);
    if (!reference || !reference->changeable)
        return false;
    return WithPreferences(preferences, [&](const client::ITranslationPreferences2Helper& helper) {
        if (reference->list == nullptr) {
            if (client::GetTranslationPreference(preferences, u"LearningDirectory") != oldName)
                return false;
            // The new name takes the place of the old one directly, so the style does not pass
            // through a state without learning data.
            helper.SetPreference(u"LearningDirectory", newName);
            return true;
        }
        // The entry is overwritten where it stands, so the order of the list and the number of its
        // entries stay the same.
        std::vector<std::u16string> list = ReadWholeList(helper, reference->list);
        const auto found = std::find(list.begin(), list.end(), oldName);
        if (found == list.end())
            return false;
        *found = newName;
        helper.WriteNumberedList(reference->list, list);
        return true;
    });
}

bool ReplaceDictionaryEntry(IUnknown* preferences, std::u16string_view name,
                            const std::vector<std::u16string>& replacements)
{
    return WithPreferences(preferences, [&](const client::ITranslationPreferences2Helper& helper) {
        std::vector<std::u16string> list = ReadWholeList(helper, "Dictionary_");
        // The returned test keeps a view and not a copy, so the name given to it must outlive the
        // search; both names used here belong to the caller.
        const auto matches = [](std::u16string_view wanted) {
            return [wanted](const std::u16string& entry) { return NamesEqualIgnoringCase(entry, wanted); };
        };
        const auto found = std::find_if(list.begin(), list.end(), matches(name));
        if (found == list.end())
            return false;
        // The iterator now points at the entry after the removed one, and inserting before it
        // fills the old place. Replacing B in A, B, C by X and Y leaves A, C and then gives A, X,
        // Y, C.
        const auto position = list.erase(found);
        // The removed entry is already out of the list, so a replacement that differs from it only
        // in case is still put in. Only the first replacement is compared; the others follow it in
        // or stay out with it.
        if (!replacements.empty() && !replacements.front().empty() &&
            std::none_of(list.begin(), list.end(), matches(replacements.front())))
            list.insert(position, replacements.begin(), replacements.end());
        helper.SetDictionaries(list);
        return true;
    });
}

} // namespace styles
