/*
 * Tests the preferences object through its COM interfaces: editing name and value pairs, counting
 * changes, cloning, merging, naming dictionaries and saving. The helpers fill an object, read it
 * back as a map and capture its saved bytes. Two pieces of state run through most of the tests,
 * the change count and the dirty flag, and they move separately: saving can clear the flag while
 * the count stays a running total. Expected counts therefore include the writes that set up the
 * object.
 */
#include "engine/enja/prefs/TranslationPreferences.h"

#include "common/services/test/TestPreferences.h"
#include "engine/server/ServerLock.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/Storage.h"
#include "platform/com/VariantArray.h"
#include "platform/storage/CompoundFile.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace enja {
namespace {

using Pairs = std::map<std::u16string, std::u16string>;

// Goes through put_Preference, so the object comes back dirty with a change count equal to the
// number of pairs, provided no value was already there. Later tests count on from that number.
com::ComPtr<TranslationPreferences> PreferencesWith(const Pairs& pairs)
{
    com::ComPtr<TranslationPreferences> preferences = TranslationPreferences::Create();
    for (const auto& [name, value] : pairs)
        EXPECT_EQ(preferences->put_Preference(com::Bstr(name).Get(), com::Bstr(value).Get()), S_OK);
    return preferences;
}

UINT ChangeCount(ITranslationPreferences2* preferences)
{
    UINT count = 0;
    EXPECT_EQ(preferences->get_ChangeCount(&count), S_OK);
    return count;
}

std::vector<std::u16string> Tags(ITranslationPreferences2* preferences)
{
    com::Variant tags;
    EXPECT_EQ(preferences->get_PreferenceTags(tags.ReleaseAndGetAddressOf()), S_OK);
    // The array type is checked even when there are no names: an object without preferences still
    // answers a string array, not an empty variant.
    EXPECT_EQ(tags.Type(), VT_ARRAY | VT_BSTR);
    std::vector<std::u16string> names;
    EXPECT_EQ(com::ReadVariantArray(*tags.Get(), &names), S_OK);
    return names;
}

// Reads only through the interface, so it serves a clone known by its interface pointer as well as
// the concrete class.
Pairs Contents(ITranslationPreferences2* preferences)
{
    Pairs pairs;
    for (const std::u16string& name : Tags(preferences)) {
        com::Bstr value;
        EXPECT_EQ(preferences->get_Preference(com::Bstr(name).Get(), value.ReleaseAndGetAddressOf()), S_OK);
        pairs[name] = value.String();
    }
    return pairs;
}

std::string SavedBytes(IPersistStream* object, BOOL clearDirty)
{
    com::ComPtr<IStream> stream;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(object->Save(stream.Get(), clearDirty), S_OK);
    STATSTG statistics{};
    EXPECT_EQ(stream->Stat(&statistics, STATFLAG_NONAME), S_OK);
    // The stream starts empty, so its size after Save is exactly the length of the record.
    std::string bytes(static_cast<std::size_t>(statistics.cbSize.QuadPart), '\0');
    // Save leaves the position behind the last byte written; without going back to the start, Read
    // would find nothing.
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
    ULONG read = 0;
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), S_OK);
    return bytes;
}

