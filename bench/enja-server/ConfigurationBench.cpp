// The run configuration of a preference set naming the system dictionary: built afresh after
// each change of the set (the dictionary opened, every preference read), and asked for again
// without a change (the cached record). Also built for a set naming three dictionaries (the
// system dictionary, a technical one and a user dictionary) and a translation-memory archive.
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "engine/enja/services/DictionaryFolders.h"
#include "engine/framework/DataFolders.h"
#include "engine/enja/tma/TBE_Archive.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/test/TemporaryRegistry.h"

#include <benchmark/benchmark.h>

namespace {

com::ComPtr<enja::TranslationPreferences> SystemDictionarySet()
{
    com::ComPtr<enja::TranslationPreferences> set = enja::TranslationPreferences::Create();
    set->Store().Put(u"Dictionary_0", u"builtin://Quillmark E to J Dictionary.sdej");
    return set;
}

void BuildAfterAChange(benchmark::State& state)
{
    const com::ComPtr<enja::TranslationPreferences> set = SystemDictionarySet();
    for (auto _ : state) {
        set->Store().IncrementChangeCount();
        benchmark::DoNotOptimize(set->CachedDecorePrefs(nullptr, false));
    }
}
BENCHMARK(BuildAfterAChange)->Unit(benchmark::kMicrosecond);

void CachedRequest(benchmark::State& state)
{
    const com::ComPtr<enja::TranslationPreferences> set = SystemDictionarySet();
    set->CachedDecorePrefs(nullptr, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(set->CachedDecorePrefs(nullptr, false));
}
BENCHMARK(CachedRequest);

// The user-data folders and the technical-dictionary folder under a temporary folder, in a
// registry of the benchmark's own, with a user dictionary, the technical fixture and an
// empty archive (which becomes a new one when it is opened) in them.
class TemporaryDataFolders {
public:
    TemporaryDataFolders()
    {
        framework::SetUserDataFolderLookup([this](const std::filesystem::path& subfolder) {
            std::filesystem::create_directories(temp_ / "user" / subfolder);
            return temp_ / "user" / subfolder;
        });
        const std::u16string tech = (temp_ / "tech").u16string();
        HKEY key = nullptr;
        RegCreateKeyW(HKEY_CURRENT_USER, enja::kTechDictKey, &key);
        RegSetValueExW(key, enja::kTechDictFolderValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(tech.c_str()),
                       static_cast<DWORD>((tech.size() + 1) * sizeof(char16_t)));
        RegCloseKey(key);
        std::filesystem::create_directories(temp_ / "tech");
        std::filesystem::copy_file(std::filesystem::path(ENJA_PREFS_FIXTURES) / "Law.td", temp_ / "tech" / "Law.td");
        const std::filesystem::path user = temp_ / "user" / "EJTranslation" / "USER";
        const std::filesystem::path archives = temp_ / "user" / "EJTranslation" / "TMA";
        std::filesystem::create_directories(user);
        std::filesystem::create_directories(archives);
        enja::OpenSharedUDFile(user / "Words.WQUEJ", 0);
        WriteWholeFile(archives / "Memory.WQMEJ", "");
        framework::InstallTBE_Archive(&enja::TheTBE_Archive());
    }
    ~TemporaryDataFolders()
    {
        framework::InstallTBE_Archive(nullptr);
        framework::SetUserDataFolderLookup(nullptr);
    }

private:
    TemporaryRegistry registry_;
    TempFolder temp_;
};

void BuildThreeDictionariesAndAnArchiveAfterAChange(benchmark::State& state)
{
    const TemporaryDataFolders folders;
    const com::ComPtr<enja::TranslationPreferences> set = SystemDictionarySet();
    set->Store().Put(u"Dictionary_1", u"file:///Law.td");
    set->Store().Put(u"Dictionary_2", u"file:///Words.WQUEJ");
    set->Store().Put(u"Dictionary_3", u"file:///Memory.WQMEJ");
    for (auto _ : state) {
        set->Store().IncrementChangeCount();
        std::shared_ptr<const enja::DecorePrefs> record;
        try {
            record = set->CachedDecorePrefs(nullptr, false);
        } catch (...) {
        }
        if (record == nullptr || enja::RunDictionariesOf(record->runSettings.dictionaries.get()).size() != 3 ||
            record->runSettings.translationMemories.size() != 1) {
            state.SkipWithError("the configuration does not hold the three dictionaries and the archive");
            break;
        }
    }
}
BENCHMARK(BuildThreeDictionariesAndAnArchiveAfterAChange)->Unit(benchmark::kMicrosecond);

} // namespace
