/*
 * Checks how dictionary names are kept in translation preferences, sorted into kinds and turned
 * into the names a user sees. The values Dictionary_0, Dictionary_1 and so on form a list that
 * ends at the first empty or absent one; the helper reads and writes it and asks the preferences
 * object for a name's kind. Display names come from the engine's name information where that is
 * offered, and otherwise from the prefix, the kind and the global UILanguageIndex. One test object
 * plays these roles, with fields that withhold an interface or make calls fail.
 */
#include "client/engine/DictionaryDisplayNames.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/URLPrefixes.h"
#include "common/prefs/UILanguage.h"

#include "common/services/test/TestPreferences.h"
#include "common/services/test/TestStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using testing::TestPreferences;
using testing::Thrown;
using Names = std::vector<std::u16string>;

// TestPreferences implements several COM interfaces, so the cast picks one of them as the path to
// IUnknown. No reference is added: the pointer is good only while the caller's ComPtr holds the
// object.
IUnknown* Unknown(const com::ComPtr<TestPreferences>& prefs)
{
    return static_cast<ITranslationPreferences2*>(prefs.Get());
}

// Sets the global language index for one scope and puts the former value back on leaving it, also
// when an exception ends the scope. Copying is ruled out because a second destructor would restore
// the saved value again, perhaps over a later change.
class LanguageIndex {
public:
    explicit LanguageIndex(int index) : saved_(UILanguageIndex) { UILanguageIndex = index; }
    ~LanguageIndex() { UILanguageIndex = saved_; }
    LanguageIndex(const LanguageIndex&) = delete;
    LanguageIndex& operator=(const LanguageIndex&) = delete;

private:
    int saved_;
};

TEST(DictionaryKinds, AShorterListWrittenOverALongerOneEndsAtItsTerminator)
{
    auto prefs = TestPreferences::Create();
    const ITranslationPreferences2Helper helper(Unknown(prefs));
    helper.SetDictionaries({u"a.sys", u"b.user", u"c.tma"});
    EXPECT_EQ(helper.GetDictionaries(), (Names{u"a.sys", u"b.user", u"c.tma"}));
    EXPECT_EQ(prefs->values[u"Dictionary_3"], u"");
    // One name takes two writes: index 0 gets the name and index 1 the empty terminator. Reading
    // stops at index 1, so the old value at index 2 is not listed, though code that reads
    // Dictionary_2 directly still finds it.
    helper.SetDictionaries({u"new.sys"});
    EXPECT_EQ(prefs->values[u"Dictionary_0"], u"new.sys");
    EXPECT_EQ(prefs->values[u"Dictionary_1"], u"");
    EXPECT_EQ(prefs->values[u"Dictionary_2"], u"c.tma") << "left behind, past the terminator";
    EXPECT_EQ(helper.GetDictionaries(), (Names{u"new.sys"}));
    helper.WriteNumberedList("Rule", {});
    // An empty list still writes its terminator, at index 0, which is what cuts off a longer list
    // stored before. The index follows the given prefix directly, and count looks for the key
    // without inserting it as operator[] would.
    EXPECT_EQ(prefs->values.count(u"Rule0"), 1u);
    EXPECT_TRUE(helper.ReadNumberedList("Rule").empty());
}

TEST(DictionaryKinds, WritingWithoutThePreferencesInterfaceThrows)
{
    auto prefs = TestPreferences::Create();
    prefs->offersPreferences = false;
    // Without the interface a write throws, so the caller learns that nothing was stored; the kind
    // tests and filtered lists answer false or empty in the same situation, as a later test shows.
    const ITranslationPreferences2Helper helper(static_cast<IPersistStream*>(prefs.Get()));
    EXPECT_EQ(Thrown([&] { helper.SetDictionaries({u"a.sys"}); }), E_NOINTERFACE);
}

