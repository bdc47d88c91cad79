// The system dictionary the build made, read through the engine's compiled reader: the
// placeholder headwords with their texts and categories, the function words, the CF groups
// of verbs, the header's word lists, and the first translations of everyday words.
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/TranslationInflection.h"
#include "engine/enja/dict/WordLists.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/text/Conversion.h"
#include "tools/dictc/GrammarSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// The dictionary's texts are Shift-JIS, while the literals in the tables below are UTF-8, so texts
// are converted before they are compared.
std::string Utf8(std::string_view shiftJis) { return text::ToUtf8(text::ToUtf16(shiftJis, CP_SHIFT_JIS)); }

// Gives the tests one opened dictionary and one symbol map, which they only read. The helpers
// build on each other: FinePOSes selects by headword and category, First takes a paraphrase from
// those, and FirstText and FirstForm turn it into text.
class BuiltDictionary : public testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the files are not opened
    // again for each test.
    static void SetUpTestSuite()
    {
        dictionary_ = new enja::Dictionary_EX(enja::OpenCompiledDictionaryFile(LEXICON_DICTIONARY));
        symbols_ = new dictc::GrammarSymbols(dictc::GrammarSymbols::Load(LEXICON_GRAMMAR_SYMBOLS));
    }
    static void TearDownTestSuite()
    {
        delete dictionary_;
        delete symbols_;
    }

    // value() throws for a name the grammar lacks. A misspelt category in a table thus fails
    // loudly and does not pass as "no such FinePOS" in the tests that expect none.
    static int Category(const char* name) { return symbols_->Category(name).value(); }

    // The FinePOSes of the headword's entries (written exactly so) in the category.
    static std::vector<enja::FinePOS_EX> FinePOSes(const std::string& headword, const char* category)
    {
        std::vector<enja::FinePOS_EX> found;
        for (auto entry = dictionary_->LookupByText(headword); !entry.AtEnd(); entry.Advance()) {
            // The lookup ignores case, so asking for "japan" can also bring up "Japan". Tests that
            // tell the two apart depend on this comparison.
            if (entry.Current().GetHeadword() != headword)
                continue;
            for (auto f = entry.Current().GetFinePOSes(); !f.AtEnd(); f.Advance()) {
                if (f.Current().GetSourcePOS() == Category(category))
                    found.push_back(f.Current());
            }
        }
        return found;
    }

    // The first paraphrase of the first FinePOS of the category that has one, through the
    // CF leader.
    static std::optional<enja::Paraphrase_EX> First(const std::string& headword, const char* category)
    {
        // A FinePOS without paraphrases does not end the search; the next one of the category is
        // tried.
        for (const auto& finePOS : FinePOSes(headword, category)) {
            // An inflected form finds its translations at the leader of its group: "ate" gets
            // those of "eat".
            auto it = finePOS.GetCFLeader().GetParaphrases();
            if (!it.AtEnd())
                return it.Current();
        }
        // Reached both when the headword or category is missing and when no FinePOS found has a
        // paraphrase.
        return std::nullopt;
    }

    // The text as stored, not conjugated, so "eat" would give "食べ-" here. "(none)" equals no
    // expected text and reads clearly in a failure.
    static std::string FirstText(const std::string& headword, const char* category)
    {
        const auto paraphrase = First(headword, category);
        return paraphrase ? Utf8(paraphrase->GetTranslation()) : "(none)";
    }

    // The stored text conjugated to its dictionary form, so "食べ-" becomes 食べる. The source category
    // passed on is the one asked for, not one read from the leader.
    static std::string FirstForm(const std::string& headword, const char* category)
    {
        const auto paraphrase = First(headword, category);
        if (!paraphrase)
            return "(none)";
        return Utf8(enja::BuildTranslationInflection(paraphrase->GetTranslation(),
                                                     paraphrase->GetTranslationInflectionPattern(),
                                                     Category(category)));
    }

    // Pointers, because the objects are made in SetUpTestSuite and not during static
    // initialization, where a failed load could not be reported as a test failure.
    static enja::Dictionary_EX* dictionary_;
    static dictc::GrammarSymbols* symbols_;
};

enja::Dictionary_EX* BuiltDictionary::dictionary_ = nullptr;
dictc::GrammarSymbols* BuiltDictionary::symbols_ = nullptr;

