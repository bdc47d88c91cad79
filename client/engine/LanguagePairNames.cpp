#include "client/engine/LanguagePairNames.h"

#include "common/services/StringConversion.h"
#include "common/prefs/UILanguage.h"

#include <algorithm>
#include <array>

namespace client {

namespace {

struct PairLanguage {
    std::string_view english;
    std::u16string_view japanese;
    std::u16string_view spanish; // empty: the pair keeps its English name in Spanish
};

constexpr std::array<PairLanguage, 10> kLanguages = {{
    {"Chinese", u"中国語", u"chino"},
    {"English", u"英語", u"inglés"},
    {"French", u"フランス語", u"francés"},
    {"German", u"ドイツ語", u"alemán"},
    {"Italian", u"イタリア語", u"italiano"},
    {"Japanese", u"日本語", u"japonés"},
    {"Korean", u"韓国語", u"coreano"},
    {"Portuguese", u"ポルトガル語", u"portugués"},
    {"Russian", u"ロシア語", u""},
    {"Spanish", u"スペイン語", u"español"},
}};

constexpr std::string_view kTo = " to ";

const PairLanguage* FindLanguage(std::string_view english)
{
    const auto found = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [english](const PairLanguage& language) { return language.english == english; });
    return found == kLanguages.end() ? nullptr : &*found;
}

} // namespace

std::u16string GetLanguagePairDisplayName(std::string_view pairName)
{
    const std::u16string asItStands = NarrowToWideString(pairName);
    // No language name holds " to ", so the first one splits every pair name.
    const std::size_t to = pairName.find(kTo);
    if (to == std::string_view::npos)
        return asItStands;
    const PairLanguage* source = FindLanguage(pairName.substr(0, to));
    const PairLanguage* target = FindLanguage(pairName.substr(to + kTo.size()));
    if (source == nullptr || target == nullptr || source == target)
        return asItStands;
    switch (UILanguageIndex) {
    case eUILanguageEnglish:
        return asItStands;
    case eUILanguageJapanese:
        return std::u16string(source->japanese) + u"から" + std::u16string(target->japanese) + u"へ";
    default:
        if (source->spanish.empty() || target->spanish.empty())
            return asItStands;
        return std::u16string(source->spanish) + u" a " + std::u16string(target->spanish);
    }
}

} // namespace client
