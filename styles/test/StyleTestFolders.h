// What the tests of the style files share: the two pairs' names, the sorted names of a
// folder's entries, an engine's folders of each kind of file made under one root, and a
// folder chooser answered from a script.
#pragma once

#include "client/engine/test/TestDictionaryInformation.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace styles::testing {

constexpr const char* kEJ = "English to Japanese";
constexpr const char* kJE = "Japanese to English";

// The names in the folder, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes "<root>/k<kind>" for each kind and gives it to `information` as that kind's folder.
inline void MakeKindFolders(const std::filesystem::path& root, std::initializer_list<DWORD> kinds,
                            client::testing::TestDictionaryInformation& information)
{
    for (DWORD kind : kinds) {
        const std::filesystem::path folder = root / ("k" + std::to_string(kind));
        std::filesystem::create_directories(folder);
        information.folders[kind] = folder.u16string() + u"/";
    }
}

// The answers of a folder chooser: the scripted folders in turn, then none (a cancel); and
// the titles it was shown.
class ScriptedFolderChooser {
public:
    std::filesystem::path NextFolder(const std::u16string& title)
    {
        titles.push_back(title);
        if (folders.empty())
            return {};
        std::filesystem::path folder = folders.front();
        folders.pop_front();
        return folder;
    }

    std::deque<std::filesystem::path> folders;
    std::vector<std::u16string> titles;
};

} // namespace styles::testing