TEST(DictionaryKinds, KindTestsInEveryForm)
{
    auto prefs = TestPreferences::Create();
    const ITranslationPreferences2Helper helper(Unknown(prefs));
    // The same name goes in as a string, a pointer and narrow text, and the overloads have to
    // agree. The kind follows the ending, so neither the prefix nor the Japanese characters
    // matter.
    const std::u16string user = u"builtin://辞書.user";
    EXPECT_TRUE(helper.IsUserDictionaryName(user));
    EXPECT_TRUE(helper.IsUserDictionaryName(user.c_str()));
    EXPECT_TRUE(helper.IsUserDictionaryName(std::string_view(WideToNarrow(user))));
    EXPECT_FALSE(helper.IsSystemDictionaryName(user));
    // A null name is of no kind and does not throw. The cast is there to select the pointer
    // overload.
    EXPECT_FALSE(helper.IsSystemDictionaryName(static_cast<const char16_t*>(nullptr)));
    EXPECT_TRUE(helper.IsSystemDictionaryName(u"main.sys"));
    EXPECT_TRUE(helper.IsTechnicalDictionaryName(std::string_view("med.tech")));
    EXPECT_TRUE(helper.IsTMADictionaryName(u"m.tma"));
    EXPECT_TRUE(helper.IsSEFDictionaryName(std::u16string(u"e.sef")));
    EXPECT_TRUE(helper.IsPreEditDictionaryName(u"r.pre"));
    EXPECT_TRUE(helper.IsPostEditDictionaryName(u"r.post"));
    EXPECT_FALSE(helper.IsPostEditDictionaryName(u"r.pre"));
    EXPECT_TRUE(IsSystemDictionary(Unknown(prefs), "main.sys"));
    EXPECT_TRUE(IsTechnicalDictionary(Unknown(prefs), "med.tech"));
    EXPECT_TRUE(IsUserDictionary(Unknown(prefs), "u.user"));
    EXPECT_FALSE(IsTMADictionary(Unknown(prefs), "u.user"));

    // The list needs an entry before GetUserDictionaries can fail: with nothing listed there would
    // be no name whose kind to ask, and so no error to pass on.
    prefs->values[u"Dictionary_0"] = u"a.user";
    prefs->kindResult = E_ACCESSDENIED;
    EXPECT_EQ(Thrown([&] { helper.IsTMADictionaryName(u"m.tma"); }), E_ACCESSDENIED);
    EXPECT_EQ(Thrown([&] { helper.GetUserDictionaries(); }), E_ACCESSDENIED);
}

TEST(DictionaryKinds, WithoutThePreferencesInterfaceNothingIsOfAnyKind)
{
    auto prefs = TestPreferences::Create();
    // The stored names would match both filters, so the empty results below come from the withheld
    // interface and not from an empty list.
    prefs->values = {{u"Dictionary_0", u"a.user"}, {u"Dictionary_1", u"b.tma"}};
    prefs->offersPreferences = false;
    IUnknown* object = static_cast<IPersistStream*>(prefs.Get());
    const ITranslationPreferences2Helper helper(object);
    EXPECT_FALSE(helper.IsUserDictionaryName(u"a.user"));
    EXPECT_FALSE(helper.IsSystemDictionaryName(std::string_view("a.sys")));
    EXPECT_FALSE(helper.IsPostEditDictionaryName(u"a.post"));
    EXPECT_TRUE(helper.GetUserDictionaries().empty());
    EXPECT_TRUE(GetTMADictionaryNames(object).empty());
    EXPECT_FALSE(IsUserDictionary(nullptr, "a.user"));
}

TEST(DictionaryKinds, FilteredListsKeepTheirOrder)
{
    auto prefs = TestPreferences::Create();
    prefs->values = {{u"Dictionary_0", u"builtin://main.sys"}, {u"Dictionary_1", u"file:///b.user"},
                     {u"Dictionary_2", u"one.tma"},            {u"Dictionary_3", u"a.user"},
                     {u"Dictionary_4", u"two.tma"},            {u"Dictionary_6", u"after-gap.user"}};
    const ITranslationPreferences2Helper helper(Unknown(prefs));
    EXPECT_EQ(helper.GetUserDictionaries(), (Names{u"file:///b.user", u"a.user"}));
    EXPECT_EQ(helper.GetTMADictionaries(), (Names{u"one.tma", u"two.tma"}));
    EXPECT_EQ(GetUserDictionaryNames(Unknown(prefs)), (std::vector<std::string>{"file:///b.user", "a.user"}));
    EXPECT_EQ(GetTMADictionaryNames(Unknown(prefs)), (std::vector<std::string>{"one.tma", "two.tma"}));
}

TEST(DictionaryDisplayNames, PrefixesAreStrippedExactly)
{
    struct Case {
        std::u16string text;
        std::u16string withoutFile;
        std::u16string withoutBuiltin;
    };
    const std::vector<Case> cases{
        {u"file:///a/b", u"a/b", u"file:///a/b"},
        {u"builtin://x", u"builtin://x", u"x"},
        {u"FILE:///a", u"FILE:///a", u"FILE:///a"},
        {u"file://a", u"file://a", u"file://a"},
        {u"builtin:/", u"builtin:/", u"builtin:/"},
        {u"file:///", u"", u"file:///"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StripFileURLPrefix(c.text), c.withoutFile);
        EXPECT_EQ(StripBuiltinURLPrefix(c.text), c.withoutBuiltin);
    }
}

