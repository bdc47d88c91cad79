/*
 * Exercises the in-memory, writable dictionary through its handles: a dictionary gives entries, an
 * entry gives FinePOS records, and a record gives paraphrases. Tests build a small dictionary,
 * change it and read it back, often comparing whole lists so that order is checked along with
 * content. The handles are const yet their setters work, because a setter changes the record
 * behind the handle. Records, even of different entries, can share a group whose leader holds the
 * paraphrases and items, and learned values belong to a pair of record and paraphrase. Entries
 * sort by folded headword with ties in order of adding, while new records and paraphrases come
 * first.
 */
#include "engine/enja/dict/TemporaryDictionary.h"

#include "engine/enja/dict/Collation.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace enja;
using enja::test::Sjis;

// Drains the iterator of a look-up into plain strings, so one comparison covers both content and
// order. An iterator already at its end gives an empty vector.
std::vector<std::string> Headwords(ForwardIterator<Entry_EX> it)
{
    std::vector<std::string> words;
    for (; !it.AtEnd(); it.Advance())
        words.push_back(it.Current().GetHeadword());
    return words;
}

// Walks the whole dictionary from Begin() with Next(), where the results of look-ups step with
// Advance(). Entries with equal headwords each give a string of their own.
std::vector<std::string> AllHeadwords(const Dictionary_EX& dictionary)
{
    std::vector<std::string> words;
    for (auto it = dictionary.Begin(); !it.AtEnd(); it.Next())
        words.push_back(it.Current().GetHeadword());
    return words;
}

// Lists records by locator rather than by field: new records hold the same initial values, so only
// their identity can show the order they stand in.
std::vector<Locator> Locators(ForwardIterator<FinePOS_EX> it)
{
    std::vector<Locator> locators;
    for (; !it.AtEnd(); it.Advance())
        locators.push_back(it.Current().GetLocator());
    return locators;
}

// For a member of a group this gives the texts of the group's leader, since that is where the
// paraphrases are kept.
std::vector<std::string> Translations(const FinePOS_EX& finePOS)
{
    std::vector<std::string> texts;
    for (auto it = finePOS.GetParaphrases(); !it.AtEnd(); it.Advance())
        texts.push_back(it.Current().GetTranslation());
    return texts;
}

// Brings a comparison result down to -1, 0 or 1, so the tests rely on its sign and not on its
// size: 37 gives 1 - 0 = 1, and -5 gives 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Folding must follow the two-byte characters. The byte 61 after 81 is a trail byte and stays
// greater than 41, though as letters "a" and "A" they would be equal. After a complete character
// folding starts again, so the "z" and "Z" that follow 81 41 are equal. The single bytes C1 and E1
// also differ by 20 hex, as ASCII cases do, but are no ASCII letters and stay apart.
TEST(CompareHeadwords, FoldsAsciiLettersOnlyOutsideTrailBytes)
{
    // 81 61 is "∥", 81 41 is "、": trail bytes that differ only as ASCII letters would.
    const struct {
        std::string a;
        std::string b;
        int sign;
    } cases[] = {
        {"apple", "APPLE", 0},          {"apple", "apply", -1},      {"Apply", "apple", 1},
        {"app", "apple", -1},           {"apple", "app", 1},         {"", "", 0},
        {"", "a", -1},                  {"a_b", "a b", 1},           {"\x81\x61", "\x81\x41", 1},
        {"x\x81\x41", "x\x81\x61", -1}, {"\x81\x41z", "\x81\x41Z", 0}, {"\xC1", "\xE1", -1},
    };
    for (const auto& [a, b, sign] : cases)
        EXPECT_EQ(Sign(CompareHeadwords(a.c_str(), b.c_str())), sign) << a << " / " << b;
    // The count limits how far the comparison goes: three bytes see "app" against "APP", while
    // five reach "e" against "y".
    EXPECT_EQ(CompareHeadwordsN("apple", "APPly", 3), 0);
    EXPECT_LT(CompareHeadwordsN("apple", "APPly", 5), 0);
    // The count is used up just where the shorter text ends, so its terminator is never weighed
    // against the next "p".
    EXPECT_EQ(CompareHeadwordsN("ap", "apple", 2), 0);
}

