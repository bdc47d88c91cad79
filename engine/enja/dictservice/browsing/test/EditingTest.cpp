/*
 * Checks the editing side of the browsing manager against real dictionary files: adding,
 * replacing, deleting and validating entries and creating dictionaries. The fixture makes an empty
 * user dictionary, takes the editing interface and registers a watcher. Tests build entries as
 * objects with Noun, hand them to UpdateEntry through Update, and read the result back through the
 * file interface, a path that does not use the editing interface under test. A change is judged by
 * its result code, by the stored entries and by the events the watcher received; FileSizeLimit
 * makes writes fail part of the way for the tests of failed changes.
 */
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;

// Returned by UpdateEntry when the new entry is already stored. The literal is unsigned with its
// top bit set, so the cast turns it into a negative HRESULT, which FAILED recognises.
constexpr HRESULT kEntryAlreadyPresent = static_cast<HRESULT>(0x80040201);

// Keeps the events in the order they arrive. The entries are held as counted references, so a test
// can compare them by identity with the objects it passed to Update.
class ChangeWatcher final : public com::ComObject<ChangeWatcher, IDictionaryChangeWatcher> {
public:
    struct Event {
        std::u16string name;
        com::ComPtr<IDispatch> oldEntry;
        com::ComPtr<IDispatch> newEntry;
    };
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch* oldEntry, IDispatch* newEntry) override
    {
        events.push_back({com::Bstr(name).String(), oldEntry, newEntry});
        return S_OK;
    }
    std::vector<Event> events;
};

// Writes past a size fail in every file while it lives (a limit that binds root too), and
// the signal such a write raises is ignored, so that the write reports EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit drops, since its default action ends the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit is lowered. The hard limit stays as saved, so the destructor may
        // raise the soft one again without special rights.
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    // Undoes the constructor in reverse: the limit goes first, so SIGXFSZ has its old action back
    // only when writes are no longer held to the small size.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

std::set<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        names.insert(file.path().filename().string());
    return names;
}

class EditingTest : public TemporaryDictionaryFolders {
protected:
    EditingTest()
    {
        InstallEngineRules();
        std::filesystem::create_directories(User("USER", "Words.WQUEJ").parent_path());
        // Mode 0 makes the file. The returned reference is dropped at the end of the statement, so
        // the fixture itself does not hold the dictionary open.
        OpenSharedUDFile(User("USER", "Words.WQUEJ"), 0);
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), made.ReleaseAndGetAddressOf()), S_OK);
        // Both interfaces belong to the one manager object, so the watcher hears of changes made
        // through editing, and editing keeps the manager alive after made is released.
        made->QueryInterface(IID_IDictionaryBrowsing_UDEditing, editing.ReleaseAndGetVoidAddress());
        com::ComPtr<IDictionaryBrowsing_DictionaryWatcher> watching;
        made->QueryInterface(IID_IDictionaryBrowsing_DictionaryWatcher, watching.ReleaseAndGetVoidAddress());
        EXPECT_EQ(watching->AddDictionaryWatcher(watcher.Get()), S_OK);
    }

    // The entry exists only as an object until Update stores it, and each call makes a new one, so
    // two calls with the same words give equal contents but different identities.
    com::ComPtr<IDispatch> Noun(const char16_t* singular, const char16_t* translation)
    {
        com::ComPtr<IDispatch> made;
        EXPECT_EQ(editing->NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
        const DictionaryLookupResultEntry_UDEntryRef entry(made.Get());
        entry.SetSourcePartOfSpeech(u"Noun");
        entry.SetSourceInflection(u"Singular", singular);
        entry.SetTranslationPartOfSpeech(u"Noun");
        entry.SetTranslationInflection(u"Noun Base Form", translation);
        return made;
    }

    // The headwords and translations the dictionary holds, in its order.
    std::vector<std::u16string> Stored() { return StoredIn(User("USER", "Words.WQUEJ")); }

    // Lists a dictionary as headword=translation, such as cat=猫, by walking its iterator in stored
    // order. Mode 1 opens the file that is there rather than making a new one.
    static std::vector<std::u16string> StoredIn(const std::filesystem::path& path)
    {
        com::ComPtr<IDispatch> file = OpenSharedUDFile(path, 1);
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        com::ComPtr<IUDEntryBidirectionalIterator> all;
        EXPECT_EQ(entries->AllEntries(all.ReleaseAndGetAddressOf()), S_OK);
        std::vector<std::u16string> stored;
        VARIANT_BOOL atEnd = VARIANT_FALSE;
        while (all->get_AtEnd(&atEnd) == S_OK && atEnd == VARIANT_FALSE) {
            com::ComPtr<IUDEntryGroup> group;
            EXPECT_EQ(all->get_Current(group.ReleaseAndGetAddressOf()), S_OK);
            const UDEntryInOSS_EX entry = UDEntryFromGroup(group.Get());
            stored.push_back(entry.form[0] + u"=" + entry.translation);
            EXPECT_EQ(all->Next(), S_OK);
        }
        return stored;
    }

    HRESULT Update(const char16_t* name, IDispatch* oldEntry, IDispatch* newEntry, IDispatch* errors = nullptr)
    {
        return editing->UpdateEntry(com::Bstr(name).Get(), oldEntry, newEntry, errors);
    }

    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({u"Words.WQUEJ", kMain});
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    com::ComPtr<ChangeWatcher> watcher = ChangeWatcher::Create();
};

