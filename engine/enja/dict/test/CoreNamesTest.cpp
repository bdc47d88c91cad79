/*
 * Checks the reading names that FinePOS, paraphrase and entry handles offer over their records,
 * and the marking of built-in URLs. Small temporary dictionaries are filled through the setters
 * and read back through differently named getters, which shows when a name reaches the wrong
 * field. Some results are worked out instead of stored: domain bits come from the items of the CF
 * leader, and the inflected translation from the translation and its pattern.
 */
#include "engine/enja/dict/DictionaryNames.h"
#include "engine/enja/dict/Handles.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/dict/TemporaryEntry.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace enja;
using enja::test::Sjis;

// Gives the position of a name in the Japanese category table, as the inflection setters below
// expect it. A name the table lacks gives no error but the table's size, one past the last
// position.
int Pattern(std::string_view name)
{
    const auto names = JapaneseCategoryNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(CoreNames, FinePOSNamesReadTheRecord)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("read").AddFinePOS();
    finePOS.SetSourcePOS(54);
    finePOS.SetFinePOSClass(5);
    finePOS.SetFinePOSFlagA(true);
    finePOS.SetFinePOSFlagD(true);
    finePOS.SetWeight(-2048);
    // The values written are distinct numbers, so a getter that read a neighbouring field would
    // not give the expected one.
    EXPECT_EQ(finePOS.GetCategory(), 54);
    EXPECT_EQ(finePOS.GetReadingClass(), 5);
    EXPECT_TRUE(finePOS.GetMarkBit());
    EXPECT_FALSE(finePOS.GetSkipBit());
    EXPECT_TRUE(finePOS.IsDomainSpecific());
    // A negative weight has to keep its sign through both names.
    EXPECT_EQ(finePOS.GetWeight(), -2048);
    EXPECT_EQ(finePOS.GetFinePOSWeight(), -2048);
    // No reading grade was set, and an unset one reads as 0.
    EXPECT_EQ(finePOS.GetReadingGrade(), 0);
    // Only flag B changes between the two reads of GetSkipBit, so the change from false to true is
    // its doing.
    finePOS.SetFinePOSFlagB(true);
    EXPECT_TRUE(finePOS.GetSkipBit());
}

TEST(CoreNames, ConstructionKeysAreTheSubPartOfSpeechTexts)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("look").AddFinePOS();
    // Written under one name and read under the other, which shows that both reach the same three
    // texts. The empty third text reads back as an empty text.
    finePOS.SetConstructionKeys(SourceSubPOS::From("P1I0", "after", ""));
    EXPECT_EQ(finePOS.GetConstructionKeys().Text(1), "after");
    EXPECT_EQ(finePOS.GetSourceSubPOS().Text(0), "P1I0");
    EXPECT_EQ(finePOS.GetConstructionKey(1), "after");
    EXPECT_EQ(finePOS.GetConstructionKey(2), "");
}

TEST(CoreNames, DomainsAreTheItemsOfTheCFLeader)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX leader = dictionary.AddEntry("go").AddFinePOS();
    const FinePOS_EX member = dictionary.AddEntry("went").AddFinePOS();
    // Domain numbers 1 to 80 map to bits 0 to 79: 1 sets bit 0, 12 sets bit 11 and 80 sets bit 79.
    // The numbers 0 and 81 lie outside and set no bit, so five items give three bits.
    leader.SetFinePOSItems({{1, 500}, {80, 20}, {0, 7}, {81, 9}, {12, 3}});
    // The items were set on the leader alone; the member answers with them once it has joined the
    // group.
    member.JoinCF(leader);
    // The count covers all the items, including the two that have no bit.
    EXPECT_EQ(member.GetDomainCount(), 5);
    EXPECT_EQ(member.GetDomains(), leader.GetFinePOSItems());
    const DomainBits bits = member.GetDomainBits();
    EXPECT_EQ(bits.count(), 3u);
    EXPECT_TRUE(bits.test(0));
    EXPECT_TRUE(bits.test(11));
    EXPECT_TRUE(bits.test(79));
}

