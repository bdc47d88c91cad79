// The real translation library behind the service's tests: a program folder of the test's
// own linking the library and its data, a registry and user-data root of its own, and
// preferences and user dictionaries made for a test.
#pragma once

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "engine/jaen/test/LibraryProgramFolder.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace jaen::testing {

class RealLibraryFixture : public ::testing::Test {
protected:

    com::ComPtr<IDispatch> PreferencesNaming(const std::vector<std::u16string>& dictionaries)
    {
        auto preferences = TranslationPreferences::Create();
        client::ITranslationPreferences2Helper(static_cast<ITranslationPreferences2*>(preferences.Get()))
            .SetDictionaries(dictionaries);
        return com::ComPtr<IDispatch>(static_cast<ITranslationPreferences2*>(preferences.Get()));
    }

    // Creates the user dictionary and adds one noun per headword, in order.
    void Fill(const std::u16string& dictionary, const std::vector<std::u16string>& headwords,
              const std::u16string& partOfSpeech = u"名詞")
    {
        {
            auto preferences = PreferencesNaming({dictionary});
            EngineSession session(preferences.Get(), 0, false);
            session.Wrapper().CreateUserDictionary(dictionary);
        }
        Add(dictionary, headwords, partOfSpeech);
    }

    // Adds one entry per headword, in order, to an existing user dictionary.
    void Add(const std::u16string& dictionary, const std::vector<std::u16string>& headwords,
             const std::u16string& partOfSpeech = u"名詞")
    {
        auto preferences = PreferencesNaming({dictionary});
        EngineSession session(preferences.Get(), 0, false);
        for (const auto& headword : headwords) {
            DictionaryLookupResult entry;
            entry.dictionaryName = dictionary;
            entry.headword = headword;
            entry.partOfSpeech = partOfSpeech;
            entry.translations = {{u"thing", {}}};
            ASSERT_TRUE(session.AddEntry(entry));
        }
    }

    LibraryProgramFolder library_;
    const TempFolder& folder_ = library_.folder;
};

} // namespace jaen::testing
