// The texts the service tells a client about a refused entry, each in English, Japanese and
// Spanish, with the names of the translation fields that some of them name: the one place
// they are written.
#pragma once

#include "engine/server/UDValidationErrorDetails.h"

namespace jaen {

// In the order of the checks that give them.
enum class ValidationMessage {
    HeadwordTooLong,
    GodanTooShort,
    GodanEnding,
    IchidanTooShort,
    IchidanEnding,
    IchidanStemKana,
    IchidanStemKatakana,
    IchidanStemLetterOrDigit,
    SahenTooShort,
    SahenEnding,
    KahenTooShort,
    KahenEnding,
    AdjectiveTooShort,
    AdjectiveEnding,
    NominalAdjectiveTooShort,
    NominalAdjectiveEnding,
    HeadwordUnfitForPartOfSpeech,
    AttributeUnfitForHeadword,
    TranslationEmpty,
    TranslationTooLong,
    TranslationHalfWidthKatakana,
    TranslationDoubleByte,
    TranslationForbiddenCharacter,
    TranslationWordTooLong,
    DuplicateEntry,
    DuplicateCheckFailed,
};

// The translation fields a message may name.
enum class TranslationField { English, NounEnglish, VerbEnglish, Adverbial };

// The message's three pairs, in the order "English", "Japanese", "Spanish".
server::UILanguageMessageList MessagesOf(ValidationMessage message);
// The same with each language's "%s" replaced by that language's name of the field.
server::UILanguageMessageList MessagesOf(ValidationMessage message, TranslationField field);

} // namespace jaen
