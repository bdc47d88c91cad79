/*
 * Builds the language and text pairs of a message from two constant tables, one of messages and
 * one of field names, each indexed by its enum's value. A row's position is its only tie to the
 * enum, so a new enumerator needs a row at the same place. Missing Spanish texts fall back to
 * English and field names are filled in when the pairs are built, not in the tables.
 */
#include "engine/jaen/dictservice/ValidationMessages.h"

#include <array>
#include <string_view>

namespace jaen {

namespace {

// Serves for messages and for field names alike. The views point at string literals, so a row owns
// nothing; a value-initialised one holds three empty texts.
struct Texts {
    std::u16string_view english;
    std::u16string_view japanese;
    std::u16string_view spanish; // empty: the English text
};

// Shared by the rows on verb and adjective forms, where only the Japanese text tells which rule
// was broken.
constexpr std::u16string_view kInvalid = u"The Japanese field is invalid.";
constexpr std::u16string_view kUnfitHeadword = u"品詞にふさわしい日本語見出しではありません。";
constexpr std::u16string_view kUnfitAttribute = u"日本語見出しにふさわしい属性が設定されていません。";

// In the order of ValidationMessage.
constexpr std::array kMessages{
    Texts{u"The Japanese field is too long. (Limit number of Japanese characters is 39.)",
          u"日本語が長すぎます。全角39文字までです。", u""},
    Texts{kInvalid, u"日本語が不正です。五段活用動詞は、語幹＋語尾「う・く・ぐ・す・つ・ぬ・ぶ・む・る」を取ります。", u""},
    Texts{kInvalid, u"日本語の語尾が不正です。五段活用動詞は、語幹＋語尾「う・く・ぐ・す・つ・ぬ・ぶ・む・る」を取ります。",
          u""},
    Texts{kInvalid, u"日本語が不正です。一段活用動詞は「い」段または「え」段で終わる語幹＋語尾「る」を取ります。", u""},
    Texts{kInvalid, u"日本語の語尾が不正です。一段活用動詞は「い」段または「え」段で終わる語幹＋語尾「る」を取ります。",
          u""},
    Texts{kInvalid, u"日本語の語幹が不正です。一段活用動詞は「い」段または「え」段で終わる語幹＋語尾「る」を取ります。",
          u""},
    Texts{kInvalid, u"日本語の語幹が不正です。一段活用動詞の語幹の最後にカタカナは許されません。", u""},
    Texts{kInvalid, u"日本語の語幹が不正です。一段活用動詞の語幹の最後にアルファベット、数字は許されません。", u""},
    Texts{kInvalid, u"日本語が不正です。サ行変格活用動詞は、語幹＋語尾「する」を取ります。", u""},
    Texts{kInvalid, u"日本語の語尾が不正です。サ行変格活用動詞は、語幹＋語尾「する」を取ります。", u""},
    Texts{kInvalid, u"日本語が不正です。カ行変格活用動詞は、語幹＋語尾「くる・来る」を取ります。", u""},
    Texts{kInvalid, u"日本語の語尾が不正です。カ行変格活用動詞は、語幹＋語尾「くる・来る」を取ります。", u""},
    Texts{kInvalid, u"日本語が不正です。形容詞は、語幹＋語尾「い」を取ります。", u""},
    Texts{kInvalid, u"日本語の語尾が不正です。形容詞は、語幹＋語尾「い」を取ります。", u""},
    Texts{kInvalid, u"日本語が不正です。形容動詞は、語幹＋語尾「だ」を取ります。", u""},
    Texts{kInvalid, u"日本語の語尾が不正です。形容動詞は、語幹＋語尾「だ」を取ります。", u""},
    Texts{kUnfitHeadword, kUnfitHeadword, kUnfitHeadword},
    Texts{kUnfitAttribute, kUnfitAttribute, kUnfitAttribute},
    Texts{u"The %s field cannot be empty.", u"%sフィールドには、必ず入力が必要です。", u""},
    Texts{u"The %s field is too long. (Limit number of characters is 131.)", u"%sが長すぎます。半角131文字までです。",
          u""},
    Texts{u"The entry cannot be saved when the %s contains 1-byte KATAKANA.", u"%sに半角カタカナ文字が含まれています。",
          u""},
    Texts{u"Double byte characters cannot be used in %s", u"%sには全角文字は使用できません。",
          u"No se pueden utilizar caracteres de doble byte en %s"},
    Texts{u"The %s field contained invalid characters. ({}()/\\;)",
          u"%sに不正な文字が含まれています。「{}()/\\;」は使用できません。", u""},
    Texts{u"The %s field is too long. (Limit number of characters is 39 par word.)",
          u"%sに長すぎる単語が含まれています。各単語は半角39文字までです。", u""},
    Texts{u"Duplicate Entry.", u"辞書の中にすでに同じエントリが登録されています。", u""},
    Texts{u"Unknown Error in Duplicate Check.", u"重複エントリチェック中に異常が発生しました。", u""},
};

// The last enumerator is 25, so 26 rows are required. This catches a forgotten row but not two
// swapped ones, and it works only while DuplicateCheckFailed stays last.
static_assert(kMessages.size() == static_cast<std::size_t>(ValidationMessage::DuplicateCheckFailed) + 1);

// In the order of TranslationField.
constexpr std::array kFieldNames{
    Texts{u"English", u"英語", u"English"},
    Texts{u"English (noun)", u"名詞の英語", u"English (noun)"},
    Texts{u"English (verb)", u"動詞の英語", u"English (verb)"},
    Texts{u"adv.", u"連用形の訳語", u"adv."},
};
static_assert(kFieldNames.size() == static_cast<std::size_t>(TranslationField::Adverbial) + 1);

// Replaces the first "%s" only: "The %s field cannot be empty." with "adv." gives "The adv. field
// cannot be empty." A format without "%s" comes back unchanged.
std::u16string Filled(std::u16string_view format, std::u16string_view field)
{
    std::u16string text(format);
    const std::size_t at = text.find(u"%s");
    if (at != std::u16string::npos)
        text.replace(at, 2, field);
    return text;
}

server::UILanguageMessageList Pairs(const Texts& texts, const Texts& field)
{
    // The fallback covers the message only; the field name is still taken from the Spanish column,
    // which is why kFieldNames fills all three.
    const std::u16string_view spanish = texts.spanish.empty() ? texts.english : texts.spanish;
    return {{u"English", Filled(texts.english, field.english)},
            {u"Japanese", Filled(texts.japanese, field.japanese)},
            {u"Spanish", Filled(spanish, field.spanish)}};
}

} // namespace

server::UILanguageMessageList MessagesOf(ValidationMessage message)
{
    // The empty field names would simply erase a "%s", so messages that name a field belong to the
    // other overload.
    return Pairs(kMessages.at(static_cast<std::size_t>(message)), Texts{});
}

server::UILanguageMessageList MessagesOf(ValidationMessage message, TranslationField field)
{
    // at() throws std::out_of_range for a value cast from outside either enum instead of reading
    // past the table.
    return Pairs(kMessages.at(static_cast<std::size_t>(message)), kFieldNames.at(static_cast<std::size_t>(field)));
}

} // namespace jaen