TEST(TranslationPreferences, OnlyEffectiveChangesCount)
{
    com::ComPtr<TranslationPreferences> preferences = TranslationPreferences::Create();
    EXPECT_EQ(ChangeCount(preferences.Get()), 0u);
    EXPECT_EQ(preferences->IsDirty(), S_FALSE);
    const com::Bstr name(u"Politeness");
    EXPECT_EQ(preferences->put_Preference(name.Get(), com::Bstr(u"Da").Get()), S_OK);
    // Writing the value already held is no change: the count stays 1 after the second "Da" and
    // goes to 2 with "Desu".
    EXPECT_EQ(preferences->put_Preference(name.Get(), com::Bstr(u"Da").Get()), S_OK);
    EXPECT_EQ(ChangeCount(preferences.Get()), 1u);
    EXPECT_EQ(preferences->put_Preference(name.Get(), com::Bstr(u"Desu").Get()), S_OK);
    EXPECT_EQ(ChangeCount(preferences.Get()), 2u);
    EXPECT_EQ(preferences->IsDirty(), S_OK);

    // Clearing a missing name is an error and isn't counted, while clearing an existing one is.
    EXPECT_EQ(preferences->ClearPreference(com::Bstr(u"Missing").Get()), E_INVALIDARG);
    EXPECT_EQ(ChangeCount(preferences.Get()), 2u);
    EXPECT_EQ(preferences->ClearPreference(name.Get()), S_OK);
    EXPECT_EQ(ChangeCount(preferences.Get()), 3u);
    com::Bstr value;
    EXPECT_EQ(preferences->get_Preference(name.Get(), value.ReleaseAndGetAddressOf()), E_INVALIDARG);

    // Nothing is left to clear here, so the call succeeds and the count stays 3.
    EXPECT_EQ(preferences->ClearAllPreferences(), S_OK);
    EXPECT_EQ(ChangeCount(preferences.Get()), 3u);
    com::ComPtr<TranslationPreferences> five =
        PreferencesWith({{u"a", u"1"}, {u"b", u"2"}, {u"c", u"3"}, {u"d", u"4"}, {u"e", u"5"}});
    EXPECT_EQ(five->ClearAllPreferences(), S_OK);
    // Five writes and one for the whole clearing, not one for each removed pair.
    EXPECT_EQ(ChangeCount(five.Get()), 6u);
    EXPECT_TRUE(Tags(five.Get()).empty());

    EXPECT_EQ(preferences->IncrementChangeCount(), S_OK);
    EXPECT_EQ(ChangeCount(preferences.Get()), 4u);
}