// One headword can stand in two categories with different texts: zxjPRDor0 gives 。 as PRD and as
// PHANTOMPUNCT, while zxjQMARKor0 gives ？. Each row is therefore looked up by both. Texts in
// braces, such as {zxjTAB}, are compared as stored.
TEST_F(BuiltDictionary, PlaceholdersAreFoundWithTheirTextAndCategoryAndSkipBit)
{
    const struct {
        const char* headword;
        const char* category;
        const char* text;
    } placeholders[] = {
        {".", "PRD", "。"},           {"zxjPRDor0", "PRD", "。"},         {"zxjPRDor0", "PHANTOMPUNCT", "。"},
        {",", "CMA", "、"},           {"?", "QMARK", "？"},               {"zxjQMARKor0", "PHANTOMPUNCT", "？"},
        {"zxjQMARKorPRD", "QMARK", "？"}, {"!", "EXMRK", "！"},           {"zxjEXMRKorPRD", "EXMRK", "！"},
        {"zxjOPENQ", "OPENQ", "「"},   {"zxjCLOSEQ", "CLOSEQ", "」"},      {"(", "OPENPAREN", "（"},
        {"]", "CLOSEPAREN", "］"},     {":", "COLON", "："},               {"zxjCOLON_NOSPACE", "COLON", "："},
        {";", "SEMICOLON", "；"},      {"zxjDASH", "DASH", "―"},           {"zxqHYPHEN", "HYPHEN", "{-}"},
        {"zxjBULLET", "BULLET", "・"}, {"zxjDOTDOT", "THREEDOTS", "…"},    {"zxjTAB", "TABTAB", "{zxjTAB}"},
        {"zxjCR", "CRPERIOD", "{zxjCR}"}, {"zxjMINUS", "PLUSMINUS", "－"}, {"%", "N_percent", "パーセント"},
        {"$", "DOLLAR", "ドル"},       {"a.m", "N", "午前"},
    };
    for (const auto& placeholder : placeholders) {
        SCOPED_TRACE(placeholder.headword + std::string(" ") + placeholder.category);
        EXPECT_EQ(FirstText(placeholder.headword, placeholder.category), placeholder.text);
        const auto finePOSes = FinePOSes(placeholder.headword, placeholder.category);
        // Stops the test before front() is called on an empty list, which would be undefined.
        ASSERT_FALSE(finePOSes.empty());
        EXPECT_TRUE(finePOSes.front().GetSkipBit());
    }
}

// The stored texts are compared, so romanized ones such as "sono" or "dekinai" appear as they
// stand in the dictionary. "hadn", "didn" and "couldn" are what is left of a contraction once "'t"
// is cut off; "can't" has an entry of its own. "this" is listed twice because each category has
// its own text.
TEST_F(BuiltDictionary, FunctionWordsNumbersAndDates)
{
    const struct {
        const char* headword;
        const char* category;
        const char* text;
    } words[] = {
        {"the", "ART", "sono"},       {"a", "ART", "{zxj}"},       {"an", "ART", "{zxj}"},
        {"is", "BE", "BE"},           {"were", "BE", "BE"},        {"'m", "BE", "BE"},
        {"can't", "AUXCAN", "dekinai"}, {"thousand", "NUMBER1000", "千"}, {"million", "NUMBER_MILLION", "百万"},
        {"billion", "NUMBER_BILLION", "十億"}, {"trillion", "NUMBER_TRILLION", "兆"},
        {"one", "NUMBER1", "一"},      {"twelve", "NUMBER10_99", "十二"}, {"hundred", "NUMBER100", "百"},
        {"third", "ORDINAL", "三番目"}, {"Monday", "WKDAY", "月曜日"},   {"May", "MONTH", "五月"},
        {"this", "THIS", "kono"},     {"this", "PRN", "これ"},      {"my", "POS1", "私の"},
        {"mine", "POS2", "私のもの"}, {"myself", "PRN", "自分"},    {"nothing", "NEG-PRN", "何も"},
        {"and", "CONJ", "sosite"},    {"because", "XCONJbecause", "node"}, {"if", "IF", "naraba"},
        {"have", "HAVE", "HAVE"},     {"hadn", "HAVE", "HAVE"}, {"did", "AUX", "DO"},
        {"didn", "AUX", "DO"},        {"can", "AUXCAN", "dekiru"},
        {"couldn", "AUXCAN", "dekinakaQta"}, {"won", "AUX", "naidarou"}, {"'ll", "AUX", "darou"},
        {"n't", "NEG", "nai"},        {"not", "Not", "nai"},        {"why", "WHQADVwhy", "なぜ"},
        {"here", "HERE", "koko"},     {"never", "ADV", "一度も"},   {"at all", "ADV", "全く"},
    };
    for (const auto& word : words)
        EXPECT_EQ(FirstText(word.headword, word.category), word.text) << word.headword;
}

