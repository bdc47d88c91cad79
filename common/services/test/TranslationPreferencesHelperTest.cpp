/*
 * These tests pin down the contracts of the preferences helper, the exact stream transfers and the
 * comparison of two preference sets. They run against fakes: TestPreferences holds a map of names
 * and values plus a set of names whose reads fail, and LimitedStream stops after a set number of
 * bytes. Thrown runs a callable and gives back the HRESULT it threw, or S_OK when nothing was
 * thrown, so success and failure are checked the same way. Every test makes its own fakes, and no
 * state passes between tests.
 */
#include "common/services/StreamExact.h"
#include "common/services/TranslationPreferencesHelper.h"

#include "TestPreferences.h"
#include "TestStreams.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>

namespace client {
namespace {

using testing::LimitedStream;
using testing::NewMemoryStream;
using testing::Thrown;
using testing::TestPreferences;

// Text passes as UTF-16 or as narrow code page 932 bytes. The narrow forms convert both name and
// value, so bytes 93 FA written as a name turn up in the store as 日 and can be read back with the
// same bytes.
TEST(TranslationPreferencesHelperTest, ReadsAndWritesNamedValues)
{
    auto prefs = TestPreferences::Create();
    prefs->values[u"Style"] = u"Formal";
    ITranslationPreferences2Helper helper(static_cast<ITranslationPreferences2*>(prefs.Get()));
    EXPECT_EQ(helper.GetPreference(std::u16string_view(u"Style")), u"Formal");
    EXPECT_EQ(helper.GetPreference(std::u16string_view(u"Missing")), u"") << "E_INVALIDARG means not set";
    helper.SetPreference(std::string_view("\x93\xfa"), std::string_view("\x96\x7b"));
    EXPECT_EQ(prefs->values[u"日"], u"本");
    EXPECT_EQ(helper.GetPreference(std::string_view("\x93\xfa")), "\x96\x7b");

    // A name that is not set and a read that fails are different cases. The wide form turns the
    // first into an empty string and throws the second, while the narrow form gives an empty
    // string for both.
    prefs->failingReads.insert(u"Broken");
    EXPECT_EQ(Thrown([&] { helper.GetPreference(std::u16string_view(u"Broken")); }), E_FAIL);
    EXPECT_EQ(helper.GetPreference(std::string_view("Broken")), "") << "the narrow form swallows failures";
}

TEST(TranslationPreferencesHelperTest, WithoutThePreferencesInterfaceReadsAndWritesThrow)
{
    auto prefs = TestPreferences::Create();
    // The object still exists but no longer hands out its preferences interface, so the helper is
    // built without complaint and the error appears at the first read or write.
    prefs->offersPreferences = false;
    ITranslationPreferences2Helper helper(static_cast<IPersistStream*>(prefs.Get()));
    EXPECT_EQ(Thrown([&] { helper.GetPreference(std::u16string_view(u"Style")); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { helper.SetPreference(std::u16string_view(u"a"), std::u16string_view(u"b")); }),
              E_NOINTERFACE);
    // Listing dictionaries is lenient where single reads are not: a lacking interface or a null
    // object gives an empty list, so callers need no check beforehand.
    EXPECT_TRUE(helper.GetDictionaries().empty());
    EXPECT_TRUE(ITranslationPreferences2Helper(nullptr).GetDictionaries().empty());
}

struct NumberedListCase {
    const char* what;
    std::map<std::u16string, std::u16string> values;
    std::set<std::u16string> failingReads;
    std::vector<std::u16string> list;
};

// The list is read from Dictionary_0 upwards and stops at the first number that gives no text. In
// the gap case Dictionary_1 is not set, so c.dic under Dictionary_2 is not reached and the list is
// just a.dic.
TEST(TranslationPreferencesHelperTest, NumberedListsEndAtTheFirstGapEmptyValueOrFailure)
{
    const NumberedListCase cases[] = {
        {"two then empty", {{u"Dictionary_0", u"a.dic"}, {u"Dictionary_1", u"b.dic"}, {u"Dictionary_2", u""}}, {},
         {u"a.dic", u"b.dic"}},
        {"first not set", {{u"Dictionary_1", u"b.dic"}}, {}, {}},
        {"gap", {{u"Dictionary_0", u"a.dic"}, {u"Dictionary_2", u"c.dic"}}, {}, {u"a.dic"}},
        {"failing read", {{u"Dictionary_0", u"a.dic"}, {u"Dictionary_1", u"b.dic"}}, {u"Dictionary_1"}, {u"a.dic"}},
        {"other prefix", {{u"Dictionary0", u"a.dic"}}, {}, {}},
    };
    for (const NumberedListCase& c : cases) {
        auto prefs = TestPreferences::Create();
        prefs->values = c.values;
        prefs->failingReads = c.failingReads;
        EXPECT_EQ(ITranslationPreferences2Helper(static_cast<ITranslationPreferences2*>(prefs.Get())).GetDictionaries(),
                  c.list)
            << c.what;
    }
}

TEST(TranslationPreferencesHelperTest, DictionaryNamesAreNarrow)
{
    auto prefs = TestPreferences::Create();
    // The names come back in code page 932, where 用語 is the four bytes 97 70 8C EA. The URL
    // prefixes stay part of the name.
    prefs->values = {{u"Dictionary_0", u"builtin://ej.dic"}, {u"Dictionary_1", u"file:///用語.wquej"}};
    EXPECT_EQ(GetDictionaryNames(static_cast<ITranslationPreferences2*>(prefs.Get())),
              (std::vector<std::string>{"builtin://ej.dic", "file:///\x97\x70\x8c\xea.wquej"}));
}

// Each case asks for 8 bytes. A stream that stops after 4 but reports S_OK must still raise
// CONVERT10_E_STG_FMT, since a short count is otherwise easy to miss. A failing result is thrown
// as it is, and a limit of 8 covers the request, so nothing is thrown.
TEST(StreamExactTest, ExactTransfersPassAndShortOrFailingOnesThrow)
{
    struct Case {
        ULONG limit;
        HRESULT result;
        HRESULT thrown;
    };
    const Case cases[] = {
        {100, S_OK, S_OK},
        {4, S_OK, CONVERT10_E_STG_FMT},
        {0, S_OK, CONVERT10_E_STG_FMT},
        {4, STG_E_MEDIUMFULL, STG_E_MEDIUMFULL},
        {8, STG_E_MEDIUMFULL, S_OK},
    };
    for (const Case& c : cases) {
        auto reading = LimitedStream::Create(c.limit, c.result);
        char buffer[8] = {};
        EXPECT_EQ(Thrown([&] { StreamReadExact(reading.Get(), buffer, sizeof buffer); }), c.thrown) << c.limit;
        auto writing = LimitedStream::Create(c.limit, c.result);
        EXPECT_EQ(Thrown([&] { StreamWriteExact(writing.Get(), "12345678", 8); }), c.thrown) << c.limit;
    }
    // A length of zero must not reach the stream, which is set up to fail, and the null buffer is
    // allowed because nothing is copied.
    auto failing = LimitedStream::Create(0, E_FAIL);
    EXPECT_EQ(Thrown([&] { StreamReadExact(failing.Get(), nullptr, 0); }), S_OK) << "nothing to read, no call";
    EXPECT_EQ(Thrown([&] { StreamWriteExact(failing.Get(), nullptr, 0); }), S_OK);
}

TEST(StreamExactTest, WritesAndReadsAMemoryStream)
{
    com::ComPtr<IStream> stream = NewMemoryStream();
    ASSERT_TRUE(stream);
    StreamWriteExact(stream.Get(), "abcdef", 6);
    // Writing leaves the position behind the last byte. Without going back to the start, the read
    // below would find no data and throw.
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    char read[6] = {};
    StreamReadExact(stream.Get(), read, 6);
    EXPECT_EQ(std::string(read, 6), "abcdef");
    EXPECT_EQ(Thrown([&] { StreamReadExact(stream.Get(), read, 1); }), CONVERT10_E_STG_FMT) << "at the end";
}

// A name that is absent reads as an empty value. With one name on either side, x empty against y
// empty therefore counts as equal, while x holding 1 against y holding 1 differs. A different
// number of names is a difference in itself.
TEST(PreferencesDifferTest, ComparesNamesAndValues)
{
    using Values = std::map<std::u16string, std::u16string>;
    const struct {
        const char* what;
        Values a;
        Values b;
        bool differ;
    } cases[] = {
        {"equal", {{u"x", u"1"}, {u"y", u""}}, {{u"x", u"1"}, {u"y", u""}}, false},
        {"both empty", {}, {}, false},
        {"a value", {{u"x", u"1"}}, {{u"x", u"2"}}, true},
        {"a name more", {{u"x", u"1"}}, {{u"x", u"1"}, {u"y", u"1"}}, true},
        {"a name fewer", {{u"x", u"1"}, {u"y", u"1"}}, {{u"x", u"1"}}, true},
        {"same count, another name", {{u"x", u""}}, {{u"y", u""}}, false},
        {"same count, another name with a value", {{u"x", u"1"}}, {{u"y", u"1"}}, true},
    };
    for (const auto& c : cases) {
        auto a = testing::TestPreferences::Create();
        auto b = testing::TestPreferences::Create();
        a->values = c.a;
        b->values = c.b;
        EXPECT_EQ(PreferencesDiffer(static_cast<ITranslationPreferences2*>(a.Get()),
                                    static_cast<ITranslationPreferences2*>(b.Get())),
                  c.differ)
            << c.what;
    }
}

// Either argument can be the bad one, so a null object is tried in first place and an object
// without the interface in second. Both end in E_NOINTERFACE instead of an answer of equal or
// different.
TEST(PreferencesDifferTest, ObjectsWithoutPreferencesThrow)
{
    auto preferences = testing::TestPreferences::Create();
    auto notPreferences = testing::TestPreferences::Create();
    notPreferences->offersPreferences = false;
    IDispatch* held = static_cast<ITranslationPreferences2*>(preferences.Get());
    IDispatch* lacking = static_cast<ITranslationPreferences2*>(notPreferences.Get());
    EXPECT_EQ(Thrown([&] { PreferencesDiffer(nullptr, held); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { PreferencesDiffer(held, lacking); }), E_NOINTERFACE);
}

} // namespace
} // namespace client
