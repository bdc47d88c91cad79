/*
 * Checks the validation of user dictionary entries, first through ValidateJEEntry and then through
 * the browsing manager's ValidateEntry. Table rows become real entries through MakeEntry, and
 * Check returns the answer together with the filled result, which is compared by error code, field
 * code and messages. The fixture scripts the parts of speech the library offers, so outcomes
 * depend on that standing reply as well as on the entry. The manager test collects what a client's
 * error object receives.
 */
#include "engine/jaen/dictservice/EntryValidation.h"

#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryBrowsingManager.h"
#include "engine/jaen/dictservice/ValidationMessages.h"
#include "engine/jaen/dictservice/test/BrowsingTestSupport.h"
#include "engine/jaen/test/SessionFixture.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

using testing::Arg;

// The fields of one entry under test. The default translation "word" is acceptable, so a row that
// leaves it alone can fail for its headword, part of speech or attributes but not for its
// translation.
struct EntryFields {
    std::u16string partOfSpeech;
    std::u16string headword;
    std::vector<std::pair<std::u16string, std::u16string>> attributes{};
    std::vector<std::u16string> translations{u"word"};
};

// Builds an entry through its own property setters. A translation's position decides its field:
// index 0 is the main one, and index 1 is the verb of a SahenNoun or the adverbial form of an
// Adjective.
com::ComPtr<DictionaryBrowsingUDEntry> MakeEntry(const EntryFields& fields)
{
    auto entry = DictionaryBrowsingUDEntry::Create();
    EXPECT_EQ(entry->put_SourcePartOfSpeech(Arg(fields.partOfSpeech)), S_OK);
    EXPECT_EQ(entry->put_SourceInflection(Arg(u"Base Form"), Arg(fields.headword)), S_OK);
    for (const auto& [name, value] : fields.attributes)
        EXPECT_EQ(entry->put_SourceAttribute(Arg(name), Arg(value)), S_OK);
    for (std::size_t i = 0; i < fields.translations.size(); ++i)
        EXPECT_EQ(entry->put_TranslationTranslation(static_cast<LONG>(i), Arg(fields.translations[i])), S_OK);
    return entry;
}

// Reads the base form back from the entry itself, which shows whether validation has changed it.
std::u16string HeadwordOf(DictionaryBrowsingUDEntry& entry)
{
    com::Bstr headword;
    EXPECT_EQ(entry.get_SourceInflection(Arg(u"Base Form"), headword.ReleaseAndGetAddressOf()), S_OK);
    return std::u16string(headword.View());
}

// A client's error object that keeps each report's code, field and messages.
class KeptReports final : public com::ComObject<KeptReports, ITranslationError> {
public:
    struct Report {
        LONG severity;
        LONG code;
        LONG field;
        std::vector<std::u16string> messages; // English, Japanese, Spanish
        com::ComPtr<IDispatch> entry;
    };

    // Takes the details out of the first argument while the call runs and stores them as one
    // Report; the remaining arguments are ignored. The call answers S_OK even if the details could
    // not be read, and the report then keeps field 0 and no messages.
    HRESULT LogError(LONG severity, LONG code, VARIANT arg1, VARIANT, VARIANT, VARIANT, BSTR) override
    {
        Report report{severity, code, 0, {}, nullptr};
        com::ComPtr<IUDValidationErrorDetails2> details;
        EXPECT_EQ(arg1.vt, VT_DISPATCH);
        // The expectation above does not end the function, so the type is tested again before
        // pdispVal is used.
        if (arg1.vt == VT_DISPATCH && SUCCEEDED(arg1.pdispVal->QueryInterface(IID_IUDValidationErrorDetails2,
                                                                              details.ReleaseAndGetVoidAddress()))) {
            details->get_FieldCode(&report.field);
            // The smart pointer holds a reference, so the entry can still be compared after the
            // call.
            details->get_WhichEntry(report.entry.ReleaseAndGetAddressOf());
            // The order of the languages is the order of `messages`, on which the expected lists
            // rely. An empty text is appended too, so a report without wording has three empty
            // strings rather than none.
            for (const char16_t* language : {u"English", u"Japanese", u"Spanish"}) {
                com::Bstr text;
                details->get_UILanguageMessage(Arg(language), text.ReleaseAndGetAddressOf());
                report.messages.emplace_back(text.View());
            }
        }
        reports.push_back(report);
        return S_OK;
    }

