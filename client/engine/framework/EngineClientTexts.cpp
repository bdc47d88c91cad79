/*
 * Looks up a numbered text in the engine client's resources, choosing the language anew at each
 * call, so a changed UILanguageIndex shows in the next text.
 */
#include "client/engine/framework/EngineClientTexts.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <optional>

namespace client {

namespace {

const ui::ResourceSet& EngineClientTexts()
{
    // Built at the first call and shared by all later ones.
    static const ui::ResourceSet set(QStringLiteral(":/resources/engine-client"), ui::LanguageFallback{});
    return set;
}

// English for 0, Japanese for 1, Spanish for every other index.
int TextLanguage()
{
    if (UILanguageIndex == eUILanguageEnglish || UILanguageIndex == eUILanguageJapanese)
        return UILanguageIndex;
    return eUILanguageSpanish;
}

} // namespace

std::u16string EngineClientText(unsigned id)
{
    const std::optional<QString> text = EngineClientTexts().FindString(id, TextLanguage());
    return text ? text->toStdU16String() : std::u16string();
}

} // namespace client