// The clause grammar takes a clause's tense from its forms of "be" and "do" and checks the
// subject's number against the verb, so these rows carry the verb's and the noun's codes.
TEST_F(BuiltDictionary, FormsOfBeAndDoCarryTheirTenseAndPronounsTheirNumber)
{
    // The codes are compared as a whole string. "am" and "is" start with S1, "are" with P1, and
    // "was" and "were" share C2, so the digit changes with the tense. "he" starts with S and
    // "they" with P, while "I" and "you" start with C. "never" must have an empty first text,
    // which is not the same as having no sub-POS text.
    const struct {
        const char* headword;
        const char* category;
        const char* codes;
        const char* text;
    } words[] = {
        {"am", "BE", "S1____0000", "BE"},
        {"is", "BE", "S1____0000", "BE"},
        {"'s", "BE", "S1____0000", "BE"},
        {"'m", "BE", "S1____0000", "BE"},
        {"are", "BE", "P1____0000", "BE"},
        {"'re", "BE", "P1____0000", "BE"},
        {"was", "BE", "C2____0000", "BE"},
        {"were", "BE", "C2____0000", "BE"},
        {"do", "AUX", "P1", "DO"},
        {"does", "AUX", "S1", "DO"},
        {"did", "AUX", "C2", "DO"},
        {"don", "AUX", "P1", "DO"},
        {"doesn", "AUX", "S1", "DO"},
        {"didn", "AUX", "C2", "DO"},
        {"isn", "BE", "S1____0000", "BE"},
        {"aren", "BE", "P1____0000", "BE"},
        {"wasn", "BE", "C2____0000", "BE"},
        {"weren", "BE", "C2____0000", "BE"},
        {"I", "PRN", "CCCC0000000M00_", "私"},
        {"you", "PRN", "CCCC0000000M00_", "あなた"},
        {"he", "PRN", "SSSC0000000M00_", "彼"},
        {"she", "PRN", "SSSC0000000M00_", "彼女"},
        {"it", "PRN", "SSSC0000000M00_", "それ"},
        {"we", "PRN", "PPPC0000000M00_", "私たち"},
        {"they", "PRN", "PPPC0000000M00_", "彼ら"},
        {"me", "PRN", "CCCC0000000M00_", "私"},
        {"him", "PRN", "SSSC0000000M00_", "彼"},
        {"us", "PRN", "PPPC0000000M00_", "私たち"},
        {"them", "PRN", "PPPC0000000M00_", "彼ら"},
        {"these", "PRN", "PPPC0000000M00_", "これら"},
        {"something", "PRN", "SSSC0000000M00_", "何か"},
        {"never", "NEG-ADV", "", "決して"},
    };
    for (const auto& word : words) {
        SCOPED_TRACE(word.headword + std::string(" ") + word.category);
        const auto finePOSes = FinePOSes(word.headword, word.category);
        ASSERT_FALSE(finePOSes.empty());
        // All FinePOSes of the headword in this category must carry the codes, not just the first.
        // A second one with other codes would give the grammar another reading.
        for (const auto& finePOS : finePOSes) {
            const auto* subPOS = finePOS.GetSourceSubPOSText();
            // The pointer is read on the next line, so a null one has to end the test here.
            ASSERT_NE(subPOS, nullptr);
            EXPECT_EQ(subPOS->Text(0), word.codes);
        }
        EXPECT_EQ(FirstText(word.headword, word.category), word.text);
    }
    // The negative contractions have no entry of their own, so the scanner cuts them and "'t"
    // is the negative word.
    for (const char* contraction : {"isn't", "aren't", "wasn't", "weren't", "don't", "doesn't", "didn't"}) {
        // Both categories are asked because the list mixes forms of "be" and of "do".
        EXPECT_TRUE(FinePOSes(contraction, "BENEG").empty()) << contraction;
        EXPECT_TRUE(FinePOSes(contraction, "AUX").empty()) << contraction;
    }
}

