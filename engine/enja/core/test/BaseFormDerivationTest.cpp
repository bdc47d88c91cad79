#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/alternates/InflectedFormGeneration.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

// The romanised length a word's record carries for a stored translation.
WORD StemLength(std::string_view stored) { return TranslationSurfaceLength(stored, "", 0); }

int FormNamed(int code, std::string_view name)
{
    return *InflectionTableForKind(FamilyOfPOSId(code))->FormIndex(name);
}

TEST(DeriveBaseForm, FindsTheBaseAndTheForm)
{
    struct Case {
        std::u8string word;
        WORD targetPOS;
        std::string stored; // the stored translation the record's length comes from
        std::u8string base;
        std::string rest;
        const char* form; // null: not recognised
    };
    const Case cases[] = {
        {u8"かいた", 34, "kak-", u8"かく", "", "Past"},
        {u8"書いた", 34, "{書}k-", u8"書く", "", "Past"},                     // the kanji stem is copied
        {u8"書いたら", 34, "{書}k-", u8"書く", "ra", "Past"},                // an open record leaves a rest
        {u8"書き", 34, "{書}k-", u8"書く", "", "Gerund"},                      // a closed record, exact tail
        {u8"書きず", 34, "{書}k-", u8"書きず", "", nullptr},                   // closed record, longer tail
        {u8"たべない", 42, "tabe-", u8"たべる", "i", "Neg"},
        {u8"たかかった", 101, "taka-", u8"たかい", "", "Past"},              // Perfect needs its mark
        {u8"たかかった", 101 | 0x0800, "taka-", u8"たかい", "", "Perfect"},  // the marked record wins
        {u8"かきましおう", 34, "kak-", u8"かく", "", "Cohort-P"},            // recognised "masiou"
        {u8"かきましょう", 34, "kak-", u8"かく", "", "Cohort-P"},
        {u8"買います", 40, "{買}w-", u8"買う", "su", "Polite"},              // the w-row restored
        {u8"買わない", 40, "{買}w-", u8"買う", "i", "Neg"},
        {u8"勉強された", 45, "{勉強}s-", u8"勉強する", "ta", "Passive"},
        {u8"静かだった", 146, "{静か}", u8"静かな", "", "Past-IP"},
    };
    for (const Case& c : cases) {
        const std::string word = Sjis(c.word);
        const DerivedBaseForm derived =
            DeriveBaseForm(word, {c.targetPOS, StemLength(Sjis(std::u8string(c.stored.begin(), c.stored.end())))},
                           FamilyOfPOSId(c.targetPOS & 0xFF));
        EXPECT_EQ(derived.base, Sjis(c.base)) << c.stored << " " << derived.base;
        EXPECT_EQ(derived.rest, c.rest) << c.stored;
        EXPECT_EQ(derived.form, c.form ? FormNamed(c.targetPOS & 0xFF, c.form) : -1) << c.stored;
    }
}

TEST(DeriveBaseForm, WordsItCannotReadComeBackUnchanged)
{
    const std::string kaita = Sjis(u8"かいた");
    struct Case {
        std::string word;
        WORD targetPOS;
        WORD length;
        int family;
    };
    const Case cases[] = {
        {kaita, 34, 3, 1},                  // a noun family is not inflected
        {kaita, 34, 3, -1},
        {kaita, 34, 0xFFFF, 2},             // no romanised length
        {kaita, 11, 3, 2},                  // a POS id without a class in the table
        {kaita, 34, 40, 2},                 // a length past the romanised word
        {"", 34, 0, 2},                     // an empty word
        {"", 40, 0, 2},
        {"\x82", 34, 1, 2},                 // a lone lead byte
        {"ka\x82", 34, 2, 2},
        {std::string(10000, 'a'), 34, 5000, 2},
    };
    for (const Case& c : cases) {
        const DerivedBaseForm derived = DeriveBaseForm(c.word, {c.targetPOS, c.length}, c.family);
        EXPECT_EQ(derived.base, c.word);
        EXPECT_EQ(derived.rest, "");
        EXPECT_EQ(derived.form, -1);
    }
}