    std::vector<Report> reports;
};

class ValidationTest : public SessionFixture {
protected:
    // Makes the library offer the verb kinds, both adjective kinds and the adverb, as code page
    // 932 text, whatever the headword. Nouns are not in the list and pass all the same.
    ValidationTest()
    {
        std::vector<std::string> kinds;
        for (const char16_t* kind : {u"五段活用動詞", u"一段活用動詞", u"さ行変格活用動詞", u"か行変格活用動詞", u"形容詞",
                                     u"形容動詞", u"副詞"})
            kinds.push_back(text::FromUtf16(kind, 932));
        library_.SetStandingReply("mt_dic_get_sw_pos_cand", ScriptedReply::Texts(kinds));
    }

    // The check's answer and its result for the entry.
    std::pair<bool, UDValidationResult> Check(IDispatch* entry)
    {
        UDValidationResult result;
        const bool passed = ValidateJEEntry(entry, static_cast<IDispatch*>(preferences_.Get()), result);
        return {passed, result};
    }
    // Builds a temporary entry for the row; it is gone on return, so a test that wants to see a
    // rewritten headword has to use the other overload.
    std::pair<bool, UDValidationResult> Check(const EntryFields& fields)
    {
        const auto entry = MakeEntry(fields);
        // The cast names the interface through which the entry is handed over as an IDispatch.
        return Check(static_cast<IDictionaryLookupResultEntry*>(entry.Get()));
    }

    com::ComPtr<ITranslationPreferences2> preferences_ = Preferences({{u"Dictionary_1", u"file:///MINE.user"}});
};

using Attributes = std::vector<std::pair<std::u16string, std::u16string>>;