TEST_F(EditingTest, AddsReplacesAndDeletesEntriesAndTellsTheWatchers)
{
    const auto cat = Noun(u"cat", u"猫");
    const auto dog = Noun(u"dog", u"犬");
    const auto cow = Noun(u"cow", u"牛");
    EXPECT_EQ(Update(u"Words.WQUEJ", nullptr, cat.Get()), S_OK);
    EXPECT_EQ(Update(u"Words.WQUEJ", nullptr, dog.Get()), S_OK);
    EXPECT_EQ(Stored(), (std::vector<std::u16string>{u"cat=猫", u"dog=犬"}));
    EXPECT_EQ(Update(u"Words.WQUEJ", dog.Get(), cow.Get()), S_OK);
    EXPECT_EQ(Stored(), (std::vector<std::u16string>{u"cat=猫", u"cow=牛"}));
    EXPECT_EQ(Update(u"Words.WQUEJ", cat.Get(), nullptr), S_OK);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cow=牛"});
    // With neither an old nor a new entry nothing is stored or removed, yet the call succeeds and
    // the watcher is told, which makes the fifth event below.
    EXPECT_EQ(Update(u"Words.WQUEJ", nullptr, nullptr), S_OK);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cow=牛"});

    ASSERT_EQ(watcher->events.size(), 5u);
    for (const auto& event : watcher->events)
        EXPECT_EQ(event.name, u"Words.WQUEJ");
    // Events 0 and 1 are the two adds. The watcher must receive the very objects passed in, not
    // copies read back from the file.
    EXPECT_EQ(watcher->events[2].oldEntry, dog);
    EXPECT_EQ(watcher->events[2].newEntry, cow);
    EXPECT_EQ(watcher->events[3].oldEntry, cat);
    EXPECT_EQ(watcher->events[3].newEntry, nullptr);
    EXPECT_EQ(watcher->events[4].oldEntry, nullptr);
    EXPECT_EQ(watcher->events[4].newEntry, nullptr);
}

TEST_F(EditingTest, AnEntryThatExistsIsReportedAndTheOldOneKept)
{
    const auto cat = Noun(u"cat", u"猫");
    const auto dog = Noun(u"dog", u"犬");
    ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, cat.Get()), S_OK);
    ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, dog.Get()), S_OK);
    const std::size_t told = watcher->events.size();

    // The first pass adds the duplicate, and the second tries to put it in the place of dog. In
    // the second, dog must still be stored afterwards, so the refusal may not cost the old entry.
    for (IDispatch* old : {static_cast<IDispatch*>(nullptr), static_cast<IDispatch*>(dog.Get())}) {
        const com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
        const auto again = Noun(u"cat", u"猫");
        EXPECT_EQ(Update(u"Words.WQUEJ", old, again.Get(), errors.Get()), kEntryAlreadyPresent);
        ASSERT_EQ(errors->reports.size(), 1u);
        EXPECT_EQ(errors->reports[0].errorCode, 152);
        EXPECT_EQ(errors->reports[0].severity, 2);
        EXPECT_EQ(errors->reports[0].entry, again);
    }
    EXPECT_EQ(Stored(), (std::vector<std::u16string>{u"cat=猫", u"dog=犬"}));
    EXPECT_EQ(watcher->events.size(), told);
}