// The id is only a starting value and can be replaced. In an empty dictionary Begin() equals
// End(), so a walk over it stops at once.
TEST(TemporaryDictionary, StartsEmptyWithItsId)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    EXPECT_EQ(dictionary.GetId(), 30001);
    EXPECT_TRUE(dictionary.IsWritable());
    EXPECT_TRUE(dictionary.GetAttributeBits().IsZero());
    EXPECT_TRUE(dictionary.Begin().Equals(dictionary.End()));
    dictionary.SetId(30003);
    EXPECT_EQ(dictionary.GetId(), 30003);
    dictionary.SetAttributeBits({{1, 2, 3}});
    EXPECT_EQ(dictionary.GetAttributeBits(), (AttributeBits{{1, 2, 3}}));
}

// Headwords that are equal after folding keep the order they were added in, hence "Apple",
// "apple", "APPLE". A word that is the beginning of another, such as "ap", sorts before it.
TEST(TemporaryDictionary, KeepsEntriesInHeadwordOrder)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    for (const char* word : {"pear", "Apple", "banana", "apple", "APPLE", "ap"})
        dictionary.AddEntry(word);
    EXPECT_EQ(AllHeadwords(dictionary), (std::vector<std::string>{"ap", "Apple", "apple", "APPLE", "banana", "pear"}));
}

TEST(TemporaryDictionary, LookUpIgnoresCaseAndKeepsTheOrderOfAdding)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    dictionary.AddEntry("Apple");
    dictionary.AddEntry("apple");
    dictionary.AddEntry("apply");
    EXPECT_EQ(Headwords(dictionary.LookupByText("APPLE")), (std::vector<std::string>{"Apple", "apple"}));
    EXPECT_EQ(Headwords(dictionary.LookupByText("apply")), (std::vector<std::string>{"apply"}));
    // A text look-up needs the whole headword: "appl" finds nothing although two of the headwords
    // begin with it.
    EXPECT_TRUE(dictionary.LookupByText("appl").AtEnd());
}

TEST(TemporaryDictionary, LookUpByPrefix)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    for (const char* word : {"apple", "Apply", "ap", "banana"})
        dictionary.AddEntry(word);
    // Case is ignored here too. "ap" is left out because it is shorter than the prefix.
    EXPECT_EQ(Headwords(dictionary.LookupByPrefix("app")), (std::vector<std::string>{"apple", "Apply"}));
    // An empty prefix fits every headword, so all four entries come back.
    EXPECT_EQ(Headwords(dictionary.LookupByPrefix("")).size(), 4u);
    EXPECT_TRUE(dictionary.LookupByPrefix("c").AtEnd());
}

struct CountingCallback : MaybeAnyLongerCallback {
    int calls = 0;
    void MaybeAnyLonger() override { ++calls; }
};

// The callback is told once for each look-up, whether it finds something or not: the first runs on
// an empty dictionary and still counts, so two look-ups make two calls.
TEST(TemporaryDictionary, TellsTheCallbackAtEveryLookUp)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    CountingCallback callback;
    dictionary.LookupByText("nothing", &callback);
    dictionary.AddEntry("thing");
    dictionary.LookupByText("thing", &callback);
    EXPECT_EQ(callback.calls, 2);
}

// The 1500 bytes asked for are cut to 1023 and so match the shorter entry. The longer one is not
// found even by its own text, which shows that its stored headword was not cut in the same way.
TEST(TemporaryDictionary, CutsLookUpTextsTo1023Bytes)
{
    const std::string longWord(1500, 'q');
    // The raw pointer is kept to reach the look-up that takes a length. The handle is built on it,
    // the test never deletes it, and it is used only while the handle lives.
    auto* rep = new DictionaryRep_EX_Temporary;
    const Dictionary_EX dictionary(rep);
    dictionary.AddEntry(longWord.substr(0, 1023));
    dictionary.AddEntry(longWord);
    const auto found = rep->LookupByText(longWord.c_str(), longWord.size(), nullptr);
    EXPECT_EQ(Headwords(found), (std::vector<std::string>{longWord.substr(0, 1023)}));
}

// A look-up before each addition makes sure that adding still finds the right place once the
// dictionary has been searched. The words go to the front, the middle and the end. The second "d"
// and the "A" meet an equal headword and must land behind it.
TEST(TemporaryDictionary, AddsAfterALookUpInOrder)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    for (const char* word : {"b", "d", "f"})
        dictionary.AddEntry(word);
    for (const char* word : {"a", "c", "e", "g", "d", "A"}) {
        dictionary.LookupByText(word);
        dictionary.AddEntry(word);
    }
    EXPECT_EQ(AllHeadwords(dictionary), (std::vector<std::string>{"a", "A", "b", "c", "d", "d", "e", "f", "g"}));
}

