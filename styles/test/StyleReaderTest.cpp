/*
 * Checks that a `StyleReader` that reads the same engine again loads only what changed. Tests
 * write values under the engine's registry key, call `Read`, and count the preferences objects the
 * test engine had to make in `defaultsMade`. An object is reused while its stored type and bytes
 * are as before and its own change count has not moved. The reader carries this memory from one
 * `Read` to the next, so the order of writes and reads within a test matters.
 */
#include "styles/StyleReader.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace styles {
namespace {

using client::testing::TestTranslationEngine;

// The last part is the engine name that `Read` is given; the two must match, or the values written
// here are not found.
constexpr const char16_t* kEngineKey =
    u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Translation Engine\\Test Engine EJ";

// Creates the key on first use. The size comes from the view, so no terminator is stored and zero
// bytes inside the value survive. A failing ASSERT leaves only this helper, and the calling test
// goes on.
void SetValue(const std::u16string& name, DWORD type, std::string_view bytes)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kEngineKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void DeleteValue(const std::u16string& name)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kEngineKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(key, name.c_str()), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::u16string Register(const StyleEntry& entry)
{
    return client::ITranslationPreferences2Helper(entry.preferences.Get()).GetPreference(u"Register");
}

// Each style's register, by name.
std::map<std::string, std::u16string> Registers(const StyleMap& styles)
{
    std::map<std::string, std::u16string> registers;
    for (const auto& [name, entry] : styles)
        registers[name] = Register(entry);
    return registers;
}

// The engine's default register is "plain", so any other text must come from a stored value. The
// registry member is built before the constructor body runs, which is why the body can already
// write the three values.
class Rereading : public ::testing::Test {
protected:
    Rereading()
    {
        engine->defaults = {{u"Register", u"plain"}};
        engine->defaultsCountChanges = true;
        SetValue(u"", REG_BINARY, "Register=polite\n");
        SetValue(u"Legal", REG_BINARY, "Register=formal\n");
        SetValue(u"Manual", REG_BINARY, "Register=terse\n");
    }

    IDispatch* Engine() const { return static_cast<ITranslationEngine3*>(engine.Get()); }
    StyleMap Read() { return reader.Read(Engine(), "Test Engine EJ"); }

    TestRegistry registry;
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
    StyleReader reader;
};

// The counts add up as 3 objects for the first read, 0 for the second, then 2 for "Legal" and
// "New", which makes 5. `first` is kept to the end so that its objects stay alive and their
// addresses can be compared with later ones.
TEST_F(Rereading, StylesWhoseValuesAreAsTheyWereKeepTheirObjectsAndOnlyChangedOnesAreLoaded)
{
    const StyleMap first = Read();
    ASSERT_EQ(engine->defaultsMade, 3);
    const StyleMap again = Read();
    EXPECT_EQ(engine->defaultsMade, 3) << "nothing changed, nothing loaded";
    ASSERT_EQ(again.size(), 3u);
    for (const auto& [name, entry] : again)
        EXPECT_EQ(entry.preferences.Get(), first.at(name).preferences.Get()) << name;

    SetValue(u"Legal", REG_BINARY, "Register=contract\n");
    SetValue(u"New", REG_BINARY, "Register=new\n");
    DeleteValue(u"Manual");
    const StyleMap changed = Read();
    EXPECT_EQ(engine->defaultsMade, 5) << "the changed style and the new one";
    EXPECT_EQ(Registers(changed), (std::map<std::string, std::u16string>{
                                      {"", u"polite"}, {"Legal", u"contract"}, {"New", u"new"}}));
    EXPECT_EQ(changed.at("").preferences.Get(), first.at("").preferences.Get());
    EXPECT_NE(changed.at("Legal").preferences.Get(), first.at("Legal").preferences.Get());
}

TEST_F(Rereading, AnObjectChangedSinceItWasLoadedIsLoadedAgainFromTheStoredValue)
{
    const StyleMap first = Read();
    // Changes the object and not the registry. The stored bytes still match, so only the object's
    // change count can reveal the edit; one reload brings 3 to 4.
    client::ITranslationPreferences2Helper(first.at("Legal").preferences.Get()).SetPreference(u"Register", u"edited");
    const StyleMap again = Read();
    EXPECT_EQ(engine->defaultsMade, 4);
    EXPECT_EQ(Register(again.at("Legal")), u"formal") << "what is stored, not what was edited";
    EXPECT_EQ(Register(first.at("Legal")), u"edited") << "the edited object itself is left alone";
}

TEST_F(Rereading, ValuesOfAnotherTypeOrLengthAndObjectsWithoutAChangeCountAreLoadedEachTime)
{
    struct Case {
        const char* what;
        DWORD type;
        std::string_view bytes;
        std::u16string expected;
    };
    // Each case is compared with the one before it, so the order matters: the first changes only
    // the type, the second changes it back, the third adds a line and the fourth removes
    // everything. Just "Legal" differs each time, hence one new object per case.
    const Case cases[] = {
        {"the same bytes as text", REG_SZ, "Register=formal\n", u"plain"},
        {"binary again", REG_BINARY, "Register=formal\n", u"formal"},
        {"a line more", REG_BINARY, "Register=formal\nLevel=2\n", u"formal"},
        {"empty", REG_BINARY, "", u"plain"},
    };
    Read();
    for (const Case& c : cases) {
        SetValue(u"Legal", c.type, c.bytes);
        const int made = engine->defaultsMade;
        const StyleMap styles = Read();
        EXPECT_EQ(engine->defaultsMade, made + 1) << c.what;
        EXPECT_EQ(Register(styles.at("Legal")), c.expected) << c.what;
    }

    engine->defaultsCountChanges = false;
    // A new reader starts with nothing remembered. Its first read fills it with objects that count
    // no changes, and the second has to load all three again.
    StyleReader uncounted;
    uncounted.Read(Engine(), "Test Engine EJ");
    const int made = engine->defaultsMade;
    EXPECT_EQ(uncounted.Read(Engine(), "Test Engine EJ").size(), 3u);
    EXPECT_EQ(engine->defaultsMade, made + 3) << "nothing tells that they are unchanged";
}

// Reading another engine drops what was remembered, so coming back loads all 3 styles again. In
// the last read the default style is reused without asking the engine, "Legal" needs a new object
// and gets none, and "Manual" is missing although its value is unchanged, because the reading
// stops there.
TEST_F(Rereading, AnotherEnginesStylesAreReadAfreshAndAnEngineThatStopsMakingObjectsEndsTheReading)
{
    const StyleMap first = Read();
    EXPECT_EQ(reader.Read(Engine(), "Another Engine").size(), 1u);
    const int made = engine->defaultsMade;
    const StyleMap back = Read();
    EXPECT_EQ(engine->defaultsMade, made + 3);
    EXPECT_NE(back.at("Legal").preferences.Get(), first.at("Legal").preferences.Get());

    SetValue(u"Legal", REG_BINARY, "Register=contract\n");
    engine->makesDefaults = false;
    const StyleMap cut = Read();
    EXPECT_EQ(Registers(cut), (std::map<std::string, std::u16string>{{"", u"polite"}}))
        << "the unchanged default style, then the engine made no object for the changed one";
}

} // namespace
} // namespace styles
