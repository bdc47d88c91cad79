// The scope in which a caller uses the translation library. A session holds the
// process-wide engine lock from construction to destruction (a thread may nest sessions),
// makes the one RerurivEngineWrapper on first use, and applies its caller's preferences to
// it. When a nested session has applied other preferences, the outer one applies its own
// again before its next library call, so that every call runs with its own session's
// options and dictionary list.
#pragma once

#include "engine/jaen/RerurivEngineWrapper.h"
#include "platform/com/ComPtr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jaen {

class EngineSession {
public:
    // `preferences` must offer ITranslationPreferences2, else E_NOINTERFACE is thrown. Throws
    // the wrapper's exceptions and the failures of preference reads.
    EngineSession(IUnknown* preferences, std::int32_t reserved, bool skipExtras);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // The English of a sentence with its word entries appended. An empty source, or one of
    // characters below 128 only, comes back as it is without a library call.
    void TranslateSentence(std::u16string_view source, std::u16string& target,
                           std::vector<client::DictSourceEntry>& entries);
    // The text up to the end of its first sentence (RerurivEngineWrapper::GetFirstSentence).
    std::u16string GetFirstSentence(std::u16string_view text);

    // The entries of a word in every dictionary of this session's list (and the built-in
    // ones when the list names a system dictionary), in list order: "ExactMatch" or
    // "RoughMatch"; any other mode finds nothing. A dictionary whose look-up fails adds
    // nothing.
    std::vector<DictionaryLookupResult> Lookup(std::u16string_view word, std::u16string_view mode);
    // Adds or deletes a user-dictionary entry (RerurivEngineWrapper::EntryRefused for a
    // refused one, the library's failure when it is not written) and moves the dictionary's
    // count by one; false when the count could not be kept, the entry being written all the
    // same.
    bool AddEntry(const DictionaryLookupResult& entry);
    bool DeleteEntry(const DictionaryLookupResult& entry);
    // The entries of a user dictionary; 0 for a name of any other kind.
    std::int32_t GetNumberOfEntries(std::u16string_view dictionary);
    std::unique_ptr<DictionaryListing> OpenDictionaryListing(std::u16string_view dictionary);
    std::vector<std::u16string> GetValidSourcePOS(std::u16string_view headword);
    std::vector<std::u16string> GetValidSourceSubPOS(std::u16string_view headword, std::u16string_view partOfSpeech);

    // Word alternatives of a translated sentence and learning a chosen candidate: the
    // sentence's leading and trailing white space is dropped and the word start moved with it
    // (RerurivEngineWrapper::GetWordAlternatives). A result index of -1 gives nothing.
    std::vector<RerurivEngineWrapper::WordAlternative> GenerateWordAlternatives(std::u16string_view sentence,
                                                                                std::int32_t wordStart,
                                                                                std::int32_t resultIndex);
    void LearnWordAlternative(std::u16string_view sentence, std::int32_t wordStart, std::int32_t resultIndex,
                              std::int32_t candidate);
    // Further translations of a sentence; none without a library call for an empty sentence
    // or one of characters below 128 only.
    void GetSentenceAlternatives(std::uint32_t maximum, std::u16string_view sentence,
                                 std::vector<std::u16string>& targets,
                                 std::vector<std::vector<client::DictSourceEntry>>& entryLists);

    // The wrapper with this session's preferences applied.
    RerurivEngineWrapper& Wrapper();

private:
    bool MoveCount(const DictionaryLookupResult& entry, std::int32_t by);

    com::ComPtr<IUnknown> preferences_;
    bool skipExtras_;
    std::uint64_t serial_;
};

// Ends the library and deletes the wrapper; nothing without one. A failure to end the
// library is thrown, and the wrapper is then left as it is.
void ShutdownRerurivEngine();

} // namespace jaen
