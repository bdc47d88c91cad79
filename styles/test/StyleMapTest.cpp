#include "styles/StyleMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace styles {
namespace {

std::vector<std::string> Names(const StyleMap& styles)
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : styles)
        names.push_back(name);
    return names;
}

TEST(StyleMap, NamesAreOrderedByTheirBytesWithTheDefaultStyleFirst)
{
    StyleMap styles;
    // "契約" in Shift-JIS: bytes above 0x7F sort after every ASCII name.
    for (const char* name : {"\x8C\x5F\x96\xF1", "b", "", "B", "a", "Ab"})
        styles.emplace(name, StyleEntry{name, {}});
    EXPECT_EQ(Names(styles), (std::vector<std::string>{"", "Ab", "B", "a", "b", "\x8C\x5F\x96\xF1"}));
}

TEST(StyleMap, TwentyStylesFillAPair)
{
    StyleMap styles;
    for (int index = 0; index < 19; ++index) {
        styles.emplace(std::to_string(index), StyleEntry{std::to_string(index), {}});
        EXPECT_FALSE(IsStyleMapFull(styles)) << styles.size();
    }
    styles.emplace("", StyleEntry{});
    EXPECT_TRUE(IsStyleMapFull(styles));
    styles.emplace("extra", StyleEntry{"extra", {}});
    EXPECT_TRUE(IsStyleMapFull(styles));
}

TEST(StyleMap, OnlyTheDefaultStyleIsShownUnderAnotherName)
{
    struct Case {
        std::string stored;
        int language;
        std::string shown;
    };
    const Case cases[] = {
        {"", 0, "Default"},
        {"", 1, "\x95\x57\x8F\x80\x90\xDD\x92\xE8"},
        {"", 2, "\x95\x57\x8F\x80\x90\xDD\x92\xE8"},
        {"Legal", 0, "Legal"},
        {"Legal", 1, "Legal"},
        {"Default", 1, "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + "/" + std::to_string(c.language));
        EXPECT_EQ(StyleDisplayName(c.stored, c.language), c.shown);
    }
    EXPECT_EQ(DefaultStyleDisplayName(0), "Default");
}

} // namespace
} // namespace styles