TEST(TemporaryDictionary, FindsAndRemovesByIdentity)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX first = dictionary.AddEntry("same");
    const Entry_EX second = dictionary.AddEntry("same");
    // Both entries have the same headword, so Find must go by identity and return the very entry
    // it was given.
    EXPECT_TRUE(dictionary.Find(second).Current().IsSameEntry(second));
    EXPECT_FALSE(first.IsSameEntry(second));

    // An entry of another dictionary is a stranger even with an equal headword: Find ends at once,
    // and RemoveEntry leaves both entries in place.
    const Dictionary_EX other = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX stranger = other.AddEntry("same");
    EXPECT_TRUE(dictionary.Find(stranger).AtEnd());
    dictionary.RemoveEntry(stranger);
    EXPECT_EQ(AllHeadwords(dictionary).size(), 2u);

    // This look-up runs before the removal so that the next ones prove the removed entry is gone
    // from searches made after an earlier search.
    dictionary.LookupByText("same");
    dictionary.RemoveEntry(first);
    EXPECT_EQ(Headwords(dictionary.LookupByText("same")).size(), 1u);
    EXPECT_TRUE(dictionary.LookupByText("same").Current().IsSameEntry(second));
    EXPECT_STREQ(first.GetHeadwordText(), "same"); // the handle keeps the removed entry
    // "samf" sorts directly after "same", so this shows that the order still holds for entries
    // added after a removal.
    dictionary.AddEntry("samf");
    EXPECT_EQ(AllHeadwords(dictionary), (std::vector<std::string>{"same", "samf"}));
}

TEST(TemporaryDictionary, HeadwordCopies)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry(Sjis(u8"辞書"));
    // The length counts bytes, not characters: two characters of two bytes each make 4.
    EXPECT_EQ(entry.GetHeadwordLength(), 4);
    char buffer[8];
    // The buffer starts full of "x" so that the zeros CopyHeadword writes behind the text can be
    // seen: 4 bytes of text, then 8 - 4 = 4 zeros.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    entry.CopyHeadword(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, 8), Sjis(u8"辞書") + std::string(4, '\0'));
    // With room for 2 bytes both are used for text and no terminator is written, so the buffer
    // must be read with an explicit length, as the next line does.
    entry.CopyHeadword(buffer, 2);
    EXPECT_EQ(std::string(buffer, 2), Sjis(u8"辞"));
    EXPECT_EQ(entry.GetHeadword(), Sjis(u8"辞書"));
}

TEST(TemporaryEntry, NewFinePOSesComeFirstWithInitialValues)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("run");
    const FinePOS_EX first = entry.AddFinePOS();
    const FinePOS_EX second = entry.AddFinePOS();
    // A new record goes in front of the older ones, so the second one added is listed first.
    EXPECT_EQ(Locators(entry.GetFinePOSes()), (std::vector<Locator>{second.GetLocator(), first.GetLocator()}));
    EXPECT_EQ(first.GetSourcePOS(), 0);
    EXPECT_EQ(first.GetFinePOSWeight(), 0);
    EXPECT_EQ(first.GetFinePOSClass(), 0);
    EXPECT_FALSE(first.GetFinePOSFlagA() || first.GetFinePOSFlagB() || first.GetFinePOSFlagC() ||
                 first.GetFinePOSFlagD() || first.GetFinePOSFlagE() || first.GetFinePOSFlagF() ||
                 first.GetFinePOSFlagG());
    EXPECT_EQ(first.GetSourceSubPOS(), SourceSubPOS{});
    EXPECT_EQ(first.GetFinePOSItemCount(), 0);
    EXPECT_TRUE(first.GetParaphrases().AtEnd());
    // A record that has joined no group is its own leader.
    EXPECT_TRUE(first.GetCFLeader().IsSame(first));
}