TEST_F(EditingTest, TheEntryThatWasAddedRemovesAndReplacesWhatTheFileKeptOfIt)
{
    // The file keeps the forms with single blanks and the translation in its code page.
    const auto spaced = Noun(u" ice  cream ", u"氷菓 ");
    const auto unmapped = Noun(u"yak", u"犛");
    // The stored text differs from the one passed in, for the first entry in its blanks and for
    // the second in its translation. A delete given the original object must still find it, or the
    // dictionary would keep an entry the client cannot remove.
    for (const auto& entry : {spaced, unmapped}) {
        ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, entry.Get()), S_OK);
        EXPECT_EQ(Stored().size(), 1u);
        EXPECT_EQ(Update(u"Words.WQUEJ", entry.Get(), nullptr), S_OK);
        EXPECT_EQ(Stored(), std::vector<std::u16string>{});
    }
    const auto cow = Noun(u"cow", u"牛");
    ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, spaced.Get()), S_OK);
    EXPECT_EQ(Update(u"Words.WQUEJ", spaced.Get(), cow.Get()), S_OK);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cow=牛"});
}

TEST_F(EditingTest, RefusesNamesThePreferencesDoNotListAsTheyStand)
{
    const auto cat = Noun(u"cat", u"猫");
    // The names are compared exactly: a different case or a missing suffix is refused. kMain is
    // refused although the preferences list it, so being listed is not enough for an update.
    for (const char16_t* name : {u"words.wquej", u"Other.WQUEJ", kMain.c_str(), u"", u"Words"})
        EXPECT_EQ(Update(name, nullptr, cat.Get()), E_INVALIDARG) << text::ToUtf8(name);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{});
    EXPECT_TRUE(watcher->events.empty());
}

TEST_F(EditingTest, AnEntryThatCannotBeConvertedChangesNothing)
{
    const auto cat = Noun(u"cat", u"猫");
    ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, cat.Get()), S_OK);
    const auto special = Noun(u"x", u"x");
    DictionaryLookupResultEntry_UDEntryRef(special.Get()).SetSourcePartOfSpeech(u"Special");
    // The new entry has to be converted before the old one is removed; in the other order this
    // failure would lose cat. The one event counted below is that of the first add.
    EXPECT_EQ(Update(u"Words.WQUEJ", cat.Get(), special.Get()), E_INVALIDARG);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cat=猫"});
    EXPECT_EQ(watcher->events.size(), 1u);
}

