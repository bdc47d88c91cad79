/*
 * Checks how an engine's client objects hold a preference set and an error object, and what
 * default preferences are written into a set. Sets are compared by pointer, so a test can tell a
 * kept set from a newly made one, and the values written are compared as a whole map, so an extra
 * name fails as well as a missing one.
 */
#include "engine/server/EngineClientObjects.h"

#include "common/services/test/TestPreferences.h"

#include <gtest/gtest.h>

#include <map>

namespace server {
namespace {

using client::testing::TestPreferences;

// The cast settles which IDispatch pointer of the set is used, as the tests compare these pointers
// for identity.
com::ComPtr<IDispatch> AsDispatch(const com::ComPtr<TestPreferences>& set)
{
    return com::ComPtr<IDispatch>(static_cast<ITranslationPreferences2*>(set.Get()));
}

TEST(EngineClientObjects, EnsureMakesASetOnlyWhileNoneIsHeld)
{
    EngineClientObjects objects;
    int made = 0;
    // The count shows whether a call really made a set or returned the held one.
    const auto make = [&made](IDispatch** set) {
        ++made;
        return AsDispatch(TestPreferences::Create()).CopyTo(set);
    };
    const com::ComPtr<IDispatch> first = objects.EnsurePreferences(make);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(objects.EnsurePreferences(make), first);
    EXPECT_EQ(objects.Preferences(), first);
    EXPECT_EQ(made, 1);

    const com::ComPtr<IDispatch> own = AsDispatch(TestPreferences::Create());
    objects.SetPreferences(own.Get());
    EXPECT_EQ(objects.EnsurePreferences(make), own);
    objects.SetPreferences(nullptr);
    // A maker that fails leaves nothing held, so the next call with a working maker makes the
    // second set and the count reaches 2.
    EXPECT_EQ(objects.EnsurePreferences([](IDispatch**) { return E_FAIL; }), nullptr);
    EXPECT_EQ(objects.Preferences(), nullptr);
    EXPECT_NE(objects.EnsurePreferences(make), nullptr);
    EXPECT_EQ(made, 2);
}

TEST(EngineClientObjects, TheErrorObjectIsHandedOutWithAReference)
{
    EngineClientObjects objects;
    // Starts as a non-null junk value, so finding null afterwards proves that the empty case
    // writes the result.
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    EXPECT_EQ(HandOut(objects.ErrorInterface(), &out), S_OK);
    EXPECT_EQ(out, nullptr);
    const com::ComPtr<IDispatch> error = AsDispatch(TestPreferences::Create());
    objects.SetErrorInterface(error.Get());
    ASSERT_EQ(HandOut(objects.ErrorInterface(), &out), S_OK);
    EXPECT_EQ(out, error.Get());
    // The raw pointer came with a reference that nothing else here gives back.
    out->Release();
    EXPECT_EQ(HandOut(error, nullptr), E_POINTER);
}

TEST(WriteDefaultPreferences, TheDictionariesEndWithTheSystemOneAndAnEmptyName)
{
    const com::ComPtr<TestPreferences> set = TestPreferences::Create();
    const NamedPreference named[] = {{u"HTML", u"0"}, {u"UseFuzzy", u"1"}};
    // Two dictionaries take numbers 0 and 1, so the system one gets 2 and the closing empty name
    // 3; with none given, as below, these two are 0 and 1.
    WriteDefaultPreferences(*set, {u"a.user", u"b.tech"}, u"builtin://main.sys", named);
    const std::map<std::u16string, std::u16string> expected{
        {u"Dictionary_0", u"a.user"}, {u"Dictionary_1", u"b.tech"}, {u"Dictionary_2", u"builtin://main.sys"},
        {u"Dictionary_3", u""},       {u"HTML", u"0"},              {u"UseFuzzy", u"1"},
    };
    EXPECT_EQ(set->values, expected);

    const com::ComPtr<TestPreferences> plain = TestPreferences::Create();
    WriteDefaultPreferences(*plain, {}, u"builtin://main.sys", {});
    EXPECT_EQ(plain->values, (std::map<std::u16string, std::u16string>{{u"Dictionary_0", u"builtin://main.sys"},
                                                                      {u"Dictionary_1", u""}}));
}

} // namespace
} // namespace server