TEST_F(ValidationTest, EachHeadwordAndPartOfSpeechProblemIsFoundFirstInItsOrder)
{
    // Each verb class is chosen by the value of the entry's 種類 attribute; a Verb without it, or
    // with an unlisted value such as 四段, is refused for its attribute.
    const Attributes godan{{u"種類", u"五段"}}, ichidan{{u"種類", u"一段"}}, sahen{{u"種類", u"サ変"}},
        kahen{{u"種類", u"カ変"}};
    // A row with a message expects code 199, and one without states its code, 0 for a pass. The
    // rows sit on the borders of the rules. 39 kana pass and 40 are too long. くる is too short as a
    // カ変 verb although 来る passes. For an 一段 verb with a one-character stem, 見る passes but かる, ガる
    // and １る each get their own message. ための without its attribute is refused for the attribute
    // and with it for the part of speech, so the attribute is judged first.
    const struct {
        EntryFields fields;
        std::optional<ValidationMessage> message; // none: the check passes, or see `code`
        LONG code = 199;
    } cases[] = {
        {{u"Noun", std::u16string(39, u'あ')}, std::nullopt, 0},
        {{u"Noun", std::u16string(40, u'あ')}, ValidationMessage::HeadwordTooLong},
        {{u"Noun", u"あa"}, std::nullopt, 126},
        {{u"Noun", u"ｱｲ"}, std::nullopt, 126},
        {{u"Noun", u""}, std::nullopt, 162},
        {{u"noun", u"ねこ"}, std::nullopt, 154},
        {{u"Suffix", u"ねこ"}, std::nullopt, 154},
        {{u"Verb", u"来る", kahen}, std::nullopt, 0},
        {{u"Verb", u"くる", kahen}, ValidationMessage::KahenTooShort},
        {{u"Verb", u"やって来る", kahen}, std::nullopt, 0},
        {{u"Verb", u"やってくる", kahen}, std::nullopt, 0},
        {{u"Verb", u"やってこい", kahen}, ValidationMessage::KahenEnding},
        {{u"Verb", u"する", sahen}, ValidationMessage::SahenTooShort},
        {{u"Verb", u"勉強する", sahen}, std::nullopt, 0},
        {{u"Verb", u"勉強した", sahen}, ValidationMessage::SahenEnding},
        {{u"Verb", u"行く", godan}, std::nullopt, 0},
        {{u"Verb", u"行け", godan}, ValidationMessage::GodanEnding},
        {{u"Verb", u"く", godan}, ValidationMessage::GodanTooShort},
        {{u"Verb", u"食べる", ichidan}, std::nullopt, 0},
        {{u"Verb", u"見る", ichidan}, std::nullopt, 0},
        {{u"Verb", u"ガる", ichidan}, ValidationMessage::IchidanStemKatakana},
        {{u"Verb", u"かる", ichidan}, ValidationMessage::IchidanStemKana},
        {{u"Verb", u"Ａる", ichidan}, ValidationMessage::IchidanStemLetterOrDigit},
        {{u"Verb", u"ｚる", ichidan}, ValidationMessage::IchidanStemLetterOrDigit},
        {{u"Verb", u"１る", ichidan}, ValidationMessage::IchidanStemLetterOrDigit},
        {{u"Verb", u"食べた", ichidan}, ValidationMessage::IchidanEnding},
        {{u"Verb", u"る", ichidan}, ValidationMessage::IchidanTooShort},
        {{u"Verb", u"行く"}, ValidationMessage::AttributeUnfitForHeadword},
        {{u"Verb", u"行く", {{u"種類", u"四段"}}}, ValidationMessage::AttributeUnfitForHeadword},
        {{u"Adjective", u"高い"}, std::nullopt, 0},
        {{u"Adjective", u"い"}, ValidationMessage::AdjectiveTooShort},
        {{u"Adjective", u"高く"}, ValidationMessage::AdjectiveEnding},
        {{u"Nominal Adjective", u"静かだ"}, std::nullopt, 0},
        {{u"Nominal Adjective", u"だ"}, ValidationMessage::NominalAdjectiveTooShort},
        {{u"Nominal Adjective", u"静かに"}, ValidationMessage::NominalAdjectiveEnding},
        {{u"Noun", u"ねこ", {{u"意味", u"動物"}}}, std::nullopt, 0},
        {{u"Noun", u"ねこ", {{u"意味", u"猫科"}}}, ValidationMessage::AttributeUnfitForHeadword},
        {{u"ProperNoun", u"たなか", {{u"種類", u"姓"}}}, std::nullopt, 0},
        {{u"ProperNoun", u"たなか"}, ValidationMessage::AttributeUnfitForHeadword},
        {{u"Function", u"ための", {{u"修飾", u"名詞名詞"}}}, ValidationMessage::HeadwordUnfitForPartOfSpeech},
        {{u"Function", u"ための"}, ValidationMessage::AttributeUnfitForHeadword},
        {{u"Adverb", u"とても"}, std::nullopt, 0},
        {{u"Counting Suffix", u"本"}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.fields.partOfSpeech + u" " + c.fields.headword));
        const auto [passed, result] = Check(c.fields);
        // A message overrides the row's code, so a row cannot expect a message together with
        // another code.
        const LONG code = c.message ? 199 : c.code;
        EXPECT_EQ(passed, code == 0);
        EXPECT_EQ(result.errorCode, code);
        // A passing entry has no severity, field or message to compare.
        if (code == 0)
            continue;
        EXPECT_EQ(result.severity, 3);
        // Code 154 points at the part of speech, field 1; the other refusals in this table point
        // at the headword, field 21, even where the attribute is at fault.
        EXPECT_EQ(result.fieldCode, code == 154 ? 1 : 21);
        // Wording accompanies code 199 alone; 126, 154 and 162 leave the message list empty.
        EXPECT_EQ(result.messages, c.message ? MessagesOf(*c.message) : server::UILanguageMessageList{});
        EXPECT_TRUE(result.inflection.empty() && result.misc.empty());
    }
}

