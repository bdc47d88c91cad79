// The entry editor's face of the browsing manager: every row of the attribute tables with
// its default, every display rule, late-bound calls by the face's dispatch identifiers, and
// the parts of speech the real library accepts for a word.
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"

#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/dictservice/test/RealLibraryFixture.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaen {
namespace {

using testing::Arg;
using testing::TextsOf;
using Texts = std::vector<std::u16string>;

// None of the tests on this fixture scripts a library reply. They ask the helper face directly,
// through wrappers that expect S_OK and turn the COM answers into plain texts for comparison.
class EditorHelperTest : public SessionFixture {
protected:
    EditorHelperTest()
    {
        preferences_ = Preferences({{u"Dictionary_1", u"mine.user"}});
        com::ComPtr<IDispatch> manager;
        EXPECT_EQ(CreateDictionaryBrowsingManager(static_cast<IDispatch*>(preferences_.Get()),
                                                  manager.ReleaseAndGetAddressOf()),
                  S_OK);
        // The editor's face is one more interface of the browsing manager. The reference held in
        // helper_ keeps the object alive after the local pointer is gone.
        EXPECT_EQ(manager->QueryInterface(IID_IDictionaryBrowsing_JEUDEditorHelper, helper_.ReleaseAndGetVoidAddress()),
                  S_OK);
    }

    Texts SourceNames(std::u16string_view pos)
    {
        // The getter fills the VARIANT and TextsOf clears it, so the array is released once and
        // the wrapper hands back plain copies.
        VARIANT names;
        EXPECT_EQ(helper_->get_SourceAttrNames(Arg(pos), &names), S_OK);
        return TextsOf(names);
    }
    Texts SourceValues(std::u16string_view pos, std::u16string_view name)
    {
        VARIANT values;
        EXPECT_EQ(helper_->get_SourceAttrValues(Arg(pos), Arg(name), &values), S_OK);
        return TextsOf(values);
    }
    std::u16string SourceDefault(std::u16string_view pos, std::u16string_view name)
    {
        // TextOf turns a null BSTR into an empty text, so an empty default in the tables covers a
        // null answer as well as an empty one.
        BSTR value = nullptr;
        EXPECT_EQ(helper_->get_SourceAttrDefaultValue(Arg(pos), Arg(name), &value), S_OK);
        return testing::TextOf(value);
    }
    Texts TranslationPOS(std::u16string_view pos)
    {
        VARIANT names;
        EXPECT_EQ(helper_->get_TranslationPOSNames(Arg(pos), &names), S_OK);
        return TextsOf(names);
    }
    Texts TranslationNames(std::u16string_view pos)
    {
        VARIANT names;
        EXPECT_EQ(helper_->get_TranslationAttrNames(Arg(pos), &names), S_OK);
        return TextsOf(names);
    }
    Texts TranslationValues(std::u16string_view pos, std::u16string_view name)
    {
        VARIANT values;
        EXPECT_EQ(helper_->get_TranslationAttrValues(Arg(pos), Arg(name), &values), S_OK);
        return TextsOf(values);
    }
    std::u16string TranslationDefault(std::u16string_view pos, std::u16string_view name)
    {
        BSTR value = nullptr;
        EXPECT_EQ(helper_->get_TranslationAttrDefaultValue(Arg(pos), Arg(name), &value), S_OK);
        return testing::TextOf(value);
    }
    // The word is fixed, as the rules tested through this wrapper vary with part of speech,
    // attribute name and value.
    std::u16string SourceShown(std::u16string_view pos, std::u16string_view name, std::u16string_view value)
    {
        BSTR shown = nullptr;
        EXPECT_EQ(helper_->get_SourceAttributeForUI(Arg(u"語"), Arg(pos), Arg(name), Arg(value), &shown), S_OK);
        return testing::TextOf(shown);
    }
    // Here the translation is a parameter, because the attribute for the inflecting word picks its
    // answer out of that text.
    std::u16string TranslationShown(std::u16string_view text, std::u16string_view pos, std::u16string_view name,
                                    std::u16string_view value)
    {
        BSTR shown = nullptr;
        EXPECT_EQ(helper_->get_TranslationAttributeForUI(Arg(text), Arg(pos), Arg(name), Arg(value), &shown), S_OK);
        return testing::TextOf(shown);
    }

