/*
 * These tests pin down how the fields of a tab-separated line are read as integers, flags and
 * text, how escapes are undone, and when trace messages reach a hook. Each reader returns a result
 * code and reports through `next` where it stopped.
 */
#include "common/services/RuleFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace client;

TEST(ReadIntegerField, ReadsDigitsUpToTheNextTab)
{
    struct Case {
        std::u16string_view line;
        std::size_t start;
        int result;
        std::int32_t value;
        std::size_t next;
    };
    // `next` rests on the tab, not past it: "12" ends at 2 and the following field is read from 3.
    // An invalid field is still passed over whole, so "-3" gives 2, and a start past the end gives
    // the line's length.
    const Case cases[] = {
        {u"12\t7", 0, kFieldRead, 12, 2},
        {u"12\t7", 3, kFieldRead, 7, 4},
        {u"\t7", 0, kFieldEmpty, -5, 0},
        {u"-3\t", 0, kFieldInvalid, -5, 2},
        {u"1a", 0, kFieldInvalid, -5, 2},
        {u"2147483647", 0, kFieldRead, 2147483647, 10},
        {u"2147483648", 0, kFieldInvalid, -5, 10},               // beyond 32 bits
        {u"99999999999999999999999", 0, kFieldInvalid, -5, 23}, // no overflow
        {u"5", 9, kFieldEmpty, -5, 1},                           // past the end
    };
    for (const Case& c : cases) {
        std::size_t next = 99;
        // The value -5 shows that a field that is empty or invalid leaves the caller's variable
        // alone.
        std::int32_t value = -5;
        EXPECT_EQ(ReadIntegerField(c.line, c.start, next, value), c.result) << std::string(c.line.begin(), c.line.end());
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(next, c.next);
    }
}

TEST(ReadFlagField, AcceptsOnlyZerosAndOnes)
{
    std::size_t next = 0;
    bool flag = false;
    EXPECT_EQ(ReadFlagField(u"10", 0, next, flag), kFieldRead);
    EXPECT_TRUE(flag);
    // The flag is true from the call before, so false here proves that it was written.
    EXPECT_EQ(ReadFlagField(u"01", 0, next, flag), kFieldRead);
    EXPECT_FALSE(flag);
    EXPECT_EQ(ReadFlagField(u"2", 0, next, flag), kFieldInvalid);
    EXPECT_EQ(ReadFlagField(u"", 0, next, flag), kFieldEmpty);
}

TEST(ReadTextField, UnescapesAndCountsAnEmptyFieldAsAbsent)
{
    std::size_t next = 0;
    std::u16string text = u"untouched";
    EXPECT_EQ(ReadTextField(u"\tx", 0, next, text), kFieldEmpty);
    EXPECT_EQ(text, u"untouched");
    EXPECT_EQ(ReadTextField(u"A\\_B\\\\C\\q\tz", 0, next, text), kFieldRead);
    EXPECT_EQ(text, u"A B\\Cq");
    // Counts the characters as written, escapes included: nine, though the text read has six.
    EXPECT_EQ(next, 9u);
}

TEST(UnescapeFieldText, TurnsEscapesIntoCharacters)
{
    EXPECT_EQ(UnescapeFieldText(u"a\\nb\\rc\\td"), u"a\nb\rc\td");
    // A lone backslash at the end is dropped.
    EXPECT_EQ(UnescapeFieldText(u"end\\"), u"end");
    EXPECT_EQ(UnescapeFieldText(u"\\\\\\_"), u"\\ ");
}

namespace {

std::vector<std::string> traced;
void Record(std::string_view message) { traced.emplace_back(message); }

} // namespace

TEST(TraceMessage, ReachesAnInstalledHookOnly)
{
    traced.clear();
    TraceMessage("before %d", 1);
    SetTraceHook(Record);
    TraceMessage("SKIP\tline:%d", 42);
    // Takes the hook out again, so that neither the next message nor a later test reaches Record.
    SetTraceHook(nullptr);
    TraceMessage("after %d", 2);
    EXPECT_EQ(traced, (std::vector<std::string>{"SKIP\tline:42"}));
}
