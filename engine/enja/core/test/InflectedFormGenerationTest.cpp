/*
 * Runs small tables of cases through the inflection code, from the building blocks up to a
 * finished word. The low-level cases take a stored romanised or kanji stem, find its base ending
 * and swap in another form's ending. The GenerateInflectedForm cases add a memory of replaced
 * words: a hit supplies the form in which a newly chosen translation is built, and a miss falls
 * back to the display text. Text is compared as Shift-JIS bytes, so expected strings go through
 * Sjis and positions are byte offsets, two per kanji.
 */
#include "engine/enja/core/alternates/BaseFormDerivation.h"
#include "engine/enja/core/alternates/InflectedFormGeneration.h"
#include "engine/enja/core/shared/CoreDiagnostics.h"
#include "engine/enja/core/transfer/InflectedFormText.h"
#include "engine/enja/core/transfer/SurfaceLength.h"
#include "engine/enja/dict/FeatureCodes.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/dict/test/DictTestSupport.h"
#include "engine/enja/tables/GrammarTables.h"
#include "engine/enja/tables/NameTables.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

// Gives the inflection table of the family that the class code belongs to. The result is
// dereferenced at once, so the code must belong to a family that has a table.
const InflectionTable& TableOfClass(int code)
{
    return *InflectionTableForKind(FamilyOfPOSId(code));
}

// The stored text in the named form of the class, with what followed the ending.
std::string Inflect(int code, std::string_view formName, std::string_view stored, std::string_view rest = {},
                    int copulaPair = kNoCopulaPair)
{
    // Form 0 is the base form: its record says which ending the stored text carries now, while the
    // record of formName says what to put there. Both lookups are dereferenced unchecked, so a
    // case must use a class code and a form name that the table knows.
    const InflectionTable& table = TableOfClass(code);
    const int classIndex = *table.FindClass(code);
    return InflectStoredText(stored, table.Primary(classIndex, *table.FormIndex(formName)),
                             table.Primary(classIndex, 0), rest, code, copulaPair);
}

TEST(InflectStoredText, BuildsTheFormFromTheTables)
{
    struct Case {
        int code;
        const char* form;
        std::string stored;
        std::string rest;
        std::u8string expected;
        // True where building the form must also leave a diagnostic. The text is still expected in
        // full in such a case.
        bool logged;
    };
    // In the first row the k of "kak-" gives way to "i" and the suffix "ta" follows, which reads
    // かいた. A rest of "ra" is joined on behind the suffix and gives かいたら. In the Vku row nothing
    // after the kanji matches the base ending, so a diagnostic is logged, yet the stem stays and
    // 来た comes out.
    const Case cases[] = {
        {34, "Past", "kak-", "", u8"かいた", false},                      // VCk: kak, kai, kai-ta
        {34, "Past", "{" + Sjis(u8"書") + "}k-", "", u8"書いた", false},   // braced kanji stem
        {34, "Present", "kak-", "", u8"かく", false},
        {34, "Past", "kak-", "ra", u8"かいたら", false},                   // what followed the ending
        {42, "Neg", "tabe-", "", u8"たべな", false},                       // VV: empty replacement
        {43, "Past", Sjis(u8"来") + "-", "", u8"来た", true},              // Vku: no "u" to find
        {44, "Past", "ai" + std::string("su-"), "", u8"あいした", false}, // Vsu
        {40, "Neg", "kaw-", "i", u8"かわない", false},                     // VCw
    };
    for (const Case& c : cases) {
        // The log collects across calls, so it is emptied first; otherwise one logged case would
        // make each later "not logged" case fail.
        ClearCoreDiagnostics();
        EXPECT_EQ(Inflect(c.code, c.form, c.stored, c.rest), Sjis(c.expected)) << c.stored << " " << c.form;
        EXPECT_EQ(!CoreDiagnostics().empty(), c.logged) << c.stored << " " << c.form;
    }
}