TEST(TemporaryEntry, FinePOSFieldsKeepTheirWidths)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("w").AddFinePOS();
    finePOS.SetSourcePOS(54);
    finePOS.SetFinePOSWeight(-1152);
    finePOS.SetFinePOSFlagA(true);
    finePOS.SetFinePOSFlagG(true);
    EXPECT_EQ(finePOS.GetSourcePOS(), 54);
    EXPECT_EQ(finePOS.GetFinePOSWeight(), -1152);
    EXPECT_TRUE(finePOS.GetFinePOSFlagA());
    EXPECT_TRUE(finePOS.GetFinePOSFlagG());
    EXPECT_FALSE(finePOS.GetFinePOSFlagB());
    // The class is held in four signed bits, giving a range of -8 to 7. Storing 8 (binary 1000)
    // therefore reads as -8, and 17 (10001) loses its top bit and reads as 1. Values beyond the
    // range wrap without an error.
    const struct {
        int stored;
        int read;
    } classes[] = {{5, 5}, {7, 7}, {8, -8}, {-1, -1}, {17, 1}};
    for (const auto& [stored, read] : classes) {
        finePOS.SetFinePOSClass(stored);
        EXPECT_EQ(finePOS.GetFinePOSClass(), read) << stored;
    }
}

TEST(TemporaryEntry, SubPartOfSpeechTextsAreCutTo100Bytes)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("w").AddFinePOS();
    const std::string longText(150, 'x');
    finePOS.SetSourceSubPOS(SourceSubPOS::From(longText, "P1I0", ""));
    const SourceSubPOS texts = finePOS.GetSourceSubPOS();
    EXPECT_EQ(texts.Text(0), std::string(100, 'x'));
    EXPECT_EQ(texts.Text(1), "P1I0");
    EXPECT_EQ(texts.Text(2), "");
    // The texts can be read as a copy, through a pointer or as views, and all three must show the
    // same stored, already cut text.
    EXPECT_EQ(finePOS.GetSourceSubPOSText()->Text(1), "P1I0");
    const std::string cut(100, 'x');
    EXPECT_EQ(finePOS.GetSourceSubPOSViews(), std::optional(SourceSubPOSViews{cut, "P1I0", ""}));
}

TEST(TemporaryEntry, ParaphrasesHaveTheirFieldsAndWidths)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("w").AddFinePOS();
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    EXPECT_EQ(paraphrase.GetTranslation(), "");
    EXPECT_EQ(paraphrase.GetParaphraseNote(), "");
    EXPECT_EQ(paraphrase.GetParaphraseWord(), 0u);
    EXPECT_EQ(paraphrase.GetTranslationInflectionPattern(), 0);
    // A paraphrase can name the record that owns it.
    EXPECT_TRUE(paraphrase.GetFinePOS().IsSame(finePOS));

    paraphrase.SetTranslation(Sjis(u8"林檎"));
    paraphrase.SetParaphraseWord(0xDEADBEEF);
    paraphrase.SetParaphraseWeight(-815);
    paraphrase.SetParaphraseFlagA(true);
    paraphrase.SetTranslationInflectionPattern(269);
    EXPECT_EQ(paraphrase.GetTranslation(), Sjis(u8"林檎"));
    // This value has its top bit set, so it shows that all 32 bits are kept and that the word is
    // read as unsigned.
    EXPECT_EQ(paraphrase.GetParaphraseWord(), 0xDEADBEEFu);
    EXPECT_EQ(paraphrase.GetParaphraseWeight(), -815);
    EXPECT_TRUE(paraphrase.GetParaphraseFlagA());
    EXPECT_EQ(paraphrase.GetTranslationInflectionPattern(), 269);
    // The inflection pattern is held in ten signed bits, -512 to 511. The 269 above fits, but 600
    // is past the top and reads as 600 - 1024 = -424.
    paraphrase.SetTranslationInflectionPattern(600);
    EXPECT_EQ(paraphrase.GetTranslationInflectionPattern(), 600 - 1024);
    paraphrase.SetParaphraseClass(3);
    EXPECT_EQ(paraphrase.GetParaphraseClass(), 3);
    // The paraphrase class has three signed bits, so 3 is the largest value kept, and 4 (binary
    // 100) reads as -4.
    paraphrase.SetParaphraseClass(4);
    EXPECT_EQ(paraphrase.GetParaphraseClass(), -4);
}

TEST(TemporaryEntry, TranslationsOfEveryLengthAreKeptWhole)
{
    // Short translations live in recycled blocks of 32 bytes, longer ones on the heap: each
    // replaces the one before, on either side of the block's size.
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("w").AddFinePOS();
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    // A second paraphrase is rewritten in turn with the first, so a block shared by mistake or
    // handed out too early would show as a damaged text.
    const Paraphrase_EX other = finePOS.AddParaphrase();
    for (const std::size_t length : {31, 0, 32, 15, 33, 300, 16, 1}) {
        // The letter depends on the length, for example 31 % 26 = 5 gives "f" and 32 % 26 = 6
        // gives "g", so bytes left over from an earlier text cannot pass for the new one.
        const std::string text(length, static_cast<char>('a' + length % 26));
        paraphrase.SetTranslation(text);
        other.SetTranslation(text + "x");
        EXPECT_EQ(paraphrase.GetTranslation(), text) << length;
        EXPECT_EQ(other.GetTranslation(), text + "x") << length;
    }
}

