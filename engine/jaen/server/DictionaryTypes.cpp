#include "engine/jaen/server/DictionaryTypes.h"

#include "common/services/URLPrefixes.h"
#include "engine/jaen/DictionaryBaseName.h"
#include "platform/text/CaseFold.h"

namespace jaen {

std::u16string_view SuffixOfType(LONG type)
{
    switch (type) {
    case kTypeSystem: return u".SDJE";
    case kTypeUser: return u".WQUJE";
    case kTypeTranslationMemory: return u".WQMJE";
    case kTypeSentenceEnd: return u".SEFJE";
    case kTypePreEdit: return u".PREJE";
    case kTypePostEdit: return u".PSTJE";
    case kTypeTechnical: return u".WQTJE";
    case kTypeLearning: return u".WQUJE";
    default: return u"";
    }
}

std::u16string MangleDictionaryName(std::u16string_view name, std::u16string_view suffix,
                                    const std::vector<TechnicalDictionary>& techDicts)
{
    std::u16string stem(name);
    if (name.find(u'\\') != std::u16string_view::npos) {
        stem = DictionaryBaseName(name);
    } else if (suffix == u".WQTJE") {
        for (const TechnicalDictionary& dictionary : techDicts) {
            if (text::AsciiCompareNoCase(dictionary.displayName, name) == 0) {
                stem = DictionaryBaseName(dictionary.fileName);
                break;
            }
        }
    }
    const std::u16string joined = stem + std::u16string(suffix);
    return suffix == u".SDJE" ? std::u16string(u"builtin://") + joined : client::ToFileURL(joined);
}

} // namespace jaen
