/*
 * Checks the names a client can set for a stretch of a sentence and their conversion to and from
 * range records. A client setting holds a start, a length and a name; a record holds a code, a
 * start and an exclusive end. One test fixes the list of names, one turns settings into records or
 * refuses them, and one turns records back into zero, one or two settings.
 */
#include "engine/enja/services/POSSettingNames.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

TEST(POSSettingNames, ThirteenNamesInTheirOrder)
{
    const std::vector<std::u16string_view> names(SettablePOSNames().begin(), SettablePOSNames().end());
    // Comparing whole vectors checks count, spelling and order at once.
    EXPECT_EQ(names, (std::vector<std::u16string_view>{u"Noun", u"Verb", u"Adjective", u"Adverb", u"Auxiliary",
                                                        u"Conjunction", u"Group", u"Noun Phrase", u"Verb Phrase",
                                                        u"Adjective Phrase", u"Adverb Phrase", u"Prepositional Phrase",
                                                        u"Untranslated"}));
}

// A client's setting becomes a record by its exact name; a range that reaches beyond the
// sentence or past 16-bit positions is dropped, never cut onto other words.
TEST(POSSettingNames, RecordsOfClientSettings)
{
    struct Case {
        const char* label;
        ClientPOSSetting setting;
        std::size_t sentenceLength;
        std::optional<RangeSetting> record;
    };
    // Start 4 and length 3 give the record range 4 to 7. Start 18 and length 3 would end at 21,
    // past a sentence of 20. 0xFFFFFFFF + 2 wraps to 1 in 32 bits and would look valid if only the
    // sum were compared. With a sentence of 0x20000 only the 16-bit limit counts: 0xFFF0 + 0x20 is
    // 0x10010 and is refused, 0xFFF0 + 0xF is 0xFFFF and just fits.
    const Case cases[] = {
        {"Noun", {4, 3, u"Noun"}, 20, RangeSetting{1, 4, 7}},
        {"Verb", {4, 3, u"Verb"}, 20, RangeSetting{2, 4, 7}},
        {"Adjective", {0, 1, u"Adjective"}, 20, RangeSetting{3, 0, 1}},
        {"Adverb", {0, 1, u"Adverb"}, 20, RangeSetting{4, 0, 1}},
        {"Auxiliary", {0, 1, u"Auxiliary"}, 20, RangeSetting{5, 0, 1}},
        {"Conjunction", {0, 1, u"Conjunction"}, 20, RangeSetting{6, 0, 1}},
        {"Group", {0, 20, u"Group"}, 20, RangeSetting{129, 0, 20}},
        {"Noun Phrase", {0, 1, u"Noun Phrase"}, 20, RangeSetting{65, 0, 1}},
        {"Verb Phrase", {0, 1, u"Verb Phrase"}, 20, RangeSetting{66, 0, 1}},
        {"Adjective Phrase", {0, 1, u"Adjective Phrase"}, 20, RangeSetting{68, 0, 1}},
        {"Adverb Phrase", {0, 1, u"Adverb Phrase"}, 20, RangeSetting{69, 0, 1}},
        {"Prepositional Phrase", {0, 1, u"Prepositional Phrase"}, 20, RangeSetting{67, 0, 1}},
        {"Untranslated", {2, 5, u"Untranslated"}, 20, RangeSetting{0x8000, 2, 7}},
        {"another letter case", {4, 3, u"noun"}, 20, std::nullopt},
        {"an unknown name", {4, 3, u"Pronoun"}, 20, std::nullopt},
        {"past the sentence", {18, 3, u"Noun"}, 20, std::nullopt},
        {"a start past the sentence", {25, 0, u"Noun"}, 20, std::nullopt},
        {"a sum that overflows", {0xFFFFFFFF, 2, u"Noun"}, 20, std::nullopt},
        {"past 16-bit positions", {0xFFF0, 0x20, u"Noun"}, 0x20000, std::nullopt},
        {"up to the last 16-bit position", {0xFFF0, 0xF, u"Noun"}, 0x20000, RangeSetting{1, 0xFFF0, 0xFFFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingRecordOf(c.setting, c.sentenceLength), c.record) << c.label;
}

// A record gives "Untranslated" for its bit 15, then the name of its part of speech.
TEST(POSSettingNames, ClientSettingsOfRecords)
{
    struct Case {
        RangeSetting record;
        std::vector<ClientPOSSetting> settings;
    };
    // The length comes back as end minus start, so 4 to 8 gives 4. 0x8041 is bit 15 plus 65, hence
    // "Untranslated" followed by "Noun Phrase" over the same range. Codes 7 and 0 match no name
    // and have bit 15 clear, so they give an empty list.
    const Case cases[] = {
        {{1, 4, 8}, {{4, 4, u"Noun"}}},
        {{129, 0, 3}, {{0, 3, u"Group"}}},
        {{0x8000, 2, 5}, {{2, 3, u"Untranslated"}}},
        {{0x8001, 2, 5}, {{2, 3, u"Untranslated"}, {2, 3, u"Noun"}}},
        {{0x8041, 2, 5}, {{2, 3, u"Untranslated"}, {2, 3, u"Noun Phrase"}}},
        {{7, 2, 5}, {}},
        {{0, 2, 5}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientSettingsOf(c.record), c.settings) << c.record.code;
}

} // namespace
} // namespace enja