TEST_F(ValidationTest, EachTranslationProblemNamesItsFieldInEveryLanguage)
{
    // Three words of 39, one of 11 and three blanks make 117 + 11 + 3 = 131 characters: the
    // longest translation allowed, with no word over its own limit of 39.
    const std::u16string words131 = std::u16string(39, u'a') + u" " + std::u16string(39, u'b') + u" " +
                                    std::u16string(39, u'c') + u" " + std::u16string(11, u'd');
    // Some rows break two rules and so fix the order of the checks. 132 letters in one word are
    // reported as too long a translation, 131 as too long a word; "ｱ猫" is reported for the
    // half-width katakana before the double-byte character. A SahenNoun needs both translations,
    // so "study" alone leaves the verb field empty, while an Adjective may have an empty
    // adverbial.
    const struct {
        EntryFields fields;
        std::optional<ValidationMessage> message;
        // The field whose name goes into the expected message; rows about the first translation
        // keep the default.
        TranslationField field = TranslationField::English;
    } cases[] = {
        {{u"Noun", u"ねこ", {}, {u""}}, ValidationMessage::TranslationEmpty},
        {{u"Noun", u"ねこ", {}, {std::u16string(131, u'a')}}, ValidationMessage::TranslationWordTooLong},
        {{u"Noun", u"ねこ", {}, {std::u16string(132, u'a')}}, ValidationMessage::TranslationTooLong},
        {{u"Noun", u"ねこ", {}, {u"cat (pet)"}}, ValidationMessage::TranslationForbiddenCharacter},
        {{u"Noun", u"ねこ", {}, {u"a;b"}}, ValidationMessage::TranslationForbiddenCharacter},
        {{u"Noun", u"ねこ", {}, {u"ｱ猫"}}, ValidationMessage::TranslationHalfWidthKatakana},
        {{u"Noun", u"ねこ", {}, {u"猫"}}, ValidationMessage::TranslationDoubleByte},
        {{u"Noun", u"ねこ", {}, {std::u16string(40, u'a')}}, ValidationMessage::TranslationWordTooLong},
        {{u"Noun", u"ねこ", {}, {std::u16string(39, u'a') + u" cat"}}, std::nullopt},
        {{u"SahenNoun", u"勉強", {}, {u"study"}}, ValidationMessage::TranslationEmpty, TranslationField::VerbEnglish},
        {{u"SahenNoun", u"勉強", {}, {u"", u"study"}}, ValidationMessage::TranslationEmpty,
         TranslationField::NounEnglish},
        {{u"Adjective", u"高い", {}, {u"high", u""}}, std::nullopt},
        {{u"Adjective", u"高い", {}, {u"high", u"(highly)"}}, ValidationMessage::TranslationForbiddenCharacter,
         TranslationField::Adverbial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.fields.translations.front()));
        const auto [passed, result] = Check(c.fields);
        EXPECT_EQ(passed, !c.message);
        if (!c.message)
            continue;
        EXPECT_EQ(result.errorCode, 199);
        // The code is 10 for whichever translation failed, so the field can be told from the
        // message text alone.
        EXPECT_EQ(result.fieldCode, 10);
        EXPECT_EQ(result.messages, MessagesOf(*c.message, c.field));
    }
    // Guards the arithmetic above, so that the pass below really tests the upper limit.
    EXPECT_EQ(words131.size(), 131u);
    EXPECT_TRUE(Check({u"Noun", u"ねこ", {}, {words131}}).first);
}

TEST_F(ValidationTest, FieldNamesAndTheSpanishTextsFillTheMessages)
{
    // The Spanish entry of this message carries the English wording, and the test holds it to
    // that.
    const server::UILanguageMessageList verb = MessagesOf(ValidationMessage::TranslationEmpty, TranslationField::VerbEnglish);
    EXPECT_EQ(verb, (server::UILanguageMessageList{{u"English", u"The English (verb) field cannot be empty."},
                                                   {u"Japanese", u"動詞の英語フィールドには、必ず入力が必要です。"},
                                                   {u"Spanish", u"The English (verb) field cannot be empty."}}));
    // The field's name is put in per language: 連用形の訳語 in Japanese, "adv." in Spanish. The list
    // runs English, Japanese, Spanish, so index 1 is the Japanese text and index 2 the Spanish
    // one.
    const server::UILanguageMessageList doubleByte =
        MessagesOf(ValidationMessage::TranslationDoubleByte, TranslationField::Adverbial);
    EXPECT_EQ(doubleByte[1].second, u"連用形の訳語には全角文字は使用できません。");
    EXPECT_EQ(doubleByte[2].second, u"No se pueden utilizar caracteres de doble byte en adv.");
    const server::UILanguageMessageList unfit = MessagesOf(ValidationMessage::HeadwordUnfitForPartOfSpeech);
    // This message has one Japanese text for all its languages.
    for (const auto& [language, message] : unfit)
        EXPECT_EQ(message, u"品詞にふさわしい日本語見出しではありません。") << text::ToUtf8(language);
}

