// One import of many entries into a user dictionary: the entries' lines are gathered in the
// import's own batch and handed to the library a batch of a little over 100,000 bytes at a
// time, each in an engine session of its own, so that the engine lock is held only while a
// batch goes to the library and two imports at once lose nothing of each other. The entries
// the library refuses are kept and handed back at the end with the dictionary's new count.
#pragma once

#include "engine/jaen/DictionaryLookupResult.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Unknown.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jaen {

class UserDictionaryImport {
public:
    // The size past which a batch goes to the library.
    static constexpr std::size_t kBatchBytes = 100000;

    struct Result {
        std::int32_t count = 0; // the dictionary's entries afterwards
        std::vector<DictionaryLookupResult> refused;
    };

    // `preferences` are those of the sessions the batches go in.
    UserDictionaryImport(IUnknown* preferences, std::u16string dictionary);

    // Adds the entry's line to the batch (RerurivEngineWrapper::EntryRefused for a refused
    // entry, which adds nothing) and hands the batch over when it is past kBatchBytes.
    void AddEntry(const DictionaryLookupResult& entry);
    // Hands over what is left and counts the dictionary afresh.
    Result End();

private:
    void Flush();

    com::ComPtr<IUnknown> preferences_;
    std::u16string dictionary_;
    std::string batch_;
    std::vector<DictionaryLookupResult> batched_; // the batch's entries, in line order
    std::vector<DictionaryLookupResult> refused_;
};

} // namespace jaen
