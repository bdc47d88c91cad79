/*
 * Shows one language pair as a root item with its styles as children, and turns tree items back
 * into StyleTreeItem values when the selection is asked for. The rules for texts, kinds and name
 * matching are left to the StyleTree functions; each item carries its picture number, data value
 * and stored name in three data roles, from which ItemOf rebuilds it. FillStyleTree has to run
 * before SelectStyle can find anything.
 */
#include "styles/TranslationStyleManagerView.h"

#include "platform/text/Conversion.h"
#include "styles/StyleResources.h"

#include <QHeaderView>

namespace styles {

namespace {

constexpr unsigned kStylePictures = 129;
constexpr int kPictureWidth = 32;
constexpr int kImageRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;

// The strip is loaded on the first call and kept. Pictures lie side by side, so image 2 is cut
// from x = 64 to 95; without a strip the icon is empty.
QIcon Picture(int image)
{
    static const QPixmap strip = StyleBitmap(kStylePictures);
    if (strip.isNull())
        return {};
    return QIcon(strip.copy(image * kPictureWidth, 0, kPictureWidth, strip.height()));
}

QTreeWidgetItem* MakeItem(const StyleTreeItem& item)
{
    auto* made = new QTreeWidgetItem;
    made->setText(0, QString::fromStdU16String(text::ToUtf16(item.text, 932)));
    made->setIcon(0, Picture(item.image));
    made->setData(0, kImageRole, item.image);
    made->setData(0, kDataRole, item.data);
    // The name's original bytes are kept beside the displayed text, so reading it back needs no
    // conversion from Unicode to code page 932.
    made->setData(0, kNameRole, QByteArray::fromStdString(item.text));
    return made;
}

} // namespace

TranslationStyleManagerView::TranslationStyleManagerView(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("600"));
    setHeaderHidden(true);
    setIconSize(QSize(kPictureWidth, 16));
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (onActivated)
            onActivated();
    });
}

void TranslationStyleManagerView::FillStyleTree(const std::string& pair, const StyleMap& styles, int languageIndex)
{
    const StyleTreeItem root = RootItem(pair, languageIndex);
    // The picture number tells whether the existing root belongs to the same pair. If it does, the
    // root stays and only its children are replaced.
    if (root_ != nullptr && root_->data(0, kImageRole).toInt() != root.image) {
        delete root_;
        root_ = nullptr;
    }
    if (root_ == nullptr) {
        root_ = MakeItem(root);
        addTopLevelItem(root_);
    }
    // takeChildren only detaches the items, so they have to be deleted here.
    qDeleteAll(root_->takeChildren());
    for (const StyleTreeItem& style : StyleItems(pair, styles, languageIndex))
        root_->addChild(MakeItem(style));
    root_->setExpanded(true);
}

StyleTreeItemKind TranslationStyleManagerView::SelectedKind() const
{
    const QTreeWidgetItem* item = currentItem();
    // Qt can keep a current item that is not selected; that counts as no selection.
    if (item == nullptr || !item->isSelected())
        return KindOfItem(std::nullopt);
    return KindOfItem(item->data(0, kImageRole).toInt());
}

std::string TranslationStyleManagerView::SelectedStoredName() const
{
    const QTreeWidgetItem* item = currentItem();
    return item == nullptr || item == root_ ? std::string() : StoredNameOf(ItemOf(*item));
}

bool TranslationStyleManagerView::SelectStyle(std::string_view name)
{
    if (root_ == nullptr)
        return false;
    std::vector<StyleTreeItem> items;
    // The items are gathered in child order, so the index found is also the child's index.
    for (int index = 0; index < root_->childCount(); ++index)
        items.push_back(ItemOf(*root_->child(index)));
    const std::optional<std::size_t> found = FindStyleItem(items, name);
    if (!found)
        return false;
    QTreeWidgetItem* item = root_->child(static_cast<int>(*found));
    setCurrentItem(item);
    scrollToItem(item);
    return true;
}

StyleTreeItem TranslationStyleManagerView::ItemOf(const QTreeWidgetItem& item)
{
    return {item.data(0, kNameRole).toByteArray().toStdString(), item.data(0, kImageRole).toInt(),
            item.data(0, kDataRole).toInt()};
}

} // namespace styles
