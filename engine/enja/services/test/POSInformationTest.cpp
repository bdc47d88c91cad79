/*
 * Checks how dictionary codes and category indexes turn into names for parts of speech, and how an
 * inflected Japanese word is taken back to its base form. The name tests draw their codes from the
 * live dictionary table through two helpers, by code name or by gross number, so no numeric code
 * is fixed here. Out-of-range indexes must give no result, while unknown codes still give a name.
 * The base-form tests cover words that come back unchanged and replace the derivation with a
 * lambda to watch failures and arguments.
 */
#include "engine/enja/services/POSInformation.h"

#include "engine/enja/core/shared/FeatureClasses.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/NameTables.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace enja {
namespace {

// A miss is recorded as a failure but does not stop the caller, which goes on with code 0. Code 0
// reads as "MiscOther" with an empty sub-name, just what the "ART" case expects, so without the
// recorded failure a lost "ART" would go unnoticed.
UINT CodeNamed(std::string_view name)
{
    for (const FeatureCode& feature : FeatureCodeTable())
        if (feature.name == name)
            return static_cast<UINT>(feature.code);
    ADD_FAILURE() << "no dictionary code named " << name;
    return 0;
}

// The first dictionary code of each gross part of speech the grammar gives one.
std::map<SHORT, UINT> CodeOfEachGrossNumber()
{
    std::map<SHORT, UINT> codes;
    // emplace leaves an existing key alone, so the earliest code in table order stays for each
    // gross number.
    for (const FeatureCode& feature : FeatureCodeTable())
        codes.emplace(GrossPOSFromFeatureCode(FeatureIndexFromCode(feature.code)), static_cast<UINT>(feature.code));
    return codes;
}

TEST(POSInformation, HighLevelNamesFollowTheGrossPartOfSpeech)
{
    const std::map<SHORT, std::u16string> expected{
        {27, u"Noun"},        {28, u"Verb"},          {29, u"Adjective"},   {30, u"MiscOther"},
        {31, u"Prepositional Phrase"}, {32, u"Adverb"}, {33, u"Preposition"}, {34, u"Conjunction"},
        {35, u"MiscOther"},   {-1, u"MiscOther"},
    };
    const std::map<SHORT, UINT> codes = CodeOfEachGrossNumber();
    // These eight numbers must each occur in the table; 35 and -1 are checked by the loop below
    // only if some code yields them.
    for (const SHORT gross : {27, 28, 29, 30, 31, 32, 33, 34}) {
        ASSERT_TRUE(codes.contains(gross)) << gross;
        EXPECT_EQ(HighLevelPOSName(codes.at(gross)), expected.at(gross)) << gross;
    }
    // A gross number missing from the expected map makes at() throw, which also fails the test.
    for (const auto& [gross, code] : codes)
        EXPECT_EQ(HighLevelPOSName(code), expected.at(gross)) << gross;
}

TEST(POSInformation, NamesAndSubNames)
{
    struct Case {
        std::string_view code;
        std::u16string name;
        std::u16string subName;
    };
    const Case cases[] = {
        {"VT01", u"Verb", u"Transitive"},
        {"VI03", u"Verb", u"Intransitive/Preposition"},
        {"N", u"Noun", u""},             // a part of speech without sub-name
        {"ADJ", u"Adjective", u"Plain"},
        {"ART", u"MiscOther", u""},      // "Special" stands for every other part of speech
        {"PREP", u"Preposition", u""},   // no feature texts: the sub-name is unknown
    };
    for (const Case& c : cases) {
        const std::optional<POSAndSubPOSName> names = POSNameAndSubPOSName(CodeNamed(c.code));
        // Stops the test here, because the next lines dereference the optional.
        ASSERT_TRUE(names) << c.code;
        EXPECT_EQ(names->partOfSpeech, c.name) << c.code;
        EXPECT_EQ(names->subPartOfSpeech, c.subName) << c.code;
    }
}

TEST(POSInformation, IndexesOutsideTheCategoryTableAreRefused)
{
    // A code the grammar lacks a name for stands for itself as an index, which may lie past
    // the table's end.
    const int pastTable = static_cast<int>(GrammarSymbolNames().size());
    // The table's size is the first index past its end; the check further down on size - 1 pins
    // the other side of that limit.
    for (const int index : {pastTable, pastTable + 1, 60001, 60002, -1}) {
        EXPECT_EQ(HighLevelPOSNameOfIndex(index), std::nullopt) << index;
        EXPECT_EQ(POSNameAndSubPOSNameOfIndex(index), std::nullopt) << index;
    }
    EXPECT_EQ(HighLevelPOSNameOfIndex(pastTable - 1), u"MiscOther");
    // Codes without a name in the dictionary table read as index 0.
    for (const UINT code : {0u, 60002u, 0xFFFFFFFFu}) {
        EXPECT_EQ(HighLevelPOSName(code), u"MiscOther") << code;
        const std::optional<POSAndSubPOSName> names = POSNameAndSubPOSName(code);
        ASSERT_TRUE(names) << code;
        EXPECT_EQ(names->partOfSpeech, u"MiscOther");
        EXPECT_EQ(names->subPartOfSpeech, u"");
    }
}

std::u16string Utf16(std::u8string_view utf8) { return text::ToUtf16(test::Sjis(utf8), 932); }

TEST(POSInformation, BaseFormsOfInflectedWords)
{
    // The length belongs to the romanised stem and is computed, so the cases follow the transfer's
    // own way of measuring.
    const int kakuLength = TranslationSurfaceLength(test::Sjis(u8"{書}k-"), "", 0);
    struct Case {
        std::u16string word;
        int pos;
        int length;
        std::u16string base;
    };
    const Case cases[] = {
        {Utf16(u8"書いた"), 34, kakuLength, Utf16(u8"書く")},
        {Utf16(u8"書いた"), 34 | 0x7FFF0000, kakuLength | 0x12340000, Utf16(u8"書く")}, // low 16 bits only
        {Utf16(u8"書いた"), 34, 0xFFFF, Utf16(u8"書いた")},     // no romanised length
        {u"", 34, 0, u""},
        {u"\U0001F600\u00E9", 34, 1, u"\U0001F600\u00E9"},     // outside code page 932
        {std::u16string(10000, u'\u3042'), 34, 5000, std::u16string(10000, u'\u3042')},
    };
    // Only the first 20 bytes of the word are printed, which keeps a failure on the
    // 10000-character word readable.
    for (const Case& c : cases)
        EXPECT_EQ(JapaneseBaseForm(c.word, c.pos, c.length), c.base) << text::ToUtf8(c.word).substr(0, 20);
}

TEST(POSInformation, ADerivationThatThrowsGivesTheWordBack)
{
    const auto throwing = [](std::string_view, const InflectedWordInfo&) -> std::string {
        throw std::runtime_error("derivation failed");
    };
    const std::u16string word = Utf16(u8"書いた");
    EXPECT_EQ(JapaneseBaseForm(word, 34, 3, throwing), word);
    // The one-letter result carries the check out of the derivation: 'a' + 1 gives "b" when both
    // fields arrive cut to 16 bits (0x10022 to 0x22, 0x15678 to 0x5678), otherwise "a".
    const auto recording = [](std::string_view, const InflectedWordInfo& info) {
        return std::string(1, static_cast<char>('a' + (info.targetPOS == 0x22 && info.romanisedLength == 0x5678)));
    };
    EXPECT_EQ(JapaneseBaseForm(word, 0x10022, 0x15678, recording), u"b");
}

} // namespace
} // namespace enja
