#include "engine/jaen/dictservice/ValidationMessages.h"

#include <array>
#include <string_view>

namespace jaen {

namespace {

struct Texts {
    std::u16string_view english;
    std::u16string_view japanese;
    std::u16string_view spanish;
};

// In the order of ValidationMessage.
constexpr std::array kMessages{
    Texts{u"Duplicate Entry.", u"辞書の中にすでに同じエントリが登録されています。", u"Duplicate Entry."},
    Texts{u"Unknown Error in Duplicate Check.", u"重複エントリチェック中に異常が発生しました。",
          u"Unknown Error in Duplicate Check."},
};

} // namespace

server::UILanguageMessageList MessagesOf(ValidationMessage message)
{
    const Texts& texts = kMessages.at(static_cast<std::size_t>(message));
    return {{u"English", std::u16string(texts.english)},
            {u"Japanese", std::u16string(texts.japanese)},
            {u"Spanish", std::u16string(texts.spanish)}};
}

} // namespace jaen
