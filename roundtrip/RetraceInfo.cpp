/*
 * Picks the program's captions by the interface language index, read afresh at each call. The
 * identity is given the title function itself and not a finished string.
 */
#include "roundtrip/RetraceInfo.h"

#include "roundtrip/RetracePrefFile.h"

#include "common/prefs/UILanguage.h"

namespace roundtrip {

std::u16string RetraceProductTitle()
{
    return client::UILanguageIndex == client::eUILanguageJapanese ? u"Quillmark rivo" : u"Quillmark Retrace";
}

std::u16string RetraceOptionsSheetCaption()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageJapanese:
        return u"rivoの環境設定";
    case client::eUILanguageEnglish:
        return u"Settings for Retrace";
    // Any language other than Japanese and English gets the Spanish caption.
    default:
        return u"Preferencias para Retrace";
    }
}

quick::ProgramIdentity RetraceIdentity()
{
    return {[] { return std::make_unique<RetracePrefFile>(); }, RetraceProductTitle, RetraceProductTitle,
            u"Retrace"};
}

} // namespace roundtrip
