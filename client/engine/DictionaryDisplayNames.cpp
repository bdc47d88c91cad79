#include "client/engine/DictionaryDisplayNames.h"

#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "common/services/URLPrefixes.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Bstr.h"

namespace client {

namespace {

// The file name without a drive, folders and extension.
std::u16string_view BaseFileName(std::u16string_view path)
{
    if (path.size() >= 2 && path[1] == u':')
        path.remove_prefix(2);
    if (const auto slash = path.find_last_of(u"/\\"); slash != std::u16string_view::npos)
        path.remove_prefix(slash + 1);
    if (const auto dot = path.rfind(u'.'); dot != std::u16string_view::npos)
        path = path.substr(0, dot);
    return path;
}

std::u16string InInterfaceLanguage(std::u16string_view english, std::u16string_view japanese,
                                   std::u16string_view spanish)
{
    if (UILanguageIndex == eUILanguageEnglish)
        return std::u16string(english);
    return std::u16string(UILanguageIndex == eUILanguageJapanese ? japanese : spanish);
}

std::u16string FallbackName(IUnknown* preferences, std::u16string_view name)
{
    if (IsFileURL(name))
        return std::u16string(StripFileURLPrefix(name));
    if (!IsBuiltinURL(name))
        return std::u16string(name);
    const std::u16string stripped(StripBuiltinURLPrefix(name));
    const ITranslationPreferences2Helper kinds(preferences);
    if (kinds.IsSystemDictionaryName(stripped))
        return std::u16string(BaseFileName(stripped));
    if (kinds.IsUserDictionaryName(stripped))
        return InInterfaceLanguage(u"The User Dictionary", u"ユーザ辞書", u"El Diccionario de usuario");
    if (kinds.IsTMADictionaryName(stripped))
        return InInterfaceLanguage(u"The TMA", u"事例文ファイル", u"El AMT");
    return std::u16string(name);
}

} // namespace

DictionaryNameInfoRef::DictionaryNameInfoRef(IUnknown* preferences)
{
    if (preferences == nullptr || FAILED(preferences->QueryInterface(IID_IDictionaryNameInfo,
                                                                      info_.ReleaseAndGetVoidAddress())))
        info_.Reset();
}

std::u16string DictionaryNameInfoRef::Ask(LookUp lookUp, std::u16string_view name, std::u16string_view language) const
{
    if (!info_)
        return {};
    try {
        const com::Bstr file(name);
        const com::Bstr interfaceLanguage(language);
        com::Bstr answer;
        if (FAILED((info_.Get()->*lookUp)(file.Get(), interfaceLanguage.Get(), answer.ReleaseAndGetAddressOf())))
            return {};
        return answer.String();
    } catch (...) {
        return {};
    }
}

std::u16string DictionaryNameInfoRef::GetPrettySystemDictName(std::u16string_view name,
                                                              std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettySystemDictName, name, language);
}

std::u16string DictionaryNameInfoRef::GetPrettyUserDictName(std::u16string_view name,
                                                            std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettyUserDictName, name, language);
}

std::u16string DictionaryNameInfoRef::GetPrettyUserTMAName(std::u16string_view name,
                                                           std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettyUserTMAName, name, language);
}

std::u16string DictionaryNameInfoRef::GetPrettyTechDictName(std::u16string_view name,
                                                            std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettyTechDictName, name, language);
}

std::u16string DictionaryNameInfoRef::GetPrettySEFDictName(std::u16string_view name,
                                                           std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettySEFDictName, name, language);
}

std::u16string DictionaryNameInfoRef::GetPrettyPreDictName(std::u16string_view name,
                                                           std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettyPreDictName, name, language);
}

std::u16string DictionaryNameInfoRef::GetPrettyPostDictName(std::u16string_view name,
                                                            std::u16string_view language) const
{
    return Ask(&IDictionaryNameInfo::GetPrettyPostDictName, name, language);
}

std::u16string GetDictionaryDisplayName(IUnknown* preferences, std::u16string_view name)
{
    const DictionaryNameInfoRef info(preferences);
    if (!info)
        return FallbackName(preferences, name);
    const std::u16string language = NarrowToWideString(UILanguage::GetName());
    const std::u16string kindName(StripFileURLPrefix(StripBuiltinURLPrefix(name)));
    const ITranslationPreferences2Helper kinds(preferences);
    if (kinds.IsSystemDictionaryName(kindName))
        return info.GetPrettySystemDictName(name, language);
    if (kinds.IsTechnicalDictionaryName(kindName))
        return info.GetPrettyTechDictName(name, language);
    if (kinds.IsUserDictionaryName(kindName))
        return info.GetPrettyUserDictName(name, language);
    if (kinds.IsTMADictionaryName(kindName))
        return info.GetPrettyUserTMAName(name, language);
    if (kinds.IsSEFDictionaryName(kindName))
        return info.GetPrettySEFDictName(name, language);
    if (kinds.IsPreEditDictionaryName(kindName))
        return info.GetPrettyPreDictName(name, language);
    if (kinds.IsPostEditDictionaryName(kindName))
        return info.GetPrettyPostDictName(name, language);
    return FallbackName(preferences, name);
}

std::string GetDictionaryDisplayNameNarrow(IUnknown* preferences, std::string_view name)
{
    return WideToNarrow(GetDictionaryDisplayName(preferences, NarrowToWideString(name)));
}

} // namespace client
