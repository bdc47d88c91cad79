#include "engine/enja/core/ChartParser.h"
#include "engine/enja/core/DomainState.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/SentencePreparer.h"
#include "engine/enja/core/TransferStages.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/core/test/SentenceTokens.h"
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
    TokenRig rig;
    const std::vector<framework::TokenCode> tokens =
        rig.Tokens({W(u"My"), Sp(), W(u"friend"), Sp(), W(u"has"), Sp(), W(u"a"), Sp(), W(u"small"), Sp(), W(u"dog"),
                    P(), Eos()});
    const TranslationSettings settings;
    SentenceContext context(settings);
    context.domains.AddCarried(DomainSetOfDictionary(dictionary));
    SentencePreparer preparer(rig.generator);
    preparer.SetDictionary(dictionary);
    preparer.SetTokenTextTable(&rig.texts);
    std::vector<SentenceWord> words;
    std::vector<WordSpanMark> spans;
    std::vector<WordInsertNote> notes;
    preparer.Prepare(words, spans, notes, tokens);
    context.tokenTexts = &rig.texts;
    context.sentenceTokens = tokens;
    context.Fill(words, spans, notes, false);
    WordMessageList messages;
    ASSERT_EQ(RunSentenceLookUp(context, [](std::string_view, WORD, WordMessageList&) {}, messages, dictionary),
              kAllWordsKnown);
    const int parse = ChartParser(context).Run();
    ASSERT_TRUE(parse == ChartParser::kAnalysed || parse == ChartParser::kPartial) << parse;
    const std::optional<CoreTranslation> translation = RunCoreTranslation(context);
    ASSERT_TRUE(translation);
    const std::string source = "My friend has a small dog.";
    std::map<std::string, std::u16string> aligned;
    for (const WordInfoRecord& record : translation->records)
        aligned[source.substr(record.sourceStart, record.sourceLength)] =
            text::ToUtf16(translation->text.substr(record.outputStart, record.outputLength), 932);
    EXPECT_EQ(aligned["My"], u"私の");
    EXPECT_EQ(aligned["friend"], u"友達");
    const auto dog = std::find_if(aligned.begin(), aligned.end(),
                                  [](const auto& pair) { return pair.first.ends_with("dog"); });
    ASSERT_NE(dog, aligned.end());
    EXPECT_NE(dog->second.find(u"犬"), std::u16string::npos);
    EXPECT_TRUE(text::ToUtf16(translation->text, 932).starts_with(u"私の友達"));
}

} // namespace
} // namespace enja::test
