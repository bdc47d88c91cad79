/*
 * Checks how `ReadStyles` turns the values under an engine's registry key into a map of styles.
 * Each test writes values, reads them through a test engine, and looks at the "Register"
 * preference of every style that comes back. Since the engine's own default is "plain", that text
 * tells that nothing was taken from the stored value. Names are written as UTF-16 and come back as
 * Shift-JIS.
 */
#include "styles/StyleReading.h"

#include "client/engine/test/TestEngineObjects.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace styles {
namespace {

using client::testing::TestTranslationEngine;

constexpr const char16_t* kEngineKey =
    u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences\\Translation Engine\\Test Engine EJ";

// Stores exactly the bytes of the view, whatever the type says, so a test can write text or
// numbers in raw form.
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

std::u16string Register(const StyleEntry& entry)
{
    return client::ITranslationPreferences2Helper(entry.preferences.Get()).GetPreference(u"Register");
}

class Reading : public ::testing::Test {
protected:
    Reading() { engine->defaults = {{u"Register", u"plain"}}; }

    IDispatch* Engine() const { return static_cast<ITranslationEngine3*>(engine.Get()); }

    TestRegistry registry;
    com::ComPtr<TestTranslationEngine> engine = TestTranslationEngine::Create();
};

// The values are written out of order so that the result shows the map's own sorting. Bytes are
// compared: "L" is 0x4C, "a" is 0x61 and the first byte of the Japanese name is 0x8C, so capitals
// come before small letters. One object is made per style, 5 in all.
TEST_F(Reading, EachStoredValueGivesAStyleLoadedFromItDefaultFirstAndTheOthersInByteOrder)
{
    SetValue(u"", REG_BINARY, "Register=polite\n");
    SetValue(u"b", REG_BINARY, "Register=b\n");
    SetValue(u"Legal", REG_BINARY, "Register=formal\n");
    SetValue(u"契約", REG_BINARY, "Register=contract\n");
    SetValue(u"a", REG_BINARY, "Register=a\n");
    const StyleMap styles = ReadStyles(Engine(), "Test Engine EJ");
    std::vector<std::string> names;
    std::map<std::string, std::u16string> registers;
    for (const auto& [name, entry] : styles) {
        names.push_back(name);
        EXPECT_EQ(entry.name, name);
        registers[name] = Register(entry);
    }
    // "契約" in Shift-JIS sorts after the ASCII names.
    EXPECT_EQ(names, (std::vector<std::string>{"", "Legal", "a", "b", "\x8C\x5F\x96\xF1"}));
    EXPECT_EQ(registers, (std::map<std::string, std::u16string>{{"", u"polite"}, {"Legal", u"formal"}, {"a", u"a"},
                                                                 {"b", u"b"}, {"\x8C\x5F\x96\xF1", u"contract"}}));
    EXPECT_EQ(engine->defaultsMade, 5);
}

TEST_F(Reading, ValuesThatDoNotLoadAreListedWithTheEnginesDefaults)
{
    // The length has to be given, since a plain literal would end at its first zero byte. The 14
    // bytes are six UTF-16 letters and a terminator.
    SetValue(u"Text", REG_SZ, std::string("p\0o\0l\0i\0t\0e\0\0\0", 14));
    SetValue(u"Empty", REG_BINARY, "");
    SetValue(u"Damaged", REG_BINARY, "no equals sign\n");
    SetValue(u"Number", REG_DWORD, std::string("\x07\0\0\0", 4));
    const StyleMap styles = ReadStyles(Engine(), "Test Engine EJ");
    // Four stored values and the default style make 5. A value that cannot be loaded still gives
    // an entry, so its name is not lost from the list.
    ASSERT_EQ(styles.size(), 5u) << "the default style, never stored, is listed too";
    for (const auto& [name, entry] : styles) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Register(entry), u"plain");
    }
}

TEST_F(Reading, MoreThanTwentyStylesOfAnotherProgramAreAllListed)
{
    // The names run from "StyleA" to "StyleY"; with the default style, which is not stored, that
    // makes 26.
    for (int index = 0; index < 25; ++index)
        SetValue(u"Style" + std::u16string(1, static_cast<char16_t>(u'A' + index)), REG_BINARY, "Register=x\n");
    EXPECT_EQ(ReadStyles(Engine(), "Test Engine EJ").size(), 26u);
}

// Without a preferences object not even the default style is listed, so the map is empty and not
// of size 1. A null engine gives the same result.
TEST_F(Reading, AnEngineThatMakesNoPreferencesGivesNoStyles)
{
    SetValue(u"Legal", REG_BINARY, "Register=formal\n");
    engine->makesDefaults = false;
    EXPECT_TRUE(ReadStyles(Engine(), "Test Engine EJ").empty());
    EXPECT_TRUE(ReadStyles(nullptr, "Test Engine EJ").empty());
}

TEST_F(Reading, AnEngineWithoutStoredStylesHasItsDefaultStyle)
{
    // No value is written under this engine's name, so the single entry is built from the engine's
    // defaults alone.
    const StyleMap styles = ReadStyles(Engine(), "Another Engine");
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles.begin()->first, "");
    EXPECT_EQ(Register(styles.begin()->second), u"plain");
}

} // namespace
} // namespace styles