TEST(TranslationPreferences, NamesAreExactCodeUnitsInCodeUnitOrderAndNullIsEmpty)
{
    com::ComPtr<TranslationPreferences> preferences = PreferencesWith(
        {{u"Dictionary_2", u"b"}, {u"Dictionary_10", u"a"}, {u"HTML", u"1"}, {u"html", u"0"}});
    // The order is by code unit, not by number or dictionary order: "Dictionary_10" precedes
    // "Dictionary_2" because '1' is below '2', and capitals precede small letters. Names differing
    // in case are separate preferences.
    EXPECT_EQ(Tags(preferences.Get()),
              (std::vector<std::u16string>{u"Dictionary_10", u"Dictionary_2", u"HTML", u"html"}));
    // A null BSTR counts as the empty string, for the name as for the value, so this stores a pair
    // that the empty name finds again. The value starts as "x" to show that it is overwritten.
    EXPECT_EQ(preferences->put_Preference(nullptr, nullptr), S_OK);
    com::Bstr value(u"x");
    EXPECT_EQ(preferences->get_Preference(com::Bstr(u"").Get(), value.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(value.Empty());
    EXPECT_EQ(preferences->get_Preference(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(preferences->get_PreferenceTags(nullptr), E_POINTER);
    EXPECT_EQ(preferences->get_ChangeCount(nullptr), E_POINTER);

    com::ComPtr<TranslationPreferences> empty = TranslationPreferences::Create();
    EXPECT_TRUE(Tags(empty.Get()).empty());
}

TEST(TranslationPreferences, CloneCopiesThePairsAsChanges)
{
    const Pairs three{{u"A", u"1"}, {u"B", u"2"}, {u"C", u""}};
    com::ComPtr<TranslationPreferences> preferences = PreferencesWith(three);
    // A missing result pointer is E_INVALIDARG here, whereas the property getters answer
    // E_POINTER.
    EXPECT_EQ(preferences->Clone(nullptr), E_INVALIDARG);
    com::ComPtr<IDispatch> copied;
    ASSERT_EQ(preferences->Clone(copied.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationPreferences2> copy;
    ASSERT_EQ(copied.As(&copy), S_OK);
    EXPECT_NE(static_cast<ITranslationPreferences2*>(preferences.Get()), copy.Get());
    EXPECT_EQ(Contents(copy.Get()), three);
    // The pair with the empty value counts too, since a preference set to nothing differs from one
    // that is absent. The copy starts out dirty because nothing has saved it yet.
    EXPECT_EQ(ChangeCount(copy.Get()), 3u);
    com::ComPtr<IPersistStream> persist;
    ASSERT_EQ(copy.As(&persist), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    EXPECT_EQ(Contents(preferences.Get()), three);
    EXPECT_EQ(ChangeCount(preferences.Get()), 3u);

    com::ComPtr<TranslationPreferences> empty = TranslationPreferences::Create();
    ASSERT_EQ(empty->Clone(copied.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(copied.As(&persist), S_OK);
    // With no pairs to copy there is no change, so the clone of an empty object is clean.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
}

TEST(TranslationPreferences, MergeLetsTheIncomingSetWin)
{
    com::ComPtr<TranslationPreferences> target = PreferencesWith({{u"B", u"5"}, {u"C", u"7"}});
    com::ComPtr<TranslationPreferences> source = PreferencesWith({{u"A", u"1"}, {u"B", u"2"}});
    ASSERT_EQ(target->MergeInPreferences(static_cast<ITranslationPreferences2*>(source.Get())), S_OK);
    EXPECT_EQ(Contents(target.Get()), (Pairs{{u"A", u"1"}, {u"B", u"2"}, {u"C", u"7"}}));
    // Two writes filled the target; adding A makes 3 and turning B from 5 into 2 makes 4. C isn't
    // in the source and stays.
    EXPECT_EQ(ChangeCount(target.Get()), 4u);
    // Merging an object into itself must end normally, and as each value equals the one held, the
    // count doesn't move.
    ASSERT_EQ(target->MergeInPreferences(static_cast<ITranslationPreferences2*>(target.Get())), S_OK);
    EXPECT_EQ(ChangeCount(target.Get()), 4u);
}

TEST(TranslationPreferences, MergeFailuresAreReturned)
{
    com::ComPtr<TranslationPreferences> target = PreferencesWith({{u"A", u"1"}});
    EXPECT_EQ(target->MergeInPreferences(nullptr), E_INVALIDARG);
    // The test object fails to read a value, and then answers no interface at all.
    com::ComPtr<client::testing::TestPreferences> other = client::testing::TestPreferences::Create();
    other->values.insert_or_assign(std::u16string(u"A"), std::u16string(u"2"));
    other->failingReads.insert(u"A");
    EXPECT_EQ(target->MergeInPreferences(static_cast<ITranslationPreferences2*>(other.Get())), E_FAIL);
    other->offersPreferences = false;
    EXPECT_EQ(target->MergeInPreferences(static_cast<ITranslationPreferences2*>(other.Get())), E_NOINTERFACE);
    // The source's "2" never reached the target: after all three failures the value is still the
    // original.
    EXPECT_EQ(Contents(target.Get()), (Pairs{{u"A", u"1"}}));
}

TEST(TranslationPreferences, ClassifiesDictionaryNamesBySuffix)
{
    using Method = HRESULT (ITranslationPreferences2::*)(BSTR, LONG*);
    // The position in this list is the number that Case::method refers to, so the order here and
    // the numbers in the cases must change together.
    const std::vector<Method> methods{
        &ITranslationPreferences2::IsSystemDictionaryName, &ITranslationPreferences2::IsTechnicalDictionaryName,
        &ITranslationPreferences2::IsUserDictionaryName,   &ITranslationPreferences2::IsTMADictionaryName,
        &ITranslationPreferences2::IsSEFDictionaryName,    &ITranslationPreferences2::IsPreEditDictionaryName,
        &ITranslationPreferences2::IsPostEditDictionaryName};
    struct Case {
        std::u16string name;
        int method; // the one method that answers 1; -1 for none
    };
    const std::vector<Case> cases{
        {u".sdej", 0},
        {u"SDEJ", -1},
        {u"builtin://X.SDEJ", 0},
        {u"Medical.td", 1},
        {u"file:///Medical.wquej", 2},
        {u"Memory.WQMEJ", 3},
        {u"Ends.sefej", 4},
        {u"C:\\Rules\\Pre.PREEJ", 5},
        {u"Post.pstej", 6},
        {u"", -1},
        {u"notes.txt", -1},
    };
    com::ComPtr<TranslationPreferences> preferences = TranslationPreferences::Create();
    ITranslationPreferences2* face = preferences.Get();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        for (std::size_t m = 0; m < methods.size(); ++m) {
            // Starts at a value that is neither answer, so a method that succeeds without writing
            // its result fails the check.
            LONG valid = -1;
            EXPECT_EQ((face->*methods[m])(com::Bstr(c.name).Get(), &valid), S_OK);
            // Each name is put to all seven methods, which shows that the kinds exclude one
            // another. For -1 no index matches, so every method must answer 0.
            EXPECT_EQ(valid, static_cast<int>(m) == c.method ? 1 : 0) << m;
        }
    }
    LONG valid = 0;
    EXPECT_EQ(face->IsUserDictionaryName(nullptr, &valid), S_OK);
    EXPECT_EQ(valid, 0);

    com::Variant suffixes;
    ASSERT_EQ(face->get_DictionarySuffixes(suffixes.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> texts;
    ASSERT_EQ(com::ReadVariantArray(*suffixes.Get(), &texts), S_OK);
    // The order and the repeats are part of what clients receive: the first three suffixes appear
    // twice, giving ten entries.
    EXPECT_EQ(texts, (std::vector<std::u16string>{u".SDEJ", u".TD", u".WQUEJ", u".SDEJ", u".TD", u".WQUEJ",
                                                 u".WQMEJ", u".SEFEJ", u".PREEJ", u".PSTEJ"}));
}

TEST(TranslationPreferences, DisplayNames)
{
    using Method = HRESULT (IDictionaryNameInfo::*)(BSTR, BSTR, BSTR*);
    struct Case {
        Method method;
        std::u16string file;
        std::u16string language;
        std::u16string shown;
    };
    // Only the exact word "Japanese" selects the Japanese wording; "japanese", an empty language
    // and other languages give the English one. For the kinds without a fixed wording, the name
    // shown is the file name without folder, prefix and suffix, whatever the language.
    const std::vector<Case> cases{
        {&IDictionaryNameInfo::GetPrettySystemDictName, u"builtin://Quillmark E to J Proper Noun.sdej", u"English",
         u"Quillmark E to J System Dictionary (Proper Noun)"},
        {&IDictionaryNameInfo::GetPrettySystemDictName, u"builtin://Quillmark E to J Proper Noun.sdej", u"japanese",
         u"Quillmark E to J System Dictionary (Proper Noun)"},
        {&IDictionaryNameInfo::GetPrettySystemDictName, u"builtin://Quillmark E to J Dictionary.sdej", u"Japanese",
         u"Quillmark E to J システム辞書"},
        {&IDictionaryNameInfo::GetPrettySystemDictName, u"Other.SDEJ", u"", u"Quillmark E to J System Dictionary (Extended)"},
        {&IDictionaryNameInfo::GetPrettyUserDictName, u"file:///C:\\Data\\Medical.WQUEJ", u"Japanese", u"Medical"},
        {&IDictionaryNameInfo::GetPrettyUserTMAName, u"file:///Memory.WQMEJ", u"English", u"Memory"},
        {&IDictionaryNameInfo::GetPrettySEFDictName, u"Ends.SEFEJ", u"", u"Ends"},
        {&IDictionaryNameInfo::GetPrettyPreDictName, u"dir/Pre.PREEJ", u"", u"Pre"},
        {&IDictionaryNameInfo::GetPrettyPostDictName, u"Post.PSTEJ", u"Spanish", u"Post"},
        {&IDictionaryNameInfo::GetPrettyTechDictName, u"file:///Medical.TD", u"English", u"Medical"},
    };
    com::ComPtr<TranslationPreferences> preferences = TranslationPreferences::Create();
    IDictionaryNameInfo* face = preferences.Get();
    for (const Case& c : cases) {
        com::Bstr shown;
        EXPECT_EQ((face->*c.method)(com::Bstr(c.file).Get(), com::Bstr(c.language).Get(), shown.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(shown.View(), c.shown);
    }
    com::Bstr shown;
    // Null for both the file and the language is read as empty text and gives an empty name, not
    // an error.
    EXPECT_EQ(face->GetPrettyUserDictName(nullptr, nullptr, shown.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(shown.Empty());
}

TEST(TranslationPreferences, SavesTheRecordIntoAStream)
{
    com::ComPtr<TranslationPreferences> empty = TranslationPreferences::Create();
    // The length is given because the record contains null bytes, at which a plain literal would
    // end.
    EXPECT_EQ(SavedBytes(empty.Get(), FALSE), std::string("\x02\0\0\0\0\0\0\0", 8));

    com::ComPtr<TranslationPreferences> html = PreferencesWith({{u"HTML", u"1"}});
    // After the first four bytes come the number of pairs, then each name and value as a length
    // and its UTF-16 text, without a terminator. Lengths count code units, not bytes: HTML has 4
    // and takes 8 bytes, so the total is 4 + 4 + 4 + 8 + 4 + 2 = 26. The literal is split before
    // the 1, which would otherwise join the \0 as an octal escape.
    EXPECT_EQ(SavedBytes(html.Get(), FALSE), std::string("\x02\0\0\0\x01\0\0\0\x04\0\0\0H\0T\0M\0L\0\x01\0\0\0" "1\0", 26));
    // Saving with clearDirty FALSE leaves the object dirty; only the save with TRUE below marks it
    // clean.
    EXPECT_EQ(html->IsDirty(), S_OK);
    SavedBytes(html.Get(), TRUE);
    EXPECT_EQ(html->IsDirty(), S_FALSE);
    // The cast picks the stream overload, since a bare nullptr would fit the storage one as well.
    EXPECT_EQ(html->Save(static_cast<IStream*>(nullptr), TRUE), STG_E_INVALIDPOINTER);

    ULARGE_INTEGER size{};
    EXPECT_EQ(html->GetSizeMax(&size), S_OK);
    // The answer is well above the 26 bytes that this object's record takes.
    EXPECT_EQ(size.QuadPart, 10240u);
    EXPECT_EQ(html->GetSizeMax(nullptr), STG_E_INVALIDPOINTER);
    CLSID classId{};
    EXPECT_EQ(static_cast<IPersistStorage*>(html.Get())->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, MizuEJTranslationEngineLib::CLSID_TranslationPreferences);
}

TEST(TranslationPreferences, RoundTripThroughTheContentsStreamOfAStorage)
{
    // Declared before the storage, so that the storage is released first and its file is closed
    // before the folder object goes.
    TempFolder folder;
    const std::u16string path = (folder / "preferences.cfb").u16string();
    com::ComPtr<IStorage> storage;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                               storage.ReleaseAndGetAddressOf()),
              S_OK);
    const Pairs pairs{{u"Dictionary_0", u"builtin://Quillmark E to J Dictionary.sdej"}, {u"Politeness", u"Dearu"},
                      {u"Empty", u""}};
    com::ComPtr<TranslationPreferences> saved = PreferencesWith(pairs);
    // InitNew takes the storage and clears the dirty flag but doesn't empty the object: the pairs
    // set before it are still there.
    EXPECT_EQ(saved->InitNew(storage.Get()), S_OK);
    EXPECT_EQ(saved->IsDirty(), S_FALSE);
    EXPECT_EQ(Contents(saved.Get()), pairs);
    EXPECT_EQ(saved->IncrementChangeCount(), S_OK);
    EXPECT_EQ(saved->Save(storage.Get(), FALSE), S_OK);
    EXPECT_EQ(saved->IsDirty(), S_FALSE);
    EXPECT_EQ(saved->SaveCompleted(storage.Get()), S_OK);
    EXPECT_EQ(saved->HandsOffStorage(), S_OK);

    com::ComPtr<TranslationPreferences> loaded = PreferencesWith({{u"Stale", u"1"}});
    ASSERT_EQ(loaded->Load(storage.Get()), S_OK);
    // Loading replaces the contents instead of merging them, so "Stale" is gone.
    EXPECT_EQ(Contents(loaded.Get()), pairs);
    EXPECT_EQ(Tags(loaded.Get()), Tags(saved.Get()));
    // One change for writing "Stale" and one for the whole load, however many pairs it brought.
    // The count isn't taken from the saved object.
    EXPECT_EQ(ChangeCount(loaded.Get()), 2u);
    // Unlike a save, a load leaves the object dirty.
    EXPECT_EQ(loaded->IsDirty(), S_OK);

    com::ComPtr<IStorage> bare;
    ASSERT_EQ(storage->CreateStorage(u"bare", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                     bare.ReleaseAndGetAddressOf()),
              S_OK);
    // A storage without the contents stream fails to load, and the pairs held before survive the
    // failure.
    EXPECT_EQ(loaded->Load(bare.Get()), STG_E_FILENOTFOUND);
    EXPECT_EQ(Contents(loaded.Get()), pairs);
    EXPECT_EQ(loaded->Load(static_cast<IStorage*>(nullptr)), STG_E_INVALIDPOINTER);
    EXPECT_EQ(loaded->Save(static_cast<IStorage*>(nullptr), TRUE), STG_E_INVALIDPOINTER);
    EXPECT_EQ(loaded->InitNew(nullptr), STG_E_INVALIDPOINTER);
}

TEST(TranslationPreferences, EveryObjectKeepsTheServerAndOnlyItsPreferencesInterfaceReportsErrors)
{
    // Other objects may already hold the server, so the checks are relative to this count.
    const LONG before = server::ServerLockCount();
    {
        // The inner block ends the life of both the object and the interface pointer taken from
        // it; either would keep the server locked at the last check.
        com::ComPtr<TranslationPreferences> preferences = TranslationPreferences::Create();
        EXPECT_EQ(server::ServerLockCount(), before + 1);
        EXPECT_EQ(preferences->InterfaceSupportsErrorInfo(IID_ITranslationPreferences2), S_OK);
        EXPECT_EQ(preferences->InterfaceSupportsErrorInfo(IID_IDictionaryNameInfo), S_FALSE);
        com::ComPtr<IUnknown> internal;
        // These interfaces can be queried like the public ones, but having an interface doesn't
        // mean that it reports errors: ICachedDecorePrefs answers S_FALSE below.
        for (const IID* iid : {&IID_ICachedDecorePrefs, &IID_IInternalObjectIdentification, &IID_IEnginePreferenceSet})
            EXPECT_EQ(preferences->QueryInterface(*iid, internal.ReleaseAndGetVoidAddress()), S_OK);
        EXPECT_EQ(preferences->InterfaceSupportsErrorInfo(IID_ICachedDecorePrefs), S_FALSE);
    }
    EXPECT_EQ(server::ServerLockCount(), before);
}

} // namespace
} // namespace enja