// A stem of several Japanese characters in every form: the stem stays whole and the
// ending is the one the table gives.
TEST(InflectStoredText, MultiKanjiStemsGiveTheTableFormsInEveryForm)
{
    struct Case {
        int code;
        std::u8string stem; // the stem's Japanese characters
        std::string letters; // the romanised letters stored after them
    };
    // The letters column must spell at least the base form's replacement, because that many
    // letters are cut from its end below. Both classes without letters here, 42 and 146, therefore
    // rely on an empty base replacement.
    const Case cases[] = {
        {45, u8"勉強", "s"},   // Vsus: 勉強s-
        {44, u8"勉強", "su"},  // Vsu: 勉強su-
        {42, u8"見上げ", ""},  // VV: 見上げ-
        {146, u8"静か", ""},   // NAna: 静か
        {34, u8"書き続", "k"}, // VCk
        {40, u8"取り扱", "w"}, // VCw
    };
    for (const Case& c : cases) {
        const InflectionTable& table = TableOfClass(c.code);
        const int classIndex = *table.FindClass(c.code);
        const std::string stem = Sjis(c.stem);
        // Class 146 is stored as the bare stem, without the hyphen that marks the stem boundary in
        // the other classes.
        const std::string stored = stem + c.letters + (c.code == 146 ? "" : "-");
        // The number of letters the base ending takes up at the end of the stored stem, which are
        // the ones another form replaces.
        const std::size_t letters = table.Primary(classIndex, 0).replacement.size();
        for (int form = 0; form < table.FormCount(); ++form) {
            const InflectionRecord& record = table.Primary(classIndex, form);
            // The expected ending is computed from the table instead of being written out. For
            // 書き続k- in the Past, the one letter "k" is cut, "i" takes its place and the suffix
            // "ta" follows, so "i-ta" is turned into kana behind the untouched kanji. The
            // subtraction is unsigned, hence the need for enough letters.
            const std::string ending = c.letters.substr(0, c.letters.size() - letters) + record.replacement;
            EXPECT_EQ(Inflect(c.code, table.FormNames()[form], stored),
                      stem + RomajiToKanaText(ending + "-" + record.suffix, false))
                << stored << " " << table.FormNames()[form];
        }
    }
}

// A verb used adjectivally in a past or te-iru form has a euphonic base form while its
// translation keeps the verb's consonant stem: the form's replacement takes the place of
// the consonant, never follows it.
TEST(InflectStoredText, AVerbUsedAdjectivallyReplacesTheConsonantOfItsStem)
{
    struct Case {
        int code;
        const char* form;
        std::u8string stem;
        std::string letters;
        std::u8string expected;
    };
    // The stored r of 大きくなr- disappears in 大きくなっている, since the form's own replacement stands in
    // its place; appending after the r would leave both. The Gerund row is the contrast: that form
    // is built on r itself and gives なり. The m and n rows show the same with ん: 膨らm- becomes
    // 膨らんでいる and 死n- becomes 死んだ.
    const Case cases[] = {
        {127, "Attributive", u8"大きくな", "r", u8"大きくなっている"}, // ADJTAtecr
        {127, "Past", u8"大きくな", "r", u8"大きくなっていた"},
        {127, "Gerund", u8"大きくな", "r", u8"大きくなり"},          // a form of the consonant itself
        {108, "Attributive", u8"膨ら", "m", u8"膨らんでいる"},         // ADJDAdecm
        {108, "Neg", u8"膨ら", "m", u8"膨らんでいな"},
        {119, "Attributive", u8"閉ま", "r", u8"閉まった"},             // ADJTAcr
        {104, "Attributive", u8"死", "n", u8"死んだ"},                 // ADJDAcm
    };
    for (const Case& c : cases)
        EXPECT_EQ(Inflect(c.code, c.form, Sjis(c.stem) + c.letters + "-"), Sjis(c.expected)) << c.code << " " << c.form;
}

