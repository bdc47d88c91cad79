#include "engine/enja/dict/PrefixFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace enja {
namespace {

// The prefix of a text of up to eight bytes as the compiled dictionaries note it: the
// first byte highest, zeros after the text.
std::uint64_t PrefixOfText(const std::string& text)
{
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bytes = bytes << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
    return bytes;
}

// Every text of the given length over the letters from first to last.
std::vector<std::string> Texts(std::size_t length, char first, char last)
{
    std::vector<std::string> texts{""};
    for (std::size_t i = 0; i < length; ++i) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (char c = first; c <= last; ++c)
                longer.push_back(text + c);
        }
        texts = std::move(longer);
    }
    return texts;
}

TEST(PrefixFilter, HoldsEveryPrefixAddedAndRefusesMostOthers)
{
    // Prefixes of short texts differ only in their highest bytes: a filter that mixed
    // the low bits alone would hold all or none of them.
    const struct {
        std::vector<std::string> added;
        std::vector<std::string> others;
    } cases[] = {
        {Texts(2, 'a', 'm'), Texts(2, 'n', 'z')},
        {Texts(3, 'a', 'h'), Texts(3, 'i', 'p')},
        {Texts(1, 'a', 'z'), Texts(2, 'a', 'z')},
        {Texts(4, 'a', 'f'), Texts(4, 'g', 'l')},
    };
    for (const auto& c : cases) {
        PrefixFilter filter(c.added.size());
        for (const std::string& text : c.added)
            filter.Add(PrefixOfText(text));
        for (const std::string& text : c.added)
            EXPECT_TRUE(filter.MayHold(PrefixOfText(text))) << text;
        std::size_t held = 0;
        for (const std::string& text : c.others)
            held += filter.MayHold(PrefixOfText(text)) ? 1 : 0;
        EXPECT_LT(held * 10, c.others.size()) << c.added.front() << ": " << held << " of " << c.others.size();
    }
}

TEST(PrefixFilter, ExtremeValuesAreHeld)
{
    const std::uint64_t values[] = {0, 1, ~std::uint64_t{0}, std::uint64_t{1} << 63, std::uint64_t{0x80} << 56};
    PrefixFilter filter(std::size(values));
    for (std::uint64_t value : values)
        filter.Add(value);
    for (std::uint64_t value : values)
        EXPECT_TRUE(filter.MayHold(value)) << value;
}

TEST(PrefixFilter, AnEmptyFilterMayHoldAnything)
{
    const PrefixFilter filter;
    EXPECT_TRUE(filter.MayHold(0));
    EXPECT_TRUE(filter.MayHold(PrefixOfText("apple")));
}

} // namespace
} // namespace enja
