// What the style manager's tree shows, as data: one root item for the current language pair
// and one item per style of the pair's map, what a selected item stands for, the finding of
// a style's item by name, and the selection requests other programs make.
#pragma once

#include "styles/StyleMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace styles {

inline constexpr const char* kEnglishToJapanese = "English to Japanese";
inline constexpr const char* kJapaneseToEnglish = "Japanese to English";

enum StyleTreeItemKind {
    eStyleItemNone = 0,
    eStyleItemEJRoot = 1,
    eStyleItemJERoot = 2,
    eStyleItemEJStyle = 3,
    eStyleItemJEStyle = 4,
};

struct StyleTreeItem {
    std::string text; // code page 932
    int image;
    int data;         // 1 for the default style's item, else 0

    bool operator==(const StyleTreeItem&) const = default;
};

// The two pairs the style manager knows, compared exactly.
bool IsKnownLanguagePair(std::string_view pair);
// The pair a stored "CurrentLanguagePair" stands for: itself when known, else "English to
// Japanese".
std::string CurrentLanguagePairOf(std::string_view stored);
// The pair a kind of item belongs to: "English to Japanese" for its root and styles, else
// "Japanese to English".
std::string PairOfKind(StyleTreeItemKind kind);

StyleTreeItem RootItem(std::string_view pair, int languageIndex);
// The items below the root, in map order.
std::vector<StyleTreeItem> StyleItems(std::string_view pair, const StyleMap& styles, int languageIndex);

// What a selected item stands for, by its picture; none without a selection.
StyleTreeItemKind KindOfItem(std::optional<int> image);
// The stored name of the style an item shows: empty for the default style's item.
std::string StoredNameOf(const StyleTreeItem& item);

// The first item whose text equals the name ignoring the case of ASCII letters.
std::optional<std::size_t> FindStyleItem(const std::vector<StyleTreeItem>& items, std::string_view name);

// A request to show a style: the applet's command code, the pair to switch to (empty for
// none) and the style's text in the tree.
struct PendingSelection {
    int code = 0;
    std::string pair;
    std::string style;
};

// The request as the window keeps it: a pair it does not know becomes "English to Japanese"
// with its default style, and the default style's stored name its text in the tree.
PendingSelection MakePendingSelection(int code, std::string pair, std::string style, int languageIndex);

} // namespace styles
