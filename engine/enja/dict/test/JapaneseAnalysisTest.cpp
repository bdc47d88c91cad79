/*
 * These tests follow Japanese translations from the written word to a romanised internal notation
 * and back. ToInternalJapanese picks a rule for a word and its class and yields a notation with a
 * form slot; BaseFormForPattern reverses that, and InflectTranslation builds inflected forms from
 * a notation and a pattern. Two large row tables drive these paths, with literals written in UTF-8
 * and passed through Sjis before they are used. Further tests cover the grammar symbol classes,
 * the rewriting of copula endings in both directions, and the cleaning of stored translations
 * before they are inflected.
 */
#include "engine/enja/dict/JapaneseAnalysis.h"

#include "engine/enja/dict/CopulaRewrite.h"
#include "engine/enja/dict/TranslationInflection.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace enja;
using enja::test::Sjis;

// A pattern number is the position of its name in JapaneseCategoryNames. A name that is not in the
// list gives the list's size instead of an error, so a misspelt name shows up as a failing
// expectation elsewhere.
int Pattern(std::string_view name)
{
    const auto names = JapaneseCategoryNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(JapaneseAnalysisTables, HoldTheGivenCounts)
{
    EXPECT_EQ(data::kFormSlotNamesCount, 63u);
    EXPECT_EQ(data::kAnalysisRulesCount, 92u);
    EXPECT_EQ(CopulaPairs().size(), 50u);
    // The same form stands at positions 0 and 11. A search by form stops at the first, which the
    // test of the forward rewrite relies on.
    EXPECT_EQ(CopulaPairs()[0].form, "dehanaiyouni");
    EXPECT_EQ(CopulaPairs()[11].form, "dehanaiyouni");
    EXPECT_EQ(CopulaPairs()[49].stem, "deaQ-ta");
}

TEST(FormSlots, NamesNumbersAndPatterns)
{
    EXPECT_STREQ(FormSlotName(1), "ADJ");
    EXPECT_STREQ(FormSlotName(54), "VCk");
    EXPECT_STREQ(FormSlotName(63), "CONJ");
    // Slots are numbered from 1 to 63, so 0 is free to mean "no slot", and both neighbours of the
    // range give null.
    EXPECT_EQ(FormSlotName(0), nullptr);
    EXPECT_EQ(FormSlotName(64), nullptr);
    EXPECT_EQ(FormSlotIndex(":VCk"), 54);
    // The leading colon is part of what is looked up: ":VCk" gives 54 and the bare name gives 0.
    EXPECT_EQ(FormSlotIndex("VCk"), 0);
    EXPECT_EQ(FormSlotIndex(":nothing"), 0);
    EXPECT_EQ(PatternOfFormSlot(54), Pattern("VCk"));
    EXPECT_EQ(PatternOfFormSlot(44), Pattern("NAno"));
    // A number beyond the 63 slots comes back unchanged.
    EXPECT_EQ(PatternOfFormSlot(70), 70);
}

TEST(SymbolClasses, FollowTheCategoryNames)
{
    // The list sets near misses beside real matches: ADJUNCT begins like ADJ, NCOMP like N, and
    // VIx has a letter where VI01 has digits. The position of each name is its symbol code.
    const char* const names[] = {"<<BAD>>", "ADJ", "ADJP", "ADJUNCT", "ADV", "N", "NP", "NCOMP",
                                 "VI01",    "VT7", "VP",   "PREP2",   "V",   "VIx", "N1"};
    GrammarTableSet tables;
    tables.categoryNames = names;
    // Declared after names and tables, so it is destroyed before the data it refers to.
    const test::ScopedGrammarTables installed(tables);
    const int expected[] = {-1, 0, 0, -1, 1, 2, 2, -1, 3, 3, -1, 5, -1, -1, 2};
    for (int code = 0; code < static_cast<int>(std::size(names)); ++code)
        EXPECT_EQ(TranslationClassOfSymbol(code), expected[code]) << names[code];
    // There are fifteen names, so 15 is the first code past the end.
    EXPECT_EQ(TranslationClassOfSymbol(15), -1);
    // This mapping wants the exact names ADJ, ADV, N and V and gives 255 for the rest, where the
    // one above gives -1. They also disagree: V is 3 here and -1 above, while N1 is 255 here and 2
    // above.
    const int fromSymbol[] = {255, 0, 255, 255, 1, 2, 255, 255, 255, 255, 255, 255, 3, 255, 255};
    for (int code = 0; code < static_cast<int>(std::size(names)); ++code)
        EXPECT_EQ(ClassFromSymbol(code), fromSymbol[code]) << names[code];
}

TEST(SymbolClasses, PhraseCodesHaveNoClass)
{
    // A code this high must be answered without reading past the end of the names.
    EXPECT_EQ(TranslationClassOfSymbol(15000), -1);
    EXPECT_EQ(ClassFromSymbol(15000), 255);
    EXPECT_EQ(TranslationClassOfSymbol(54), 3);
    EXPECT_EQ(TranslationClassOfSymbol(1003), 3);
}

// Japanese words of every class: the word, its class, the past form the user chose (empty
// when the word has one form), the internal notation and the form slot.
struct Analysed {
    std::u8string_view word;
    int translationClass;
    // Rows of class 0 hold a base verb here instead of a past form: 死んだ may come from 死む or 死ぬ,
    // and this text decides which slot is chosen.
    std::u8string_view pastForm;
    // Braces enclose the part kept as written, the letters after them are romanised, and "-" marks
    // the stem boundary: 読む becomes {読}m-.
    std::u8string_view notation;
    const char* slot;
};

// The order of rows matters, as the thread test picks rows 0, 5, 10 and 15 and expects the first
// form of their rule. Row 2 would not do there: 書く with 書った has slot VCik, but its first form is
// VCk.
const Analysed kAnalysed[] = {
    {u8"読む", 3, u8"", u8"{読}m-", "VCm"},
    {u8"書く", 3, u8"書いた", u8"{書}k-", "VCk"},
    {u8"書く", 3, u8"書った", u8"{書}k-", "VCik"},
    {u8"行く", 3, u8"", u8"{行}k-", "VCik"},
    {u8"泳ぐ", 3, u8"", u8"{泳}g-", "VCg"},
    {u8"遊ぶ", 3, u8"", u8"{遊}b-", "VCb"},
    {u8"死ぬ", 3, u8"", u8"{死}n-", "VCn"},
    {u8"話す", 3, u8"", u8"{話}s-", "VCs"},
    {u8"待つ", 3, u8"", u8"{待}t-", "VCt"},
    {u8"取る", 3, u8"", u8"{取}r-", "VCr"},
    {u8"買う", 3, u8"買った", u8"{買}w-", "VCw"},
    {u8"問う", 3, u8"問うた", u8"{問}w-", "VCww"},
    {u8"見る", 3, u8"", u8"{見}-", "VV"},
    {u8"食べる", 3, u8"食べた", u8"{食べ}-", "VV"},
    {u8"帰る", 3, u8"", u8"{帰}r-", "VCr"},
    {u8"来る", 3, u8"", u8"{来}-", "Vku"},
    {u8"くる", 3, u8"きた", u8"{}ku-", "Vku"},
    {u8"する", 3, u8"した", u8"{}su-", "Vsu"},
    {u8"信ずる", 3, u8"信じた", u8"{信}zu-", "Vzu"},
    {u8"信ずる", 3, u8"信ずった", u8"{信}zur-", "VCr"},
    {u8"高い", 0, u8"", u8"{高}-", "ADJ"},
    {u8"静かな", 0, u8"", u8"{静か}", "NAna"},
    {u8"静かの", 0, u8"", u8"{静か}", "NAno"},
    {u8"行くべき", 0, u8"", u8"{行く}-beki", "NAbeki"},
    {u8"見ている", 0, u8"", u8"{見}-", "ADJTAtevv"},
    {u8"書いている", 0, u8"", u8"{書}i-", "ADJTAteck"},
    {u8"死んだ", 0, u8"死む", u8"{死}N-", "ADJDAcm"},
    {u8"死んだ", 0, u8"死ぬ", u8"{死}N-", "ADJDAcn"},
    {u8"持っている", 0, u8"持つ", u8"{持}Q-", "ADJTAtect"},
    {u8"困った", 0, u8"困る", u8"{困}Q-", "ADJTAcr"},
    {u8"来た", 0, u8"", u8"{来}-", "ADJTAku"},
    {u8"ある", 0, u8"", u8"{} ar-", "VADJcr"},
    {u8"読む", 0, u8"", u8"{読}m-", "VADJcm"},
    {u8"ゆっくり", 1, u8"", u8"{ゆっくり}", "ADV"},
    {u8"本", 2, u8"", u8"{本}", "N"},
    {u8"そして", 4, u8"", u8"{そして}", "CONJ"},
    {u8"机の", 5, u8"", u8"{机}-", "NAno"},
    {u8"上", 5, u8"", u8"{上}", "DET"},
    {u8"ゆっくりと", 6, u8"", u8"{ゆっくりと}", "ADV"},
};

TEST(JapaneseAnalysis, WordsOfEveryClassReachTheirNotation)
{
    for (const auto& a : kAnalysed) {
        std::string notation;
        std::string slot;
        const std::string word = Sjis(a.word);
        EXPECT_EQ(ToInternalJapanese(word, a.translationClass, Sjis(a.pastForm), &notation, &slot), 0)
            << a.slot << ' ' << a.translationClass;
        EXPECT_EQ(notation, Sjis(a.notation)) << a.slot;
        EXPECT_EQ(slot, a.slot);
        // An empty choice counts as offered when the word has a single form, which is why rows
        // with an empty pastForm pass too.
        EXPECT_TRUE(IsOfferedPastForm(a.translationClass, word, Sjis(a.pastForm))) << a.slot;
    }
}

TEST(JapaneseAnalysis, BaseFormsLeadBackToTheWords)
{
    for (const auto& a : kAnalysed) {
        std::string base;
        // The class is needed besides the slot and notation, because a notation alone can belong
        // to several classes: {読}m- occurs under class 3 with VCm and under class 0 with VADJcm.
        EXPECT_EQ(BaseFormForPattern(Sjis(a.notation), a.translationClass, Pattern(a.slot), &base), 0) << a.slot;
        EXPECT_EQ(base, Sjis(a.word)) << a.slot;
    }
}

// This word cannot be a row of kAnalysed, since the way back does not return it: the notation is
// the same as that of 静かの.
TEST(JapaneseAnalysis, ABareNaAdjectiveTakesTheLastRule)
{
    std::string notation;
    std::string slot;
    EXPECT_EQ(ToInternalJapanese(Sjis(u8"静か"), 0, "", &notation, &slot), 0);
    EXPECT_EQ(notation, Sjis(u8"{静か}"));
    EXPECT_EQ(slot, "NAno");
    // The first form of slot NAno is that of the rule for "no", so its base form ends in の.
    std::string base;
    EXPECT_EQ(BaseFormForPattern(notation, 0, Pattern("NAno"), &base), 0);
    EXPECT_EQ(base, Sjis(u8"静かの"));
}

TEST(JapaneseAnalysis, AmbiguousWordsOfferTheirPastForms)
{
    const auto kaku = JapaneseForms(3, Sjis(u8"書く"));
    EXPECT_EQ(kaku.status, 0);
    // Zero stands for a word with one form. Both 1 and 2 occur for words with several, so test for
    // nonzero rather than for a count: 持っている has 1 with four forms.
    EXPECT_EQ(kaku.ambiguity, 2);
    ASSERT_EQ(kaku.forms.size(), 2u);
    EXPECT_STREQ(kaku.forms[0].slot, "VCk");
    EXPECT_STREQ(kaku.forms[1].slot, "VCik");
    EXPECT_EQ(kaku.pastForms[0], Sjis(u8"書いた"));
    EXPECT_EQ(kaku.pastForms[1], Sjis(u8"書った"));
    // An entry past the last form can be read and is empty.
    EXPECT_EQ(kaku.pastForms[2], "");

    const auto motteiru = JapaneseForms(0, Sjis(u8"持っている"));
    EXPECT_EQ(motteiru.ambiguity, 1);
    EXPECT_EQ(motteiru.forms.size(), 4u);
    // The choices for this class 0 word are base verbs, and the fourth of them is 持う.
    EXPECT_EQ(motteiru.pastForms[3], Sjis(u8"持う"));

    const auto miru = JapaneseForms(3, Sjis(u8"見る"));
    EXPECT_EQ(miru.ambiguity, 0);
    EXPECT_STREQ(miru.forms[0].slot, "VV");

    // 書く has two forms, so an empty choice does not settle it. 見る has one, so naming a past form
    // is refused, even the correct 見た.
    EXPECT_FALSE(IsOfferedPastForm(3, Sjis(u8"書く"), ""));
    EXPECT_FALSE(IsOfferedPastForm(3, Sjis(u8"見る"), Sjis(u8"見た")));
}

TEST(JapaneseAnalysis, ChoosesTheFirstFormWhenThePastFormIsNotOffered)
{
    std::string notation;
    std::string slot;
    // An unknown choice is no error: the status is 0 and the first form is taken. Callers that
    // need to know must ask IsOfferedPastForm.
    EXPECT_EQ(ToInternalJapanese(Sjis(u8"書く"), 3, Sjis(u8"書かない"), &notation, &slot), 0);
    EXPECT_EQ(slot, "VCk");
    // Either output may be left out, the notation by passing null and the slot by omitting the
    // argument.
    EXPECT_EQ(ToInternalJapanese(Sjis(u8"書く"), 3, Sjis(u8"書った"), nullptr), 0);
}

TEST(JapaneseAnalysis, BoundaryRulesNeedASyllableStart)
{
    std::string slot;
    // "iteiru" ends ちている inside the syllable "ti", so the later "teiru" rule fits.
    ToInternalJapanese(Sjis(u8"落ちている"), 0, "", nullptr, &slot);
    EXPECT_EQ(slot, "ADJTAtevv");
    // Here い is a syllable of its own, so the "iteiru" ending starts on a syllable boundary and
    // its rule applies.
    ToInternalJapanese(Sjis(u8"書いている"), 0, "", nullptr, &slot);
    EXPECT_EQ(slot, "ADJTAteck");
    // "i" ends 待ち inside "ti": no adjective; the word falls to the last rule.
    ToInternalJapanese(Sjis(u8"待ち"), 0, "", nullptr, &slot);
    EXPECT_EQ(slot, "NAno");
}

TEST(JapaneseAnalysis, WordsNoRuleFitsAndBrokenTexts)
{
    // The cases are a noun and a Latin word taken as verbs, classes out of range on both sides,
    // and an empty text. Two texts are broken: 0x82 opens a two-byte Shift JIS character, but in
    // one nothing follows and in the other comes 0x20, which cannot be a second byte.
    const struct {
        std::string word;
        int translationClass;
    } cases[] = {
        {Sjis(u8"本"), 3},     {"table", 3},        {Sjis(u8"読む"), 7},   {Sjis(u8"読む"), -1},
        {"ab\x82", 0},         {"a\x82\x20", 2},    {"", 3},
    };
    for (const auto& [word, translationClass] : cases) {
        std::string notation = "unchanged";
        EXPECT_EQ(AnalyseJapanese(translationClass, word), nullptr) << word;
        EXPECT_EQ(ToInternalJapanese(word, translationClass, "", &notation), kNoAnalysisRule) << word;
        // A failed analysis leaves the output as it was, so callers must look at the status and
        // not at the text.
        EXPECT_EQ(notation, "unchanged");
        EXPECT_FALSE(CanAnalyseJapanese(translationClass, word));
        EXPECT_FALSE(IsOfferedPastForm(translationClass, word, ""));
    }
    // The same Latin word is accepted as a noun, so it was the verb class that failed above and
    // not the letters.
    EXPECT_TRUE(CanAnalyseJapanese(2, "table"));
}

TEST(JapaneseAnalysis, AnalysesFromManyThreads)
{
    std::vector<std::thread> threads;
    std::vector<int> mismatches(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The index t is captured by value because the loop changes it while threads run. Each
        // thread writes its own element of mismatches, and the vector never grows, so no lock is
        // needed; the totals are read after joining.
        threads.emplace_back([t, &mismatches] {
            const auto& a = kAnalysed[t * 5];
            const std::string word = Sjis(a.word);
            for (int i = 0; i < 2000; ++i) {
                const AnalysisRule* rule = AnalyseJapanese(a.translationClass, word);
                // The null test has to come first, because FormsOf needs a rule.
                if (!rule || std::string_view(FormsOf(*rule)[0].slot) != kAnalysed[t * 5].slot)
                    ++mismatches[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, (std::vector<int>{0, 0, 0, 0}));
}

TEST(BaseFormForPattern, RefusesWhatNoFormFits)
{
    // One string serves all four calls, so the last check proves that none of the refusals wrote
    // to it.
    std::string base = "unchanged";
    EXPECT_EQ(BaseFormForPattern(Sjis(u8"{読}m-"), -1, Pattern("VCm"), &base), kNoFormForPattern);
    // The pending letter must fit the slot: a stem in "m" has no base form under VCk.
    EXPECT_EQ(BaseFormForPattern(Sjis(u8"{読}m-"), 3, Pattern("VCk"), &base), kNoFormForPattern);
    // Without braces the text is not a notation this function takes, though InflectTranslation
    // accepts the same text.
    EXPECT_EQ(BaseFormForPattern(Sjis(u8"読m-"), 3, Pattern("VCm"), &base), kNoFormForPattern);
    EXPECT_EQ(BaseFormForPattern(Sjis(u8"{読}m-"), 3, 999, &base), kNoFormForPattern);
    EXPECT_EQ(base, "unchanged");
}

// Stored translations with the stem-boundary "-", inflected through the tables.
struct Inflected {
    std::u8string_view text;
    const char* pattern;
    // An empty name asks for the base form, and so does a name the table lacks: NoSuchForm turns
    // 読m- into 読む.
    const char* form;
    // The result can stop short of a whole word, as with 読まな for Neg.
    std::u8string_view result;
};

// The pattern decides how the pending letter is resolved. A "k" before the past ending becomes い
// under VCk (書いた) but っ under VCik (行った). For kana stems the vowel changes as well, so ku- gives
// くる, きた and こな, whereas 来- keeps its character throughout.
const Inflected kInflected[] = {
    {u8"読m-", "VCm", "", u8"読む"},           {u8"読m-", "VCm", "Past", u8"読んだ"},
    {u8"読m-", "VCm", "Neg", u8"読まな"},      {u8"読m-", "VCm", "Polite", u8"読みま"},
    {u8"食べ-", "VV", "", u8"食べる"},         {u8"食べ-", "VV", "Past", u8"食べた"},
    {u8"食べ-", "VV", "Neg", u8"食べな"},      {u8"書k-", "VCk", "Past", u8"書いた"},
    {u8"書k-", "VCk", "Cont", u8"書いて"},     {u8"行k-", "VCik", "Past", u8"行った"},
    {u8"泳g-", "VCg", "Past", u8"泳いだ"},     {u8"遊b-", "VCb", "Cont", u8"遊んで"},
    {u8"死n-", "VCn", "Past", u8"死んだ"},     {u8"取r-", "VCr", "Past", u8"取った"},
    {u8"話s-", "VCs", "Past", u8"話した"},     {u8"待t-", "VCt", "Cont", u8"待って"},
    {u8"買w-", "VCw", "", u8"買う"},           {u8"買w-", "VCw", "Neg", u8"買わな"},
    {u8"問w-", "VCww", "Past", u8"問うた"},    {u8"来-", "Vku", "Past", u8"来た"},
    {u8"来-", "Vku", "", u8"来る"},            {u8"ku-", "Vku", "Past", u8"きた"},
    {u8"ku-", "Vku", "Neg", u8"こな"},         {u8"su-", "Vsu", "", u8"する"},
    {u8"su-", "Vsu", "Passive", u8"され"},     {u8"愛s-", "Vsus", "Past", u8"愛した"},
    {u8"信zu-", "Vzu", "Past", u8"信じた"},    {u8"察su-", "Vsuse", "Passive", u8"察せられ"},
    {u8"読m-", "VCm", "NoSuchForm", u8"読む"}, {u8"高-", "ADJ", "", u8"高い"},
    {u8"高-", "ADJ", "Past", u8"高かった"},    {u8"高-", "ADJ", "Neg", u8"高くな"},
    {u8"静か", "NAna", "", u8"静かな"},        {u8"静か", "NAna", "Present-IP", u8"静かだ"},
    {u8"静か", "NAna", "Past-P", u8"静かでした"}, {u8"静か", "NAno", "", u8"静かの"},
    {u8"行く-beki", "NAbeki", "Present", u8"行くべきである"}, {u8"書k-", "VADJck", "Past-P", u8"書きました"},
    {u8"書k-", "ADJTAck", "", u8"書いた"},     {u8"書k-", "ADJTAck", "Present", u8"書いている"},
    {u8"見-", "ADJTAtevv", "", u8"見ている"},  {u8"読m-", "ADJDAcm", "Present", u8"読んでいる"},
    {u8"書k-", "ADJTAteck2", "Cont", u8"書いて"}, {u8"本", "N", "", u8"本"},
    {u8"{本}", "N", "", u8"本"},               {u8"{読}m-", "VCm", "", u8"読む"},
    // Braced and mixed stems: only romanised letters before the "-" are ever replaced.
    {u8"{来}-", "Vku", "", u8"来る"},          {u8"{来}-", "Vku", "Past", u8"来た"},
    {u8"{書}k-", "VCk", "", u8"書く"},         {u8"{書}k-", "VCk", "Past", u8"書いた"},
    {u8"勉強su-", "Vsu", "", u8"勉強する"},    {u8"勉強su-", "Vsu", "Past", u8"勉強した"},
    {u8"ku-", "Vku", "", u8"くる"},            {u8"来-", "Vku", "Neg", u8"来な"},
    {u8"遊b-", "VCb", "Past", u8"遊んだ"},     {u8"あそb-", "VCb", "Past", u8"あそんだ"},
};

TEST(InflectTranslation, GeneratesTheFormsOfEveryClass)
{
    for (const auto& i : kInflected) {
        // The class is 3 for every row, nouns and adjectives included, so in these rows the
        // pattern alone selects the table.
        EXPECT_EQ(InflectTranslation(Sjis(i.text), Pattern(i.pattern), 3, i.form), Sjis(i.result))
            << i.pattern << ' ' << i.form;
    }
}

TEST(InflectTranslation, PatternsWithoutATableGiveTheBaseForm)
{
    // No form of class 3 has slot ADV: the kana of the text, its pending "k" dropped.
    EXPECT_EQ(InflectTranslation(Sjis(u8"{書}k-"), Pattern("ADV"), 3), Sjis(u8"書"));
    // A pattern number without a table still gives readable text: the braces are removed and the
    // rest stays.
    EXPECT_EQ(InflectTranslation(Sjis(u8"{本}"), 999, 2), Sjis(u8"本"));
    EXPECT_EQ(InflectTranslation(Sjis(u8"{本}"), Pattern("N"), 2), Sjis(u8"本"));
    // Text outside braces is read as romanised kana, with a capital N for ん.
    EXPECT_EQ(InflectTranslation("hoN", Pattern("PostP"), 5), Sjis(u8"ほん"));
}

TEST(CopulaRewrite, ForwardAnswersThePairItUsed)
{
    std::string text = Sjis(u8"静か") + "zyanai";
    // The return value is the position of the pair used, which the way back needs. Position 0 is a
    // valid answer, so success has to be tested against kNoCopulaPair and not against zero.
    EXPECT_EQ(ForwardCopulaRewrite(text, kCopulaFormCode), 17);
    EXPECT_EQ(text, Sjis(u8"静か") + "dear-anai");

    std::string duplicate = "Xdehanaiyouni";
    EXPECT_EQ(CopulaStemFromForm(duplicate, 37), 0); // the second "dehanaiyouni" is never the first
    EXPECT_EQ(duplicate, "Xdear-anaiyouni");

    std::string other = Sjis(u8"静か") + "desu";
    // With this form code no pair is used, and the text is left alone.
    EXPECT_EQ(ForwardCopulaRewrite(other, 36), kNoCopulaPair);
    EXPECT_EQ(other, Sjis(u8"静か") + "desu");
    std::string none = "nothing";
    EXPECT_EQ(ForwardCopulaRewrite(none, 37), kNoCopulaPair);
    EXPECT_EQ(none, "nothing");
}

TEST(CopulaRewrite, BackwardUsesThePairPassedBack)
{
    std::string text = Sjis(u8"静か") + "zyanai";
    const int pair = ForwardCopulaRewrite(text, 37);
    std::string withPair = text;
    // Several forms share one stem: both zyanai and dehanai lead to dear-anai. The text alone
    // cannot tell which it was, so the pair from the forward rewrite is handed back.
    EXPECT_TRUE(BackwardCopulaRewrite(withPair, 37, pair));
    EXPECT_EQ(withPair, Sjis(u8"静か") + "zyanai");
    // Without a pair, the first pair whose stem form ends the text: "dehanai".
    std::string withoutPair = text;
    EXPECT_TRUE(CopulaFormFromStem(withoutPair, 37));
    EXPECT_EQ(withoutPair, Sjis(u8"静か") + "dehanai");
}

TEST(CopulaRewrite, BackwardFallsBackToThePartsRule)
{
    std::string noStem = Sjis(u8"静か");
    // The text ends neither with the stem form of pair 17 nor with that of another pair, so it is
    // left unchanged and the answer is false.
    EXPECT_FALSE(BackwardCopulaRewrite(noStem, 37, 17));
    EXPECT_EQ(noStem, Sjis(u8"静か"));
    // Shorter than the given pair's stem form: the first pair whose stem form ends it.
    std::string shortText = "dear-u";
    EXPECT_TRUE(BackwardCopulaRewrite(shortText, 37, 1));
    EXPECT_EQ(shortText, "da");
    std::string outOfRange = "Xdear-u";
    // There are 50 pairs, so 50 is the first position out of range. It is treated like no pair:
    // the search finds dear-u at the end and writes da.
    EXPECT_TRUE(BackwardCopulaRewrite(outOfRange, 37, 50));
    EXPECT_EQ(outOfRange, "Xda");
    std::string otherCode = "Xdear-u";
    // The form code is decisive: even with a pair number in range, 36 does not rewrite.
    EXPECT_FALSE(BackwardCopulaRewrite(otherCode, 36, 45));
    EXPECT_EQ(otherCode, "Xdear-u");
}

TEST(CopulaRewrite, InflectionTakesThePairToo)
{
    const std::string text = Sjis(u8"静か") + "dear-anai";
    // The last argument is the pair of the forward rewrite. With 17 the result has じゃない; without
    // it the first fitting pair gives ではない.
    const std::string withPair = InflectTranslation(text, Pattern("VCr"), 3, "Gerund", 17);
    const std::string withoutPair = InflectTranslation(text, Pattern("VCr"), 3, "Gerund");
    EXPECT_EQ(withPair, Sjis(u8"静かじゃないい"));
    EXPECT_EQ(withoutPair, Sjis(u8"静かではないい"));
    EXPECT_EQ(BuildTranslationInflection(text, Pattern("VCr"), 54), Sjis(u8"静かではないう"));
    // The stem dear- inflects like other stems in "r": the letter becomes っ before た, just as 取r-
    // gives 取った.
    EXPECT_EQ(InflectTranslation(Sjis(u8"静か") + "dear-", Pattern("VCr"), 3, "Past"), Sjis(u8"静かであった"));
}

TEST(CleanTranslation, RemovesDisplayMarksAndRefusesOtherText)
{
    // An empty result means that the text was refused. Trailing -MO and -MO2 marks go together
    // with their hyphen, even several in a row, while a plain final "-" stays. Capitals outside
    // braces are refused except Q and N as kana: kaN passes, but kaX and ka-N do not. Inside
    // braces capitals are kept, as in {ABC}no.
    const struct {
        std::string text;
        std::string cleaned;
    } cases[] = {
        {Sjis(u8"食べ-"), Sjis(u8"食べ-")},     {Sjis(u8"読m-MO2"), Sjis(u8"読m")},
        {Sjis(u8"本-MO"), Sjis(u8"本")},         {"ka-MO2-MO", "ka"},
        {"xxfoo", ""},                          {"zxqUSE_SURFACE_FORM su-", ""},
        {"kaQta", "kaQta"},                     {"Qta", "Qta"},
        {"A", ""},                              {"ka-N", ""},
        {"kaN", "kaN"},                         {"kaX", ""},
        {"{ABC}no", "{ABC}no"},                 {Sjis(u8"アka"), Sjis(u8"アka")},
    };
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(CleanTranslation(text), cleaned) << text;
}

TEST(BuildTranslationInflection, InflectsCleanTranslations)
{
    EXPECT_EQ(BuildTranslationInflection("xxword", Pattern("VCm"), 54), "");
    // The pattern would suit the su- at the end, but the text is refused as a whole by the
    // cleaning, so nothing is inflected.
    EXPECT_EQ(BuildTranslationInflection("zxqUSE_SURFACE_FORM su-", Pattern("Vsu"), 54), "");
    EXPECT_EQ(BuildTranslationInflection(Sjis(u8"読m-"), Pattern("VCm"), 54), Sjis(u8"読む"));
    // A noun has nothing to inflect and comes back as it is, whereas the adjective below gets its
    // い.
    EXPECT_EQ(BuildTranslationInflection(Sjis(u8"本"), Pattern("N"), 22), Sjis(u8"本"));
    EXPECT_EQ(BuildTranslationInflection(Sjis(u8"高-"), Pattern("ADJ"), 3), Sjis(u8"高い"));
}

} // namespace