TEST_F(EditingTest, ValidatesEntriesAndReportsTheirProblems)
{
    com::ComPtr<IDispatch> verb;
    ASSERT_EQ(editing->NewEntry(verb.ReleaseAndGetAddressOf()), S_OK);
    const DictionaryLookupResultEntry_UDEntryRef entry(verb.Get());
    entry.SetSourcePartOfSpeech(u"Verb");
    entry.SetSourceSubPartOfSpeech(u"Transitive");
    for (const auto& [name, text] : {std::pair{u"Infinitive", u"paint"}, {u"Past", u"painted"},
                                     {u"Past Participle", u"painted"}, {u"3rd Person", u"paints"},
                                     {u"Present Participle", u"painting"}})
        entry.SetSourceInflection(name, text);
    entry.SetTranslationInflection(u"Verb Base Form", u"塗る");
    entry.SetTranslationInflectionPattern(u"Automatic");
    entry.SetPostposition(0, u"を");

    com::ComPtr<test::FakeTranslationError> errors = test::FakeTranslationError::Create();
    EXPECT_EQ(editing->ValidateEntry(verb.Get(), errors.Get()), S_OK);
    EXPECT_TRUE(errors->reports.empty());

    // Clearing the subtype gives a problem that belongs to a field, so it is reported. The
    // recorder can be used again here because it is still empty.
    entry.SetSourceSubPartOfSpeech(u"");
    EXPECT_EQ(editing->ValidateEntry(verb.Get(), errors.Get()), E_INVALIDARG);
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].errorCode, 124);
    EXPECT_EQ(errors->reports[0].fieldCode, 2);

    // Reports add up in a recorder, so a new one is needed to show that a part of speech that
    // cannot be converted fails without any report.
    errors = test::FakeTranslationError::Create();
    entry.SetSourcePartOfSpeech(u"Special");
    EXPECT_EQ(editing->ValidateEntry(verb.Get(), errors.Get()), E_INVALIDARG);
    EXPECT_TRUE(errors->reports.empty());

    // No entry at all: the default record is checked and its missing kind reported (the
    // record's check gives the problem type of a missing value, error code 112).
    const com::ComPtr<ChangeWatcher> notAnEntry = ChangeWatcher::Create();
    for (IDispatch* nothing : {static_cast<IDispatch*>(nullptr), static_cast<IDispatch*>(notAnEntry.Get())}) {
        errors = test::FakeTranslationError::Create();
        // S_FALSE counts as success for SUCCEEDED, so a caller has to compare the code itself to
        // tell this answer from a valid entry.
        EXPECT_EQ(editing->ValidateEntry(nothing, errors.Get()), S_FALSE);
        EXPECT_TRUE(std::any_of(errors->reports.begin(), errors->reports.end(),
                                [](const auto& report) { return report.errorCode == 112; }));
    }
}

TEST_F(EditingTest, NewEntriesAreBlankAndTheResultPointerIsChecked)
{
    com::ComPtr<IDispatch> made;
    ASSERT_EQ(editing->NewEntry(made.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(DictionaryLookupResultEntry_UDEntryRef(made.Get()).SourcePartOfSpeech(), u"");
    EXPECT_EQ(editing->NewEntry(nullptr), E_POINTER);
}

TEST_F(EditingTest, CreatesAnEmptyDictionaryWithTheSuffixInAnyCase)
{
    const auto folder = User("USER", "");
    for (const char* name : {"New.WQUEJ", "Lower.wquej", "Mixed.WqUeJ"}) {
        const auto path = folder / name;
        EXPECT_EQ(editing->CreateNewUserDictionary(com::Bstr(path.u16string()).Get()), S_OK) << name;
        const com::ComPtr<IDispatch> file = OpenSharedUDFile(path, 1);
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        LONG count = -1;
        EXPECT_EQ(entries->get_NumberOfEntries(&count), S_OK);
        EXPECT_EQ(count, 0);
    }
    // The whole extension has to match: WQUEJX only begins with the right one. A refused name must
    // not leave a file behind.
    for (const char* name : {"Other.txt", "NoSuffix", "Near.WQUEJX"}) {
        EXPECT_EQ(editing->CreateNewUserDictionary(com::Bstr((folder / name).u16string()).Get()), E_INVALIDARG);
        EXPECT_FALSE(std::filesystem::exists(folder / name));
    }
    EXPECT_EQ(editing->CreateNewUserDictionary(nullptr), E_INVALIDARG);
}

TEST_F(EditingTest, ReplacesAClosedDictionaryAndRefusesAnOpenOne)
{
    // The preferences' dictionary is open in the engine once an update used it.
    const auto cat = Noun(u"cat", u"猫");
    ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, cat.Get()), S_OK);
    const auto path = User("USER", "Words.WQUEJ");
    EXPECT_EQ(editing->CreateNewUserDictionary(com::Bstr(path.u16string()).Get()), STG_E_SHAREVIOLATION);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cat=猫"});

    const auto spare = User("USER", "Spare.WQUEJ");
    {
        // The braces release both references before the creation below; while they were held, the
        // dictionary would count as open and be refused like the one above.
        const com::ComPtr<IDispatch> file = OpenSharedUDFile(spare, 0);
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        ASSERT_EQ(entries->AddEntry(test::Group(test::Noun(u"dog")).Get(), nullptr), S_OK);
    }
    EXPECT_EQ(editing->CreateNewUserDictionary(com::Bstr(spare.u16string()).Get()), S_OK);
    const com::ComPtr<IDispatch> file = OpenSharedUDFile(spare, 1);
    com::ComPtr<IUDFile> entries;
    file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
    LONG count = -1;
    EXPECT_EQ(entries->get_NumberOfEntries(&count), S_OK);
    EXPECT_EQ(count, 0);
    // The default iterator marks the end of the folder. The two files are Words.WQUEJ and
    // Spare.WQUEJ, so the replacement left no working file behind.
    const auto files = std::distance(std::filesystem::directory_iterator(spare.parent_path()),
                                     std::filesystem::directory_iterator());
    EXPECT_EQ(files, 2);
}

