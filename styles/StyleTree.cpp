/*
 * Translates between a pair's style map and the items of a tree, in both directions. Texts and
 * pictures are chosen by pair, a picture number gives back the item's kind, and the data flag
 * gives back the default style's empty stored name. The functions keep no state, and item texts
 * stay in code page 932.
 */
#include "styles/StyleTree.h"

#include "common/services/NarrowStrings.h"

namespace styles {

namespace {

struct RootTexts {
    std::string_view english;
    std::string_view japanese; // Shift-JIS
    // The picture numbers double as identity: KindOfItem adds one to get the enumerator, so these
    // and the enum must change together.
    int rootImage;
    int styleImage;
};

// "英語から日本語へ" and "日本語から英語へ" in Shift-JIS.
constexpr RootTexts kEnglishToJapaneseRoot = {
    "English to Japanese", "\x89\x70\x8C\xEA\x82\xA9\x82\xE7\x93\xFA\x96\x7B\x8C\xEA\x82\xD6", 0, 2};
constexpr RootTexts kJapaneseToEnglishRoot = {
    "Japanese to English", "\x93\xFA\x96\x7B\x8C\xEA\x82\xA9\x82\xE7\x89\x70\x8C\xEA\x82\xD6", 1, 3};

const RootTexts& TextsOf(std::string_view pair)
{
    return pair == kJapaneseToEnglish ? kJapaneseToEnglishRoot : kEnglishToJapaneseRoot;
}

} // namespace

bool IsKnownLanguagePair(std::string_view pair)
{
    return pair == kEnglishToJapanese || pair == kJapaneseToEnglish;
}

std::string CurrentLanguagePairOf(std::string_view stored)
{
    return IsKnownLanguagePair(stored) ? std::string(stored) : std::string(kEnglishToJapanese);
}

std::string PairOfKind(StyleTreeItemKind kind)
{
    return kind == eStyleItemEJRoot || kind == eStyleItemEJStyle ? kEnglishToJapanese : kJapaneseToEnglish;
}

StyleTreeItem RootItem(std::string_view pair, int languageIndex)
{
    const RootTexts& texts = TextsOf(pair);
    return {std::string(languageIndex == 0 ? texts.english : texts.japanese), texts.rootImage, 0};
}

std::vector<StyleTreeItem> StyleItems(std::string_view pair, const StyleMap& styles, int languageIndex)
{
    std::vector<StyleTreeItem> items;
    for (const auto& [name, entry] : styles)
        items.push_back({StyleDisplayName(name, languageIndex), TextsOf(pair).styleImage, name.empty() ? 1 : 0});
    return items;
}

StyleTreeItemKind KindOfItem(std::optional<int> image)
{
    if (!image || *image < 0 || *image > 3)
        return eStyleItemNone;
    // Picture 2, an English to Japanese style, gives 3, which is eStyleItemEJStyle.
    return static_cast<StyleTreeItemKind>(*image + 1);
}

std::string StoredNameOf(const StyleTreeItem& item)
{
    // The default item's text is only its display name; used as a key it would miss the map's
    // empty entry.
    return item.data == 1 ? std::string() : item.text;
}

std::optional<std::size_t> FindStyleItem(const std::vector<StyleTreeItem>& items, std::string_view name)
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (client::StringsEqualNoCase(items[index].text, name))
            return index;
    }
    return std::nullopt;
}

PendingSelection MakePendingSelection(int code, std::string pair, std::string style, int languageIndex)
{
    // An empty pair means no switch and passes through with its style. With language index 0, the
    // pair "French to English" and the style "Draft" become "English to Japanese" and "Default".
    if (!pair.empty() && !IsKnownLanguagePair(pair)) {
        pair = kEnglishToJapanese;
        style.clear();
    }
    if (style.empty())
        style = DefaultStyleDisplayName(languageIndex);
    return {code, std::move(pair), std::move(style)};
}

} // namespace styles