TEST(LocateBaseEnding, AStemOfSeveralKanjiIsNeverOverwritten)
{
    struct Case {
        std::string word;
        std::string ending;
        // A byte offset into the word where the ending begins, or where it has to be put if it
        // isn't there.
        std::size_t position;
        // How many letters of the ending the word does not supply.
        short missing;
    };
    const std::string benkyou = Sjis(u8"勉強");
    const std::string four = Sjis(u8"漢字仮名");
    // 勉強 is four bytes and has no letters, so "su" belongs at 4 with both letters missing. Four
    // kanji and "k" against "kuzu" give position 8, right behind the stem, and 4 - 1 = 3 missing.
    // In the last row one letter and two kanji make 5 bytes, and the two letters behind them leave
    // 4 - 2 = 2 missing. Counting back by the ending's length alone would land inside the kanji in
    // these rows.
    const Case cases[] = {
        {benkyou, "su", 4, 2},           // the stem spells the whole ending, as 訳 does
        {Sjis(u8"訳"), "su", 2, 2},      // a single kanji: the word is shorter than the ending
        {four + "k", "kuzu", 8, 3},      // the letter after the stem is replaced, not the stem
        {"a" + benkyou + "xy", "abcd", 5, 2},
    };
    for (const Case& c : cases) {
        const BaseEnding found = LocateBaseEnding(c.word, c.ending);
        EXPECT_EQ(found.position, c.position) << c.word << " / " << c.ending;
        EXPECT_EQ(found.missing, c.missing) << c.word << " / " << c.ending;
    }
    // In generation the whole stem survives: 勉強 for a Vsu verb keeps both kanji, as 訳 keeps its one.
    EXPECT_EQ(Inflect(44, "Past", benkyou + "-"), benkyou + Sjis(u8"た"));
    EXPECT_EQ(Inflect(44, "Past", Sjis(u8"訳") + "-"), Sjis(u8"訳た"));
}

TEST(InflectStoredText, ACopulaTakesThePairOfTheWordItReplaces)
{
    const std::string zyanai = Sjis(u8"じゃない");
    const WORD length = TranslationSurfaceLength("dear-", "", 0);
    // The reverse direction: from the surface じゃない and the romanised length of the base word, this
    // recovers the form, the rest after the ending and the copula pair. Those three are then fed
    // back into InflectStoredText to see whether the same surface returns.
    const DerivedBaseForm derived = DeriveBaseForm(zyanai, {kCopulaFormCode, length}, 2);
    ASSERT_NE(derived.copulaPair, kNoCopulaPair);
    // The form is used as a table index below, so a negative one, meaning no form, has to stop the
    // test here.
    ASSERT_GE(derived.form, 0);
    const InflectionTable& table = VerbInflectionTable();
    const int classIndex = *table.FindClass(kCopulaFormCode);
    // Form, rest and stored text are held fixed and the pair alone varies, so a difference between
    // the two results can come from nothing else.
    const auto inflect = [&](int pair) {
        return InflectStoredText("dear-", table.Primary(classIndex, derived.form), table.Primary(classIndex, 0),
                                 derived.rest, kCopulaFormCode, pair);
    };
    EXPECT_EQ(inflect(derived.copulaPair), zyanai);
    EXPECT_EQ(inflect(kNoCopulaPair), Sjis(u8"ではない")); // the first pair of the stem form
}

TEST(FindRememberedInflection, MatchesRecordAndTextExactly)
{
    // The fields are text, rest, form, target POS, romanised length and copula pair. Both entries
    // share POS word and length, so the text is what tells them apart.
    const InflectionMemory memory = {
        {"abc", "ra", 3, 34, 3, kNoCopulaPair},
        {"abcd", "", 5, 34, 3, 7},
    };
    struct Case {
        std::string text;
        WORD targetPOS;
        WORD length;
        // Is -1 when no entry matches; the rest is then empty and the pair is kNoCopulaPair.
        short form;
        std::string rest;
        int pair;
    };
    const Case cases[] = {
        {"abc", 34, 3, 3, "ra", kNoCopulaPair},
        {"abcd", 34, 3, 5, "", 7},
        {"ab", 34, 3, -1, "", kNoCopulaPair},   // a prefix is another word
        {"abc", 35, 3, -1, "", kNoCopulaPair},  // another POS word
        {"abc", 34, 4, -1, "", kNoCopulaPair},  // another romanised length
        {"", 34, 3, -1, "", kNoCopulaPair},
    };
    for (const Case& c : cases) {
        WordInfoRecord record;
        record.targetPOS = c.targetPOS;
        record.romanisedLength = c.length;
        const RememberedInflection found = FindRememberedInflection(memory, c.text, record);
        EXPECT_EQ(found.form, c.form) << c.text;
        EXPECT_EQ(found.rest, c.rest) << c.text;
        EXPECT_EQ(found.copulaPair, c.pair) << c.text;
    }
}

