// Loads the translation library from the build, starts it with fresh user folders, and
// calls it as the engine does: entries through their input form, listings through the
// dictionary text reader, sentences through ReadTranslationResult.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"
#include "engine/jaen/RerurivEntryPoints.h"
#include "engine/jaen/TranslationResultReader.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jaen {

class RealLibraryFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
    void Start();
    void Stop();

    const RerurivEntryPoints& L() const { return module_.EntryPoints(); }
    static std::string Sjis(std::u16string_view text);
    static std::u16string Wide(const char* sjis);

    void SetOption(const char* name, std::u16string_view value);
    // The result of mt_dic2_add or mt_dic2_del with the entry's input form.
    int AddEntry(const DictionaryLookupResult& entry);
    int DeleteEntry(const DictionaryLookupResult& entry);
    // The entries of a headword in the user dictionary DICT_USER names.
    std::vector<DictionaryLookupResult> Show(std::u16string_view headword, std::u16string_view dictionaryName);
    // A dump of a user dictionary, read back; `count` is what the library reported.
    std::vector<DictionaryLookupResult> Dump(std::u16string_view baseName, int& count);

    // Translates as the engine does: every sentence the library cuts off, appended; word
    // entries from the first. With a strength the memories are consulted.
    std::u16string Translate(const TranslationResultReader& reader, std::u16string_view source,
                             std::vector<DictSourceEntry>& entries, const int* memoryStrength = nullptr);

    std::filesystem::path UserFolder() const { return folder_.Path() / "USER"; }
    std::filesystem::path TempPath() const { return folder_.Path() / "TEMP"; }

    TempFolder folder_;
    RerurivModule module_{JAEN_TEST_LIBRARY};

private:
    std::string user_, temp_, tech_;
};

// A user-dictionary entry with one translation per text.
DictionaryLookupResult UserEntry(std::u16string dictionaryName, std::u16string headword,
                                 std::vector<std::u16string> translations);

} // namespace jaen