// Uses the conjugated form, so a row fails both when another translation comes first and when the
// right one has the wrong pattern. Headwords of several words, such as "take a picture", are
// looked up as one text. The first translation depends on the category: "fast" and "hard" are
// checked here as adverbs.
TEST_F(BuiltDictionary, EverydayWordsHaveTheirUsualFirstTranslation)
{
    const struct {
        const char* headword;
        const char* category;
        const char* form;
    } words[] = {
        {"book", "N", "本"},   {"bank", "N", "銀行"},    {"eat", "VT01", "食べる"}, {"go", "VI01", "行く"},
        {"meet", "VT01", "会う"}, {"quickly", "ADV", "早く"}, {"he", "PRN", "彼"},      {"take", "VT01", "取る"},
        {"same", "ADJ", "同じ"}, {"wrong", "ADJ", "間違っている"}, {"ready", "ADJ", "準備ができている"},
        {"dead", "ADJ", "死んでいる"}, {"breakfast", "N", "朝食"}, {"hair", "N", "髪"}, {"animal", "N", "動物"},
        {"Japan", "N", "日本"}, {"China", "N", "中国"}, {"London", "N", "ロンドン"}, {"Tom", "N", "トム"},
        {"own", "ADJ", "自分の"}, {"Japanese", "ADJ", "日本の"}, {"American", "N", "アメリカ人"},
        {"parents", "N", "両親"}, {"singer", "N", "歌手"}, {"map", "N", "地図"}, {"bridge", "N", "橋"},
        {"toe", "N", "足の指"}, {"knife", "N", "ナイフ"}, {"present", "N", "プレゼント"}, {"times", "N", "回"},
        {"little", "ADV", "少し"}, {"fast", "ADV", "速く"}, {"hard", "ADV", "一生懸命"},
        {"hardly", "NEG-ADV", "ほとんど"}, {"three o'clock", "N", "三時"}, {"break", "N", "休憩"},
        {"toilet", "N", "トイレ"}, {"get", "VT01", "もらう"}, {"name", "N", "名前"}, {"very much", "ADV", "とても"},
        {"a lot of", "ADJ", "たくさんの"}, {"many", "ADJ", "多くの"}, {"best", "ADJ", "最高の"}, {"old man", "N", "老人"},
        {"go home", "VI01", "帰る"}, {"first", "ADJ", "最初の"}, {"take a picture", "VI01", "写真を撮る"},
        {"nice", "ADJ", "良い"}, {"light", "N", "明かり"}, {"way", "N", "道"}, {"cute", "ADJ", "かわいい"},
        {"proud", "ADJ", "誇らしい"}, {"lose", "VT01", "なくす"},
    };
    for (const auto& word : words)
        EXPECT_EQ(FirstForm(word.headword, word.category), word.form) << word.headword;
    // 会う takes the person met with に, so the frame must name ni and not the usual wo.
    EXPECT_EQ(First("meet", "VT01")->GetParaphraseNote(), "(NP* :+ni:PostP)");
}

// The group is checked from both ends: the base form must list each form as a member, and each
// form must reach the base form's first paraphrase through its leader. A link in one direction
// alone would fail.
TEST_F(BuiltDictionary, VerbFormsShareTheParaphrasesOfTheirBaseForm)
{
    const auto eat = FinePOSes("eat", "VT01");
    // Exactly one FinePOS, so front() is the leader whose members are meant and no second group
    // can hide a missing form.
    ASSERT_EQ(eat.size(), 1u);
    std::vector<std::string> members;
    for (auto it = eat.front().GetCFMembers(); !it.AtEnd(); it.Advance())
        members.push_back(it.Current().GetEntry().GetHeadword());
    for (const char* form : {"eats", "ate", "eaten", "eating"}) {
        EXPECT_NE(std::find(members.begin(), members.end(), form), members.end()) << form;
        const auto found = FinePOSes(form, "VT01");
        ASSERT_EQ(found.size(), 1u) << form;
        EXPECT_EQ(Utf8(found.front().GetCFLeader().GetParaphrases().Current().GetTranslation()), "食べ-") << form;
    }
}

