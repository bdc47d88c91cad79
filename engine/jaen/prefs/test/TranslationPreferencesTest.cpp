/*
 * Checks a TranslationPreferences object through its COM methods and the store behind them: saving
 * and loading as a byte stream, change counting, listing, cloning, merging and dictionary
 * validation. The helpers build a set with a clean dirty flag, turn byte vectors into streams and
 * back, and write stream bytes by hand, so that damaged input can be made as easily as sound
 * input. Tests that need dictionary files use a fixture that points the engine's data, program and
 * registry folders into a temporary folder. The change count is compared throughout, because
 * refused calls and writes of an equal value must leave it alone.
 */
#include "engine/jaen/prefs/TranslationPreferences.h"

#include "common/services/test/TestStreams.h"

#include "engine/framework/DataFolders.h"
#include "engine/jaen/LibraryLocation.h"
#include "engine/server/test/RecordingTranslationError.h"
#include "platform/base/test/TempFolder.h"
#include "platform/com/Bstr.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <thread>

namespace jaen {
namespace {

using Bytes = std::vector<BYTE>;
using Values = server::PreferenceMap;

// Builds a set from `values`. Each Put of a new name raises the change count by one, and clearing
// the dirty flag does not reset it, so a set made with one entry starts at count 1 and an empty
// one at 0.
com::ComPtr<TranslationPreferences> Make(const Values& values = {})
{
    auto preferences = TranslationPreferences::Create();
    for (const auto& [name, value] : values)
        EXPECT_EQ(preferences->Store().Put(name, value), S_OK);
    // Without this the entries just stored would leave the set dirty, and a test could not tell
    // its own change from the setup.
    preferences->Store().ClearDirty();
    return preferences;
}

// Gives a memory stream that holds `bytes` and stands at its start. An empty vector gives an empty
// stream, which Saved uses as its target.
com::ComPtr<IStream> StreamOver(const Bytes& bytes)
{
    com::ComPtr<IStream> stream = client::testing::NewMemoryStream();
    ULONG written = 0;
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    // Write leaves the position behind the last byte, where a Load would find nothing to read.
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
    return stream;
}

// Returns the bytes that Save writes. Passing TRUE asks Save to clear the dirty flag as well, so a
// test that looks at IsDirty has to do so before calling this.
Bytes Saved(TranslationPreferences& preferences)
{
    com::ComPtr<IStream> stream = StreamOver({});
    EXPECT_EQ(static_cast<IPersistStream&>(preferences).Save(stream.Get(), TRUE), S_OK);
    HGLOBAL block = nullptr;
    // The memory block still belongs to the stream, so it is copied and unlocked here but not
    // freed.
    EXPECT_EQ(GetHGlobalFromStream(stream.Get(), &block), S_OK);
    const BYTE* data = static_cast<const BYTE*>(GlobalLock(block));
    Bytes bytes(data, data + GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The temporary stream lives until the end of the full expression, which covers the whole Load
// call.
HRESULT LoadBytes(TranslationPreferences& preferences, const Bytes& bytes)
{
    return static_cast<IPersistStream&>(preferences).Load(StreamOver(bytes).Get());
}

// Appends the value with its lowest byte first: 102401, which is 0x19001, becomes 01 90 01 00.
void Append32(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(value >> shift));
}

// Appends a length and then the text, two bytes a unit with the low byte first. The length counts
// UTF-16 units, not bytes, so "HTML" is a 4 followed by eight bytes.
void AppendString(Bytes& bytes, std::u16string_view text, std::optional<std::uint32_t> length = std::nullopt)
{
    Append32(bytes, length.value_or(static_cast<std::uint32_t>(text.size())));
    for (char16_t unit : text) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
}

UINT ChangeCount(TranslationPreferences& preferences)
{
    UINT count = 0;
    EXPECT_EQ(preferences.get_ChangeCount(&count), S_OK);
    return count;
}

// The layout is a 32-bit version 2, a 32-bit entry count, then a name and a value for each entry.
// The one-entry set takes 26 bytes: 8 for the header, 12 for "HTML" and 6 for "0".
TEST(JaEnTranslationPreferences, AnEmptySetIsEightBytesAndARecordRoundTrips)
{
    auto empty = Make();
    EXPECT_EQ(Saved(*empty), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
    auto html = Make({{u"HTML", u"0"}});
    EXPECT_EQ(Saved(*html), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 'H', 0, 'T', 0, 'M', 0, 'L', 0, 1, 0, 0, 0, '0', 0}));

    // The values cover units above 0xFF, which need both bytes, and an empty value, which must
    // come back as an entry and not vanish.
    const Values values = {{u"Dictionary_0", u"file:///利用者.WQUJE"}, {u"Empty", u""}, {u"HTML", u"1"}};
    auto saved = Make(values);
    // The old entry must be gone afterwards, since a load replaces the set and does not merge into
    // it. The one Put and the increment make the count 2.
    auto loaded = Make({{u"Old", u"x"}});
    loaded->Store().IncrementChangeCount();
    ASSERT_EQ(LoadBytes(*loaded, Saved(*saved)), S_OK);
    EXPECT_EQ(loaded->Store().Values(), values);
    EXPECT_EQ(ChangeCount(*loaded), 2u) << "a load leaves the change count as it was";
}

// A load has to read and check the whole stream before it touches the set. If entries were stored
// as they were read, a stream cut in its second entry would leave the first one behind.
TEST(JaEnTranslationPreferences, DamagedRecordsAreRefusedWithTheSetCountAndFlagUnchanged)
{
    Bytes whole;
    Append32(whole, 2);
    Append32(whole, 2);
    AppendString(whole, u"HTML");
    AppendString(whole, u"1");
    AppendString(whole, u"SGML");
    AppendString(whole, u"0");
    std::vector<std::pair<std::string, Bytes>> damaged;
    // The sound stream is 44 bytes long, so this makes 44 prefixes, from the empty one to one that
    // lacks just the last byte.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        damaged.emplace_back("cut at " + std::to_string(cut), Bytes(whole.begin(), whole.begin() + cut));
    Bytes version1 = whole;
    version1[0] = 1;
    damaged.emplace_back("version 1", version1);
    Bytes huge;
    Append32(huge, 2);
    // The count promises far more entries than the single one that follows, so the load must fail
    // when the data runs out.
    Append32(huge, 0xFFFFFFFFu);
    AppendString(huge, u"A");
    AppendString(huge, u"B");
    damaged.emplace_back("count 0xFFFFFFFF", huge);
    Bytes longName;
    Append32(longName, 2);
    Append32(longName, 1);
    // The text is there in full, so only the limit on the length, passed by one unit, can cause
    // the refusal.
    AppendString(longName, std::u16string(102401, u'n'));
    AppendString(longName, u"v");
    damaged.emplace_back("a name of 102401 units", longName);
    Bytes longLength;
    Append32(longLength, 2);
    Append32(longLength, 1);
    Append32(longLength, 0xFFFFFFFFu);
    damaged.emplace_back("a length of 0xFFFFFFFF", longLength);

    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        auto preferences = Make({{u"Kept", u"yes"}});
        // Raises the count from 1 to 2 and sets the dirty flag that Make cleared, which gives the
        // failed load something to disturb.
        preferences->Store().IncrementChangeCount();
        EXPECT_EQ(LoadBytes(*preferences, bytes), STG_E_READFAULT);
        EXPECT_EQ(preferences->Store().Values(), (Values{{u"Kept", u"yes"}}));
        EXPECT_EQ(ChangeCount(*preferences), 2u);
        EXPECT_EQ(preferences->IsDirty(), S_OK);
    }
    auto preferences = Make({{u"Kept", u"yes"}});
    // A null stream has an error code of its own, different from the one for unreadable data.
    EXPECT_EQ(static_cast<IPersistStream&>(*preferences).Load(nullptr), STG_E_INVALIDPOINTER);
    EXPECT_EQ(preferences->Store().Values(), (Values{{u"Kept", u"yes"}}));
}

// 102400 units is the longest text accepted, one less than the length refused for a name in the
// damaged records.
TEST(JaEnTranslationPreferences, LengthsUpToTheLimitLoadAndANameTwiceKeepsItsFirstValue)
{
    Bytes bytes;
    Append32(bytes, 2);
    Append32(bytes, 2);
    AppendString(bytes, u"Long");
    AppendString(bytes, std::u16string(102400, u'v'));
    AppendString(bytes, u"Long");
    AppendString(bytes, u"second");
    auto preferences = Make();
    ASSERT_EQ(LoadBytes(*preferences, bytes), S_OK);
    // Both entries are named "Long". A size of 102400 shows that the first value stayed, as
    // "second" would give 6.
    EXPECT_EQ(preferences->Store().Get(u"Long")->size(), 102400u);
}

// A put counts as a change only if it alters the set. Writing "0" over "0" adds nothing, "1" over
// "0" adds one, and storing an empty value under a new name adds one, because an empty entry
// differs from an absent one.
TEST(JaEnTranslationPreferences, ValuesChangeCountsAndTheirLimits)
{
    auto preferences = Make({{u"HTML", u"0"}});
    const UINT start = ChangeCount(*preferences);
    const struct {
        std::u16string name, value;
        HRESULT result;
        UINT added;
    } cases[] = {
        {u"HTML", u"0", S_OK, 0},
        {u"HTML", u"1", S_OK, 1},
        {u"SGML", u"", S_OK, 1},
        {std::u16string(102401, u'n'), u"v", E_INVALIDARG, 0},
        {u"Big", std::u16string(102401, u'v'), E_INVALIDARG, 0},
    };
    // A running total, because the cases share one set and build on each other. After the five
    // cases it stands two above `start`.
    UINT expected = start;
    for (const auto& c : cases) {
        EXPECT_EQ(preferences->put_Preference(com::Bstr(c.name).Get(), com::Bstr(c.value).Get()), c.result);
        expected += c.added;
        EXPECT_EQ(ChangeCount(*preferences), expected);
    }
    EXPECT_EQ(preferences->ClearPreference(com::Bstr(u"Absent").Get()), E_INVALIDARG);
    EXPECT_EQ(ChangeCount(*preferences), expected);
    // Clearing a set that is already empty succeeds and is not a change.
    auto empty = Make();
    EXPECT_EQ(empty->ClearAllPreferences(), S_OK);
    EXPECT_EQ(ChangeCount(*empty), 0u);
    BSTR value = nullptr;
    EXPECT_EQ(preferences->get_Preference(com::Bstr(u"Absent").Get(), &value), E_INVALIDARG);
    EXPECT_EQ(preferences->get_Preference(com::Bstr(u"HTML").Get(), nullptr), E_INVALIDARG);
}

// Tags are sorted by unit value: "HTML" comes before "HandleInputEMailPrefixes" because 'T' (0x54)
// is below 'a' (0x61), where an order that ignores case would swap them. The suffixes keep a fixed
// order that is not alphabetical.
TEST(JaEnTranslationPreferences, TagsAreInCodeUnitOrderAndSuffixesInTheirOwn)
{
    auto preferences = Make({{u"HandleInputEMailPrefixes", u"1"}, {u"HTML", u"0"}});
    com::Variant tags;
    ASSERT_EQ(preferences->get_PreferenceTags(tags.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> names;
    ASSERT_EQ(com::ReadVariantArray(*tags.Get(), &names), S_OK);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"HTML", u"HandleInputEMailPrefixes"}));
    com::Variant suffixes;
    ASSERT_EQ(preferences->get_DictionarySuffixes(suffixes.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(com::ReadVariantArray(*suffixes.Get(), &names), S_OK);
    EXPECT_EQ(names, (std::vector<std::u16string>{u".SDJE", u".WQTJE", u".WQUJE", u".WQMJE", u".SEFJE", u".PREJE",
                                                  u".PSTJE"}));
    ULARGE_INTEGER size{};
    EXPECT_EQ(preferences->GetSizeMax(&size), S_OK);
    EXPECT_EQ(size.QuadPart, 10240u);
    CLSID classId{};
    EXPECT_EQ(preferences->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, CLSID_JaEnTranslationPreferences);
}

// The clone's count is 3, one for each entry copied. It does not take over the source's count,
// which also includes the entry "D" that was set and then cleared.
TEST(JaEnTranslationPreferences, CloneAndMerge)
{
    auto source = Make({{u"A", u"1"}, {u"B", u"2"}, {u"C", u""}, {u"D", u"4"}});
    EXPECT_EQ(source->ClearPreference(com::Bstr(u"D").Get()), S_OK);
    const UINT sourceCount = ChangeCount(*source);
    com::ComPtr<IDispatch> copy;
    ASSERT_EQ(source->Clone(copy.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITranslationPreferences2> copied;
    ASSERT_EQ(copy->QueryInterface(IID_ITranslationPreferences2, copied.ReleaseAndGetVoidAddress()), S_OK);
    UINT count = 0;
    copied->get_ChangeCount(&count);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(ChangeCount(*source), sourceCount);
    EXPECT_EQ(source->Clone(nullptr), E_INVALIDARG);

    auto target = Make({{u"A", u"old"}, {u"Own", u"kept"}});
    EXPECT_EQ(target->MergeInPreferences(copy.Get()), S_OK);
    // Merging overwrites "A", adds "B" and the empty "C", and keeps "Own", which the other set
    // lacks.
    EXPECT_EQ(target->Store().Values(), (Values{{u"A", u"1"}, {u"B", u"2"}, {u"C", u""}, {u"Own", u"kept"}}));
    EXPECT_EQ(target->MergeInPreferences(nullptr), E_INVALIDARG);
}

// Letter case does not matter, and only what follows the last dot of the final path part decides:
// "Mine.WQUJE.bak" fails on its last extension, and "dir.WQUJE/file" has none in its file name.
TEST(JaEnTranslationPreferences, DictionaryNamesAreClassifiedByTheirLastExtension)
{
    auto preferences = Make();
    const struct {
        const char16_t* name;
        LONG user;
    } cases[] = {{u".wquje", 1},         {u"file:///C:/dic/Mine.wquje", 1}, {u"Mine.WQUJE.bak", 0}, {u"", 0},
                 {u"dir.WQUJE/file", 0}, {u"a:b.WQUJE", 1}};
    for (const auto& c : cases) {
        // Starts at a value that is neither answer, so a call that leaves the result unwritten is
        // noticed.
        LONG valid = -1;
        EXPECT_EQ(preferences->IsUserDictionaryName(com::Bstr(c.name).Get(), &valid), S_OK);
        EXPECT_EQ(valid, c.user) << text::ToUtf8(c.name);
    }
}

// Sends the engine's folder lookups into a temporary folder for one test. The settings are global
// to the process, so the destructor undoes them; its body runs before `folder_` is destroyed.
class DictionaryFilesTest : public ::testing::Test {
protected:
    DictionaryFilesTest()
    {
        const std::filesystem::path root = folder_ / "data";
        // `root` is captured by value because the lookup is called long after this constructor has
        // returned.
        framework::SetUserDataFolderLookup([root](const std::filesystem::path& sub) { return root / sub; });
        SetEngineProgramFolder(folder_ / "program");
        ::setenv("SUITE_REGISTRY_DIR", (folder_ / "registry").c_str(), 1);
    }
    ~DictionaryFilesTest() override
    {
        framework::SetUserDataFolderLookup({});
        SetEngineProgramFolder({});
        ::unsetenv("SUITE_REGISTRY_DIR");
    }
    TempFolder folder_;
};

// The extension of the name selects both a folder and the extension of the file on disk:
// "Mine.WQUJE" is found as USER/Mine.jud, "Mem.wqmje" as USER/tm2_usr/Mem.tmd and "Med.WQTJE" as
// TECH/Med.jtd under the program folder.
TEST_F(DictionaryFilesTest, ValidateDictionaryLooksForEachKindsFile)
{
    const std::filesystem::path data = folder_ / "data" / "JETranslation";
    for (const auto& folder : {data / "USER" / "tm2_usr", data / "PRE", folder_ / "program" / "TECH"})
        std::filesystem::create_directories(folder);
    WriteWholeFile(data / "USER" / "Mine.jud", "");
    WriteWholeFile(data / "USER" / "tm2_usr" / "Mem.tmd", "");
    WriteWholeFile(data / "PRE" / "rules.PREJE", "");
    WriteWholeFile(folder_ / "program" / "TECH" / "Med.jtd", "");
    std::filesystem::create_directories(data / "USER" / "Folder.jud");
    const struct {
        const char16_t* name;
        HRESULT result;
    } cases[] = {
        {u"builtin://Nowhere.SDJE", S_OK},     {u"file:///Mine.WQUJE", S_OK},  {u"Missing.WQUJE", E_FAIL},
        {u"Folder.WQUJE", E_FAIL},             {u"Mem.wqmje", S_OK},           {u"Med.WQTJE", S_OK},
        {u"file:///../../rules.PREJE", S_OK},  {u"rules.PSTJE", E_FAIL},       {u"Mine.txt", E_FAIL},
        {u"..", E_FAIL},
    };
    auto preferences = Make();
    for (const auto& c : cases)
        EXPECT_EQ(preferences->ValidateDictionary(com::Bstr(c.name).Get(), nullptr), c.result) << text::ToUtf8(c.name);
}

// Dictionary_0, Dictionary_1 and so on are checked in order until a name is empty or unusable. An
// unusable one gives two reports, code 2 with the name and then code 9999 with no text, and the
// names after it go unreported.
TEST_F(DictionaryFilesTest, ValidateChecksTheListUpToTheFirstUnusableDictionary)
{
    const std::filesystem::path user = folder_ / "data" / "JETranslation" / "USER";
    std::filesystem::create_directories(user);
    WriteWholeFile(user / "Mine.jud", "");
    WriteWholeFile(user / "Third.jud", "");
    const struct {
        const char* what;
        Values values;
        HRESULT logResult;
        HRESULT result;
        std::vector<std::pair<LONG, std::string>> reports; // code and first argument
    } cases[] = {
        {"all usable", {{u"Dictionary_0", u"builtin://S.SDJE"}, {u"Dictionary_1", u"Mine.WQUJE"}}, S_OK, S_OK, {}},
        {"second missing",
         {{u"Dictionary_0", u"Mine.WQUJE"}, {u"Dictionary_1", u"Gone.WQUJE"}, {u"Dictionary_2", u"Also.WQUJE"}},
         S_OK,
         E_FAIL,
         {{2, "Gone.WQUJE"}, {9999, ""}}},
        {"failing error object", {{u"Dictionary_0", u"Gone.WQUJE"}}, E_UNEXPECTED, E_FAIL,
         {{2, "Gone.WQUJE"}, {9999, ""}}},
        {"list ends at the first empty name", {{u"Dictionary_0", u""}, {u"Dictionary_1", u"Gone.WQUJE"}}, S_OK, S_OK, {}},
    };
    for (const auto& c : cases) {
        auto preferences = Make(c.values);
        auto errors = server::testing::RecordingTranslationError::Create();
        // Even when the error object answers with a failure, both reports are made and Validate's
        // own result stays the same.
        errors->result = c.logResult;
        EXPECT_EQ(preferences->Validate(errors.Get()), c.result) << c.what;
        std::vector<std::pair<LONG, std::string>> received;
        for (const auto& report : errors->Reports()) {
            EXPECT_EQ(report.severity, 3) << c.what;
            received.emplace_back(report.code, report.firstText);
        }
        EXPECT_EQ(received, c.reports) << c.what;
        EXPECT_EQ(preferences->Validate(nullptr), c.result) << c.what << " without an error object";
    }
}

// An absent and an empty value are treated alike: Validate stores "1" and counts one change. An
// explicit "0" is a choice and stays.
TEST_F(DictionaryFilesTest, ValidateSwitchesEMailPrefixesOnWhenEmpty)
{
    for (const Values& values : {Values{}, Values{{u"HandleInputEMailPrefixes", u""}}}) {
        auto preferences = Make(values);
        UINT before = 0;
        UINT after = 0;
        EXPECT_EQ(preferences->get_ChangeCount(&before), S_OK);
        EXPECT_EQ(preferences->Validate(nullptr), S_OK);
        EXPECT_EQ(preferences->get_ChangeCount(&after), S_OK);
        EXPECT_EQ(preferences->Store().Get(u"HandleInputEMailPrefixes"), u"1");
        EXPECT_EQ(after, before + 1);
    }
    auto off = Make({{u"HandleInputEMailPrefixes", u"0"}});
    EXPECT_EQ(off->Validate(nullptr), S_OK);
    EXPECT_EQ(off->Store().Get(u"HandleInputEMailPrefixes"), u"0");
}

// Each of the eight threads writes a name of its own, and the alternating values make each put a
// real change. The final count is therefore exactly 8 * 200 = 1600, and a lost update would show
// as a smaller number.
TEST(JaEnTranslationPreferences, ThreadsChangingAndReadingOneSetKeepItWhole)
{
    auto preferences = Make();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // `t` is captured by value, since the loop changes it while the threads already run.
        threads.emplace_back([&, t] {
            const com::Bstr name(u"Name" + std::u16string(1, static_cast<char16_t>(u'0' + t)));
            for (int i = 0; i < 200; ++i) {
                preferences->put_Preference(name.Get(), com::Bstr(i % 2 ? u"odd" : u"even").Get());
                com::Variant tags;
                preferences->get_PreferenceTags(tags.ReleaseAndGetAddressOf());
                Saved(*preferences);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(preferences->Store().Values().size(), 8u);
    EXPECT_EQ(ChangeCount(*preferences), 8u * 200u);
}

} // namespace
} // namespace jaen