TEST(TemporaryEntry, NotesAndAttributeBitsAreRemovedByEmptyValues)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Paraphrase_EX paraphrase = dictionary.AddEntry("w").AddFinePOS().AddParaphrase();
    EXPECT_EQ(paraphrase.GetParaphraseAttributeBitsPointer(), nullptr);
    paraphrase.SetParaphraseAttributeBits({{0, 0x10, 0}});
    ASSERT_NE(paraphrase.GetParaphraseAttributeBitsPointer(), nullptr);
    EXPECT_EQ(paraphrase.GetParaphraseAttributeBits(), (AttributeBits{{0, 0x10, 0}}));
    // All-zero bits are not stored but remove what was there: the pointer is null again, while the
    // getter by value still answers with zero bits.
    paraphrase.SetParaphraseAttributeBits({});
    EXPECT_EQ(paraphrase.GetParaphraseAttributeBitsPointer(), nullptr);
    EXPECT_TRUE(paraphrase.GetParaphraseAttributeBits().IsZero());

    paraphrase.SetParaphraseNote("(NP* :+wo:Acc)");
    EXPECT_EQ(paraphrase.GetParaphraseNote(), "(NP* :+wo:Acc)");
    paraphrase.SetParaphraseNote("");
    EXPECT_EQ(paraphrase.GetParaphraseNote(), "");
}

TEST(TemporaryEntry, SemanticSlotsAreCopiedFieldByField)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Paraphrase_EX paraphrase = dictionary.AddEntry("w").AddFinePOS().AddParaphrase();
    // The braces zero every slot, so the fields the test leaves alone are read as 0 codes and
    // empty names.
    SemanticSlots slots{};
    slots[0].flags = 0xFB; // slot flags 3, the other bits no part of the value
    slots[0].codes = {198, -49, 0, 77};
    // Names hold at most twelve characters: of these sixteen letters only "a" to "l" come back.
    FeatureSet::SetName(slots[0].firstName, "abcdefghijklmnop");
    FeatureSet::SetName(slots[0].secondName, "second");
    slots[1].codes[0] = 5;
    FeatureSet::SetName(slots[1].secondName, "lost");
    paraphrase.SetSemanticSlots(slots);

    const SemanticSlots read = paraphrase.GetSemanticSlots();
    EXPECT_EQ(read[0].SlotFlags(), 3);
    EXPECT_EQ(read[0].codes[0], 198);
    EXPECT_EQ(read[0].codes[1], -49);
    EXPECT_EQ(read[0].codes[3], 0); // codes after the first 0 are not copied
    EXPECT_EQ(FeatureSet::NameText(read[0].firstName), "abcdefghijkl");
    EXPECT_EQ(FeatureSet::NameText(read[0].secondName), "second");
    EXPECT_EQ(read[1].codes[0], 5);
    EXPECT_EQ(FeatureSet::NameText(read[1].secondName), ""); // the first name is empty
    EXPECT_EQ(paraphrase.GetSemanticSlotsPointer()->at(0).codes[1], -49);
}

// A member reads through its leader. Once "went" has joined "go", it shows the paraphrase and
// items of "go", but it may not change them.
TEST(TemporaryEntry, ItemsAndParaphrasesBelongToTheGroupLeader)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX go = dictionary.AddEntry("go").AddFinePOS();
    const FinePOS_EX went = dictionary.AddEntry("went").AddFinePOS();
    go.AddParaphrase().SetTranslation("i-");
    go.SetFinePOSItems({{3, 100}, {7, 20}});
    went.JoinCF(go);

    EXPECT_TRUE(went.GetCFLeader().IsSame(go));
    EXPECT_EQ(Translations(went), (std::vector<std::string>{"i-"}));
    EXPECT_EQ(went.GetFinePOSItemCount(), 2);
    EXPECT_EQ(went.GetFinePOSItems(), (FinePOSItems{{3, 100}, {7, 20}}));
    EXPECT_THROW(went.AddParaphrase(), CannotSetThatOnCF);
    // Even an empty list is refused on a member, so clearing the items has to go through the
    // leader.
    EXPECT_THROW(went.SetFinePOSItems({}), CannotSetThatOnCF);
    EXPECT_THROW(went.RemoveParaphrase(go.GetParaphrases().Current()), CannotSetThatOnCF);
    EXPECT_EQ(Translations(go), (std::vector<std::string>{"i-"}));
    // The paraphrase was reached through the member, yet it names the leader as its owner.
    EXPECT_TRUE(went.GetParaphrases().Current().GetFinePOS().IsSame(go));
}

