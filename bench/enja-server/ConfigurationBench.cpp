// The run configuration of a preference set naming the system dictionary: built afresh after
// each change of the set (the dictionary opened, every preference read), and asked for again
// without a change (the cached record).
#include "engine/enja/prefs/TranslationPreferences.h"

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

} // namespace
