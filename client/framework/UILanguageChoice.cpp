#include "client/framework/UILanguageChoice.h"

#include "common/prefs/SharedPrefFiles.h"
#include "common/prefs/UILanguage.h"

namespace client {

namespace {

UILanguageOffer offer = UILanguageOffer::eEnglishJapaneseOrSpanish;

} // namespace

void SetUILanguageOffer(UILanguageOffer chosen)
{
    offer = chosen;
}

int SelectUILanguage()
{
    XQCommonPrefsFile prefs;
    std::string name;
    if (!prefs.ReadString(kCurrentUILanguageValue, name)) {
        prefs.WriteInt(kUseOSUserDefaultUILanguageValue, 0);
        prefs.WriteString(kCurrentUILanguageValue, std::string_view(GetUILanguageName(eUILanguageJapanese)));
    }
    bool useSystemLanguage = true;
    prefs.ReadBool(kUseOSUserDefaultUILanguageValue, useSystemLanguage);
    int index = UILanguageIndex;
    if (useSystemLanguage)
        index = GetUserDefaultUILanguageIndex();
    else if (prefs.ReadString(kCurrentUILanguageValue, name))
        index = UILanguageFromName(name);
    else
        prefs.WriteString(kCurrentUILanguageValue, std::string_view(GetUILanguageName(index)));
    if (offer == UILanguageOffer::eEnglishOrJapanese && index == eUILanguageSpanish)
        index = eUILanguageEnglish;
    UILanguageIndex = index;
    return index;
}

} // namespace client