TEST(TemporaryEntry, JoinCFMovesAWholeGroupsLeader)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("e");
    const FinePOS_EX leader = entry.AddFinePOS();
    const FinePOS_EX first = entry.AddFinePOS();
    const FinePOS_EX second = entry.AddFinePOS();
    const FinePOS_EX third = dictionary.AddEntry("other").AddFinePOS();
    first.JoinCF(leader);
    second.JoinCF(leader);
    // A newcomer is placed directly behind the leader, ahead of earlier members: first the group
    // is leader, first, and then leader, second, first.
    EXPECT_EQ(Locators(leader.GetCFMembers()),
              (std::vector<Locator>{leader.GetLocator(), second.GetLocator(), first.GetLocator()}));

    // When a leader joins another group it goes alone. The member next behind it, here second,
    // takes over the old group, and first stays in it.
    leader.JoinCF(third);
    EXPECT_EQ(Locators(third.GetCFMembers()), (std::vector<Locator>{third.GetLocator(), leader.GetLocator()}));
    EXPECT_TRUE(first.GetCFLeader().IsSame(second));
    EXPECT_EQ(Locators(first.GetCFMembers()), (std::vector<Locator>{second.GetLocator(), first.GetLocator()}));

    // A leader given that is a member of another group leads a group of its own first.
    third.JoinCF(first);
    EXPECT_TRUE(first.GetCFLeader().IsSame(first));
    EXPECT_EQ(Locators(first.GetCFMembers()), (std::vector<Locator>{first.GetLocator(), third.GetLocator()}));
    // By leaving to lead its own group, first has taken the only other member away, so second
    // remains as a group of one.
    EXPECT_EQ(Locators(second.GetCFMembers()), (std::vector<Locator>{second.GetLocator()}));
    // Moving third also ended its lead over leader, which was the one member left there and so now
    // leads itself.
    EXPECT_TRUE(leader.GetCFLeader().IsSame(leader));

    // Joining the group one is in already changes nothing.
    third.JoinCF(first);
    EXPECT_EQ(Locators(first.GetCFMembers()), (std::vector<Locator>{first.GetLocator(), third.GetLocator()}));
}

TEST(TemporaryEntry, RemovingAFinePOSLeavesItsGroup)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("e");
    const FinePOS_EX leader = entry.AddFinePOS();
    const FinePOS_EX member = entry.AddFinePOS();
    const FinePOS_EX last = entry.AddFinePOS();
    member.JoinCF(leader);
    last.JoinCF(leader);
    // This paraphrase is held by the leader and is lost with it: the group's new leader does not
    // inherit it.
    leader.AddParaphrase();
    entry.RemoveFinePOS(leader);
    EXPECT_EQ(Locators(entry.GetFinePOSes()), (std::vector<Locator>{last.GetLocator(), member.GetLocator()}));
    // The group stood as leader, last, member, so removing the first of them hands the lead to
    // last.
    EXPECT_TRUE(member.GetCFLeader().IsSame(last));
    EXPECT_TRUE(member.GetParaphrases().AtEnd());

    const Dictionary_EX other = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX stranger = other.AddEntry("s").AddFinePOS();
    // A record of another dictionary's entry is ignored, and the two remaining records stay.
    entry.RemoveFinePOS(stranger);
    EXPECT_EQ(Locators(entry.GetFinePOSes()).size(), 2u);
}

