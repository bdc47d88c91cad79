/*
 * Shows the owner's alternatives as a two-column list, the translation with its weight mark and
 * the dictionary with the picture of its kind. Rebuild turns the alternatives into items, and the
 * delegate paints each cell from the item and, for the weight, from the owner's current data. The
 * two sides agree only because row n is alternative n, an order Rebuild must keep. Init sets up
 * the columns and headers.
 */
#include "editor/commands/AltWordsList.h"

#include "editor/commands/AltWordPictures.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/framework/DictionaryNameIDMapping.h"
#include "common/prefs/UILanguage.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/textkit/view/FontConversion.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>

namespace editor {

namespace {

constexpr int kRowPadding = 3;
constexpr int kLabelMargin = 4;
constexpr int kDictionaryMargin = 8;
constexpr int kImageRole = Qt::UserRole + 1;
const QString kEllipsis = QStringLiteral("...");

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

// The number of characters of the text, a surrogate pair counting as one.
qsizetype CharacterCount(const QString& text)
{
    qsizetype count = 0;
    // A low surrogate is left out only when a high one stands before it, so an unpaired one still
    // counts.
    for (qsizetype i = 0; i < text.size(); ++i)
        count += !text[i].isLowSurrogate() || i == 0 || !text[i - 1].isHighSurrogate();
    return count;
}

void DropLastCharacter(QString& text)
{
    const bool pair = text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate();
    text.chop(pair ? 2 : 1);
}

// The picture of a dictionary's kind, as its preferences tell it.
int DictionaryKindImage(IUnknown* preferences, const std::string& name)
{
    // The tests run in this order and the first that holds decides the picture.
    if (client::IsSystemDictionary(preferences, name))
        return kSystemDictionaryImage;
    if (client::IsUserDictionary(preferences, name))
        return kUserDictionaryImage;
    if (client::IsTechnicalDictionary(preferences, name))
        return kTechnicalDictionaryImage;
    return kOtherDictionaryImage;
}

} // namespace

QString FitTextToWidth(const QString& text, int width, int margin, const QFontMetrics& metrics)
{
    if (metrics.horizontalAdvance(text) + margin <= width)
        return text;
    const int ellipsis = metrics.horizontalAdvance(kEllipsis);
    QString shortened = text;
    // At least one character is dropped, and one is kept if there were two or more. With width
    // 100, margin 4, characters 10 wide and an ellipsis of 15, a text of 12 characters is cut to
    // 8, as 80 + 4 + 15 = 99 fits and 9 characters would need 109. A single character that does
    // not fit leaves just the ellipsis.
    do {
        DropLastCharacter(shortened);
    } while (CharacterCount(shortened) > 1 && metrics.horizontalAdvance(shortened) + margin + ellipsis > width);
    return shortened + kEllipsis;
}

int WeightMarkImage(float weight)
{
    // Only the exact end values -1 and 1 have marks of their own; a weight such as 0.5 gets the
    // neutral picture 8.
    if (weight == -1.0f)
        return kMinimumWeightImage;
    if (weight == 1.0f)
        return kMaximumWeightImage;
    return kOtherDictionaryImage;
}

AltWordsList::AltWordsList(Owner& owner, QWidget* parent)
    : QTreeWidget(parent),
      textColour(palette().color(QPalette::WindowText)),
      windowColour(palette().color(QPalette::Base)),
      highlightTextColour(palette().color(QPalette::HighlightedText)),
      highlightColour(palette().color(QPalette::Highlight)),
      gridColour(palette().color(QPalette::Mid)),
      owner_(owner),
      images_(MakeAltWordImageList())
{
    // The list is the delegate's parent and so deletes it.
    setItemDelegate(new AltWordsListDelegate(*this));
}

void AltWordsList::Init()
{
    setRootIsDecorated(false);
    // Holds because the delegate's sizeHint gives the same height for every row.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(2);
    setHeaderLabels({Japanese() ? QStringLiteral("別訳語") : QStringLiteral("Alternate Word"),
                     Japanese() ? QStringLiteral("辞書") : QStringLiteral("Dictionary Name")});
    header()->setDefaultAlignment(Qt::AlignLeft);
    header()->setStretchLastSection(true);
    const int width = viewport()->width();
    // Two thirds of the width at this moment, divided first: 100 gives 66. The last column
    // stretches over the rest.
    setColumnWidth(0, width / 3 * 2);
}

void AltWordsList::SetListFont(const textkit::LogFont& font)
{
    font_ = font;
    textkit::FontSpecification specification;
    specification.logFont = font;
    setFont(textkit::ToQFont(specification));
    // The rows are measured again with the new font.
    doItemsLayout();
}

int AltWordsList::RowHeight() const
{
    // 16 + 3 = 19 pixels, whatever the font.
    return kAltWordImageSize + kRowPadding;
}

void AltWordsList::Rebuild()
{
    clear();
    TranslatorAssistantDoc* document = owner_.GetDocument();
    if (document == nullptr)
        return;
    const com::ComPtr<IDispatch> preferences = document->GetPreferences();
    // The alternatives carry the engine's dictionary numbers; the mapping turns them into the
    // document's, which dictionaryTable understands. The preferences pointer above keeps the
    // object alive while the raw one is in use.
    client::DictionaryNameIDMappingWithPrefsObj mapping(document->dictionaryTable, preferences.Get());
    const std::u16string& caretSource = owner_.GetCaretWord().srcText;
    for (const client::AlternateWordEntry& alternative : owner_.GetAlternatives()) {
        std::u16string label = alternative.trgText;
        // An alternative for another source form names it: with "runs" at the caret, one for "run"
        // translated "laufen" reads "laufen (run)".
        if (alternative.srcText != caretSource)
            label += u" (" + alternative.srcText + u")";
        std::uint32_t id = alternative.dictID;
        if (id != client::kNoDictionaryId) {
            // The mapping works on entries, not bare numbers, so a temporary one carries the
            // number through.
            client::DictSourceEntry probe;
            probe.SetDictID(id);
            try {
                id = mapping.MapToLocal(probe).GetDictID();
            } catch (const client::DictionaryNameIDMappingWithPrefsObj::BadRemoteID&) {
                // A number that cannot be mapped ends the list: if the second of three
                // alternatives fails, only row 0 is shown. Going on without it would shift the
                // later rows against the alternatives whose weights paint reads.
                break;
            }
        }
        int image = kOtherDictionaryImage;
        QString dictionary;
        std::string name;
        if (document->dictionaryTable.FindName(static_cast<std::int32_t>(id), &name)) {
            image = DictionaryKindImage(preferences.Get(), name);
            // A system dictionary shows its picture alone. A number without a name in the table
            // keeps the general picture and an empty text.
            if (image != kSystemDictionaryImage)
                dictionary = QString::fromStdU16String(
                    client::NarrowToWideString(client::GetDictionaryDisplayNameNarrow(preferences.Get(), name)));
        }
        auto* item = new QTreeWidgetItem(this, {QString::fromStdU16String(label), dictionary});
        item->setData(1, kImageRole, image);
    }
    if (topLevelItemCount() > 0)
        SelectRow(0);
}

int AltWordsList::GetSelectedRow() const
{
    // Reads the selection, not the current item, which can differ in Qt.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

void AltWordsList::SelectRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (item == nullptr)
        return;
    setCurrentItem(item);
    // Set row by row so that exactly this one is selected, whatever setCurrentItem did to the
    // selection.
    for (int other = 0; other < topLevelItemCount(); ++other)
        topLevelItem(other)->setSelected(other == row);
}

AltWordsList::Row AltWordsList::GetRow(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row out of range gives a default Row.
    if (item == nullptr)
        return {};
    return {item->text(0), item->text(1), item->data(1, kImageRole).toInt()};
}

void AltWordsList::RedrawRow(int row)
{
    // The weight mark is read from the owner at each paint, so a changed weight needs this repaint
    // and no Rebuild. The repaint happens at once, not with the next event.
    if (QTreeWidgetItem* item = topLevelItem(row))
        viewport()->repaint(visualItemRect(item));
}

AltWordsListDelegate::AltWordsListDelegate(AltWordsList& list) : QStyledItemDelegate(&list), list_(list) {}

void AltWordsListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->fillRect(option.rect, selected ? list_.highlightColour : list_.windowColour);
    painter->setPen(selected ? list_.highlightTextColour : list_.textColour);
    int image = index.data(kImageRole).toInt();
    int margin = kDictionaryMargin;
    // The first column has no stored picture. Its mark comes from the owner's alternatives, and a
    // row beyond their end is painted as weight 0.
    if (index.column() == 0) {
        const auto& alternatives = list_.GetOwner().GetAlternatives();
        const auto row = static_cast<std::size_t>(index.row());
        image = WeightMarkImage(row < alternatives.size() ? alternatives[row].learningWeight : 0.0f);
        margin = kLabelMargin;
    }
    const QRect& cell = option.rect;
    const auto& images = list_.Images();
    if (image >= 0 && static_cast<std::size_t>(image) < images.size())
        painter->drawPixmap(cell.left(), cell.top() + (cell.height() - kAltWordImageSize) / 2, images[image]);
    // The text starts 18 pixels in, after the picture and a gap of 2, so a cell 100 wide leaves 82
    // for it.
    const QRect textArea(cell.left() + kAltWordImageSize + 2, cell.top(), cell.width() - kAltWordImageSize - 2,
                         cell.height());
    // Measured with the same font that is set for drawing below; otherwise the shortened text
    // could overrun its area.
    const QString text = FitTextToWidth(index.data(Qt::DisplayRole).toString(), textArea.width(), margin,
                                        QFontMetrics(option.font));
    painter->setFont(option.font);
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, text);
    // The grid is drawn after background and text so that neither covers it, along the bottom and
    // right edges only.
    painter->setPen(list_.gridColour);
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
    if ((option.state & QStyle::State_HasFocus) != 0 && list_.hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.rect = cell;
        focus.state = option.state;
        list_.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &list_);
    }
    painter->restore();
}

QSize AltWordsListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), list_.RowHeight()};
}

} // namespace editor
