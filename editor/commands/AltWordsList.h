// The word list of the alternative-word window: a two-column list (the alternative with its
// learning-weight mark, the dictionary it comes from with a picture of the dictionary's kind)
// drawn by its own delegate, which fits each text to its column with "...". The list reads the
// alternatives, the word at the caret and the document from its owner.
#pragma once

#include "client/engine/AlternateWords.h"
#include "platform/textkit/core/FontSpecification.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <ostream>
#include <vector>

class QFontMetrics;

namespace editor {

class TranslatorAssistantDoc;

// The text whole when its width and the margin fit in `width`; otherwise shortened from its
// end, one character (a surrogate pair whole) at a time, until it fits with the margin and
// "..." or one character is left, and "..." appended.
QString FitTextToWidth(const QString& text, int width, int margin, const QFontMetrics& metrics);

// The first column's mark of a learning weight: the minimum's picture, the maximum's, or the
// neutral one.
int WeightMarkImage(float weight);

class AltWordsList : public QTreeWidget {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual TranslatorAssistantDoc* GetDocument() const = 0;
        virtual const std::vector<client::AlternateWordEntry>& GetAlternatives() const = 0;
        virtual const client::AlternateWordEntry& GetCaretWord() const = 0;
        virtual bool OffersLearningWeights() const = 0;
    };

    // What the list shows of a row: its texts and the picture of its dictionary.
    struct Row {
        QString label;
        QString dictionary;
        int image = kNoImage;
        bool operator==(const Row&) const = default;
        friend void PrintTo(const Row& row, std::ostream* out)
        {
            *out << row.label.toStdString() << " | " << row.dictionary.toStdString() << " | " << row.image;
        }
    };
    static constexpr int kNoImage = -1;

    explicit AltWordsList(Owner& owner, QWidget* parent = nullptr);

    // The columns ("Alternate Word" two thirds of the width, "Dictionary Name" the rest),
    // full-row selection of one row, grid lines between the cells.
    void Init();
    // The list's font; rows are measured anew with it.
    void SetListFont(const textkit::LogFont& font);
    // One row per alternative of the owner, the first selected; the filling ends at an
    // alternative whose dictionary the preferences do not list.
    void Rebuild();
    // The first selected row, -1 when none.
    int GetSelectedRow() const;
    void SelectRow(int row);
    Row GetRow(int row) const;
    // Draws the row again at once, its weight mark read anew from the owner.
    void RedrawRow(int row);

    const Owner& GetOwner() const { return owner_; }
    const std::vector<QPixmap>& Images() const { return images_; }
    const textkit::LogFont& ListFont() const { return font_; }
    int RowHeight() const;

    // The colours read when the list was made: text, window, highlighted text, highlight, and
    // the grid lines between the cells.
    QColor textColour, windowColour, highlightTextColour, highlightColour, gridColour;

private:
    Owner& owner_;
    std::vector<QPixmap> images_;
    textkit::LogFont font_;
};

// Draws a row's cell: the background, in the first column the weight mark and the label, in
// the second the dictionary's picture and name, each vertically centred and fitted; the grid
// lines along its bottom and right edges; the focus rectangle when the list has the focus.
class AltWordsListDelegate : public QStyledItemDelegate {
public:
    explicit AltWordsListDelegate(AltWordsList& list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    AltWordsList& list_;
};

} // namespace editor
