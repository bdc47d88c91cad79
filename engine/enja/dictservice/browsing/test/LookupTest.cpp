/*
 * Drives dictionary look-ups through their COM interface and checks what reaches the client's
 * callback. Lookup starts the work and returns, the results arrive on another thread, and a null
 * item marks the end, so a test has to wait for that end before it reads what was recorded. Most
 * cases go through one helper that builds a manager from the fixture's current preferences, runs
 * one look-up and returns the sorted translations; a test picks other dictionaries by assigning
 * the preferences first. The last test calls the text comparison directly and needs no fixture.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/DictionaryLookup.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "engine/server/ServerLock.h"
#include "platform/base/Event.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <string>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;
using Texts = std::vector<std::u16string>;

class LookupTest : public TemporaryDictionaryFolders {
protected:
    LookupTest() { InstallEngineRules(); }

    // Reads preferences at the moment of the call, so a test that assigns new ones affects
    // managers made afterwards.
    com::ComPtr<IDictionaryBrowsing_Lookup> Manager()
    {
        com::ComPtr<IDispatch> made;
        // EXPECT rather than ASSERT, because ASSERT macros return void and cannot be used in a
        // function that returns a value.
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), made.ReleaseAndGetAddressOf()), S_OK);
        com::ComPtr<IDictionaryBrowsing_Lookup> manager;
        made->QueryInterface(IID_IDictionaryBrowsing_Lookup, manager.ReleaseAndGetVoidAddress());
        return manager;
    }

    // Runs a look-up to its end and answers the translations delivered, sorted.
    Texts Run(const std::u16string& text, const char16_t* side, const char16_t* mode, const char16_t* pos,
              com::ComPtr<RecordingCallback> callback = RecordingCallback::Create())
    {
        // The manager and the four strings are temporaries that die with this statement while the
        // look-up may still be running, so the look-up cannot lean on them staying alive.
        EXPECT_EQ(Manager()->Lookup(com::Bstr(text).Get(), com::Bstr(side).Get(), com::Bstr(mode).Get(),
                                    com::Bstr(pos).Get(), callback.Get()),
                  S_OK);
        // Items read before the end has arrived could be a partial list.
        EXPECT_TRUE(callback->WaitForEnd());
        std::lock_guard hold(callback->lock);
        EXPECT_EQ(callback->ends, 1);
        Texts translations;
        for (const auto& item : callback->items)
            translations.push_back(TranslationOf(item.Get()));
        // Delivery order is not under test. Sorting goes by UTF-16 code unit, so expected lists
        // must be written that way: 作 (4F5C), 帳 (5E33), 書 (66F8). Duplicates are kept, so an entry
        // delivered twice fails the comparison.
        std::sort(translations.begin(), translations.end());
        return translations;
    }

    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({kMain});
};

TEST_F(LookupTest, DeliversEachMatchingTranslationOnceByModeSideAndPartOfSpeech)
{
    struct Case {
        const char16_t* text;
        const char16_t* side;
        const char16_t* mode;
        const char16_t* pos;
        // Must be in the order Run sorts to, or a correct look-up fails.
        Texts delivered;
    };
    const Texts everything{u"こんにちは", u"作家", u"帳消し", u"書く", u"本", u"速"};
    // Unknown names do not all act alike: an unknown mode (Sideways) delivers nothing, while an
    // unknown side (Anywhere) delivers everything, even for zzz. Part-of-speech names are
    // case-sensitive: Noun gives four translations, but noun gives just こんにちは, which also turns up
    // under Noun and Adjective. AllEntries ignores the text, whereas a text of blanks finds
    // nothing. 作家作家 is longer than the 作家 it ends with, and must not match it.
    const Case cases[] = {
        {u"wr", u"SourceText", u"StartsWith", u"AnyPOS", {u"作家", u"帳消し", u"書く"}},
        {u"WR", u"SourceText", u"StartsWith", u"AnyPOS", {u"作家", u"帳消し", u"書く"}},
        {u"wr", u"SourceText", u"StartsWith", u"Noun", {u"作家", u"帳消し"}},
        {u"wr", u"SourceText", u"StartsWith", u"Verb", {u"書く"}},
        {u"write off", u"SourceText", u"StartsWith", u"AnyPOS", {u"帳消し"}},
        {u"write", u"SourceText", u"ExactMatch", u"AnyPOS", {u"書く"}},
        {u"writes", u"SourceText", u"ExactMatch", u"AnyPOS", {u"書く"}},
        {u"book", u"SourceText", u"ExactMatch", u"AnyPOS", {u"本"}},
        {u"ite", u"SourceText", u"EndsWith", u"AnyPOS", {u"書く"}},
        {u"本", u"TranslationText", u"ExactMatch", u"AnyPOS", {u"本"}},
        {u"作", u"TranslationText", u"StartsWith", u"AnyPOS", {u"作家"}},
        {u"し", u"TranslationText", u"EndsWith", u"AnyPOS", {u"帳消し"}},
        {u"作家作家", u"TranslationText", u"EndsWith", u"AnyPOS", {}},
        {u"writer", u"AnyText", u"ExactMatch", u"AnyPOS", {u"作家"}},
        {u"本", u"AnyText", u"ExactMatch", u"AnyPOS", {u"本"}},
        {u"", u"SourceText", u"AllEntries", u"AnyPOS", everything},
        {u"x", u"TranslationText", u"AllEntries", u"AnyPOS", everything},
        {u"", u"AnyText", u"AllEntries", u"Noun", {u"こんにちは", u"作家", u"帳消し", u"本"}},
        {u"", u"AnyText", u"AllEntries", u"Adjective", {u"こんにちは", u"速"}},
        {u"", u"AnyText", u"AllEntries", u"noun", {u"こんにちは"}},
        {u"wr", u"SourceText", u"Sideways", u"AnyPOS", {}},
        {u"zzz", u"Anywhere", u"StartsWith", u"AnyPOS", everything},
        {u"   ", u"SourceText", u"StartsWith", u"AnyPOS", {}},
    };
    for (const Case& c : cases) {
        // Labels failures with the row, such as "wr SourceText StartsWith Noun", including those
        // raised by the checks inside Run.
        SCOPED_TRACE(text::ToUtf8(std::u16string(c.text) + u" " + c.side + u" " + c.mode + u" " + c.pos));
        EXPECT_EQ(Run(c.text, c.side, c.mode, c.pos), c.delivered);
    }
}

TEST_F(LookupTest, RoughThenExactEndsOnce)
{
    // An entry found by both passes would show up twice here, and an end sent after each pass
    // would break the count in Run.
    const Texts delivered = Run(u"writes", u"SourceText", u"RoughMatch", u"AnyPOS");
    EXPECT_EQ(delivered, Texts{u"書く"});
}

TEST_F(LookupTest, KeysOver255BytesFindNothingAndEndOnce)
{
    // In UTF-8 a w is one byte, so 256 of them is the shortest such text past the limit.
    EXPECT_EQ(Run(std::u16string(256, u'w'), u"SourceText", u"StartsWith", u"AnyPOS"), Texts{});
    // The first word alone would find entries, so an empty answer shows that the text counts as a
    // whole.
    EXPECT_EQ(Run(u"write " + std::u16string(300, u'w'), u"SourceText", u"StartsWith", u"AnyPOS"), Texts{});
    EXPECT_EQ(Run(std::u16string(256, u'w'), u"SourceText", u"RoughMatch", u"AnyPOS"), Texts{});
}

TEST_F(LookupTest, AClientThatStopsGetsOneEndAndNoMoreItems)
{
    for (const HRESULT stop : {E_ABORT, E_FAIL}) {
        // Each run needs a new callback, since Run expects exactly one end on the one it is given.
        com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
        callback->stopAfter = 1;
        callback->stopAnswer = stop;
        // With kMain this look-up has six translations to deliver, so a single item shows that the
        // failure code cut it short.
        EXPECT_EQ(Run(u"", u"SourceText", u"AllEntries", u"AnyPOS", callback).size(), 1u);
        // Rough then exact: a stop in the rough pass still gives one end.
        callback = RecordingCallback::Create();
        callback->stopAfter = 1;
        callback->stopAnswer = stop;
        EXPECT_EQ(Run(u"write", u"SourceText", u"RoughMatch", u"AnyPOS", callback).size(), 1u);
    }
}

TEST_F(LookupTest, ResultsStayReadableAfterTheLookUpAndItsManagerWent)
{
    com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> manager = Manager();
        ASSERT_EQ(manager->Lookup(com::Bstr(u"book").Get(), com::Bstr(u"SourceText").Get(),
                                  com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(), callback.Get()),
                  S_OK);
    }
    ASSERT_TRUE(callback->WaitForEnd());
    // Drops the fixture's own reference too, so the recorded entry must manage without anything
    // the test holds.
    preferences = nullptr;
    ASSERT_EQ(callback->items.size(), 1u);
    com::ComPtr<IDictionaryLookupResultEntry> entry = EntryOf(callback->items[0].Get());
    ASSERT_NE(entry, nullptr);
    com::Bstr name;
    ASSERT_EQ(entry->get_dictionaryName(name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(name, kMain);
    EXPECT_EQ(TranslationOf(callback->items[0].Get()), u"本");
}

// Waits in its first call until the test lets it go on.
class HeldCallback final : public com::ComObject<HeldCallback, IDictionaryBrowsingLookupResultCallback> {
public:
    // Null means the look-up has ended; any other item parks the calling thread here until release
    // is set.
    HRESULT LookupResult(IDispatch* nextItem) override
    {
        if (nextItem == nullptr) {
            ended.Set();
            return S_OK;
        }
        // Set before waiting, so the test can tell that the look-up's thread is now inside the
        // callback.
        entered.Set();
        release.Wait();
        return S_OK;
    }
    // Manual reset keeps an event set: a signal given before the wait is not lost, and after
    // release further items pass straight through.
    base::Event entered{base::Event::ResetMode::Manual};
    base::Event release{base::Event::ResetMode::Manual};
    base::Event ended{base::Event::ResetMode::Manual};
};

// A callback that never returns holds up its own look-up alone; that look-up keeps the
// server running after its client released the manager.
TEST_F(LookupTest, ACallbackThatNeverReturnsHoldsUpOnlyItsOwnLookUpAndKeepsTheServer)
{
    // The count is compared with this baseline, not with zero, as other locks may exist.
    const LONG before = server::ServerLockCount();
    const com::ComPtr<HeldCallback> held = HeldCallback::Create();
    {
        com::ComPtr<IDictionaryBrowsing_Lookup> manager = Manager();
        ASSERT_EQ(manager->Lookup(com::Bstr(u"book").Get(), com::Bstr(u"SourceText").Get(),
                                  com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(), held.Get()),
                  S_OK);
        // The manager may go only once the callback has been entered; otherwise the count below
        // might be taken before the look-up is truly held.
        ASSERT_TRUE(held->entered.Wait(60000));
    }
    // The manager is gone by now, so the one extra lock belongs to the look-up still in progress.
    EXPECT_EQ(server::ServerLockCount(), before + 1);
    // Has to run before release is set: if look-ups shared one worker, this one would never reach
    // its end.
    EXPECT_EQ(Run(u"writer", u"SourceText", u"ExactMatch", u"AnyPOS"), Texts{u"作家"});
    // Lets the held look-up finish before the fixture is torn down.
    held->release.Set();
    EXPECT_TRUE(held->ended.Wait(60000));
}

// A look-up whose worker thread cannot be made (here: no stack can be had for it) fails
// with E_OUTOFMEMORY, calls the client never and holds nothing.
TEST_F(LookupTest, AWorkerThatCannotBeMadeGivesOutOfMemory)
{
    com::ComPtr<IDictionaryBrowsing_Lookup> manager = Manager();
    // Taken after the manager is made, so that any lock the manager holds is already in the
    // baseline.
    const LONG before = server::ServerLockCount();
    const com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
    pthread_attr_t saved;
    // These defaults are process-wide and apply to threads created without attributes of their
    // own, hence the copy to restore.
    ASSERT_EQ(pthread_getattr_default_np(&saved), 0);
    pthread_attr_t unmakable;
    pthread_attr_init(&unmakable);
    // 2^52 bytes is 4 PiB, far above the 128 TiB a process ordinarily gets on x86-64 Linux.
    // Setting the size succeeds; creating a thread with it is what fails. The size_t matters, as
    // shifting a 32-bit int by 52 is undefined.
    ASSERT_EQ(pthread_attr_setstacksize(&unmakable, std::size_t{1} << 52), 0);
    ASSERT_EQ(pthread_setattr_default_np(&unmakable), 0);
    const HRESULT started = manager->Lookup(com::Bstr(u"book").Get(), com::Bstr(u"SourceText").Get(),
                                            com::Bstr(u"ExactMatch").Get(), com::Bstr(u"AnyPOS").Get(),
                                            callback.Get());
    // Restored before the result is checked, so no assertion can leave the test with the bad
    // default in force for later threads.
    EXPECT_EQ(pthread_setattr_default_np(&saved), 0);
    pthread_attr_destroy(&unmakable);
    pthread_attr_destroy(&saved);
    EXPECT_EQ(started, E_OUTOFMEMORY);
    EXPECT_EQ(server::ServerLockCount(), before);
    std::lock_guard hold(callback->lock);
    EXPECT_TRUE(callback->items.empty());
    // Not even an end is sent: the returned error is the client's sole signal, and it must not
    // wait for a callback.
    EXPECT_EQ(callback->ends, 0);
}

TEST_F(LookupTest, PreferencesThatOpenNoDictionaryEndTheLookUpOnly)
{
    // Run still expects S_OK and one end, so a dictionary that cannot be opened looks to the
    // client like a search without matches.
    preferences = PreferencesNaming({u"builtin://Missing.sdej"});
    EXPECT_EQ(Run(u"book", u"SourceText", u"ExactMatch", u"AnyPOS"), Texts{});
}

TEST_F(LookupTest, DeliversEachUserDictionaryEntryOnceWithTheListedName)
{
    const auto path = User("USER", "Words.WQUEJ");
    // The folder has to exist before the dictionary file is opened in it.
    std::filesystem::create_directories(path.parent_path());
    const com::ComPtr<IDispatch> file = OpenSharedUDFile(path, 0);
    com::ComPtr<IUDFile> entries;
    ASSERT_EQ(file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress()), S_OK);
    for (const UDEntryInOSS_EX& entry : {test::Noun(u"cat", u"cats", "猫"), test::Noun(u"catalogue", u"", "目録")}) {
        com::ComPtr<IUDEntryBidirectionalIterator> position;
        ASSERT_EQ(entries->AddEntry(test::Group(entry).Get(), position.ReleaseAndGetAddressOf()), S_OK);
    }
    // The user dictionary is listed by bare file name, and that same text must come back as the
    // entry's dictionary name below.
    preferences = PreferencesNaming({u"Words.WQUEJ", kMain});

    // "cat" and "cats" are two forms of one entry, delivered once.
    EXPECT_EQ(Run(u"cat", u"SourceText", u"StartsWith", u"AnyPOS"), (Texts{u"猫", u"目録"}));
    // The second form alone leads to the same entry, and the part-of-speech filter applies to user
    // entries as well.
    EXPECT_EQ(Run(u"cats", u"SourceText", u"ExactMatch", u"Noun"), Texts{u"猫"});
    EXPECT_EQ(Run(u"猫", u"TranslationText", u"ExactMatch", u"AnyPOS"), Texts{u"猫"});

    com::ComPtr<RecordingCallback> callback = RecordingCallback::Create();
    // The returned texts are dropped; the callback is kept because the entry itself is needed to
    // ask for its dictionary.
    Run(u"cat", u"SourceText", u"ExactMatch", u"AnyPOS", callback);
    ASSERT_EQ(callback->items.size(), 1u);
    com::Bstr name;
    ASSERT_EQ(EntryOf(callback->items[0].Get())->get_dictionaryName(name.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(name, u"Words.WQUEJ");
}

TEST(TextMatches, ComparesLettersAToZWithoutCase)
{
    struct Case {
        const char16_t* candidate;
        const char16_t* text;
        const char16_t* mode;
        bool matches;
    };
    // The text must fit inside the candidate, so "rite" does not end "it". Folding stops at A to
    // Z, which keeps Ä and ä apart, and * and ? are ordinary characters. AllEntries answers false
    // even for equal texts, although a look-up in that mode delivers everything. An empty text
    // starts any candidate.
    const Case cases[] = {
        {u"Write", u"wr", u"StartsWith", true},   {u"Write", u"WRITE", u"ExactMatch", true},
        {u"Write", u"write", u"RoughMatch", true}, {u"Write", u"rite", u"EndsWith", true},
        {u"it", u"rite", u"EndsWith", false},      {u"w", u"wr", u"StartsWith", false},
        {u"Ä", u"ä", u"ExactMatch", false},        {u"a*", u"a?", u"ExactMatch", false},
        {u"write", u"write", u"AllEntries", false}, {u"write", u"", u"StartsWith", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextMatches(c.candidate, c.text, c.mode), c.matches) << text::ToUtf8(c.candidate);
}

} // namespace
} // namespace enja