// Leaders are collected from every plural noun reading and must be exactly one. If "people" also
// led a plural group of its own, the list would hold two headwords and the test would fail.
// "sheep" is both plural and singular, so its plural reading must lead back to the same headword.
TEST_F(BuiltDictionary, IrregularPluralsJoinTheirSingularsGroup)
{
    const struct {
        const char* plural;
        const char* singular;
    } plurals[] = {{"children", "child"}, {"women", "woman"}, {"people", "person"}, {"sheep", "sheep"}};
    for (const auto& plural : plurals) {
        SCOPED_TRACE(plural.plural);
        std::vector<std::string> leaders;
        for (const auto& finePOS : FinePOSes(plural.plural, "N")) {
            // Singular readings are left out by their codes. Without this, the singular noun
            // "sheep" would add its leader a second time.
            if (finePOS.GetSourceSubPOS().Text(0).starts_with("PPP"))
                leaders.push_back(finePOS.GetCFLeader().GetEntry().GetHeadword());
        }
        EXPECT_EQ(leaders, std::vector<std::string>{plural.singular});
    }
}

TEST_F(BuiltDictionary, RegularPluralsReachTheirSingularThroughTheAnalysis)
{
    // The analysis derives a plural from the singular by the grammar's suffix rows, unless
    // the plural is a headword of its own (books, the third person of the verb book),
    // whose entry then holds the plural in the noun's group.
    enja::InstallGrammarTables(enja::BuiltInGrammarTables());
    enja::InstallFrontEndRules();
    // The plurals are looked up through this composite and not in dictionary_, because a derived
    // plural such as "students" exists only there. The grammar tables and the front-end rules are
    // installed first, since the derivation works from them.
    const enja::Dictionary_EX analysis = enja::NewRewritingComposite({*dictionary_});
    const struct {
        const char* plural;
        const char* singular;
        bool headword; // the plural is a headword of its own
    } plurals[] = {{"students", "student", false}, {"boxes", "box", false}, {"cities", "city", false},
                   {"dogs", "dog", false},         {"books", "book", true},   {"works", "work", true},
                   {"eyes", "eye", false},         {"minutes", "minute", false}, {"feelings", "feeling", false}};
    for (const auto& plural : plurals) {
        SCOPED_TRACE(plural.plural);
        // Gathers the translations of all plural noun readings, as an entry for "books" may also
        // hold the verb. The singular's first translation need only be among them, in any
        // position.
        std::vector<std::string> translations;
        for (auto entry = analysis.LookupByText(plural.plural); !entry.AtEnd(); entry.Advance()) {
            for (auto f = entry.Current().GetFinePOSes(); !f.AtEnd(); f.Advance()) {
                // "PPP" at the start of the codes marks the plural noun; other parts of speech and
                // singular readings are passed over.
                if (f.Current().GetSourcePOS() != Category("N") ||
                    !f.Current().GetSourceSubPOS().Text(0).starts_with("PPP"))
                    continue;
                for (auto p = f.Current().GetCFLeader().GetParaphrases(); !p.AtEnd(); p.Advance())
                    translations.push_back(Utf8(p.Current().GetTranslation()));
            }
        }
        EXPECT_NE(std::find(translations.begin(), translations.end(), FirstText(plural.singular, "N")),
                  translations.end());
        // Asks the built dictionary itself, without the rewriting. "students" must have no noun
        // there, while "books" must have one.
        const auto own = FinePOSes(plural.plural, "N");
        EXPECT_EQ(own.empty(), !plural.headword) << "only a plural that is a headword of its own holds a noun";
        // Runs for the plurals that are headwords; for the others the list is empty.
        for (const auto& finePOS : own)
            EXPECT_TRUE(finePOS.GetSourceSubPOS().Text(0).starts_with("PPP")) << "no reading of its own (図書)";
    }
}

