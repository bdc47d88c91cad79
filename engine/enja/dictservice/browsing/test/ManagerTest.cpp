/*
 * Tests the dictionary browsing manager as a COM client meets it: which interfaces share one
 * pointer, what the look-up and info getters answer, how late-bound calls are resolved, and which
 * watchers hear of a change. Tests make managers over a preferences set, and a broadcast for a
 * dictionary name reaches the watchers added to managers whose set lists that name. Managers may
 * be made and released while a broadcast is under way, and one test keeps a broadcast waiting on a
 * second thread to show that other clients go on working.
 */
#include "engine/enja/dictservice/browsing/DictionaryBrowsingManager.h"

#include "engine/enja/dictservice/DictionaryChangeBroadcast.h"
#include "engine/enja/dictservice/browsing/PreferencesDictionarySet.h"
#include "engine/enja/dictservice/browsing/test/BrowsingTestSupport.h"
#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/server/ServerLock.h"
#include "platform/base/Event.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace enja {
namespace {

using namespace enja::testing;

class ManagerTest : public TemporaryDictionaryFolders {
protected:
    // The returned pointer holds its own reference. That matters in calls such as
    // Face<...>(Make(preferences).Get()), where the temporary manager pointer goes at the end of
    // the statement and the face alone keeps the object alive.
    template <class Interface>
    com::ComPtr<Interface> Face(IUnknown* manager)
    {
        com::ComPtr<Interface> face;
        EXPECT_EQ(manager->QueryInterface(Interface::InterfaceId, face.ReleaseAndGetVoidAddress()), S_OK);
        return face;
    }

    com::ComPtr<IDispatch> Make(const com::ComPtr<TranslationPreferences>& set)
    {
        com::ComPtr<IDispatch> manager;
        EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(set), manager.ReleaseAndGetAddressOf()), S_OK);
        return manager;
    }

    // Managers made from this member share one preferences object, so several of them can list the
    // same dictionary.
    com::ComPtr<TranslationPreferences> preferences = PreferencesNaming({kMain});
};