TEST(TemporaryEntry, EntriesOfEveryKindLiveTogether)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX noun = dictionary.AddEntry("apple");
    const FinePOS_EX nounSense = noun.AddFinePOS();
    nounSense.SetSourcePOS(22);
    nounSense.AddParaphrase().SetTranslation(Sjis(u8"林檎"));
    const Entry_EX verb = dictionary.AddEntry("read");
    const FinePOS_EX verbSense = verb.AddFinePOS();
    verbSense.SetSourcePOS(54);
    const Paraphrase_EX reading = verbSense.AddParaphrase();
    reading.SetTranslation(Sjis(u8"読") + "m-");
    verbSense.AddParaphrase().SetTranslation(Sjis(u8"読書") + "su-");
    const Entry_EX past = dictionary.AddEntry("read");
    // The second "read" gets no paraphrases of its own. Its record joins the verb's group and
    // shows whatever the verb's record holds.
    past.AddFinePOS().JoinCF(verbSense);
    const Entry_EX adjective = dictionary.AddEntry("quiet");
    const FinePOS_EX adjectiveSense = adjective.AddFinePOS();
    adjectiveSense.SetSourcePOS(3);
    adjectiveSense.AddParaphrase().SetTranslation(Sjis(u8"静か"));

    EXPECT_EQ(AllHeadwords(dictionary), (std::vector<std::string>{"apple", "quiet", "read", "read"}));
    EXPECT_EQ(Translations(verbSense), (std::vector<std::string>{Sjis(u8"読書") + "su-", Sjis(u8"読") + "m-"}));
    const auto entries = dictionary.LookupByText("read");
    EXPECT_EQ(Headwords(entries).size(), 2u);
    // The removal is made on the leader and seen through the member, which is left with the one
    // remaining translation.
    verbSense.RemoveParaphrase(reading);
    EXPECT_EQ(Translations(past.GetFinePOSes().Current()), (std::vector<std::string>{Sjis(u8"読書") + "su-"}));
}

TEST(TemporaryDictionary, LearnsPairsAndForgetsThemWithTheirRecords)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    DictionaryLearningInterface_* learning = dictionary.GetLearningInterface(true);
    ASSERT_NE(learning, nullptr);
    // The interface is found by its exact name: neither one letter more nor a shortened name is
    // accepted, and both give null.
    EXPECT_EQ(dictionary.GetInterface("DictionaryLearningInterface"), learning);
    EXPECT_EQ(dictionary.GetInterface("DictionaryLearningInterfaceX"), nullptr);
    EXPECT_EQ(dictionary.GetInterface("DictionaryLearning"), nullptr);
    EXPECT_EQ(dictionary.GetInterface("LowerCaseWordsInterface_"), nullptr);
    EXPECT_TRUE(learning->IsLearningActive());

    const Entry_EX entry = dictionary.AddEntry("w");
    const FinePOS_EX finePOS = entry.AddFinePOS();
    const Paraphrase_EX first = finePOS.AddParaphrase();
    const Paraphrase_EX second = finePOS.AddParaphrase();
    float value = 0;
    EXPECT_FALSE(learning->GetLearnedValue(finePOS, first, &value));
    learning->SetLearnedValue(finePOS, first, 0.25f);
    learning->SetLearnedValue(finePOS, second, -1.0f);
    // A second value for the same pair replaces the first, so 0.5 is read back and not 0.25.
    learning->SetLearnedValue(finePOS, first, 0.5f);
    EXPECT_TRUE(learning->GetLearnedValue(finePOS, first, &value));
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(learning->HasLearnedValue(finePOS, second));

    // Removing a paraphrase takes its learned value along but leaves the values of the record's
    // other paraphrases.
    finePOS.RemoveParaphrase(second);
    EXPECT_FALSE(learning->HasLearnedValue(finePOS, second));
    EXPECT_TRUE(learning->HasLearnedValue(finePOS, first));
    learning->ForgetLearnedValue(finePOS, first);
    EXPECT_FALSE(learning->HasLearnedValue(finePOS, first));

    const FinePOS_EX kept = entry.AddFinePOS();
    const Paraphrase_EX keptParaphrase = kept.AddParaphrase();
    learning->SetLearnedValue(kept, keptParaphrase, 0.3f);
    // The pair was forgotten above and is learned anew, so that its loss below can only come from
    // removing the record. The kept record's value shows that nothing else goes with it.
    learning->SetLearnedValue(finePOS, first, 0.1f);
    entry.RemoveFinePOS(finePOS);
    EXPECT_FALSE(learning->HasLearnedValue(finePOS, first));
    EXPECT_TRUE(learning->HasLearnedValue(kept, keptParaphrase));
    learning->ForgetAllLearnedValues();
    EXPECT_FALSE(learning->HasLearnedValue(kept, keptParaphrase));
}