TEST(DictionaryDisplayNames, NamesWithAndWithoutTheEnginesNameInfo)
{
    struct Case {
        std::u16string name;
        bool nameInfo;
        int language;
        std::u16string shown;
    };
    const std::vector<Case> cases{
        // Without IDictionaryNameInfo.
        {u"builtin://C:\\dics\\main.v2.sys", false, 0, u"main.v2"},
        {u"builtin://dics/sub/core.sys", false, 1, u"core"},
        {u"builtin://plain", false, 0, u"builtin://plain"},
        {u"builtin://mine.user", false, 0, u"The User Dictionary"},
        {u"builtin://mine.user", false, 1, u"ユーザ辞書"},
        {u"builtin://mine.user", false, 2, u"El Diccionario de usuario"},
        {u"builtin://mem.tma", false, 0, u"The TMA"},
        {u"builtin://mem.tma", false, 1, u"事例文ファイル"},
        {u"builtin://mem.tma", false, 5, u"El AMT"},
        {u"builtin://ends.sef", false, 0, u"builtin://ends.sef"},
        {u"file:///home/me/words.user", false, 0, u"home/me/words.user"},
        {u"/home/me/main.sys", false, 0, u"/home/me/main.sys"},
        {u"neither", false, 1, u"neither"},
        // With it: the first kind that holds, asked with the name as stored.
        {u"builtin://main.sys", true, 0, u"system:builtin://main.sys:English"},
        {u"builtin://main.sys", true, 1, u"system:builtin://main.sys:Japanese"},
        {u"builtin://main.sys", true, 2, u"system:builtin://main.sys:English"},
        {u"file:///d/med.tech", true, 0, u"technical:file:///d/med.tech:English"},
        {u"builtin://file:///x.user", true, 0, u"user:builtin://file:///x.user:English"},
        {u"m.tma", true, 0, u"tma:m.tma:English"},
        {u"e.sef", true, 0, u"sef:e.sef:English"},
        {u"r.pre", true, 0, u"pre:r.pre:English"},
        {u"r.post", true, 0, u"post:r.post:English"},
        {u"builtin://mine.user.post", true, 0, u"post:builtin://mine.user.post:English"},
        {u"builtin://unknown", true, 0, u"builtin://unknown"},
        {u"file:///unknown", true, 0, u"unknown"},
    };
    for (const Case& c : cases) {
        auto prefs = TestPreferences::Create();
        prefs->offersNameInfo = c.nameInfo;
        // The guard lives for one row, so the language is restored before the next row sets its
        // own.
        const LanguageIndex language(c.language);
        EXPECT_EQ(GetDictionaryDisplayName(Unknown(prefs), c.name), c.shown)
            << "name " << WideToNarrow(c.name) << ", language " << c.language;
    }
}

TEST(DictionaryDisplayNames, AFailingEngineNameIsEmptyNotTheFallback)
{
    auto prefs = TestPreferences::Create();
    prefs->offersNameInfo = true;
    prefs->nameInfoResult = E_FAIL;
    // Once the engine offers name information its failure is final: the result is empty, where the
    // fallback would have given the user dictionary's label. A null object gives an empty name in
    // the same way.
    EXPECT_EQ(GetDictionaryDisplayName(Unknown(prefs), u"builtin://mine.user"), u"");
    EXPECT_EQ(DictionaryNameInfoRef(Unknown(prefs)).GetPrettyUserTMAName(u"m.tma", u"English"), u"");
    EXPECT_EQ(DictionaryNameInfoRef(nullptr).GetPrettySystemDictName(u"main.sys", u"English"), u"");
    // A failure while asking for the kind is treated differently from one while asking for the
    // name: it is thrown. The kind is asked first, so E_ABORT comes out here although the name
    // call is still set to fail.
    prefs->kindResult = E_ABORT;
    EXPECT_EQ(Thrown([&] { GetDictionaryDisplayName(Unknown(prefs), u"builtin://mine.user"); }), E_ABORT);
}

TEST(DictionaryDisplayNames, NarrowNamesGoThroughTheAnsiCodePage)
{
    auto prefs = TestPreferences::Create();
    const LanguageIndex japanese(1);
    // The expected text is made with WideToNarrow too, so both sides of the comparison use the
    // same code page. Here the label replaces the whole name, and only the label has to survive
    // the conversion back.
    EXPECT_EQ(GetDictionaryDisplayNameNarrow(Unknown(prefs), WideToNarrow(u"builtin://個人.user")),
              WideToNarrow(u"ユーザ辞書"));
    // This name keeps its own characters and loses only the prefix, so the Japanese folder and
    // file name have to survive widening and narrowing again.
    EXPECT_EQ(GetDictionaryDisplayNameNarrow(Unknown(prefs), WideToNarrow(u"file:///辞書/専門.tech")),
              WideToNarrow(u"辞書/専門.tech"));
}

} // namespace
} // namespace client