    com::ComPtr<ITranslationPreferences2> preferences_;
    com::ComPtr<IDictionaryBrowsing_JEUDEditorHelper> helper_;
};

// The answer for an unknown part of speech or attribute is an array of one empty text, not an
// empty array. Some known attributes, such as 活用語, have the same single empty value, so this
// answer alone does not prove a name unknown.
const Texts kUnknown{u""};

TEST_F(EditorHelperTest, SourceAttributeNamesFollowThePartOfSpeech)
{
    // The lists are compared as vectors, so the order of the names counts too. Parts of speech
    // must match exactly: the lower-case noun and the one with a trailing space are both unknown.
    const struct {
        std::u16string pos;
        Texts names;
    } cases[] = {
        {u"Noun", {u"登録", u"意味", u"で前", u"に前"}},
        {u"ProperNoun", {u"登録", u"意味", u"で前", u"に前", u"種類", u"姓別"}},
        {u"Verb", {u"登録", u"種類", u"受身", u"可能", u"意思性", u"ている"}},
        {u"SahenNoun", {u"登録", u"意味", u"受身", u"可能", u"意思性", u"ている", u"で前", u"に前", u"名概念"}},
        {u"Adjective", {u"登録"}},
        {u"Nominal Adjective", {u"登録", u"種類"}},
        {u"Adverb", {u"登録", u"種類"}},
        {u"Counting Suffix", {u"登録"}},
        {u"Determiner", {u"登録"}},
        {u"Function", {u"登録", u"修飾"}},
        {u"Special", kUnknown},
        {u"noun", kUnknown},
        {u"Noun ", kUnknown},
        {u"", kUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceNames(c.pos), c.names) << text::ToUtf8(c.pos);
}

TEST_F(EditorHelperTest, TranslationPartsOfSpeechFollowTheJapaneseOne)
{
    // The keys are the Japanese side's capitalised names and the answers the English side's
    // lower-case ones. That is why verb, itself an answer in this table, is unknown as a question.
    const struct {
        std::u16string pos;
        Texts names;
    } cases[] = {
        {u"Noun", {u"noun"}},
        {u"ProperNoun", {u"noun"}},
        {u"Verb", {u"verb"}},
        {u"SahenNoun", {u"noun", u"verb"}},
        {u"Adjective", {u"adjective", u"adverb"}},
        {u"Nominal Adjective", {u"adjective", u"adverb"}},
        {u"Adverb", {u"adverb"}},
        {u"Counting Suffix", {u"quant"}},
        {u"Determiner", {u"adjective", u"det"}},
        {u"Function", {u"function"}},
        {u"Suffix", kUnknown},
        {u"verb", kUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationPOS(c.pos), c.names) << text::ToUtf8(c.pos);
}

TEST_F(EditorHelperTest, TranslationAttributeNamesFollowTheEnglishPartOfSpeech)
{
    // The keys are the lower-case names of the table above. Two of its answers, det and function,
    // have no attributes and so answer just as an unknown name does.
    const struct {
        std::u16string pos;
        Texts names;
    } cases[] = {
        {u"noun", {u"発音", u"活用語", u"複数形", u"所有格", u"冠詞"}},
        {u"verb", {u"発音", u"活用語", u"三単現", u"現在分", u"過過分", u"副詞辞", u"副詞補"}},
        {u"adjective", {u"発音", u"活用語", u"比較", u"修飾"}},
        {u"adverb", {u"発音", u"活用語", u"比較", u"修飾"}},
        {u"quant", {u"複数形"}},
        {u"det", kUnknown},
        {u"function", kUnknown},
        {u"Noun", kUnknown},
        {u"pronoun", kUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationNames(c.pos), c.names) << text::ToUtf8(c.pos);
}

// One row of either values table: what is asked, the choices expected in their order, and the
// default expected with them.
struct ValuesCase {
    std::u16string pos, name;
    Texts values;
    // Empty means that no value is preset, even where the choices contain no empty text: 意味 offers
    // twelve values and has an empty default. A default that is not empty is one of the listed
    // values.
    std::u16string defaultValue;
};

TEST_F(EditorHelperTest, SourceAttributeValuesAndDefaults)
{
    // Values are not tied to the lists of names: 姓別 answers for Noun, although the names given for
    // Noun leave it out. Attributes with the same choices can differ in their default: 受身 presets
    // 可, 可能 presets 不可.
    const ValuesCase cases[] = {
        {u"Noun", u"意味", {u"人", u"組織", u"動物", u"植物", u"物", u"手段", u"場所", u"時間", u"属性", u"部分", u"概念", u"行為"}, u""},
        {u"Function", u"登録", {u"マージ", u"独立"}, u"マージ"},
        {u"SahenNoun", u"で前", {u"on", u"in", u"by", u"with", u"at", u"副詞"}, u""},
        {u"Noun", u"に前", {u"to", u"in", u"on", u"at", u"副詞"}, u""},
        {u"ProperNoun", u"種類", {u"姓", u"名", u"地名", u"企業名", u"その他"}, u"姓"},
        {u"Noun", u"姓別", {u"男", u"女"}, u"男"},
        {u"Verb", u"種類", {u"五段", u"一段", u"カ変", u"サ変"}, u""},
        {u"Verb", u"受身", {u"可", u"不可"}, u"可"},
        {u"Verb", u"可能", {u"可", u"不可"}, u"不可"},
        {u"SahenNoun", u"意思性", {u"有", u"無"}, u"有"},
        {u"Verb", u"ている", {u"現在形", u"進行形", u"完了形"}, u"進行形"},
        {u"SahenNoun", u"名概念", {u"動作", u"もの", u"両方"}, u"動作"},
        {u"Nominal Adjective", u"種類", {u"", u"タルト型"}, u""},
        {u"Adverb", u"種類", {u"", u"程度"}, u""},
        {u"Function", u"修飾", {u"名詞名詞", u"名詞動詞", u"動詞名詞", u"動詞動詞"}, u""},
        // Only "種類" looks at the part of speech.
        {u"Noun", u"種類", kUnknown, u""},
        {u"Special", u"種類", kUnknown, u""},
        {u"Special", u"受身", {u"可", u"不可"}, u"可"},
        {u"Noun", u"発音", kUnknown, u""},
        {u"Noun", u"", kUnknown, u""},
    };
    for (const ValuesCase& c : cases) {
        // The choices and the default come from two separate calls, so both are checked for each
        // row to keep them in step.
        EXPECT_EQ(SourceValues(c.pos, c.name), c.values) << text::ToUtf8(c.pos + u" " + c.name);
        EXPECT_EQ(SourceDefault(c.pos, c.name), c.defaultValue) << text::ToUtf8(c.pos + u" " + c.name);
    }
}

TEST_F(EditorHelperTest, TranslationAttributeValuesAndDefaults)
{
    // The choices of 英品詞, which answers the same for any part of speech asked here, even one that
    // does not exist. It is in none of the name lists tested above.
    const Texts english{u"noun", u"verb", u"adjective", u"adverb", u"quant", u"det", u"function"};
    // Here 修飾 is the attribute that depends on the part of speech: an adjective has three choices
    // with 前置 preset, an adverb has four including the empty one and no preset, and a noun has
    // none.
    const ValuesCase cases[] = {
        {u"noun", u"英品詞", english, u""},
        {u"anything", u"英品詞", english, u""},
        {u"noun", u"発音", {u"", u"V", u"C"}, u""},
        {u"verb", u"活用語", {u""}, u""},
        {u"noun", u"複数形", {u"", u"S", u"ES", u"IES", u"VES", u"U", u"/", u"O", u"P"}, u""},
        {u"noun", u"所有格", {u"", u"'s", u"'"}, u""},
        {u"noun", u"冠詞", {u"", u"THE", u"無"}, u""},
        {u"verb", u"三単現", {u"", u"S", u"ES", u"IES", u"/"}, u""},
        {u"verb", u"現在分", {u"", u"ING", u"D", u"YING", u"Z", u"KING", u"/"}, u""},
        {u"verb", u"過過分", {u"", u"ED", u"D", u"IED", u"KED", u"Z", u"//"}, u""},
        {u"verb", u"副詞辞", {u""}, u""},
        {u"verb", u"副詞補", {u""}, u""},
        {u"adjective", u"比較", {u"", u"ER", u"R", u"M", u"I", u"F", u"N", u"//"}, u""},
        {u"adjective", u"修飾", {u"前置", u"前置定冠詞", u"後置"}, u"前置"},
        {u"adverb", u"修飾", {u"", u"文頭", u"主語後", u"文末"}, u""},
        {u"noun", u"修飾", kUnknown, u""},
        {u"noun", u"意味", kUnknown, u""},
        {u"noun", u"冠詞 ", kUnknown, u""},
    };
    for (const ValuesCase& c : cases) {
        EXPECT_EQ(TranslationValues(c.pos, c.name), c.values) << text::ToUtf8(c.pos + u" " + c.name);
        EXPECT_EQ(TranslationDefault(c.pos, c.name), c.defaultValue) << text::ToUtf8(c.pos + u" " + c.name);
    }
}

TEST_F(EditorHelperTest, SourceValuesAreShownAsStoredOrAsWhatTheLibraryDoesWithoutOne)
{
    // A value that is not empty is shown unchanged. An empty one is shown as 自動推定, except for 種類
    // of a nominal adjective or an adverb, where it has a text of its own. Unknown names follow
    // the same general rule.
    const struct {
        std::u16string pos, name, value, shown;
    } cases[] = {
        {u"Nominal Adjective", u"種類", u"", u"ダ型"},
        {u"Nominal Adjective", u"種類", u"タルト型", u"タルト型"},
        {u"Adverb", u"種類", u"", u"程度を表さない"},
        {u"Adverb", u"種類", u"程度", u"程度"},
        {u"Verb", u"種類", u"", u"自動推定"},
        {u"ProperNoun", u"種類", u"地名", u"地名"},
        {u"Noun", u"意味", u"", u"自動推定"},
        {u"Noun", u"登録", u"独立", u"独立"},
        {u"Special", u"whatever", u"", u"自動推定"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceShown(c.pos, c.name, c.value), c.shown) << text::ToUtf8(c.pos + u" " + c.name + u" " + c.value);
}

TEST_F(EditorHelperTest, TranslationValuesAreShownByEachAttributesRule)
{
    // Shared by the inflection attributes: both the empty value and the coded regular endings are
    // shown as this one text.
    const std::u16string regular = u"規則変化";
    // A leading slash marks a form spelled out in full: /has is shown as has. Attributes with two
    // forms need both, so /went/gone becomes "went, gone" while /went alone counts as regular.
    // Text without a slash counts as regular too, except for 複数形, which shows nothing. Values
    // outside the list are shown as they are for 発音, but as 自動推定 for 所有格 and 冠詞. An empty 修飾 is
    // shown as 前置 for an adverb and as 自動推定 for an adjective, the reverse of which one has 前置 as
    // its default.
    const struct {
        std::u16string pos, name, value, shown;
    } cases[] = {
        {u"noun", u"発音", u"", u"自動推定"},
        {u"noun", u"発音", u"V", u"母音"},
        {u"noun", u"発音", u"C", u"子音"},
        {u"noun", u"発音", u"X", u"X"},
        {u"noun", u"複数形", u"", regular},
        {u"noun", u"複数形", u"S", regular},
        {u"noun", u"複数形", u"ES", regular},
        {u"noun", u"複数形", u"IES", regular},
        {u"noun", u"複数形", u"VES", regular},
        {u"noun", u"複数形", u"U", u"単複同形"},
        {u"noun", u"複数形", u"O", u"常に単数形"},
        {u"noun", u"複数形", u"P", u"常に複数形"},
        {u"noun", u"複数形", u"/children", u"children"},
        {u"noun", u"複数形", u"/", u""},
        {u"noun", u"複数形", u"children", u""},
        {u"noun", u"所有格", u"'s", u"'s"},
        {u"noun", u"所有格", u"'", u"'"},
        {u"noun", u"所有格", u"", u"自動推定"},
        {u"noun", u"所有格", u"s", u"自動推定"},
        {u"noun", u"冠詞", u"THE", u"常に the"},
        {u"noun", u"冠詞", u"無", u"冠詞なし"},
        {u"noun", u"冠詞", u"", u"自動推定"},
        {u"noun", u"冠詞", u"A", u"自動推定"},
        {u"verb", u"三単現", u"", regular},
        {u"verb", u"三単現", u"S", regular},
        {u"verb", u"三単現", u"ES", regular},
        {u"verb", u"三単現", u"IES", regular},
        {u"verb", u"三単現", u"/has", u"has"},
        {u"verb", u"三単現", u"has", regular},
        {u"verb", u"現在分", u"", regular},
        {u"verb", u"現在分", u"ING", regular},
        {u"verb", u"現在分", u"D", regular},
        {u"verb", u"現在分", u"YING", regular},
        {u"verb", u"現在分", u"Z", regular},
        {u"verb", u"現在分", u"KING", regular},
        {u"verb", u"現在分", u"/dying", u"dying"},
        {u"verb", u"現在分", u"dying", regular},
        {u"verb", u"過過分", u"", regular},
        {u"verb", u"過過分", u"ED", regular},
        {u"verb", u"過過分", u"D", regular},
        {u"verb", u"過過分", u"IED", regular},
        {u"verb", u"過過分", u"KED", regular},
        {u"verb", u"過過分", u"Z", regular},
        {u"verb", u"過過分", u"/", regular},
        {u"verb", u"過過分", u"/went", regular},
        {u"verb", u"過過分", u"went", regular},
        {u"verb", u"過過分", u"/went/gone", u"went, gone"},
        {u"verb", u"副詞辞", u"", u"なし"},
        {u"verb", u"副詞辞", u"up", u"up"},
        {u"verb", u"副詞補", u"", u"なし"},
        {u"verb", u"副詞補", u"with", u"with"},
        {u"adjective", u"比較", u"", regular},
        {u"adjective", u"比較", u"ER", regular},
        {u"adjective", u"比較", u"R", regular},
        {u"adjective", u"比較", u"I", regular},
        {u"adjective", u"比較", u"F", regular},
        {u"adjective", u"比較", u"M", u"more / most"},
        {u"adjective", u"比較", u"N", u"変化しない"},
        {u"adjective", u"比較", u"/better/best", u"better, best"},
        {u"adjective", u"比較", u"/better", regular},
        {u"adverb", u"修飾", u"", u"前置"},
        {u"adverb", u"修飾", u"文末", u"文末"},
        {u"adjective", u"修飾", u"", u"自動推定"},
        {u"adjective", u"修飾", u"後置", u"後置"},
        {u"noun", u"unknown", u"", u"自動推定"},
        {u"noun", u"unknown", u"x", u"x"},
    };
    // One fixed translation serves all rows; the attribute that reads the translation, 活用語, has
    // its own test below.
    for (const auto& c : cases)
        EXPECT_EQ(TranslationShown(u"cat", c.pos, c.name, c.value), c.shown)
            << text::ToUtf8(c.pos + u" " + c.name + u" " + c.value);
}

TEST_F(EditorHelperTest, TheInflectingWordIsTheCountedWordOrTheLast)
{
    // The value is a word position counted from 1, read as a leading number: " 2x" gives 2 and so
    // forward. Anything that is no position in the text falls back to the last word, such as 0,
    // -1, 4 of three words, a letter, or digits beyond a signed 64-bit integer. Outer spaces are
    // dropped, but each inner space separates, so "a  b" has an empty second word. A blank
    // translation has no word to show and gives 自動推定.
    const struct {
        std::u16string translation, value, shown;
    } cases[] = {
        {u"look forward to", u"2", u"forward"},
        {u"look forward to", u"1", u"look"},
        {u"look forward to", u"", u"to"},
        {u"look forward to", u"0", u"to"},
        {u"look forward to", u"-1", u"to"},
        {u"look forward to", u"4", u"to"},
        {u"look forward to", u"x", u"to"},
        {u"look forward to", u" 2x", u"forward"},
        {u"look forward to", u"99999999999999999999", u"to"},
        {u"  run  ", u"", u"run"},
        {u"run", u"1", u"run"},
        {u"a  b", u"2", u""},
        {u"", u"1", u"自動推定"},
        {u"   ", u"", u"自動推定"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationShown(c.translation, u"verb", u"活用語", c.value), c.shown)
            << text::ToUtf8(c.translation + u"|" + c.value);
}

// A null BSTR is the customary form of an empty string, so a null argument must give the answer an
// empty one gives. Each text returned must also be an allocation of its own, because the caller
// frees it.
TEST_F(EditorHelperTest, NullArgumentsCountAsEmptyAndEveryTextIsNew)
{
    VARIANT names;
    ASSERT_EQ(helper_->get_SourceAttrNames(nullptr, &names), S_OK);
    EXPECT_EQ(TextsOf(names), kUnknown);
    BSTR shown = nullptr;
    ASSERT_EQ(helper_->get_SourceAttributeForUI(nullptr, nullptr, nullptr, nullptr, &shown), S_OK);
    EXPECT_EQ(testing::TextOf(shown), u"自動推定");
    // The variable can be reused because TextOf has freed the previous text; the getter overwrites
    // the stale pointer.
    ASSERT_EQ(helper_->get_TranslationAttributeForUI(nullptr, Arg(u"verb"), Arg(u"活用語"), nullptr, &shown), S_OK);
    EXPECT_EQ(testing::TextOf(shown), u"自動推定");

    // The argument has a name here so that it outlives the call and its pointer can be compared
    // with the answer.
    const Arg value(u"地名");
    ASSERT_EQ(helper_->get_SourceAttributeForUI(nullptr, Arg(u"ProperNoun"), Arg(u"種類"), value, &shown), S_OK);
    // This value is shown unchanged, the case where handing back the argument itself would be
    // tempting. TextOf and the destructor of Arg would then free the same string twice.
    EXPECT_NE(shown, static_cast<BSTR>(value));
    EXPECT_EQ(testing::TextOf(shown), u"地名");
    // A missing place for the answer is an error, unlike a missing input, for a text answer and an
    // array answer alike.
    EXPECT_EQ(helper_->get_SourceAttrDefaultValue(Arg(u"Noun"), Arg(u"登録"), nullptr), E_POINTER);
    EXPECT_EQ(helper_->get_TranslationAttrValues(Arg(u"noun"), Arg(u"冠詞"), nullptr), E_POINTER);
}

TEST_F(EditorHelperTest, AnswersLateBoundCallsByItsDispatchIdentifiers)
{
    // Late-bound clients may keep these numbers, so a changed identifier breaks them even if the
    // name still resolves. The preferences property is reached through this face too, with an
    // identifier outside the 1101 to 1111 run.
    const struct {
        std::u16string name;
        DISPID id;
    } names[] = {
        {u"SourceAttrNames", 1101},           {u"SourceAttrValues", 1102},
        {u"SourceAttrDefaultValue", 1103},    {u"TranslationPOSNames", 1104},
        {u"TranslationAttrNames", 1105},      {u"TranslationAttrValues", 1106},
        {u"TranslationAttrDefaultValue", 1107}, {u"SourceAttributeForUI", 1108},
        {u"TranslationAttributeForUI", 1109}, {u"ValidSourcePOS", 1110},
        {u"ValidSourceSubPOS", 1111},         {u"TranslationPreferencesObject", 101},
    };
    IDispatch* face = helper_.Get();
    for (const auto& c : names) {
        std::u16string name = c.name;
        // GetIDsOfNames takes pointers to writable text, hence the copy of the constant row's
        // name.
        LPOLESTR asked = name.data();
        DISPID id = 0;
        EXPECT_EQ(face->GetIDsOfNames(IID_NULL, &asked, 1, 0, &id), S_OK) << text::ToUtf8(c.name);
        EXPECT_EQ(id, c.id) << text::ToUtf8(c.name);
    }
    // Arguments come last first.
    com::Variant arguments[2];
    arguments[0] = com::Variant(u"ている");
    arguments[1] = com::Variant(u"Verb");
    // Two positional arguments and no named ones. The cast reads the wrappers as a plain VARIANT
    // array, which holds as long as com::Variant has the size and layout of VARIANT.
    DISPPARAMS params{reinterpret_cast<VARIANT*>(arguments), nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    // Identifier 1103 is SourceAttrDefaultValue, asked for ている of Verb; the answer must be the 進行形
    // that the direct call gives in the table of defaults.
    ASSERT_EQ(face->Invoke(1103, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr), S_OK);
    ASSERT_EQ(result.vt, VT_BSTR);
    // TextOf frees the string, so the VARIANT must not be cleared afterwards.
    EXPECT_EQ(testing::TextOf(result.bstrVal), u"進行形");
}

// For the two questions that are put to the real library instead of fixed tables: which parts of
// speech, and which finer kinds, it accepts for a given word.
class EditorHelperLibraryTest : public testing::RealLibraryFixture {
protected:
    EditorHelperLibraryTest()
    {
        com::ComPtr<IDispatch> manager;
        // The preferences name no dictionary, as these questions need no user entries.
        EXPECT_EQ(CreateDictionaryBrowsingManager(PreferencesNaming({}).Get(), manager.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(manager->QueryInterface(IID_IDictionaryBrowsing_JEUDEditorHelper, helper_.ReleaseAndGetVoidAddress()),
                  S_OK);
    }
    // A destructor's body runs before the members are destroyed, so helper_ is still held while
    // the engine shuts down.
    ~EditorHelperLibraryTest() override { ShutdownRerurivEngine(); }

    Texts ValidPOS(std::u16string_view word)
    {
        VARIANT names;
        EXPECT_EQ(helper_->get_ValidSourcePOS(Arg(word), &names), S_OK);
        return TextsOf(names);
    }
    // The finer kinds are asked for a word together with its part of speech, and come back as the
    // same texts that 種類 uses.
    Texts ValidSubPOS(std::u16string_view word, std::u16string_view pos)
    {
        VARIANT names;
        EXPECT_EQ(helper_->get_ValidSourceSubPOS(Arg(word), Arg(pos), &names), S_OK);
        return TextsOf(names);
    }

    com::ComPtr<IDictionaryBrowsing_JEUDEditorHelper> helper_;
};

// Tests membership by exact text, for answers where the library may offer more than the test
// names.
bool Holds(const Texts& texts, std::u16string_view text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(EditorHelperLibraryTest, ThePartsOfSpeechOfAWordAreTheLibrarysChoice)
{
    // A word may be accepted in several roles: 食べる is offered as a noun as well as a verb. The
    // last row is the counter-case, which an answer listing every part of speech would fail.
    const struct {
        std::u16string word, pos;
        bool offered;
    } cases[] = {
        {u"食べる", u"Verb", true},      {u"食べる", u"Noun", true},         {u"静か", u"Nominal Adjective", true},
        {u"美しい", u"Adjective", true},   {u"ゆっくり", u"Adverb", true},
        {u"ゆっくり", u"Adjective", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Holds(ValidPOS(c.word), c.pos), c.offered) << text::ToUtf8(c.word + u" " + c.pos);
}

TEST_F(EditorHelperLibraryTest, TheSubPartsOfSpeechOfAWordAreTheLibrarysChoice)
{
    EXPECT_TRUE(Holds(ValidSubPOS(u"来る", u"Verb"), u"カ変"));
    // One answer is checked both ways, to show that the list is narrowed to the word: 一段 is in it
    // and カ変, right for 来る, is not.
    const Texts eating = ValidSubPOS(u"食べる", u"Verb");
    EXPECT_TRUE(Holds(eating, u"一段"));
    EXPECT_FALSE(Holds(eating, u"カ変"));
    // A proper noun gets the full list, equal to the values of 種類 in the table for ProperNoun.
    EXPECT_EQ(ValidSubPOS(u"山田", u"ProperNoun"), (Texts{u"姓", u"名", u"地名", u"企業名", u"その他"}));
    // No finer kind gives an array without elements here, not the single empty text the attribute
    // tables answer with.
    EXPECT_EQ(ValidSubPOS(u"静か", u"Nominal Adjective"), Texts{});
}

} // namespace
} // namespace jaen