TEST(ApplyWidthMode, ConvertsLettersAndDigitsByMode)
{
    // Mixes narrow letters, a digit and a kana, so one string shows both what a mode converts and
    // what it must leave. Mode 0 changes nothing, mode 2 widens ab1 and mode 1 narrows it again; か
    // stays the same throughout, and text that is already narrow passes through mode 1 unchanged.
    const std::string mixed = "ab1" + Sjis(u8"か");
    EXPECT_EQ(ApplyWidthMode(0, mixed), mixed);
    EXPECT_EQ(ApplyWidthMode(2, mixed), Sjis(u8"ａｂ１か"));
    EXPECT_EQ(ApplyWidthMode(1, Sjis(u8"ａｂ１か")), mixed);
    EXPECT_EQ(ApplyWidthMode(1, mixed), mixed);
}

// A dictionary translation of "write" as a VCk verb stored with its romanised stem.
struct WriteEntry {
    // The order of these three members matters: members are initialised in the order of
    // declaration, finePOS is made from dictionary, and paraphrase from finePOS.
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    FinePOS_EX finePOS;
    Paraphrase_EX paraphrase;

    // The default stored text is a braced kanji stem with the letter k and the stem boundary,
    // which class 34 inflects to 書いた in the Past. Tests override it to put other characters inside
    // the braces.
    explicit WriteEntry(WORD dictionaryId, std::string stored = "{" + Sjis(u8"書") + "}k-",
                        int conjugationClass = 34)
        : finePOS(dictionary.AddEntry("write").AddFinePOS()), paraphrase(finePOS.AddParaphrase())
    {
        dictionary.SetId(dictionaryId);
        finePOS.SetSourcePOS(static_cast<WORD>(*GrammarTables().CategoryCode("VT01")));
        paraphrase.SetTranslation(stored);
        paraphrase.SetTranslationInflectionPattern(JapaneseCodeOfClass(conjugationClass));
        // The display text in its plain form. It differs from the inflected 書いた, so a result shows
        // whether it was generated from the stem or taken from here.
        paraphrase.SetTranslationInflection(Sjis(u8"書く"));
    }
    // Builds a new choice on each call, because the caller hands ownership of it to
    // GenerateInflectedForm.
    TranslationChoicePtr Choice() const { return std::make_unique<TranslationChoice>(TranslationChoice{finePOS, 0, paraphrase}); }
};

// The record of the word being replaced. Its values are distinct and nonzero, so a field that is
// carried over can be told from one that is reset or filled in anew.
WordInfoRecord ReplacedRecord()
{
    WordInfoRecord record;
    record.outputStart = 3;
    record.outputLength = 6;
    record.dictionaryId = 12;
    // The class code sits in the low bits and a form flag above it. The two parts are handled
    // separately: without a choice the flag is dropped and the bare 42 remains.
    record.targetPOS = 0x0800 | 42;
    record.romanisedLength = 4;
    record.sourcePOS = 77;
    return record;
}

