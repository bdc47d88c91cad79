// The dictionary folders of a test: a registry of its own, the user-data folders under a
// temporary folder's "user" (made when asked for, as the installation's folders are), and the technical-dictionary folder "tech" beside them.
#pragma once

#include "engine/enja/services/DictionaryFolders.h"
#include "engine/framework/DataFolders.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/test/TemporaryRegistry.h"
#include "platform/registry/test/RegistryStringValue.h"

#include <gtest/gtest.h>

#include <string>

namespace enja::testing {

using ::SetRegistryString;

// Writes the technical-dictionary folder value into one part of the registry.
inline void SetTechDictFolder(HKEY root, const std::u16string& folder)
{
    SetRegistryString(root, kTechDictKey, kTechDictFolderValue, folder);
}

class TemporaryDictionaryFolders : public ::testing::Test {
protected:
    TemporaryDictionaryFolders()
    {
        framework::SetUserDataFolderLookup([this](const std::filesystem::path& subfolder) {
            std::filesystem::path folder = temp.Path() / "user" / subfolder;
            std::filesystem::create_directories(folder);
            return folder;
        });
        SetTechDictFolder(HKEY_CURRENT_USER, (temp / "tech").u16string());
    }
    ~TemporaryDictionaryFolders() override { framework::SetUserDataFolderLookup(nullptr); }

    // A file or folder in a user-data sub-folder of "EJTranslation".
    std::filesystem::path User(const char* subfolder, const char* file) const
    {
        return temp / "user" / "EJTranslation" / subfolder / file;
    }

    TemporaryRegistry registry;
    TempFolder temp;
};

} // namespace enja::testing