// Romanised lengths smaller than the stem (down to 0) never read before the word or
// before the offset map; whatever they recognise is built from the word's own bytes.
TEST(DeriveBaseForm, ShortRomanisedLengthsStayInsideTheWord)
{
    const std::string words[] = {Sjis(u8"かいた"), Sjis(u8"あう"), Sjis(u8"書いた"), "a", "ita"};
    const int classes[] = {34, 40, 42, 43, 101, 115};
    for (const std::string& word : words) {
        for (const int code : classes) {
            for (WORD length = 0; length <= word.size() + 1; ++length) {
                const DerivedBaseForm derived = DeriveBaseForm(word, {static_cast<WORD>(code), length}, FamilyOfPOSId(code));
                if (derived.form < 0)
                    EXPECT_EQ(derived.base, word);
                else
                    EXPECT_FALSE(derived.base.empty());
            }
        }
    }
    // Length 0 of a w-row verb: the vowel test skips the position before the text, and the
    // whole word is the tail.
    const DerivedBaseForm derived = DeriveBaseForm(Sjis(u8"うた"), {40, 0}, 2);
    EXPECT_EQ(derived.form, 0);
    EXPECT_EQ(derived.base, Sjis(u8"う"));
    EXPECT_EQ(derived.rest, "ta");
}

TEST(BaseFormOfWord, UsesTheFamilyOfThePOSId)
{
    const std::string kaita = Sjis(u8"書いた");
    EXPECT_EQ(BaseFormOfWord(kaita, {34, StemLength("{" + Sjis(u8"書") + "}k-")}), Sjis(u8"書く"));
    EXPECT_EQ(BaseFormOfWord(kaita, {0, 3}), kaita);
    EXPECT_EQ(BaseFormOfWord(kaita, {11, 3}), kaita); // a noun
}

TEST(EndsWithChars, ComparesWholeCharacters)
{
    struct Case {
        std::string text;
        std::string ending;
        bool ends;
    };
    const Case cases[] = {
        {"abc", "bc", true},   {"abc", "", true},  {"", "", true},       {"", "a", false},
        {"bc", "abc", false},  {"abc", "b", false},
        {Sjis(u8"書く"), Sjis(u8"く"), true},
        {"\x83\x41", "A", false}, // the trail byte of ア is no character of its own
        {"x\x83\x41", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsWithChars(c.text, c.ending), c.ends) << c.text << " / " << c.ending;
}

// Every class of the verb and predicate tables in every form with a suffix: the base form
// of a generated form is the generated base form, and the form found generates the same
// text again.
TEST(DeriveBaseForm, RoundTripsEveryClassOfBothTables)
{
    const InflectionTable* tables[] = {&VerbInflectionTable(), &PredicateInflectionTable()};
    for (const InflectionTable* table : tables) {
        for (int classIndex = 0; classIndex < table->ClassCount(); ++classIndex) {
            const int code = table->ClassAt(classIndex).code;
            if (code == 0 || table->FindClass(code) != classIndex)
                continue;
            const InflectionRecord& base = table->Primary(classIndex, 0);
            for (const std::string& stem : {std::string("ta"), "{" + Sjis(u8"漢") + "}"}) {
                const std::string stored = stem + base.replacement + "-";
                const WORD length = StemLength(stored);
                const std::string baseText = InflectStoredText(stored, base, base, "", code);
                for (int form = 0; form < table->FormCount(); ++form) {
                    const InflectionRecord& record = table->Primary(classIndex, form);
                    if (record.suffix.empty())
                        continue;
                    const std::string text = InflectStoredText(stored, record, base, "", code);
                    const WORD targetPOS = static_cast<WORD>(code | (record.flags & kInflectionVariantMarks));
                    const DerivedBaseForm derived = DeriveBaseForm(text, {targetPOS, length}, FamilyOfPOSId(code));
                    const std::string where = table->ClassAt(classIndex).name + " " + table->FormNames()[form] + " " + stored;
                    ASSERT_GE(derived.form, 0) << where;
                    EXPECT_EQ(derived.base, baseText) << where;
                    EXPECT_EQ(InflectStoredText(stored, table->Primary(classIndex, derived.form), base, derived.rest, code), text)
                        << where << " as " << table->FormNames()[derived.form];
                }
            }
        }
    }
}

} // namespace
} // namespace enja