TEST_F(ValidationTest, ANominalAdjectiveKeepsItsRewrittenHeadwordAlsoWhenALaterStepFails)
{
    // Validation turns the ending な into だ in the caller's entry, not in a copy, which is why the
    // entry is built here and kept.
    const auto passing = MakeEntry({u"Nominal Adjective", u"静かな"});
    EXPECT_TRUE(Check(static_cast<IDictionaryLookupResultEntry*>(passing.Get())).first);
    EXPECT_EQ(HeadwordOf(*passing), u"静かだ");
    // The empty translation is found after the headword has been rewritten, and the refusal does
    // not undo the change. A caller must therefore expect a changed entry even when the answer is
    // false.
    const auto failing = MakeEntry({u"Nominal Adjective", u"静かな", {}, {u""}});
    EXPECT_FALSE(Check(static_cast<IDictionaryLookupResultEntry*>(failing.Get())).first);
    EXPECT_EQ(HeadwordOf(*failing), u"静かだ");
}

TEST_F(ValidationTest, APartOfSpeechTheLibraryDoesNotOfferForTheHeadwordIsRefused)
{
    // Replaces the fixture's list with an empty one. The adverb that passes elsewhere is now
    // refused, while the noun still passes because its acceptance does not depend on the offered
    // list.
    library_.SetStandingReply("mt_dic_get_sw_pos_cand", ScriptedReply::Texts(std::vector<std::string>{}));
    const auto [passed, result] = Check({u"Adverb", u"とても"});
    EXPECT_FALSE(passed);
    EXPECT_EQ(result.messages, MessagesOf(ValidationMessage::HeadwordUnfitForPartOfSpeech));
    EXPECT_TRUE(Check({u"Noun", u"とても"}).first);
}

TEST_F(ValidationTest, ValidateEntryReportsEachRefusalOnceNamingTheEntryItself)
{
    com::ComPtr<IDispatch> manager;
    ASSERT_EQ(CreateDictionaryBrowsingManager(static_cast<IDispatch*>(preferences_.Get()),
                                              manager.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IDictionaryBrowsing_UDEditing> editing;
    ASSERT_EQ(manager.As(&editing), S_OK);
    auto errors = KeptReports::Create();
    const auto good = MakeEntry({u"Noun", u"ねこ"});
    const auto longWord = MakeEntry({u"Noun", std::u16string(40, u'ね')});
    const auto lowerCase = MakeEntry({u"noun", u"ねこ"});
    // Gives the same interface pointer for an entry each time, which the identity comparison
    // further down needs.
    const auto asDispatch = [](const com::ComPtr<DictionaryBrowsingUDEntry>& entry) {
        return static_cast<IDictionaryLookupResultEntry*>(entry.Get());
    };
    // Of these six calls two may leave a report. The good entry has nothing to report, a null
    // error object receives nothing, and a null entry or an object that is no entry fails without
    // a report.
    EXPECT_EQ(editing->ValidateEntry(asDispatch(good), errors.Get()), S_OK);
    EXPECT_EQ(editing->ValidateEntry(asDispatch(longWord), errors.Get()), E_FAIL);
    EXPECT_EQ(editing->ValidateEntry(asDispatch(lowerCase), errors.Get()), E_FAIL);
    EXPECT_EQ(editing->ValidateEntry(asDispatch(lowerCase), nullptr), E_FAIL);
    EXPECT_EQ(editing->ValidateEntry(nullptr, errors.Get()), E_FAIL);
    EXPECT_EQ(editing->ValidateEntry(errors.Get(), errors.Get()), E_FAIL);
    // Stops the test on a wrong count, because the lines below index both reports.
    ASSERT_EQ(errors->reports.size(), 2u);
    EXPECT_EQ(errors->reports[0].severity, 3);
    EXPECT_EQ(errors->reports[0].code, 199);
    EXPECT_EQ(errors->reports[0].field, 21);
    EXPECT_EQ(errors->reports[0].messages,
              (std::vector<std::u16string>{u"The Japanese field is too long. (Limit number of Japanese characters is 39.)",
                                           u"日本語が長すぎます。全角39文字までです。",
                                           u"The Japanese field is too long. (Limit number of Japanese characters is 39.)"}));
    // The report names the caller's own object, so a client can find the entry it passed in.
    EXPECT_EQ(errors->reports[0].entry.Get(), asDispatch(longWord));
    EXPECT_EQ(errors->reports[1].code, 154);
    EXPECT_EQ(errors->reports[1].field, 1);
    // Code 154 has no wording, so asking for each language gives an empty text.
    EXPECT_EQ(errors->reports[1].messages, (std::vector<std::u16string>{u"", u"", u""}));
}

} // namespace
} // namespace jaen