// A creation whose write fails half-way leaves the closed dictionary it was to replace as
// it was, and no file of its own.
TEST_F(EditingTest, AFailedCreationKeepsTheOldDictionary)
{
    const auto empty = User("USER", "Empty.WQUEJ");
    ASSERT_EQ(editing->CreateNewUserDictionary(com::Bstr(empty.u16string()).Get()), S_OK);
    const auto emptySize = std::filesystem::file_size(empty);
    ASSERT_GT(emptySize, 1u);
    const auto spare = User("USER", "Spare.WQUEJ");
    {
        const com::ComPtr<IDispatch> file = OpenSharedUDFile(spare, 0);
        com::ComPtr<IUDFile> entries;
        file->QueryInterface(IID_IUDFile, entries.ReleaseAndGetVoidAddress());
        ASSERT_EQ(entries->AddEntry(test::Group(test::Noun(u"dog")).Get(), nullptr), S_OK);
    }
    const std::string before = test::ReadBytes(spare);
    {
        // Half the size of an empty dictionary lets the write begin but not finish. The assertion
        // above that the size is over 1 keeps the half from being 0 bytes.
        const FileSizeLimit limit(emptySize / 2);
        EXPECT_TRUE(FAILED(editing->CreateNewUserDictionary(com::Bstr(spare.u16string()).Get())));
    }
    EXPECT_EQ(test::ReadBytes(spare), before);
    EXPECT_EQ(FilesIn(spare.parent_path()), (std::set<std::string>{"Empty.WQUEJ", "Spare.WQUEJ", "Words.WQUEJ"}));
    EXPECT_EQ(StoredIn(spare), std::vector<std::u16string>{u"dog=本"});
}

// A replacement whose write to the file fails half-way loses neither entry: the dictionary,
// in the engine and on the disk, holds the old entry alone, and no change is announced.
TEST_F(EditingTest, AReplacementWhoseWriteFailsKeepsTheOldEntry)
{
    const auto cat = Noun(u"cat", u"猫");
    ASSERT_EQ(Update(u"Words.WQUEJ", nullptr, cat.Get()), S_OK);
    const auto path = User("USER", "Words.WQUEJ");
    const std::size_t told = watcher->events.size();
    const auto tiger = Noun(u"cat", u"虎のように大きくて縞のある猫");
    {
        // The file may grow by one byte only, and the long translation of tiger needs more.
        const FileSizeLimit limit(std::filesystem::file_size(path) + 1);
        EXPECT_TRUE(FAILED(Update(u"Words.WQUEJ", cat.Get(), tiger.Get())));
    }
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cat=猫"});
    EXPECT_EQ(watcher->events.size(), told);
    // Opening the path itself could show the state the engine holds in memory; a copy under
    // another name can only show what is on the disk.
    const auto copy = User("USER", "Copy.WQUEJ");
    std::filesystem::copy_file(path, copy);
    EXPECT_EQ(StoredIn(copy), std::vector<std::u16string>{u"cat=猫"});

    // With the limit gone the same replacement succeeds, so the failed one left the old entry
    // findable and the dictionary still writable.
    EXPECT_EQ(Update(u"Words.WQUEJ", cat.Get(), tiger.Get()), S_OK);
    EXPECT_EQ(Stored(), std::vector<std::u16string>{u"cat=虎のように大きくて縞のある猫"});
}

} // namespace
} // namespace enja