TEST(GenerateInflectedForm, RebuildsTheChoiceInTheRememberedForm)
{
    const WriteEntry write(10001);
    const std::string replaced = Sjis(u8"食べた");
    const WordInfoRecord replacedRecord = ReplacedRecord();
    // The entry repeats the replaced word's text, POS word and length, all of which must agree for
    // a match. It remembers form 1, the Past in the verb table, so 食べた is answered by 書いた.
    const InflectionMemory memory = {{replaced, "", 1, replacedRecord.targetPOS, replacedRecord.romanisedLength}};
    const GeneratedForm generated = GenerateInflectedForm(replaced, replacedRecord, memory, 0, write.Choice());
    ASSERT_TRUE(generated.text);
    EXPECT_EQ(*generated.text, Sjis(u8"書いた"));
    // Starting from a copy means that fields not set below, such as the output range 3 and 6, are
    // required to come through unchanged.
    WordInfoRecord expected = replacedRecord;
    expected.dictionaryId = 10001;
    // The new POS word joins the new class code with the upper six bits of the flags of the form
    // actually used; the old word's flag must not survive.
    expected.targetPOS = 34 | (VerbInflectionTable().Primary(*VerbInflectionTable().FindClass(34), 1).flags & 0xFC00);
    // The length is measured on the stored base text with an empty rest, not on the inflected
    // result.
    expected.romanisedLength = TranslationSurfaceLength(write.paraphrase.GetStoredText(), "", 0);
    expected.sourcePOS = DictionaryCodeOfFeature(write.finePOS.GetCategory());
    EXPECT_EQ(generated.record, expected);
}

TEST(GenerateInflectedForm, AWordOutsideTheMemoryGetsTheDisplayText)
{
    const WriteEntry write(10001);
    const WordInfoRecord replacedRecord = ReplacedRecord();
    // POS word and length agree with the replaced record, so the different text, 食べた against 見た,
    // is the sole reason the lookup fails. With no form to rebuild, 書く is returned as it stands
    // and the POS word is the plain class code 34 without flags.
    const InflectionMemory memory = {{Sjis(u8"食べた"), "", 1, replacedRecord.targetPOS, 4}};
    const GeneratedForm generated =
        GenerateInflectedForm(Sjis(u8"見た"), replacedRecord, memory, 2, write.Choice());
    ASSERT_TRUE(generated.text);
    EXPECT_EQ(*generated.text, Sjis(u8"書く"));
    EXPECT_EQ(generated.record.targetPOS, 34);
}

TEST(GenerateInflectedForm, WidthModeTwoWidensLettersAndDigits)
{
    // The letters inside the braces are literal text and the k- behind them is romanised stem.
    // With width mode 2 the literal ab1 is widened, while the stem's ending has become the kana いた
    // and is not affected.
    const WriteEntry write(10001, "{ab1" + Sjis(u8"書") + "}k-");
    const WordInfoRecord replacedRecord = ReplacedRecord();
    const InflectionMemory memory = {{"x", "", 1, replacedRecord.targetPOS, replacedRecord.romanisedLength}};
    const GeneratedForm generated = GenerateInflectedForm("x", replacedRecord, memory, 2, write.Choice());
    ASSERT_TRUE(generated.text);
    EXPECT_EQ(*generated.text, Sjis(u8"ａｂ１書いた"));
}

TEST(GenerateInflectedForm, DictionaryIdFollowsTheDictionaryClass)
{
    struct Case {
        WORD dictionaryId;
        WORD reported;
    };
    // Ordinary ids are reported as they are. For 30002 the expected 12 is the id ReplacedRecord
    // already carries, and 30003 is reported as 30001, the id also given when there is no choice
    // at all. The empty memory shows that the id does not depend on a remembered form.
    const Case cases[] = {{1, 1}, {10001, 10001}, {120, 120}, {30002, 12}, {30003, 30001}};
    for (const Case& c : cases) {
        const WriteEntry write(c.dictionaryId);
        const GeneratedForm generated = GenerateInflectedForm("x", ReplacedRecord(), {}, 0, write.Choice());
        EXPECT_EQ(generated.record.dictionaryId, c.reported) << c.dictionaryId;
    }
}

TEST(GenerateInflectedForm, WithoutAChoiceGivesTheDefaults)
{
    const WordInfoRecord replacedRecord = ReplacedRecord();
    // With a null choice there is no text, and the target fields get fixed defaults. The class
    // code 42 is kept without its flag, while the output range and source POS stay as they were.
    const GeneratedForm generated = GenerateInflectedForm("x", replacedRecord, {}, 0, nullptr);
    EXPECT_FALSE(generated.text);
    WordInfoRecord expected = replacedRecord;
    expected.targetPOS = 42;
    expected.romanisedLength = 0xFFFF;
    expected.dictionaryId = 30001;
    EXPECT_EQ(generated.record, expected);
}

} // namespace
} // namespace enja
