/*
 * Decides whether a pair can take another style and finds the preferences a new one starts from. A
 * file address is loaded as a template over the default style; other sources are looked up by name
 * in the map.
 */
#include "styles/NewStyleSource.h"

#include "client/engine/StyleTemplateFile.h"
#include "common/services/URLPrefixes.h"
#include "platform/text/Conversion.h"

namespace styles {

std::optional<std::u16string> RefusalOfNewStyle(const StyleMap& styles, int languageIndex)
{
    if (!IsStyleMapFull(styles))
        return std::nullopt;
    return languageIndex == 0 ? u"Max Over"
                              : u"これ以上の翻訳スタイルを作成することはできません。\n"
                                u"翻訳スタイルの数の上限は翻訳方向ごとに20までです。";
}

NewStyleSource SourceOfNewStyle(const StyleMap& styles, std::string_view source, int languageIndex)
{
    const auto defaultStyle = styles.find(std::string());
    // Borrowed from the map without a reference of its own, and null when there is no default
    // style.
    IDispatch* base = defaultStyle == styles.end() ? nullptr : defaultStyle->second.preferences.Get();
    if (client::IsFileURL(source)) {
        com::ComPtr<IDispatch> loaded = client::LoadStylePreferencesFromFile(client::TemplatePathOfAddress(source), base, true);
        if (!loaded)
            return {{}, languageIndex == 0 ? u"The translation style file cannot be read." : u"翻訳スタイルファイルを読み込めません。"};
        return {std::move(loaded), {}};
    }
    // A style that went since the dialog listed it leaves the default style to start from.
    const auto style = styles.find(std::string(source));
    // A found style's own object is returned, not a copy, so the caller must not change it.
    return {style == styles.end() ? com::ComPtr<IDispatch>(base) : style->second.preferences, {}};
}

} // namespace styles