// Each row has a category that must be missing and one that must be present. The second check
// matters: without it a row would also pass if the whole word had dropped out of the dictionary.
// For "snow", the transitive verb is out and the intransitive one stays.
TEST_F(BuiltDictionary, StraySensesOfFunctionAndEverydayWordsAreLeftOut)
{
    const struct {
        const char* headword;
        const char* category;
        const char* own;
    } words[] = {{"it", "N", "PRN"}, {"he", "N", "PRN"}, {"you", "N", "PRN"},    {"are", "N", "BE"},
                 {"don", "N", "AUX"}, {"how", "N", "HOW"}, {"can", "VT01", "AUXCAN"}, {"with", "N", "PREP"},
                 {"everyone", "N", "PRN"}, {"all", "ADJ", "ALL"}, {"some", "ADJ", "ART"}, {"felt", "N", "VT01"},
                 {"hear", "N", "VT01"}, {"enjoy", "N", "VT01"}, {"together", "N", "ADV"}, {"ready", "N", "ADJ"},
                 {"go", "N", "VI01"}, {"I'm sorry", "ADV", "INTERJ"}, {"snow", "VT01", "VI01"}};
    for (const auto& word : words) {
        EXPECT_TRUE(FinePOSes(word.headword, word.category).empty()) << word.headword;
        EXPECT_FALSE(FinePOSes(word.headword, word.own).empty()) << word.headword;
    }
    // Leaving out the verb reading of "can" must not take the noun with it.
    EXPECT_FALSE(FinePOSes("can", "N").empty()) << "a noun of its own stays";
    // Works because FinePOSes compares the spelling exactly: "Japan" and "Tom" are nouns in the
    // test of everyday words, and the lower-case spellings must add none beside them.
    for (const char* homograph : {"japan", "china", "tom"})
        EXPECT_TRUE(FinePOSes(homograph, "N").empty()) << homograph << " would compete with the name";
}

// The phrase is one headword with spaces. A single FinePOS is required, so the class read from
// front() is the class of the phrase as an adverb.
TEST_F(BuiltDictionary, FixedPhrasesAreReadAsAWhole)
{
    const auto ofCourse = FinePOSes("of course", "ADV");
    ASSERT_EQ(ofCourse.size(), 1u);
    EXPECT_EQ(ofCourse.front().GetFinePOSClass(), 5);
    EXPECT_EQ(FirstText("of course", "ADV"), "もちろん");
    EXPECT_EQ(FirstText("thank you", "INTERJ"), "ありがとう");
}

// Nouns of one and of several words are mixed, and their classes differ: "New Year" has 2 and "New
// York" has 4, so the class cannot be worked out from the number of words. One noun per headword
// is required, since a second could carry another class.
TEST_F(BuiltDictionary, HandNounsWithTheirReadingClasses)
{
    const struct {
        const char* headword;
        int readingClass;
        const char* text;
    } nouns[] = {
        {"page", 0, "ページ"},         {"ice cream", 1, "アイスクリーム"}, {"post office", 1, "郵便局"},
        {"New Year", 2, "正月"},        {"New York", 4, "ニューヨーク"},    {"United Nations", 4, "国連"},
        {"business card", 1, "名刺"},   {"Mount Everest", 4, "エベレスト山"},
    };
    for (const auto& noun : nouns) {
        const auto found = FinePOSes(noun.headword, "N");
        ASSERT_EQ(found.size(), 1u) << noun.headword;
        EXPECT_EQ(found.front().GetFinePOSClass(), noun.readingClass) << noun.headword;
        EXPECT_EQ(FirstText(noun.headword, "N"), noun.text) << noun.headword;
    }
}

// The three flags are independent, so each row gives all of them: "vs." has the first two, "No."
// the last two, and "U.S." none. "Mr." has the second alone. The header's word lists are a
// separate record of the same facts and are checked after the loop.
TEST_F(BuiltDictionary, SentenceEndFlagsOfAbbreviationsAndContractions)
{
    const struct {
        const char* headword;
        const char* category;
        bool cannotBegin, cannotEnd, neither;
    } words[] = {
        {"Mr.", "TITLEHuman", false, true, false}, {"etc.", "ETC", true, false, false},
        {"Inc.", "ENDTITLEInc", true, false, false}, {"vs.", "VERSUS", true, true, false},
        {"No.", "TITLE", false, true, true},       {"Fig.", "TITLE", false, true, true},
        {"n't", "NEG", true, false, false},        {"'ll", "AUX", true, false, false},
        {"will", "AUX", false, false, false},      {"U.S.", "N", false, false, false},
    };
    for (const auto& word : words) {
        SCOPED_TRACE(word.headword);
        const auto found = FinePOSes(word.headword, word.category);
        ASSERT_EQ(found.size(), 1u);
        // Flag E is compared with cannotBegin, F with cannotEnd and G with neither; a swap of two
        // of them would show up at "etc." or "Mr.".
        EXPECT_EQ(found.front().GetFinePOSFlagE(), word.cannotBegin);
        EXPECT_EQ(found.front().GetFinePOSFlagF(), word.cannotEnd);
        EXPECT_EQ(found.front().GetFinePOSFlagG(), word.neither);
    }
    EXPECT_TRUE(dictionary_->GetCannotBeginSentInterface()->Contains("Inc."));
    EXPECT_FALSE(dictionary_->GetCannotBeginSentInterface()->Contains("Mr."));
    EXPECT_TRUE(dictionary_->GetCannotEndSentInterface()->Contains("Mr."));
    EXPECT_TRUE(dictionary_->GetCannotBeginAndEndSentInterface()->Contains("Fig."));
    // "Mr." has flag F without G, so it is in the list of words that cannot end a sentence but not
    // in this one.
    EXPECT_FALSE(dictionary_->GetCannotBeginAndEndSentInterface()->Contains("Mr."));
}

