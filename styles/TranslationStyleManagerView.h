// The style manager's tree (child id 600): the current pair's root with one item per style,
// the pictures of bitmap 129, the selected item as a kind and a stored name, and the
// selection of a style by name that the applet's requests end in.
#pragma once

#include "styles/StyleTree.h"

#include <QTreeWidget>

#include <functional>
#include <optional>
#include <string>

namespace styles {

class TranslationStyleManagerView : public QTreeWidget {
public:
    explicit TranslationStyleManagerView(QWidget* parent = nullptr);

    // Makes the pair's root (replacing the other pair's) and lists the map's styles below it.
    void FillStyleTree(const std::string& pair, const StyleMap& styles, int languageIndex);

    // What the selected item stands for and, for a style, its stored name.
    StyleTreeItemKind SelectedKind() const;
    std::string SelectedStoredName() const;
    // Selects the first style whose text equals the name ignoring ASCII case; false when none
    // does (the selection stays).
    bool SelectStyle(std::string_view name);

    // Runs on a double click on an item.
    std::function<void()> onActivated;

private:
    static StyleTreeItem ItemOf(const QTreeWidgetItem& item);
    QTreeWidgetItem* root_ = nullptr;
};

} // namespace styles
