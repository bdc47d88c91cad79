/*
 * Loads a style file into preferences and lifts its name and export time out of them into separate
 * fields of the result. A file that cannot be loaded yields null preferences and a refusal text in
 * the interface language, so callers must check for that first.
 */
#include "styles/ImportedStyle.h"

#include "client/engine/StyleTemplateFile.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/com/Bstr.h"
#include "styles/ExportTime.h"

namespace styles {

namespace {

void Clear(IDispatch* preferences, std::u16string_view name)
{
    com::ComPtr<ITranslationPreferences2> values;
    if (SUCCEEDED(preferences->QueryInterface(IID_ITranslationPreferences2, values.ReleaseAndGetVoidAddress())))
        (void)values->ClearPreference(com::Bstr(name).Get());
}

} // namespace

ImportedStyle LoadImportedStyle(const StyleMap& styles, const std::filesystem::path& styleFile, int languageIndex)
{
    // The default style, stored under the empty name, supplies the base preferences; base is null
    // when the map has none. The pointer is borrowed from the map's entry.
    const auto defaultStyle = styles.find(std::string());
    IDispatch* base = defaultStyle == styles.end() ? nullptr : defaultStyle->second.preferences.Get();
    ImportedStyle imported;
    imported.preferences = client::LoadStylePreferencesFromFile(styleFile, base, false);
    if (!imported.preferences) {
        imported.refusal =
            languageIndex == 0 ? u"The translation style file cannot be read." : u"翻訳スタイルファイルを読み込めません。";
        return imported;
    }
    const client::ITranslationPreferences2Helper values(imported.preferences.Get());
    imported.shownName = values.GetPreference(std::string_view("Style UI Name"));
    if (imported.shownName.empty())
        imported.shownName = DefaultStyleDisplayName(languageIndex);
    // An exception while the time is fetched or parsed does not fail the import; the time becomes
    // 0.
    try {
        imported.exportTime = ParseSaveTime(values.GetPreference(u"Style Save Time"));
    } catch (...) {
        imported.exportTime = 0;
    }
    // Clearing has to follow the reads above, which take both values from these same preferences.
    Clear(imported.preferences.Get(), u"Style UI Name");
    Clear(imported.preferences.Get(), u"Style Save Time");
    return imported;
}

} // namespace styles