TEST(CoreNames, ParaphraseNamesReadTheRecord)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Paraphrase_EX paraphrase = dictionary.AddEntry("eat").AddFinePOS().AddParaphrase();
    paraphrase.SetTranslation(Sjis(u8"食べ-"));
    paraphrase.SetTranslationInflectionPattern(Pattern("VV"));
    paraphrase.SetParaphraseNote("(NP* :+wo:Acc)");
    paraphrase.SetParaphraseWord(77);
    paraphrase.SetParaphraseFlagA(true);
    paraphrase.SetParaphraseWeight(-300);
    EXPECT_EQ(paraphrase.GetStoredText(), Sjis(u8"食べ-"));
    EXPECT_EQ(paraphrase.GetCategory(), Pattern("VV"));
    EXPECT_EQ(paraphrase.GetSecondText(), "(NP* :+wo:Acc)");
    EXPECT_EQ(paraphrase.GetKey(), 77u);
    EXPECT_TRUE(paraphrase.GetMarkBit());
    EXPECT_EQ(paraphrase.GetWeight(), -300);
}

TEST(CoreNames, TranslationInflectionIsBuiltFromTheTranslation)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("read").AddFinePOS();
    finePOS.SetSourcePOS(54);
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    paraphrase.SetTranslation(Sjis(u8"読m-"));
    paraphrase.SetTranslationInflectionPattern(Pattern("VCm"));
    // The final m of the stored stem and the pattern VCm together give the inflected ending.
    EXPECT_EQ(paraphrase.GetTranslationInflection(), Sjis(u8"読む"));
    // Setting the inflection has no effect on what is read, because the text is built from the
    // translation and pattern.
    paraphrase.SetTranslationInflection("ignored");
    EXPECT_EQ(paraphrase.GetTranslationInflection(), Sjis(u8"読む"));
    // The pattern is still VCm, and a translation that does not fit it gives an empty text rather
    // than an error.
    paraphrase.SetTranslation("xxfoo");
    EXPECT_EQ(paraphrase.GetTranslationInflection(), "");
}

// An entry that keeps no headword text in memory, as a user-dictionary entry does.
class EntryWithoutText : public EntryRep_EX_Temporary {
public:
    using EntryRep_EX_Temporary::EntryRep_EX_Temporary;
    // A null here sends GetHeadword down the path that copies the headword out of the entry.
    const char* GetHeadwordText() const override { return nullptr; }
};

TEST(CoreNames, GetHeadwordCopiesWhenTheEntryKeepsNoText)
{
    // The raw pointer is kept because the entries are constructed on the representation itself,
    // while the handle made from it keeps it alive.
    auto* dictionaryRep = new DictionaryRep_EX_Temporary;
    const Dictionary_EX dictionary(dictionaryRep);
    const Entry_EX shortEntry(new EntryWithoutText(dictionaryRep, "apple"));
    EXPECT_EQ(shortEntry.GetHeadwordText(), nullptr);
    EXPECT_EQ(shortEntry.GetHeadword(), "apple");
    const Entry_EX longEntry(new EntryWithoutText(dictionaryRep, std::string(300, 'z')));
    // The copied headword is cut at 255 bytes: of the 300 given, the last 45 are lost without an
    // error.
    EXPECT_EQ(longEntry.GetHeadword(), std::string(255, 'z'));
}

TEST(DictionaryNames, BuiltinURLs)
{
    EXPECT_EQ(ToBuiltinURL("HTMLMarkup"), "builtin://HTMLMarkup");
    EXPECT_EQ(FromBuiltinURL("builtin://HTMLMarkup"), "HTMLMarkup");
    EXPECT_EQ(FromBuiltinURL("file:///dict/a.SDEJ"), "file:///dict/a.SDEJ");
    EXPECT_EQ(FromBuiltinURL("builtin:/x"), "builtin:/x");
    EXPECT_EQ(FromBuiltinURL(ToBuiltinURL("")), "");
    // The UTF-16 overloads follow the same rules as the narrow ones.
    EXPECT_EQ(ToBuiltinURL(u"\u8f9e\u66f8"), u"builtin://\u8f9e\u66f8");
    EXPECT_EQ(FromBuiltinURL(u"builtin://x"), u"x");
    EXPECT_EQ(FromBuiltinURL(u"BUILTIN://x"), u"BUILTIN://x");
}

} // namespace
