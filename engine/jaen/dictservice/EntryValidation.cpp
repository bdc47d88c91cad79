/*
 * Puts a user-dictionary entry through a fixed chain of checks and stops at the first refusal. A
 * wrapper reads the entry through two COM interfaces, the check object keeps the headword and part
 * of speech, and small functions judge spelling and English texts. Those functions return an
 * optional message, which the check object turns into the codes and messages of the caller's
 * result. Tests of the bare headword come first, then the rules of its part of speech, then the
 * translations, and last the library's word on whether headword and part of speech fit.
 */
#include "engine/jaen/dictservice/EntryValidation.h"

#include "common/services/ThrowIfFailed.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/XQJETranslationEngineLib.h"
#include "engine/jaen/dictservice/ShiftJisText.h"
#include "engine/jaen/dictservice/ValidationMessages.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace jaen {

namespace {

constexpr LONG kEmptyField = 162;
constexpr LONG kSingleByteCharacter = 126;
constexpr LONG kPartOfSpeechRefused = 154;
constexpr LONG kTranslationField = 10;
constexpr LONG kPartOfSpeechField = 1;
constexpr std::size_t kHeadwordLimit = 39;
constexpr std::size_t kTranslationLimit = 131;
constexpr std::size_t kWordLimit = 39;

// The comparison is exact, so "ProperNoun" is accepted and "Proper Noun" is not. A name without a
// branch in StageOne gets no spelling or attribute check there, as with "Adverb", "Determiner" and
// "Counting Suffix".
constexpr std::array<std::u16string_view, 10> kAcceptedPartsOfSpeech{
    u"Noun",      u"ProperNoun",        u"SahenNoun", u"Verb",            u"Adjective",
    u"Nominal Adjective", u"Adverb", u"Determiner", u"Counting Suffix", u"Function"};

using Outcome = std::optional<ValidationMessage>; // nothing: the step passes

// The entry as the check reads it, through its two user-dictionary faces.
class CheckedEntry {
public:
    explicit CheckedEntry(IDispatch* entry)
    {
        // The null test comes first because the next call goes through the pointer.
        if (entry == nullptr)
            throw HRESULT(E_NOINTERFACE);
        client::ThrowIfFailed(
            entry->QueryInterface(IID_IDictionaryLookupResultEntry_UDEntry, fields_.ReleaseAndGetVoidAddress()));
        client::ThrowIfFailed(
            entry->QueryInterface(IID_IRerurivDictionaryLookupResultEntry, library_.ReleaseAndGetVoidAddress()));
    }

