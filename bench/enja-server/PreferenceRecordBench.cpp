// Saving and loading a preference set of 1,000 pairs through the preferences object's
// stream faces, as a client keeps it in its document.
#include "engine/enja/prefs/TranslationPreferences.h"
#include "platform/com/Bstr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/Storage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kPairs = 1000;

com::ComPtr<enja::TranslationPreferences> ThousandPairs()
{
    com::ComPtr<enja::TranslationPreferences> preferences = enja::TranslationPreferences::Create();
    for (int i = 0; i < kPairs; ++i) {
        const std::string number = std::to_string(i);
        // Copying char by char into UTF-16 is right only because the digits are ASCII. The names
        // run from Preference_0 to Preference_999, so no pair replaces another.
        const std::u16string name = u"Preference_" + std::u16string(number.begin(), number.end());
        preferences->put_Preference(com::Bstr(name).Get(), com::Bstr(u"a value of some length " + name).Get());
    }
    return preferences;
}

com::ComPtr<IStream> EmptyStream()
{
    com::ComPtr<IStream> stream;
    // A null handle makes the function allocate the memory itself, and TRUE frees it with the last
    // release of the stream.
    CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf());
    return stream;
}

void SaveThousandPairs(benchmark::State& state)
{
    const auto preferences = ThousandPairs();
    for (auto _ : state) {
        // A new stream each time, because a second Save into the same one would write on after the
        // first record.
        const com::ComPtr<IStream> stream = EmptyStream();
        benchmark::DoNotOptimize(preferences->Save(stream.Get(), TRUE));
    }
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(SaveThousandPairs);

void LoadThousandPairs(benchmark::State& state)
{
    const auto preferences = ThousandPairs();
    const com::ComPtr<IStream> stream = EmptyStream();
    preferences->Save(stream.Get(), TRUE);
    const auto loaded = enja::TranslationPreferences::Create();
    for (auto _ : state) {
        // Save and Load leave the position behind the record, so each Load needs the stream wound
        // back to its start.
        stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
        benchmark::DoNotOptimize(loaded->Load(stream.Get()));
    }
    // Counts pairs, so the rate is pairs per second, not loads.
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(LoadThousandPairs);

} // namespace
