/*
 * Checks dictionary look-ups from the pure matching rule up to whole runs against dictionaries
 * that each test fills. A run starts with a request and a preferences object naming the
 * dictionaries; entries then reach a callback one by one, and a call with a null item marks the
 * end. Starting a look-up and receiving its results are separate steps, so tests wait for the
 * ending call before they read what the callback gathered. The later tests cover stopping early,
 * releasing the manager during a look-up, calling the client without engine locks, and counting
 * entries.
 */
#include "engine/jaen/dictservice/DictionaryLookup.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/framework/DataFolders.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/RealLibraryFixture.h"
#include "engine/jaen/prefs/TranslationPreferences.h"
#include "platform/base/Event.h"
#include "platform/base/Thread.h"
#include "platform/base/test/TempFolder.h"

#include <cstdlib>
#include <mutex>

namespace jaen {
namespace {

using testing::Arg;

// Exercises the matching rule alone, with no dictionary or callback. The rows are grouped by mode,
// and several come in pairs that differ in one value, so that a failing row points at the rule
// that changed.
TEST(LookupAcceptsTest, TakesEntriesByModeSideAndPartOfSpeech)
{
    // AllEntries ignores the text and RoughMatch takes even 犬 for 猫. StartsWith and ExactMatch
    // ignore the case of ASCII letters, but full-width ＡＢ does not match ａｂ, and EndsWith keeps
    // case, so C does not match pc. Mode and part-of-speech names must match in case: exactmatch
    // and noun are refused. Suffix also takes Counting Suffix, but not Prefix.
    const struct {
        std::u16string text, side, mode, partOfSpeech, headword, entryPartOfSpeech;
        bool accepted;
    } cases[] = {
        {u"x", u"Other", u"AllEntries", u"AnyPOS", u"猫", u"Noun", true},
        {u"x", u"Other", u"AllEntries", u"Verb", u"猫", u"Noun", false},
        {u"x", u"Other", u"AllEntries", u"Noun", u"猫", u"Noun", true},
        {u"猫", u"SourceText", u"StartsWith", u"AnyPOS", u"猫舌", u"Noun", true},
        {u"猫", u"TranslationText", u"StartsWith", u"AnyPOS", u"猫舌", u"Noun", false},
        {u"猫舌", u"SourceText", u"StartsWith", u"AnyPOS", u"猫", u"Noun", false},
        {u"abc", u"SourceText", u"StartsWith", u"AnyPOS", u"ABCの本", u"Noun", true},
        {u"ＡＢ", u"SourceText", u"StartsWith", u"AnyPOS", u"ａｂ", u"Noun", false},
        {u"", u"SourceText", u"StartsWith", u"Noun", u"猫", u"Noun", true},
        {u"", u"SourceText", u"StartsWith", u"Noun", u"走る", u"Verb", false},
        {u"猫", u"SourceText", u"ExactMatch", u"AnyPOS", u"猫", u"Noun", true},
        {u"猫", u"SourceText", u"ExactMatch", u"AnyPOS", u"猫舌", u"Noun", false},
        {u"pc", u"SourceText", u"ExactMatch", u"AnyPOS", u"PC", u"Noun", true},
        {u"猫", u"SourceText", u"RoughMatch", u"AnyPOS", u"犬", u"Noun", true},
        {u"舌", u"SourceText", u"EndsWith", u"AnyPOS", u"猫舌", u"Noun", true},
        {u"C", u"SourceText", u"EndsWith", u"AnyPOS", u"pc", u"Noun", false},
        {u"猫", u"SourceText", u"Contains", u"AnyPOS", u"猫", u"Noun", false},
        {u"猫", u"SourceText", u"exactmatch", u"AnyPOS", u"猫", u"Noun", false},
        {u"本", u"SourceText", u"ExactMatch", u"Suffix", u"本", u"Counting Suffix", true},
        {u"本", u"SourceText", u"ExactMatch", u"Suffix", u"本", u"Prefix", false},
        {u"本", u"SourceText", u"ExactMatch", u"Counting Suffix", u"本", u"Counting Suffix", true},
        {u"本", u"SourceText", u"ExactMatch", u"noun", u"本", u"Noun", false},
    };
    // The pointer difference prints the row's index, which is needed because many rows share a
    // mode.
    for (const auto& c : cases)
        EXPECT_EQ(Accepts({c.text, c.side, c.mode, c.partOfSpeech}, c.headword, c.entryPartOfSpeech), c.accepted)
            << std::string(c.mode.begin(), c.mode.end()) << " " << &c - cases;
}

// A client's callback: records each entry's headword and kind, answers S_FALSE from a given
// entry on, and sets an event at the ending call.
class Collector final : public com::ComObject<Collector, IDictionaryBrowsingLookupResultCallback> {
public:
    // The ending call is counted before the event is set, so a thread woken by the event sees the
    // final count. Entries and the ending take separate paths: the null item never enters the
    // lists.
    HRESULT LookupResult(IDispatch* item) override
    {
        if (item == nullptr) {
            ++endings;
            done.Set();
            return S_OK;
        }
        com::ComPtr<IDictionaryLookupResultEntry> entry;
        EXPECT_EQ(item->QueryInterface(IID_IDictionaryLookupResultEntry, entry.ReleaseAndGetVoidAddress()), S_OK);
        com::ComPtr<IDictionaryLookupResultEntry_UDEntry> editable;
        VARIANT forms;
        EXPECT_EQ(entry->get_SourceInflection(nullptr, &forms), S_OK);
        // The first source inflection form stands for the headword.
        const std::vector<std::u16string> headword = testing::TextsOf(forms);
        const std::lock_guard lock(lock_);
        headwords.push_back(headword.at(0));
        // Whether an entry is a user's is judged only by its answering the editable-entry
        // interface. The flag is pushed right after the headword, so equal indexes in the two
        // lists speak of the same entry.
        userEntries.push_back(SUCCEEDED(
            item->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, editable.ReleaseAndGetVoidAddress())));
        // The size already includes the current entry: with stopFrom 1 the first entry is recorded
        // and answered with S_FALSE. The default SIZE_MAX is never reached in practice, so the
        // client then takes everything.
        return headwords.size() >= stopFrom ? S_FALSE : S_OK;
    }