TEST_F(ManagerTest, AnswersDispatchBrowsingAndLookUpWithOneFaceAndTheOthersWithTheirOwn)
{
    com::ComPtr<IDispatch> manager = Make(preferences);
    const auto lookup = Face<IDictionaryBrowsing_Lookup>(manager.Get());
    // The casts are plain base conversions and query nothing, so equal addresses mean that these
    // interfaces sit on the same part of the object. The info interface, compared below, sits on a
    // different part.
    EXPECT_EQ(static_cast<IUnknown*>(Face<IDictionaryBrowsing>(manager.Get()).Get()), lookup.Get());
    EXPECT_EQ(static_cast<IUnknown*>(manager.Get()), lookup.Get());
    const auto info = Face<IDictionaryBrowsing_DictionaryInfo>(manager.Get());
    EXPECT_NE(static_cast<IUnknown*>(info.Get()), static_cast<IUnknown*>(lookup.Get()));
    Face<IDictionaryBrowsing_EntryDetailsView>(manager.Get());
    Face<IDictionaryBrowsing_DictionaryWatcher>(manager.Get());
    com::ComPtr<IUnknown> none;
    // The schema is reached through a getter, not by querying the manager, so asking for it here
    // has to fail.
    EXPECT_EQ(manager->QueryInterface(IID_IDictionaryBrowsingSchema, none.ReleaseAndGetVoidAddress()), E_NOINTERFACE);
    EXPECT_EQ(manager->QueryInterface(IID_IDispatch, nullptr), E_POINTER);

    // Every face answers the two browsing getters.
    com::ComPtr<IDispatch> held;
    ASSERT_EQ(info->get_TranslationPreferencesObject(held.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(held.Get(), Dispatch(preferences));
    com::ComPtr<IDispatch> first;
    com::ComPtr<IDispatch> second;
    ASSERT_EQ(info->get_DictionaryBrowsingSchema(first.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(lookup->get_DictionaryBrowsingSchema(second.ReleaseAndGetAddressOf()), S_OK);
    // Each getter call makes a new schema object. Both are held at this point, so a reused address
    // cannot make two objects look like one.
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(lookup->get_DictionaryBrowsingSchema(nullptr), E_POINTER);
}

TEST_F(ManagerTest, HoldsTheServerWhileItLives)
{
    // The count is taken first and compared relatively, so whatever else holds the server at this
    // moment does not matter.
    const LONG before = server::ServerLockCount();
    com::ComPtr<IDispatch> manager = Make(preferences);
    EXPECT_EQ(server::ServerLockCount(), before + 1);
    // This drops the only reference, so the count has to fall at once.
    manager = nullptr;
    EXPECT_EQ(server::ServerLockCount(), before);
}

TEST_F(ManagerTest, RefusesNullArgumentsOfTheFinder)
{
    com::ComPtr<IDispatch> manager;
    EXPECT_EQ(CreateDictionaryBrowsingManager(nullptr, manager.ReleaseAndGetAddressOf()), E_INVALIDARG);
    // Here a null result pointer gives E_INVALIDARG, unlike the getters on the manager's
    // interfaces, which answer E_POINTER.
    EXPECT_EQ(CreateDictionaryBrowsingManager(Dispatch(preferences), nullptr), E_INVALIDARG);
}

TEST_F(ManagerTest, ListsTheLookUpSidesModesAndPartsOfSpeech)
{
    const auto lookup = Face<IDictionaryBrowsing_Lookup>(Make(preferences).Get());
    using Getter = HRESULT (IDictionaryBrowsing_Lookup::*)(VARIANT*);
    // The lists are compared as vectors, so the order of the names counts as well as their
    // spelling.
    const std::pair<Getter, std::vector<std::u16string>> cases[] = {
        {&IDictionaryBrowsing_Lookup::get_SupportedLookupOns, {u"SourceText", u"TranslationText", u"AnyText"}},
        {&IDictionaryBrowsing_Lookup::get_SupportedLookupModes,
         {u"StartsWith", u"EndsWith", u"ExactMatch", u"RoughMatch", u"AllEntries"}},
        {&IDictionaryBrowsing_Lookup::get_SupportedLookupPOSes,
         {u"AnyPOS", u"Noun", u"Verb", u"Adjective", u"Adverb", u"Preposition", u"Conjunction",
          u"Prepositional Phrase"}},
    };
    for (const auto& [getter, names] : cases) {
        com::Variant value;
        ASSERT_EQ((lookup.Get()->*getter)(value.ReleaseAndGetAddressOf()), S_OK);
        // The type has to be an array of strings exactly; an array of variants holding strings
        // would fail here.
        EXPECT_EQ(value.Type(), VT_ARRAY | VT_BSTR);
        std::vector<std::u16string> read;
        ASSERT_EQ(com::ReadVariantArray(*value.Get(), &read), S_OK);
        EXPECT_EQ(read, names);
    }
}

TEST_F(ManagerTest, HasNoEditorProgID)
{
    const auto view = Face<IDictionaryBrowsing_EntryDetailsView>(Make(preferences).Get());
    BSTR progID = nullptr;
    ASSERT_EQ(view->get_EditorProgID(&progID), S_OK);
    // SysStringLen also gives 0 for a null pointer, so this check is what tells an allocated empty
    // string from none. The caller owns the string and frees it below.
    ASSERT_NE(progID, nullptr);
    EXPECT_EQ(SysStringLen(progID), 0u);
    SysFreeString(progID);
}

TEST_F(ManagerTest, TellsAboutADictionaryItsPreferencesList)
{
    const auto info = Face<IDictionaryBrowsing_DictionaryInfo>(Make(preferences).Get());
    // The fixture dictionary is expected beside the test executable, whose path is the first
    // argument gtest was started with.
    const auto fixture = std::filesystem::path(::testing::internal::GetArgvs()[0]).parent_path() /
                         "Quillmark E to J Dictionary.sdej";
    // All four spellings have to find the one listed dictionary: with or without the builtin
    // prefix, and in any letter case.
    for (const char16_t* name : {u"builtin://Quillmark E to J Dictionary.sdej", u"Quillmark E to J Dictionary.sdej",
                                 u"QUILLMARK E TO J DICTIONARY.SDEJ", u"builtin://quillmark e to j dictionary.sdej"}) {
        UINT entries = 0;
        ASSERT_EQ(info->get_NumberOfEntries(com::Bstr(name).Get(), &entries), S_OK);
        EXPECT_EQ(entries, 10u);
        UINT size = 0;
        ASSERT_EQ(info->get_FileSize(com::Bstr(name).Get(), &size), S_OK);
        EXPECT_EQ(size, std::filesystem::file_size(fixture));
        // The -1 makes sure that the 0 expected below was really written by the call.
        LONG modifiable = -1;
        ASSERT_EQ(info->get_Modifiable(com::Bstr(name).Get(), &modifiable), S_OK);
        EXPECT_EQ(modifiable, 0);
    }
    UINT entries = 0;
    EXPECT_EQ(info->get_NumberOfEntries(com::Bstr(u"Other.sdej").Get(), &entries), E_INVALIDARG);
    EXPECT_EQ(info->get_NumberOfEntries(nullptr, &entries), E_INVALIDARG);
    // The name x is not listed either, so E_POINTER rather than E_INVALIDARG shows that the null
    // result pointer decides the answer.
    EXPECT_EQ(info->get_NumberOfEntries(com::Bstr(u"x").Get(), nullptr), E_POINTER);
}

// A user dictionary reports what its file object reports, and may be changed; its name is
// found in any letter case.
TEST_F(ManagerTest, TellsAboutAUserDictionaryAsItsFileReports)
{
    std::filesystem::create_directories(User("USER", "Words.WQUEJ").parent_path());
    com::ComPtr<IUDFile> file;
    OpenSharedUDFile(User("USER", "Words.WQUEJ"), 0)->QueryInterface(IID_IUDFile, file.ReleaseAndGetVoidAddress());
    // The result of the query above is not looked at; a failure shows up here as a null pointer.
    ASSERT_NE(file, nullptr);
    // The second argument can receive an iterator to the new entry; null means it is not wanted.
    // The two adds account for the count of 2 expected below.
    ASSERT_EQ(file->AddEntry(test::Group(test::Noun(u"dog")).Get(), nullptr), S_OK);
    ASSERT_EQ(file->AddEntry(test::Group(test::Noun(u"cat")).Get(), nullptr), S_OK);
    LONG fileSize = 0;
    // Read after both adds, so the size belongs to the same state of the dictionary that the
    // manager is asked about.
    ASSERT_EQ(file->get_FileSize(&fileSize), S_OK);
    // Besides ruling out an empty size, a positive value keeps its meaning in the cast to UINT
    // below.
    ASSERT_GT(fileSize, 0);

    const auto info = Face<IDictionaryBrowsing_DictionaryInfo>(Make(PreferencesNaming({u"Words.WQUEJ", kMain})).Get());
    for (const char16_t* name : {u"Words.WQUEJ", u"words.wquej"}) {
        UINT entries = 0;
        ASSERT_EQ(info->get_NumberOfEntries(com::Bstr(name).Get(), &entries), S_OK) << text::ToUtf8(name);
        EXPECT_EQ(entries, 2u);
        UINT size = 0;
        ASSERT_EQ(info->get_FileSize(com::Bstr(name).Get(), &size), S_OK);
        EXPECT_EQ(size, static_cast<UINT>(fileSize));
        LONG modifiable = -1;
        ASSERT_EQ(info->get_Modifiable(com::Bstr(name).Get(), &modifiable), S_OK);
        EXPECT_EQ(modifiable, 1);
    }
    UINT entries = 0;
    EXPECT_EQ(info->get_NumberOfEntries(com::Bstr(u"Other.WQUEJ").Get(), &entries), E_INVALIDARG);
}

TEST(CanonicalDictionaryName, GivesSystemDictionaryFilesTheirBuiltinName)
{
    EXPECT_EQ(CanonicalDictionaryName("Main.SDEJ"), "builtin://Main.SDEJ");
    EXPECT_EQ(CanonicalDictionaryName("main.sdej"), "builtin://main.sdej");
    EXPECT_EQ(CanonicalDictionaryName("builtin://main.sdej"), "builtin://main.sdej");
    EXPECT_EQ(CanonicalDictionaryName("Words.WQUEJ"), "Words.WQUEJ");
    EXPECT_EQ(CanonicalDictionaryName("Law.td"), "Law.td");
    EXPECT_EQ(CanonicalDictionaryName(".SDEJ"), "builtin://.SDEJ");
    EXPECT_EQ(CanonicalDictionaryName(""), "");
}

class Watcher final : public com::ComObject<Watcher, IDictionaryChangeWatcher> {
public:
    // The optional function runs inside the callback, which lets a test act in the middle of a
    // broadcast. An empty function is skipped.
    explicit Watcher(std::function<void()> during = {}) : during_(std::move(during)) {}
    HRESULT DictionaryChangeEvent(BSTR name, IDispatch*, IDispatch*) override
    {
        names.push_back(com::Bstr(name).String());
        if (during_)
            during_();
        // Failing on purpose: the tests below expect a watcher that returned an error to be told
        // of later changes all the same.
        return E_FAIL;
    }
    std::vector<std::u16string> names;

private:
    std::function<void()> during_;
};

// A client object that offers no watcher interface.
class PlainDispatch final : public com::ComObject<PlainDispatch, IDictionaryBrowsingLookupResultCallback> {
public:
    HRESULT LookupResult(IDispatch*) override { return S_OK; }
};

TEST_F(ManagerTest, TellsTheWatchersOfEveryManagerWhosePreferencesListTheDictionary)
{
    com::ComPtr<IDispatch> listing = Make(preferences);
    com::ComPtr<IDispatch> alsoListing = Make(preferences);
    // This set does not list the main dictionary, so the watcher added to this manager should hear
    // nothing.
    com::ComPtr<IDispatch> other = Make(PreferencesNaming({u"builtin://Other.sdej"}));
    com::ComPtr<Watcher> a = Watcher::Create();
    com::ComPtr<Watcher> b = Watcher::Create();
    com::ComPtr<Watcher> c = Watcher::Create();
    com::ComPtr<PlainDispatch> plain = PlainDispatch::Create();
    const auto watchers = Face<IDictionaryBrowsing_DictionaryWatcher>(listing.Get());
    // Adding accepts whatever it is given: an object without the watcher interface, a second copy
    // of the same watcher and null all return S_OK, and none of them may disturb the broadcasts
    // below.
    ASSERT_EQ(watchers->AddDictionaryWatcher(plain.Get()), S_OK);
    ASSERT_EQ(watchers->AddDictionaryWatcher(a.Get()), S_OK);
    ASSERT_EQ(watchers->AddDictionaryWatcher(a.Get()), S_OK);
    ASSERT_EQ(watchers->AddDictionaryWatcher(nullptr), S_OK);
    ASSERT_EQ(Face<IDictionaryBrowsing_DictionaryWatcher>(alsoListing.Get())->AddDictionaryWatcher(b.Get()), S_OK);
    ASSERT_EQ(Face<IDictionaryBrowsing_DictionaryWatcher>(other.Get())->AddDictionaryWatcher(c.Get()), S_OK);

    BroadcastDictionaryChange(kMain, nullptr, nullptr);
    // Watcher a was added twice but is told once; b is told through the other manager that lists
    // the dictionary.
    EXPECT_EQ(a->names, std::vector<std::u16string>{kMain});
    EXPECT_EQ(b->names, std::vector<std::u16string>{kMain});
    EXPECT_TRUE(c->names.empty());
    // The list's names are compared exactly.
    BroadcastDictionaryChange(u"builtin://quillmark e to j dictionary.sdej", nullptr, nullptr);
    // Unlike the info getters, which find a name in any letter case, a broadcast must use the very
    // spelling in the preferences, or the watchers miss the change.
    EXPECT_EQ(a->names.size(), 1u);

    // Added twice, it was listed once: one removal takes it off.
    ASSERT_EQ(watchers->RemoveDictionaryWatcher(a.Get()), S_OK);
    // Removing a watcher that was never added to this manager is accepted too.
    ASSERT_EQ(watchers->RemoveDictionaryWatcher(c.Get()), S_OK);
    BroadcastDictionaryChange(kMain, nullptr, nullptr);
    EXPECT_EQ(a->names.size(), 1u);
    // Watcher b now has two events, since taking a off one manager leaves the other manager's
    // watchers in place.
    EXPECT_EQ(b->names.size(), 2u);

    // The test still holds b, so the count staying at 2 comes from the manager being gone, not
    // from the watcher.
    alsoListing = nullptr;
    BroadcastDictionaryChange(kMain, nullptr, nullptr);
    EXPECT_EQ(b->names.size(), 2u);
}

TEST_F(ManagerTest, AWatcherMayCreateAndReleaseManagersInItsCallback)
{
    com::ComPtr<IDispatch> listing = Make(preferences);
    int made = 0;
    // The lambda captures by reference, so it can release the manager that the test itself holds.
    // A broadcast that kept a lock needed for making or releasing managers could hang here.
    com::ComPtr<Watcher> watcher = Watcher::Create([&] {
        com::ComPtr<IDispatch> inside = Make(preferences);
        ++made;
        listing = nullptr; // the manager that carries this watcher goes during the broadcast
    });
    // The temporary face is released when this statement ends, which leaves listing as the test's
    // only reference to the manager.
    ASSERT_EQ(Face<IDictionaryBrowsing_DictionaryWatcher>(listing.Get())->AddDictionaryWatcher(watcher.Get()), S_OK);
    BroadcastDictionaryChange(kMain, nullptr, nullptr);
    EXPECT_EQ(made, 1);
    // One event only: the manager made inside the callback lists the same dictionary but has no
    // watcher.
    EXPECT_EQ(watcher->names.size(), 1u);
}

// A watcher that waits in its callback on the test's event holds up only the change it
// is told of: meanwhile another client creates and releases managers, adds and removes
// watchers, and its own changes reach its own watchers.
TEST_F(ManagerTest, AWatcherHeldInItsCallbackHoldsUpNoOtherClient)
{
    // A manual event stays set after Set, so it does not matter which thread gets to its Set or
    // Wait first.
    base::Event entered{base::Event::ResetMode::Manual};
    base::Event release{base::Event::ResetMode::Manual};
    com::ComPtr<IDispatch> listing = Make(preferences);
    com::ComPtr<Watcher> held = Watcher::Create([&] {
        entered.Set();
        release.Wait();
    });
    ASSERT_EQ(Face<IDictionaryBrowsing_DictionaryWatcher>(listing.Get())->AddDictionaryWatcher(held.Get()), S_OK);
    // The broadcast needs its own thread: it cannot finish until release is set, and this thread
    // does that further down.
    std::thread changing([] { BroadcastDictionaryChange(kMain, nullptr, nullptr); });
    // From here on the first broadcast is known to be inside its callback. The limit turns a
    // callback that never starts into a test failure instead of an endless wait.
    ASSERT_TRUE(entered.Wait(60000));

    const auto otherSet = PreferencesNaming({u"builtin://Other.sdej"});
    com::ComPtr<Watcher> others = Watcher::Create();
    // Each round makes a manager, adds a watcher, broadcasts, and removes the watcher again, which
    // gives the three events checked after the loop. A lock held across the waiting callback would
    // stop the first round.
    for (int round = 0; round < 3; ++round) {
        com::ComPtr<IDispatch> made = Make(otherSet);
        const auto watchers = Face<IDictionaryBrowsing_DictionaryWatcher>(made.Get());
        ASSERT_EQ(watchers->AddDictionaryWatcher(others.Get()), S_OK);
        BroadcastDictionaryChange(u"builtin://Other.sdej", nullptr, nullptr);
        ASSERT_EQ(watchers->RemoveDictionaryWatcher(others.Get()), S_OK);
        // Made from the very set whose change is still being announced, so managers listing that
        // dictionary can come and go meanwhile as well.
        const com::ComPtr<IDispatch> listingToo = Make(preferences);
    }
    EXPECT_EQ(others->names.size(), 3u);
    // Drops the test's reference to the manager while its watcher is still inside the callback.
    listing = nullptr;

    release.Set();
    // Joining first means the other thread has finished with the watcher before its names are read
    // below.
    changing.join();
    EXPECT_EQ(held->names, std::vector<std::u16string>{kMain});
}

// A failed look-up is turned into DISPID_UNKNOWN, so a table can hold names that an interface must
// not know. The const_cast is there because GetIDsOfNames takes non-const strings.
DISPID DispIdOf(IDispatch* face, const char16_t* name)
{
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = face->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
    return SUCCEEDED(hr) ? id : DISPID_UNKNOWN;
}

// Calls a member late-bound with its arguments in their declared order; S_OK and the
// result, or the failure.
HRESULT CallLateBound(IDispatch* face, DISPID id, WORD flags, std::vector<com::Variant> arguments,
                      com::Variant* result = nullptr)
{
    // Invoke expects the last declared argument first. These are plain copies of the VARIANT
    // structures that own nothing, so arguments has to live until the call returns.
    std::vector<VARIANT> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        reversed.push_back(*it->Get());
    // A property put has to mark its new value with this identifier. The value is declared last
    // and so stands first after the reversal: the put of Postposition with 0 and を is sent as を, 0
    // with one named argument.
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
    return face->Invoke(id, IID_NULL, 0, flags, &params, result != nullptr ? result->ReleaseAndGetAddressOf() : nullptr,
                        nullptr, nullptr);
}

// Converts without a query. Asking for IID_IDispatch would give the face that the manager shares
// between dispatch, browsing and look-up, and the test would no longer reach the interface it
// names.
template <class Interface>
IDispatch* AsDispatch(const com::ComPtr<Interface>& face)
{
    return static_cast<IDispatch*>(face.Get());
}

// Each face answers names and calls from its own interface's description: the same
// dispatch identifier reaches a different member on two faces, and a name of another face
// is unknown; the user entries the manager makes answer late-bound calls on both of theirs.
TEST_F(ManagerTest, EachFaceAnswersLateBoundCallsThroughItsOwnInterface)
{
    com::ComPtr<IDispatch> manager = Make(preferences);
    const auto learning = Face<IDictionaryBrowsing_Learning>(manager.Get());
    const auto watching = Face<IDictionaryBrowsing_DictionaryWatcher>(manager.Get());
    const auto view = Face<IDictionaryBrowsing_EntryDetailsView>(manager.Get());
    const auto info = Face<IDictionaryBrowsing_DictionaryInfo>(manager.Get());
    const auto editing = Face<IDictionaryBrowsing_UDEditing>(manager.Get());
    const auto exchange = Face<IDictionaryBrowsing_ExportImport>(manager.Get());
    const auto inflecting = Face<IDictionaryBrowsing_InflectionHelper>(manager.Get());
    // Number 501 stands for ResetAllWeightsAvailable on one face and AddDictionaryWatcher on
    // another, and 801 is shared in the same way by CreateInflection and Export. The last two rows
    // ask a face for a name that belongs to a different one.
    const struct {
        IDispatch* face;
        const char16_t* name;
        DISPID id;
    } names[] = {
        {manager.Get(), u"Lookup", 211},
        {manager.Get(), u"TranslationPreferencesObject", 101},
        {AsDispatch(learning), u"DictionaryBrowsingSchema", 102},
        {AsDispatch(learning), u"ResetAllWeightsAvailable", 501},
        {AsDispatch(watching), u"AddDictionaryWatcher", 501},
        {AsDispatch(inflecting), u"CreateInflection", 801},
        {AsDispatch(exchange), u"Export", 801},
        {AsDispatch(view), u"EditorProgID", 601},
        {AsDispatch(info), u"Modifiable", 703},
        {AsDispatch(editing), u"NewEntry", 412},
        {AsDispatch(info), u"EditorProgID", DISPID_UNKNOWN},
        {manager.Get(), u"AddDictionaryWatcher", DISPID_UNKNOWN},
    };
    for (const auto& n : names)
        EXPECT_EQ(DispIdOf(n.face, n.name), n.id) << text::ToUtf8(n.name);

    com::Variant result;
    ASSERT_EQ(CallLateBound(AsDispatch(learning), 501, DISPATCH_PROPERTYGET, {com::Variant(kMain)}, &result), S_OK);
    LONG available = -1;
    // The direct call supplies the expected value, so the check is that both routes agree,
    // whatever the answer is.
    ASSERT_EQ(learning->get_ResetAllWeightsAvailable(com::Bstr(kMain).Get(), &available), S_OK);
    ASSERT_EQ(result.Type(), VT_I4);
    EXPECT_EQ(result->lVal, available);
    const com::ComPtr<Watcher> watcher = Watcher::Create();
    IDispatch* const watcherObject = static_cast<IDictionaryChangeWatcher*>(watcher.Get());
    // The same 501 that read a property above now adds a watcher; the broadcast that follows
    // proves that the call arrived.
    ASSERT_EQ(CallLateBound(AsDispatch(watching), 501, DISPATCH_METHOD, {com::Variant(watcherObject)}), S_OK);
    BroadcastDictionaryChange(kMain, nullptr, nullptr);
    EXPECT_EQ(watcher->names, std::vector<std::u16string>{kMain});
    ASSERT_EQ(CallLateBound(AsDispatch(view), 601, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    ASSERT_EQ(result.Type(), VT_BSTR);
    EXPECT_EQ(std::u16string_view(result->bstrVal), u"");

    ASSERT_EQ(CallLateBound(AsDispatch(editing), 412, DISPATCH_METHOD, {}, &result), S_OK);
    ASSERT_EQ(result.Type(), VT_DISPATCH);
    // The entry needs a reference of its own, because the calls below reuse result and so replace
    // what it holds.
    const com::ComPtr<IDispatch> entry(result->pdispVal);
    ASSERT_EQ(CallLateBound(entry.Get(), DispIdOf(entry.Get(), u"SourcePartOfSpeech"), DISPATCH_PROPERTYPUT,
                            {com::Variant(std::u16string_view(u"Noun"))}),
              S_OK);
    // Written by name and read back by number, so the name and the identifier have to lead to the
    // same property.
    ASSERT_EQ(CallLateBound(entry.Get(), 1111, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    ASSERT_EQ(result.Type(), VT_BSTR);
    EXPECT_EQ(std::u16string_view(result->bstrVal), u"Noun");
    com::Variant first;
    // The index is passed as an unsigned 32-bit integer, set by hand in the variant.
    first.Get()->vt = VT_UI4;
    first.Get()->ulVal = 0;
    ASSERT_EQ(CallLateBound(entry.Get(), DispIdOf(entry.Get(), u"Postposition"), DISPATCH_PROPERTYPUT,
                            {first, com::Variant(std::u16string_view(u"を"))}),
              S_OK);
    // Read through the typed wrapper rather than Invoke, which shows that the late-bound put
    // changed the entry itself.
    EXPECT_EQ(DictionaryLookupResultEntry_UDEntryRef(entry.Get()).Postposition(0), u"を");
    com::ComPtr<IDictionaryLookupResultEntry_LearningData> entryLearning;
    ASSERT_EQ(entry->QueryInterface(IID_IDictionaryLookupResultEntry_LearningData,
                                    entryLearning.ReleaseAndGetVoidAddress()),
              S_OK);
    com::Variant count;
    count.Get()->vt = VT_R4;
    // One half is exact in binary floating point, so the comparison below can ask for equality.
    count.Get()->fltVal = 0.5f;
    ASSERT_EQ(CallLateBound(AsDispatch(entryLearning), 12, DISPATCH_PROPERTYPUT,
                            {com::Variant(std::u16string_view(u"Singular")), count}),
              S_OK);
    ASSERT_EQ(CallLateBound(AsDispatch(entryLearning), 12, DISPATCH_PROPERTYGET,
                            {com::Variant(std::u16string_view(u"Singular"))}, &result),
              S_OK);
    ASSERT_EQ(result.Type(), VT_R4);
    EXPECT_EQ(result->fltVal, 0.5f);
    // The entry's two faces keep their names apart as well: this one belongs to the face used
    // above.
    EXPECT_EQ(DispIdOf(AsDispatch(entryLearning), u"SourcePartOfSpeech"), DISPID_UNKNOWN);
}

} // namespace
} // namespace enja