    std::u16string Headword() const
    {
        com::Bstr text;
        client::ThrowIfFailed(fields_->get_SourceInflection(com::Bstr(u"Base Form").Get(), text.ReleaseAndGetAddressOf()));
        return std::u16string(text.View());
    }
    void SetHeadword(std::u16string_view headword) const
    {
        client::ThrowIfFailed(fields_->put_SourceInflection(com::Bstr(u"Base Form").Get(), com::Bstr(headword).Get()));
    }
    std::u16string PartOfSpeech() const
    {
        com::Bstr text;
        client::ThrowIfFailed(fields_->get_SourcePartOfSpeech(text.ReleaseAndGetAddressOf()));
        return std::u16string(text.View());
    }
    std::u16string Attribute(std::u16string_view name) const
    {
        com::Bstr text;
        client::ThrowIfFailed(library_->get_SourceAttribute(com::Bstr(name).Get(), text.ReleaseAndGetAddressOf()));
        return std::u16string(text.View());
    }
    std::u16string Translation(LONG index) const
    {
        com::Bstr text;
        client::ThrowIfFailed(library_->get_TranslationTranslation(index, text.ReleaseAndGetAddressOf()));
        return std::u16string(text.View());
    }

private:
    com::ComPtr<IDictionaryLookupResultEntry_UDEntry> fields_;
    com::ComPtr<IRerurivDictionaryLookupResultEntry> library_;
};

bool Contains(const std::vector<std::u16string>& list, std::u16string_view value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Returns false so that a check can fill the result and end in one return statement. Without a
// message list the refusal carries its codes alone, as for an empty headword.
bool Refuse(UDValidationResult& result, LONG errorCode, LONG fieldCode, server::UILanguageMessageList messages = {})
{
    result.severity = server::kSeverityError;
    result.errorCode = errorCode;
    result.fieldCode = fieldCode;
    result.messages = std::move(messages);
    return false;
}

bool EndsWith(std::u16string_view text, std::u16string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Judges the character before the final "る" of an ichidan verb by its Shift-JIS code. Hiragana
// must be in the list of i-row and e-row kana: "食べる" passes by "べ", while "ある" is refused for "あ".
// Katakana and full-width digits and letters are refused; a kanji, such as "見" in "見る", matches no
// range and passes.
Outcome CheckIchidanStem(char16_t stemEnd)
{
    constexpr std::u16string_view kIAndERowKana = u"いきしちにひみりぎじぢびえけせてねへめれげぜでべ";
    const std::uint16_t code = ShiftJisText::CodeOf(stemEnd);
    if (code >= 0x829F && code <= 0x82F1)
        return kIAndERowKana.find(stemEnd) == std::u16string_view::npos ? Outcome(ValidationMessage::IchidanStemKana)
                                                                        : Outcome();
    // The katakana codes have a gap at 0x837F, which is not a valid second byte in Shift-JIS.
    if (code >= 0x8340 && code <= 0x8396 && code != 0x837F)
        return ValidationMessage::IchidanStemKatakana;
    const bool digit = code >= 0x824F && code <= 0x8258;
    const bool letter = (code >= 0x8260 && code <= 0x8279) || (code >= 0x8281 && code <= 0x829A);
    return digit || letter ? Outcome(ValidationMessage::IchidanStemLetterOrDigit) : Outcome();
}

// The conjugation check of a verb of the kind "種類".
Outcome CheckConjugation(std::u16string_view headword, std::u16string_view kind)
{
    constexpr std::u16string_view kGodanEndings = u"うくぐすつぬぶむる";
    if (kind == u"五段") {
        if (headword.size() < 2)
            return ValidationMessage::GodanTooShort;
        return kGodanEndings.find(headword.back()) == std::u16string_view::npos ? Outcome(ValidationMessage::GodanEnding)
                                                                                : Outcome();
    }
    if (kind == u"一段") {
        if (headword.size() < 2)
            return ValidationMessage::IchidanTooShort;
        if (headword.back() != u'る')
            return ValidationMessage::IchidanEnding;
        // The length test above guarantees this index: for "食べる" it is 3 - 2 = 1, the "べ".
        return CheckIchidanStem(headword[headword.size() - 2]);
    }
    if (kind == u"サ変") {
        // Something must stand before the ending, so "する" alone is too short while "勉強する" passes.
        if (headword.size() < 3)
            return ValidationMessage::SahenTooShort;
        return EndsWith(headword, u"する") ? Outcome() : Outcome(ValidationMessage::SahenEnding);
    }
    if (kind == u"カ変") {
        // The bare verb is accepted only in its kanji spelling: "来る" passes and "くる" is too short,
        // but a longer verb such as "持ってくる" passes by its ending.
        if (headword.size() < 3)
            return headword == u"来る" ? Outcome() : Outcome(ValidationMessage::KahenTooShort);
        return EndsWith(headword, u"くる") || EndsWith(headword, u"来る") ? Outcome()
                                                                          : Outcome(ValidationMessage::KahenEnding);
    }
    // A kind outside these four is not judged here; StageOne still asks the library whether it is
    // allowed.
    return std::nullopt;
}

struct CheckedTranslation {
    LONG index;
    TranslationField field;
};

// The field check of one translation text.
Outcome CheckTranslationText(std::u16string_view text)
{
    constexpr std::u16string_view kForbidden = u"{}()/\\;";
    if (text.empty())
        return ValidationMessage::TranslationEmpty;
    // The length is counted in UTF-16 units: 131 pass and 132 are refused.
    if (text.size() > kTranslationLimit)
        return ValidationMessage::TranslationTooLong;
    const ShiftJisText bytes(text);
    // Tested before the double-byte characters, so a text that holds both kinds is reported for
    // its half-width katakana.
    if (bytes.HasHalfWidthKatakana())
        return ValidationMessage::TranslationHalfWidthKatakana;
    if (bytes.HasDoubleByteCharacter())
        return ValidationMessage::TranslationDoubleByte;
    if (text.find_first_of(kForbidden) != std::u16string_view::npos)
        return ValidationMessage::TranslationForbiddenCharacter;
    if (bytes.HasWordLongerThan(kWordLimit))
        return ValidationMessage::TranslationWordTooLong;
    return std::nullopt;
}

// Holds references to the entry and the result and a plain pointer to the preferences, so an
// object must not outlive any of them. The headword and part of speech are empty until Run reads
// them, and the private steps rely on both.
class JEEntryCheck {
public:
    JEEntryCheck(const CheckedEntry& entry, IDispatch* preferences, UDValidationResult& result)
        : entry_(entry), preferences_(preferences), result_(result)
    {
    }

    bool Run()
    {
        headword_ = entry_.Headword();
        if (headword_.empty())
            return Refuse(result_, kEmptyField, kHeadwordField);
        if (ShiftJisText(headword_).HasSingleByteCharacter())
            return Refuse(result_, kSingleByteCharacter, kHeadwordField);
        if (headword_.size() > kHeadwordLimit)
            return RefuseHeadword(ValidationMessage::HeadwordTooLong);
        partOfSpeech_ = entry_.PartOfSpeech();
        if (std::find(kAcceptedPartsOfSpeech.begin(), kAcceptedPartsOfSpeech.end(), partOfSpeech_) ==
            kAcceptedPartsOfSpeech.end())
            return Refuse(result_, kPartOfSpeechRefused, kPartOfSpeechField);
        // This step may change headword_ from "な" to "だ", so it has to run before the closing
        // library question, which is then put for the rewritten form.
        if (const Outcome problem = StageOne())
            return RefuseHeadword(*problem);
        for (const CheckedTranslation& translation : Translations()) {
            // Both translations are refused under the same field code, so the TranslationField
            // handed to MessagesOf is what tells them apart.
            if (const Outcome problem = CheckTranslationText(entry_.Translation(translation.index)))
                return Refuse(result_, kRefusedWithMessages, kTranslationField,
                              MessagesOf(*problem, translation.field));
        }
        if (!Contains(Session().GetValidSourcePOS(headword_), partOfSpeech_))
            return RefuseHeadword(ValidationMessage::HeadwordUnfitForPartOfSpeech);
        return true;
    }

private:
    bool RefuseHeadword(ValidationMessage message)
    {
        return Refuse(result_, kRefusedWithMessages, kHeadwordField, MessagesOf(message));
    }

    // Each call opens a new session, which as a temporary lasts to the end of the expression that
    // uses it; no session is held from one step to the next.
    EngineSession Session() const { return EngineSession(preferences_, 0, false); }

    // Whether the attribute's value is one the library allows for the headword and a part of
    // speech.
    Outcome AttributeAllowed(std::u16string_view attribute, std::u16string_view partOfSpeech) const
    {
        const std::vector<std::u16string> allowed = Session().GetValidSourceSubPOS(headword_, partOfSpeech);
        return Contains(allowed, entry_.Attribute(attribute)) ? Outcome()
                                                              : Outcome(ValidationMessage::AttributeUnfitForHeadword);
    }

    Outcome StageOne()
    {
        if (partOfSpeech_ == u"Noun" || partOfSpeech_ == u"SahenNoun")
            return AttributeAllowed(u"意味", partOfSpeech_);
        if (partOfSpeech_ == u"ProperNoun")
            return AttributeAllowed(u"種類", partOfSpeech_);
        if (partOfSpeech_ == u"Verb") {
            // The spelling goes first because it yields the more specific message and needs no
            // session; the library is asked only about a verb whose form fits its kind.
            if (const Outcome problem = CheckConjugation(headword_, entry_.Attribute(u"種類")))
                return problem;
            return AttributeAllowed(u"種類", partOfSpeech_);
        }
        if (partOfSpeech_ == u"Adjective") {
            if (headword_.size() < 2)
                return ValidationMessage::AdjectiveTooShort;
            return headword_.back() == u'い' ? Outcome() : Outcome(ValidationMessage::AdjectiveEnding);
        }
        if (partOfSpeech_ == u"Nominal Adjective")
            return NominalAdjective();
        if (partOfSpeech_ == u"Function")
            return AttributeAllowed(u"修飾", partOfSpeech_);
        return std::nullopt;
    }

    // Accepts both dictionary forms but leaves only one: "静かな" becomes "静かだ" in headword_ and in
    // the entry together, so the later steps and the caller see the same text. "静かだ" passes
    // unchanged, and any other ending is refused.
    Outcome NominalAdjective()
    {
        if (headword_.size() < 2)
            return ValidationMessage::NominalAdjectiveTooShort;
        if (headword_.back() == u'な') {
            headword_.back() = u'だ';
            entry_.SetHeadword(headword_);
            return std::nullopt;
        }
        return headword_.back() == u'だ' ? Outcome() : Outcome(ValidationMessage::NominalAdjectiveEnding);
    }

    // A sahen noun needs both texts, index 0 for the noun and 1 for the verb, so an empty second
    // one is refused. For the two adjective kinds the second, adverbial text is optional and is
    // checked only when it is not empty.
    std::vector<CheckedTranslation> Translations() const
    {
        if (partOfSpeech_ == u"SahenNoun")
            return {{0, TranslationField::NounEnglish}, {1, TranslationField::VerbEnglish}};
        if (partOfSpeech_ == u"Adjective" || partOfSpeech_ == u"Nominal Adjective") {
            if (entry_.Translation(1).empty())
                return {{0, TranslationField::English}};
            return {{0, TranslationField::English}, {1, TranslationField::Adverbial}};
        }
        return {{0, TranslationField::English}};
    }

    const CheckedEntry& entry_;
    IDispatch* preferences_;
    UDValidationResult& result_;
    std::u16string headword_;
    std::u16string partOfSpeech_;
};

} // namespace

bool ValidateJEEntry(IDispatch* entry, IDispatch* preferences, UDValidationResult& result)
{
    // Cleared before the wrapper is built, so an exception from its constructor leaves an empty
    // result and not that of an earlier call.
    result = {};
    const CheckedEntry checked(entry);
    return JEEntryCheck(checked, preferences, result).Run();
}

} // namespace jaen