    // Waits for the ending call; the lists are read after it.
    void Wait() { ASSERT_TRUE(done.Wait(60000)) << "the look-up did not end"; }

    std::vector<std::u16string> headwords;
    std::vector<bool> userEntries;
    std::size_t stopFrom = SIZE_MAX;
    int endings = 0;
    // Manual reset keeps the event set once the end has come, so a Wait that begins after the
    // ending call returns at once.
    base::Event done{base::Event::ResetMode::Manual};

private:
    std::mutex lock_;
};

// Adds one helper to the library fixture: a complete look-up through a manager made just for it,
// so that runs in one test share only the preferences and the dictionaries.
class LookupTest : public testing::RealLibraryFixture {
protected:
    // Returns only after the ending call, so callers can read the collector's lists directly. The
    // expectations here are non-fatal: a failure is recorded and the run goes on.
    com::ComPtr<Collector> Run(const com::ComPtr<IDispatch>& preferences, LookupRequest request)
    {
        com::ComPtr<IDispatch> manager;
        EXPECT_EQ(CreateDictionaryBrowsingManager(preferences.Get(), manager.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        EXPECT_EQ(manager.As(&lookup), S_OK);
        auto collector = Collector::Create();
        // S_OK says only that the look-up was accepted; the results are complete when the
        // collector has heard the end.
        EXPECT_EQ(lookup->Lookup(Arg(request.text), Arg(request.side), Arg(request.mode), Arg(request.partOfSpeech),
                                 collector.Get()),
                  S_OK);
        collector->Wait();
        return collector;
    }
};

// The dictionaries are filled in the order ONE, TWO but named as TWO, ONE. The expected うし, あめ, いぬ
// therefore proves that the preferences list decides the order between dictionaries, while entries
// within one keep the order in which they were filled.
TEST_F(LookupTest, AllEntriesWalksTheUserDictionariesInListAndDumpOrder)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ", u"いぬ"});
    Fill(u"file:///TWO.WQUJE", {u"うし"});
    const auto preferences = PreferencesNaming({u"file:///TWO.WQUJE", u"file:///ONE.WQUJE"});
    const auto found = Run(preferences, {u"ignored", u"Other", u"AllEntries", u"AnyPOS"});
    EXPECT_EQ(found->headwords, (std::vector<std::u16string>{u"うし", u"あめ", u"いぬ"}));
    EXPECT_EQ(found->userEntries, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(found->endings, 1);
}

TEST_F(LookupTest, StartsWithTakesTheSourceSideOnlyAndIgnoresTheCaseOfLatinLetters)
{
    Fill(u"file:///ONE.WQUJE", {u"ABCの本", u"abcd", u"あめ", u"あめだま"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE"});
    // An empty text is a prefix of every headword, so it brings all four entries. The text あめ
    // brings both あめ and あめだま, but nothing for Verb or for the translation side. EndsWith finds
    // nothing here even though あめだま ends in だま: the matching rule accepts that mode, but a whole
    // look-up does not deliver for it.
    const struct {
        LookupRequest request;
        std::vector<std::u16string> found;
    } cases[] = {
        {{u"abc", u"SourceText", u"StartsWith", u"AnyPOS"}, {u"ABCの本", u"abcd"}},
        {{u"あめ", u"SourceText", u"StartsWith", u"Noun"}, {u"あめ", u"あめだま"}},
        {{u"あめ", u"SourceText", u"StartsWith", u"Verb"}, {}},
        {{u"あめ", u"TranslationText", u"StartsWith", u"AnyPOS"}, {}},
        {{u"", u"SourceText", u"StartsWith", u"AnyPOS"}, {u"ABCの本", u"abcd", u"あめ", u"あめだま"}},
        {{u"だま", u"SourceText", u"EndsWith", u"AnyPOS"}, {}},
    };
    for (const auto& c : cases) {
        const auto found = Run(preferences, c.request);
        EXPECT_EQ(found->headwords, c.found) << std::string(c.request.text.begin(), c.request.text.end());
        EXPECT_EQ(found->endings, 1);
    }
}

TEST_F(LookupTest, SuffixSelectsTheCountingSuffixes)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ"});
    // This dictionary's entries are stored with a Japanese part-of-speech name, which must be read
    // back as a counting suffix for the request's Suffix to take it. The entry あめ in the other
    // dictionary shows that AllEntries still filters by part of speech.
    Fill(u"file:///TWO.WQUJE", {u"ほん"}, u"接尾助数詞");
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE", u"file:///TWO.WQUJE"});
    EXPECT_EQ(Run(preferences, {u"", u"SourceText", u"AllEntries", u"Suffix"})->headwords,
              std::vector<std::u16string>{u"ほん"});
}

TEST_F(LookupTest, AClientAnsweringSFalseGetsNoFurtherEntryButTheEnd)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ", u"いぬ"});
    Fill(u"file:///TWO.WQUJE", {u"うし"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE", u"file:///TWO.WQUJE"});
    com::ComPtr<IDispatch> manager;
    ASSERT_EQ(CreateDictionaryBrowsingManager(preferences.Get(), manager.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    ASSERT_EQ(manager.As(&lookup), S_OK);
    // The two modes are both run because stopping has to work for a listing of all entries as well
    // as for a search. In AllEntries the single あめ shows that S_FALSE ends the whole look-up:
    // neither いぬ from the same dictionary nor うし from the next one follows. One manager serves
    // both look-ups.
    for (const std::u16string mode : {u"AllEntries", u"ExactMatch"}) {
        auto collector = Collector::Create();
        // Must be set before the look-up starts, since the callback reads it while entries arrive.
        collector->stopFrom = 1;
        ASSERT_EQ(lookup->Lookup(Arg(u"あめ"), Arg(u"SourceText"), Arg(mode), Arg(u"AnyPOS"), collector.Get()), S_OK);
        collector->Wait();
        EXPECT_EQ(collector->headwords, std::vector<std::u16string>{u"あめ"});
        EXPECT_EQ(collector->endings, 1);
    }
}

TEST_F(LookupTest, ASearchFindsUserEntriesExactlyAndOtherModesFindNothing)
{
    // ピヨ is a prefix of ピヨポコ, so a search that also took shorter or partial matches would return
    // two entries instead of one.
    Fill(u"file:///ONE.WQUJE", {u"ピヨポコ", u"ピヨ"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE"});
    const auto found = Run(preferences, {u"ピヨポコ", u"SourceText", u"ExactMatch", u"AnyPOS"});
    EXPECT_EQ(found->headwords, std::vector<std::u16string>{u"ピヨポコ"});
    EXPECT_EQ(found->userEntries, std::vector<bool>{true});
    // Modes that deliver nothing, the empty name included, still make exactly one ending call;
    // without it a client waiting for the end would hang.
    for (const std::u16string mode : {u"EndsWith", u"Contains", u""}) {
        const auto none = Run(preferences, {u"ピヨポコ", u"SourceText", mode, u"AnyPOS"});
        EXPECT_TRUE(none->headwords.empty());
        EXPECT_EQ(none->endings, 1);
    }
}

TEST_F(LookupTest, ASearchDeliversTheResultsOfEachDictionaryOfTheList)
{
    // The same headword in two dictionaries is expected twice: results are delivered per
    // dictionary and not merged.
    Fill(u"file:///ONE.WQUJE", {u"ピヨ"});
    Fill(u"file:///TWO.WQUJE", {u"ピヨ"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE", u"file:///TWO.WQUJE"});
    const auto found = Run(preferences, {u"ピヨ", u"SourceText", u"ExactMatch", u"Noun"});
    EXPECT_EQ(found->headwords, (std::vector<std::u16string>{u"ピヨ", u"ピヨ"}));
}

TEST_F(LookupTest, ACallbackWithoutTheCallbackInterfaceHearsNothingAndTheLookupStillReturns)
{
    const auto preferences = PreferencesNaming({});
    com::ComPtr<IDispatch> manager;
    ASSERT_EQ(CreateDictionaryBrowsingManager(preferences.Get(), manager.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
    ASSERT_EQ(manager.As(&lookup), S_OK);
    // A null callback is not an error for the caller: the look-up answers S_OK although nobody can
    // receive entries or the end.
    EXPECT_EQ(lookup->Lookup(Arg(u"x"), Arg(u"SourceText"), Arg(u"AllEntries"), Arg(u"AnyPOS"), nullptr), S_OK);
    // With no dictionary named at all, a real callback still gets the ending call, just without
    // entries before it.
    const auto found = Run(preferences, {u"x", u"SourceText", u"AllEntries", u"AnyPOS"});
    EXPECT_TRUE(found->headwords.empty());
    EXPECT_EQ(found->endings, 1);
}

TEST_F(LookupTest, ALookUpOutlivesItsManager)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ", u"いぬ"});
    // The collector is made outside the inner block because it must survive it; the preferences,
    // the manager and its look-up face are all released at the closing brace, before the wait. The
    // look-up must therefore hold for itself whatever it still needs, or the two entries and the
    // end would not arrive.
    auto collector = Collector::Create();
    {
        const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE"});
        com::ComPtr<IDispatch> manager;
        ASSERT_EQ(CreateDictionaryBrowsingManager(preferences.Get(), manager.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryBrowsing_Lookup> lookup;
        ASSERT_EQ(manager.As(&lookup), S_OK);
        ASSERT_EQ(lookup->Lookup(Arg(u""), Arg(u"SourceText"), Arg(u"AllEntries"), Arg(u"AnyPOS"), collector.Get()),
                  S_OK);
    }
    collector->Wait();
    EXPECT_EQ(collector->headwords, (std::vector<std::u16string>{u"あめ", u"いぬ"}));
    EXPECT_EQ(collector->endings, 1);
}

TEST_F(LookupTest, TheEnginesCollectorKeepsEveryEntryAndSignalsTheEnd)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ", u"いぬ", u"うし"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE"});
    auto collector = DictionaryBrowserLookupResultCallback::Create();
    // Starts the look-up directly, without a manager, and with the engine's own collector in place
    // of the test's. Its entries are read only after its event is set, and each headword is taken
    // from the record behind the entry.
    StartDictionaryLookup(preferences.Get(), collector.Get(), {u"", u"SourceText", u"StartsWith", u"Noun"});
    ASSERT_TRUE(collector->Done().Wait(60000));
    std::vector<std::u16string> headwords;
    for (const auto& entry : collector->Entries())
        headwords.push_back(RecordOfLocalEntry(entry.Get())->headword);
    EXPECT_EQ(headwords, (std::vector<std::u16string>{u"あめ", u"いぬ", u"うし"}));
}

// A client that, holding its first entry, has another thread use the engine and waits for it:
// the walk must hold no engine lock while it calls the client.
class EngineUsingCollector final : public com::ComObject<EngineUsingCollector, IDictionaryBrowsingLookupResultCallback> {
public:
    explicit EngineUsingCollector(com::ComPtr<IDispatch> preferences) : preferences_(std::move(preferences)) {}

    HRESULT LookupResult(IDispatch* item) override
    {
        if (item == nullptr) {
            done.Set();
            return S_OK;
        }
        // Only the first entry starts the other thread; later ones are merely counted, so the
        // walk's continuing after the pause can be checked too.
        if (++entries == 1) {
            // Opening a session and counting entries on another thread needs the engine while this
            // callback is still inside the walk. Were the walk holding an engine lock here, that
            // thread would block on it while this one waits in Join, until the time limit runs out
            // and otherEnded stays false.
            base::Thread other([this] {
                EngineSession session(preferences_.Get(), 0, false);
                counted = session.GetNumberOfEntries(u"file:///ONE.WQUJE");
                return DWORD{0};
            });
            other.Resume();
            otherEnded = other.Join(60000);
            if (!otherEnded)
                other.Detach();
        }
        return S_OK;
    }

    com::ComPtr<IDispatch> preferences_;
    base::Event done{base::Event::ResetMode::Manual};
    int entries = 0;
    // Starts at -1 so that a count that never took place cannot be mistaken for an empty
    // dictionary.
    std::int32_t counted = -1;
    bool otherEnded = false;
};

TEST_F(LookupTest, AWalkCallsTheClientWithNoEngineLockHeld)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ", u"いぬ"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE"});
    auto client = EngineUsingCollector::Create(preferences);
    StartDictionaryLookup(preferences.Get(), client.Get(), {u"", u"SourceText", u"AllEntries", u"AnyPOS"});
    // This limit is twice the one the callback gives its Join, so a blocked thread shows up as the
    // otherEnded failure below and not as a look-up that did not end.
    ASSERT_TRUE(client->done.Wait(120000));
    EXPECT_TRUE(client->otherEnded) << "another session waited for the walk";
    EXPECT_EQ(client->counted, 2);
    EXPECT_EQ(client->entries, 2);
}

TEST_F(LookupTest, TheManagerCountsTheEntriesOfAUserDictionary)
{
    Fill(u"file:///ONE.WQUJE", {u"あめ", u"いぬ"});
    const auto preferences = PreferencesNaming({u"file:///ONE.WQUJE"});
    com::ComPtr<IDispatch> manager;
    ASSERT_EQ(CreateDictionaryBrowsingManager(preferences.Get(), manager.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<IDictionaryBrowsing_DictionaryInfo> info;
    ASSERT_EQ(manager.As(&info), S_OK);
    // The count is preset to 99 before each call. It stays 99 for the absent file, so a failing
    // call must leave the caller's value alone, whereas a built-in dictionary and an empty name
    // succeed and write 0.
    const struct {
        std::u16string name;
        HRESULT result;
        UINT count;
    } cases[] = {
        {u"file:///ONE.WQUJE", S_OK, 2},
        {u"file:///ABSENT.WQUJE", E_FAIL, 99}, // the library's failure to read it
        {u"builtin://main", S_OK, 0},
        {u"", S_OK, 0},
    };
    for (const auto& c : cases) {
        UINT count = 99;
        EXPECT_EQ(info->get_NumberOfEntries(Arg(c.name), &count), c.result);
        EXPECT_EQ(count, c.count) << std::string(c.name.begin(), c.name.end());
    }
}

} // namespace
} // namespace jaen