// Every change of what a look-up finds moves the change serial; reading moves nothing.
TEST(TemporaryDictionary, ChangeSerialMovesWithEveryChange)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("w");
    const FinePOS_EX finePOS = entry.AddFinePOS();
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    const FinePOS_EX member = entry.AddFinePOS();
    DictionaryLearningInterface_* learning = dictionary.GetLearningInterface(true);
    // The flag tells whether the serial must differ after the action has run.
    struct Step {
        const char* name;
        std::function<void()> run;
        bool moves;
    };
    // The steps share the same records and run in this order, so an action that needs a record
    // must come before the one that removes it, and removing the entry comes last. Setting items
    // or semantic slots to empty counts as a change although none had been set before.
    const Step steps[] = {
        {"look-up", [&] { (void)dictionary.LookupByText("w"); }, false},
        {"reading",
         [&] {
             (void)finePOS.GetSourceSubPOS();
             (void)paraphrase.GetTranslation();
         },
         false},
        {"category", [&] { finePOS.SetSourcePOS(22); }, true},
        {"flag", [&] { finePOS.SetFinePOSFlagE(true); }, true},
        {"weight", [&] { finePOS.SetFinePOSWeight(5); }, true},
        {"sub-part-of-speech", [&] { finePOS.SetSourceSubPOS(SourceSubPOS::From("P1I0")); }, true},
        {"items", [&] { finePOS.SetFinePOSItems({}); }, true},
        {"group", [&] { member.JoinCF(finePOS); }, true},
        {"translation", [&] { paraphrase.SetTranslation("x"); }, true},
        {"paraphrase weight", [&] { paraphrase.SetParaphraseWeight(3); }, true},
        {"semantic slots", [&] { paraphrase.SetSemanticSlots({}); }, true},
        {"note", [&] { paraphrase.SetParaphraseNote("n"); }, true},
        {"learned value", [&] { learning->SetLearnedValue(finePOS, paraphrase, 0.5f); }, true},
        {"learned value read", [&] { (void)learning->HasLearnedValue(finePOS, paraphrase); }, false},
        {"learned value forgotten", [&] { learning->ForgetLearnedValue(finePOS, paraphrase); }, true},
        {"paraphrase added", [&] { finePOS.AddParaphrase(); }, true},
        {"paraphrase removed", [&] { finePOS.RemoveParaphrase(paraphrase); }, true},
        {"FinePOS added", [&] { entry.AddFinePOS(); }, true},
        {"FinePOS removed", [&] { entry.RemoveFinePOS(member); }, true},
        {"entry added", [&] { dictionary.AddEntry("v"); }, true},
        {"entry removed", [&] { dictionary.RemoveEntry(entry); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The serial is read anew before each step, so each action is judged by itself.
        const std::optional<std::uint64_t> before = dictionary.GetRep()->ChangeSerial();
        step.run();
        // Two empty optionals compare equal, so without this check a dictionary that gave no
        // serial would pass the steps that must not move it.
        ASSERT_TRUE(before.has_value());
        // Only a difference is asked for, not its direction or size, so one action may move the
        // serial more than once.
        EXPECT_EQ(dictionary.GetRep()->ChangeSerial() != before, step.moves);
    }
}

// Only a recorded value of exactly -1 counts: none, values near it and other values do not.
TEST(HasMinusOneWeight, AsksForARecordedValueOfExactlyMinusOne)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const FinePOS_EX finePOS = dictionary.AddEntry("off").AddFinePOS();
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    paraphrase.SetTranslation("x");
    DictionaryLearningInterface_& learning = *dictionary.GetLearningInterface(false);
    EXPECT_FALSE(HasMinusOneWeight(learning, finePOS, paraphrase));
    // The first value is the float next to -1 on the side of zero, so a comparison with any
    // tolerance would fail here.
    for (const float value : {-0.99999994f, -0.5f, 0.0f, 1.0f}) {
        learning.SetLearnedValue(finePOS, paraphrase, value);
        EXPECT_FALSE(HasMinusOneWeight(learning, finePOS, paraphrase)) << value;
    }
    learning.SetLearnedValue(finePOS, paraphrase, -1.0f);
    EXPECT_TRUE(HasMinusOneWeight(learning, finePOS, paraphrase));
    // Forgetting the value returns the pair to the state of having none, which does not count as
    // -1.
    learning.ForgetLearnedValue(finePOS, paraphrase);
    EXPECT_FALSE(HasMinusOneWeight(learning, finePOS, paraphrase));
}

} // namespace
