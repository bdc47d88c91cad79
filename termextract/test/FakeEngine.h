// An engine for the tests, served in this process, with a description and preferences of
// the test's choosing. Its sentence-end finder ends a sentence
// after each ". " (or at the end of the text), reading the source from its read position
// on, and can be told to answer lengths past the text or to fail. Its dictionary-browsing
// service answers each look-up from a thread of its own with the table's entries whose
// source forms hold the text (any case) under the part of speech asked for, stops when the
// callback fails and ends with a null item; it can be told to fail or never to call back.
// One answering thread serves the look-ups in the order they came.
#pragma once

#include "common/interfaces/DictionaryInterfaces.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/test/TestDictionaryObjects.h"
#include "platform/com/ComObject.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace termextract::test {

// An entry of the table: the source part of speech and its inflections, one form each.
client::testing::EntryData Entry(std::u16string partOfSpeech, client::testing::TextMap inflections);

class FakeBrowsing final : public com::ComObject<FakeBrowsing, IDictionaryBrowsing_Lookup> {
public:
    ~FakeBrowsing() override;

    IDictionaryBrowsing_METHODS
    IDictionaryBrowsing_Lookup_METHODS

    std::vector<client::testing::EntryData> entries;
    HRESULT lookupResult = S_OK;
    bool callsBack = true;
    // Called on the caller's thread by each Lookup, before it returns.
    std::function<void()> onLookup;
    // "text/part of speech" of each look-up, in order.
    std::vector<std::u16string> Lookups();

private:
    struct Question {
        std::u16string text;
        std::u16string partOfSpeech;
        com::ComPtr<IDispatch> callback;
    };

    void Serve();
    void Answer(const Question& question);

    std::mutex mutex_;
    std::condition_variable asked_;
    // The text and part of speech of each look-up.
    std::vector<std::pair<std::u16string, std::u16string>> lookups_;
    std::deque<Question> questions_;
    bool ending_ = false;
    std::thread answerer_;
};

class FakeEngine final
    : public com::ComObject<FakeEngine, ITranslationEngine3, ISentenceEndFinder3, IDictionaryBrowsingFinder> {
public:
    ITranslationEngine3_METHODS
    ISentenceEndFinder3_METHODS
    IDictionaryBrowsingFinder_METHODS

    IUnknown* Unknown() { return static_cast<ITranslationEngine3*>(this); }

    // Called on the caller's thread at the start of each FindNextEnd.
    std::function<void()> onFindNextEnd;
    // Added to every length the finder answers.
    unsigned int overshoot = 0;
    HRESULT failure = S_OK;
    // The longest piece the source handed out and the number of questions asked.
    std::size_t longestPiece = 0;
    int questions = 0;

    // What GetDictionaryBrowsingInterface hands out (nothing when null).
    com::ComPtr<FakeBrowsing> browsing = FakeBrowsing::Create();
    IDispatch* preferencesSeen = nullptr;

    // What the engine's description and preferences properties answer (E_FAIL when null);
    // put_Preferences replaces the preferences.
    com::ComPtr<IDispatch> specification;
    com::ComPtr<IDispatch> preferences;
    int preferencesPut = 0;
    // Makes each object GetDefaultPreferences answers (E_NOTIMPL when unset).
    std::function<com::ComPtr<IDispatch>()> makeDefaults;
};

} // namespace termextract::test