// Inflected headwords must give the dictionary form of their base verb: "waited" gives 待つ, not a
// past form. Some phrases are stored whole, as "gave up", others under the verb alone: "put" in
// VI04 gives 我慢する, the sense of "put up with". The category thus takes part in choosing the
// meaning, and a row is read by both.
TEST_F(BuiltDictionary, HandVerbsLeadTheirFormsWithTheirKeysAndFrames)
{
    const struct {
        const char* headword;
        const char* category;
        const char* form;
        const char* note;
    } verbs[] = {
        {"wait", "VI03", "待つ", "(NP* :+wo:Acc) (PREP :=DEL03)"},
        {"waited", "VI03", "待つ", "(NP* :+wo:Acc) (PREP :=DEL03)"},
        {"marries", "VT01", "結婚する", "(NP* :+to:PostP)"},
        {"gave up", "VI01", "諦める", ""},
        {"put", "VI04", "我慢する", "(NP* :+wo:Acc) (PREP :=DEL03)"},
        {"came", "VI01", "来る", ""},
        {"overcame", "VT01", "克服する", "(NP* :+wo:Acc)"},
        {"apologized", "VI03", "謝る", "(NP* :+ni:PostP) (PREP :=DEL03)"},
        {"broke out", "VI01", "起こる", ""},
        {"dropped", "VI04", "中退する", "(NP* :+wo:Acc) (PREP :=DEL03)"},
        {"summed", "VT07", "要約する", "(NP* :+wo:Acc)"},
        {"dozed off", "VI01", "居眠りする", ""},
        {"specializes", "VI03", "専門にする", "(NP* :+wo:Acc) (PREP :=DEL03)"},
        {"teamed", "VI04", "協力する", "(NP* :+to:PostP) (PREP :=DEL03)"},
    };
    for (const auto& verb : verbs) {
        SCOPED_TRACE(verb.headword);
        EXPECT_EQ(FirstForm(verb.headword, verb.category), verb.form);
        const auto first = First(verb.headword, verb.category);
        // The note is read from the optional on the next line, so an empty one must stop the test
        // here. An empty note in the table means that the verb has no frame.
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->GetParaphraseNote(), verb.note);
    }
}

// Each word list is fetched by pointer and tested for null before use, so a header without the
// list fails cleanly. List 0 holds the idioms with a period and list 5 those with an apostrophe.
TEST_F(BuiltDictionary, GrammaticalFormsAndPunctuationIdioms)
{
    auto* forms = dictionary_->GetGrammaticalFormWordsInterface();
    ASSERT_NE(forms, nullptr);
    EXPECT_TRUE(forms->Contains("the"));
    EXPECT_TRUE(forms->Contains("of"));
    EXPECT_FALSE(forms->Contains("book"));
    auto* idioms = dictionary_->GetAlmightyIdiomInterface();
    ASSERT_NE(idioms, nullptr);
    const auto* periods = idioms->GetIdiomItems(0);
    const auto am = std::find_if(periods->begin(), periods->end(), [](const auto& i) { return i.text == "a.m"; });
    ASSERT_NE(am, periods->end());
    // The value is the offset of the period in the text, counted from 0: in "a.m" it follows one
    // letter.
    EXPECT_EQ(am->value, 1);
    // "U.S." has periods at offsets 1 and 3 and so needs two items. Collecting all values, not
    // just finding one, shows a missing or repeated item and fixes their order.
    std::vector<LONG> us;
    for (const auto& item : *periods) {
        if (item.text == "U.S.")
            us.push_back(item.value);
    }
    EXPECT_EQ(us, (std::vector<LONG>{1, 3})) << "one item per period";
    const auto quotes = idioms->GetIdiomItems(5);
    EXPECT_NE(std::find_if(quotes->begin(), quotes->end(), [](const auto& i) { return i.text == "can't"; }),
              quotes->end());
}

} // namespace
