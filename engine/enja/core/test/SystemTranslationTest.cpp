/*
 * Takes one English sentence through the built-in grammar and the compiled system dictionary and
 * checks the Japanese text and its word alignment. The tables and front-end rules are installed
 * before the sentence is made. Look-up, parse and translation are then checked in that order, each
 * one stopping the test if it fails, so a failure shows the step it came from.
 */
#include "engine/enja/core/test/CoreSentence.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace enja::test {
namespace {

// A sentence of the built system dictionary through the compiled grammar: prepared, looked
// up, parsed and transferred as the translator does it.
TEST(SystemTranslation, ASimpleSentenceComesOutInJapanese)
{
    InstallGrammarTables(BuiltInGrammarTables());
    InstallFrontEndRules();
    const Dictionary_EX dictionary = MakeCompositeDictionary({OpenCompiledDictionaryFile(SYSTEM_DICTIONARY)});
    CoreSentence sentence(dictionary, u"My friend has a small dog.");
    ASSERT_EQ(sentence.lookUp, kAllWordsKnown);
    ASSERT_TRUE(sentence.Parsed()) << sentence.parse;
    const std::optional<CoreTranslation> translation = sentence.Translate();
    ASSERT_TRUE(translation);
    const std::string source = "My friend has a small dog.";
    // Output offsets count bytes of the Shift-JIS text, so each piece is cut out first and
    // converted afterwards. Records with the same source text would share one entry, the last one
    // winning.
    std::map<std::string, std::u16string> aligned;
    for (const WordInfoRecord& record : translation->records)
        aligned[source.substr(record.sourceStart, record.sourceLength)] =
            text::ToUtf16(translation->text.substr(record.outputStart, record.outputLength), CP_SHIFT_JIS);
    EXPECT_EQ(aligned["My"], u"私の");
    EXPECT_EQ(aligned["friend"], u"友達");
    // The record may cover more than the noun, for instance its adjective too, so only the end of
    // the source piece is compared, and the Japanese need only contain the noun.
    const auto dog = std::find_if(aligned.begin(), aligned.end(),
                                  [](const auto& pair) { return pair.first.ends_with("dog"); });
    ASSERT_NE(dog, aligned.end());
    EXPECT_NE(dog->second.find(u"犬"), std::u16string::npos);
    EXPECT_TRUE(text::ToUtf16(translation->text, CP_SHIFT_JIS).starts_with(u"私の友達"));
}

} // namespace
} // namespace enja::test
