/*
 * Shows the undefined words of one document in a single tool window, where they can be visited,
 * corrected, scanned again or added to a user dictionary. Attach sets the document, and Refill
 * copies its words into entries_, from which the rows are built. Row numbers are indexes into
 * entries_, and combo box positions are indexes into dictionaries_, so each pair must keep the
 * same order. List signals lead to SelectRow and EditRow, with rebuilding_ shutting out changes
 * made by the dialog itself. UpdateButtons enables the controls from the resulting state.
 */
#include "editor/commands/AllUndefinedWordsDialog.h"

#include "editor/commands/UndefinedWordsDialog.h"
#include "editor/document/EditorResources.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/SideWindowPlacement.h"
#include "editor/document/TranslatorAssistantPrefFile.h"
#include "editor/document/TranslatorAssistantViewBase.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/framework/WindowUtilities.h"
#include "common/prefs/UILanguage.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/ui/Application.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QIcon>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include <memory>

namespace editor {
namespace {

// Placement is stored and read under this name, so a changed name would lose the position users
// already have.
constexpr const char* kPlacementName = "AllUndefWordsDialog";
constexpr int kButtonSize = 22;
constexpr int kLineColumnWidth = 48;
// Leaves room for the line column, 48 pixels wide, and 4 pixels more.
constexpr int kWordColumnMargin = 52;
constexpr QSize kSmallestSize{200, 100};

// The holder is destroyed with the other static objects, possibly after the application object. A
// Qt widget must not be destroyed then, so the body gives up ownership and the dialog is left to
// the end of the process. The body runs before the member's own destructor, which then has nothing
// to delete.
struct DialogHolder {
    std::unique_ptr<AllUndefinedWordsDialog> dialog;
    ~DialogHolder()
    {
        if (QCoreApplication::instance() == nullptr)
            static_cast<void>(dialog.release());
    }
};

// Returns the pointer itself by reference, so that Get can fill it and Destroy can empty it. It
// may be null, which Exists relies on.
std::unique_ptr<AllUndefinedWordsDialog>& TheDialog()
{
    static DialogHolder holder;
    return holder.dialog;
}

// The number is part of the resource name: 130 loads 130.png.
QIcon Bitmap(unsigned id)
{
    return QIcon(QStringLiteral(":/resources/editor/undefined-words/%1.png").arg(id));
}

} // namespace

AllUndefinedWordsDialog::AllUndefinedWordsDialog() : ui::Dialog(EditorDialogTemplate(kAllUndefinedWordsDialogTemplate))
{
    setWindowFlag(Qt::Tool);
    OnCommand(kRescan, [this] { Rescan(); });
    OnCommand(kAdd, [this] { Add(); });
}

// Creates the dialog on the first call, and again on the first call after Destroy. It comes back
// hidden, so showing it is up to the caller. Like other widgets it belongs to the GUI thread, and
// references from earlier calls end with Destroy.
AllUndefinedWordsDialog& AllUndefinedWordsDialog::Get()
{
    if (!TheDialog()) {
        TheDialog().reset(new AllUndefinedWordsDialog());
        TheDialog()->Build();
        TheDialog()->hide();
    }
    return *TheDialog();
}

void AllUndefinedWordsDialog::Destroy()
{
    TheDialog().reset();
}

// Lets callers ask without creating the dialog, which Get would do.
bool AllUndefinedWordsDialog::Exists()
{
    return static_cast<bool>(TheDialog());
}

bool AllUndefinedWordsDialog::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    // The title is saved before scan progress is first written into it, as this is the text put
    // back afterwards.
    caption_ = windowTitle();
    // The window is sized by the user, down to its smallest size.
    setMinimumSize(kSmallestSize);
    // Lifts any upper limit on the size, so that only the minimum above still holds.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const std::pair<int, unsigned> buttons[] = {{kRescan, 130}, {kAdd, 132}};
    for (const auto& [id, bitmap] : buttons)
        if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id))) {
            button->setIcon(Bitmap(bitmap));
            button->setToolTip(id == kRescan ? (client::UILanguageIndex == 1 ? QStringLiteral("未知語の再検索")
                                                                              : QStringLiteral("Rescan Undefind Words"))
                                             : (client::UILanguageIndex == 1 ? QStringLiteral("ユーザ辞書へ登録")
                                                                              : QStringLiteral("Add Word to UD")));
        }
    if (QWidget* combo = GetDlgItem(kDictionaries))
        combo->setToolTip(client::UILanguageIndex == 1 ? QStringLiteral("登録するユーザ辞書")
                                                       : QStringLiteral("List of UDs"));
    if (auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList))) {
        list->setColumnCount(2);
        list->setHeaderLabels(client::UILanguageIndex == 1 ? QStringList{QStringLiteral("未知語"), QStringLiteral("文")}
                                                           : QStringList{QStringLiteral("Undefined Words"),
                                                                         QStringLiteral("Line")});
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setAllColumnsShowFocus(true);
        // The signal also comes while the list is being cleared and filled, and with a null item
        // when no row is current. Without the checks, a rebuild would move the selection in the
        // document view.
        connect(list, &QTreeWidget::currentItemChanged, this, [this, list](QTreeWidgetItem* item) {
            if (!rebuilding_ && item != nullptr)
                SelectRow(list->indexOfTopLevelItem(item));
        });
        connect(list, &QTreeWidget::itemChanged, this, &AllUndefinedWordsDialog::ItemChanged);
    }
    UpdateButtons();
    return true;
}

// Passing null detaches the dialog: Refill then leaves both lists empty. The selected row is reset
// first because its number belongs to the previous document.
void AllUndefinedWordsDialog::Attach(TranslatorAssistantDoc* document)
{
    document_ = document;
    entries_.clear();
    selectedRow_ = -1;
    Refill();
}

// Makes one entry per undefined word, in sentence order. An entry holds a copy of the word, the
// sentence index counted from zero and the offset within that sentence, so it goes out of date
// when the text changes and another call is needed.
void AllUndefinedWordsDialog::Refill()
{
    entries_.clear();
    if (document_ != nullptr) {
        const SentenceDatabase& database = document_->database;
        for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
            const SentenceInfo& sentence = database.GetSentence(i);
            for (const UndefWordInfo& word : sentence.GetUndefWordInfo())
                entries_.push_back({sentence.GetSrcTextRange(word.Start, word.Length), static_cast<std::int32_t>(i),
                                    word.Start});
        }
    }
    // Undoes the lock that EditRow sets, now that the offsets have been read afresh.
    setEnabled(true);
    // With row 5 selected and just 3 entries left, the selection is dropped, so Add cannot run on
    // a row that no longer exists.
    if (selectedRow_ >= static_cast<int>(entries_.size()))
        selectedRow_ = -1;
    RebuildRows();
    FillDictionaries();
    UpdateButtons();
    setWindowTitle(caption_);
}

void AllUndefinedWordsDialog::RebuildRows()
{
    auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList));
    if (list == nullptr)
        return;
    rebuilding_ = true;
    list->clear();
    for (const Entry& entry : entries_) {
        auto* item = new QTreeWidgetItem(list, QStringList{QString::fromStdU16String(entry.word),
                                                           QString::number(entry.sentence + 1)});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setIcon(0, Bitmap(4000));
    }
    rebuilding_ = false;
    LayOut();
}

void AllUndefinedWordsDialog::FillDictionaries()
{
    auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kDictionaries));
    // Read before the box is cleared, as clearing loses the current index.
    const int kept = combo != nullptr ? combo->currentIndex() : -1;
    dictionaries_.clear();
    if (document_ != nullptr) {
        // Preferences that cannot be read count as no dictionaries, which in turn keeps Add
        // disabled. The exception must not leave this method, because it also runs from
        // resizeEvent.
        try {
            const com::ComPtr<IDispatch> preferences = document_->GetPreferences();
            if (preferences)
                dictionaries_ = client::GetUserDictionaryNames(preferences.Get());
        } catch (...) {
            dictionaries_.clear();
        }
    }
    if (combo == nullptr)
        return;
    combo->clear();
    // The box shows a friendly name cut to its width, while dictionaries_ keeps the real one at
    // the same position. If the friendly name cannot be found, the real name is shown, so no entry
    // is skipped and the indexes stay in step.
    for (const std::string& name : dictionaries_) {
        QString shown = QString::fromStdString(name);
        try {
            shown = QString::fromStdString(
                client::GetDictionaryDisplayNameNarrow(document_->GetPreferences().Get(), name));
        } catch (...) {
        }
        combo->addItem(client::FitTextToWindowWidth(*combo, shown));
    }
    // The earlier choice is kept by position, not by name. If position 2 was chosen and 2 names
    // remain, the first one is selected instead.
    if (!dictionaries_.empty())
        combo->setCurrentIndex(kept >= 0 && kept < combo->count() ? kept : 0);
}

// Rescan and the list need an engine that scans for undefined words and at least one entry. Add
// and the dictionary box need such an engine, a dictionary and a selected row. Call this after
// changing any of these.
void AllUndefinedWordsDialog::UpdateButtons()
{
    bool scans = false;
    try {
        scans = document_ != nullptr && document_->EngineScansUndefinedWords();
    } catch (...) {
        // If the engine cannot be asked, the controls keep the state they had.
        return;
    }
    const bool any = scans && !entries_.empty();
    const bool adding = scans && !dictionaries_.empty() && selectedRow_ != -1;
    const std::pair<int, bool> states[] = {{kRescan, any}, {kList, any}, {kAdd, adding}, {kDictionaries, adding}};
    for (const auto& [id, enabled] : states)
        if (QWidget* control = GetDlgItem(id))
            control->setEnabled(enabled);
    if (document_ == nullptr)
        setWindowTitle(caption_);
}

// Does nothing while the window is hidden, so the counters are left alone too. Rescan stays
// disabled until a later UpdateButtons enables it again.
void AllUndefinedWordsDialog::NoteScanStarted(std::size_t total)
{
    if (!isVisible())
        return;
    total_ = total;
    done_ = 0;
    if (QWidget* rescan = GetDlgItem(kRescan))
        rescan->setEnabled(false);
}

// A sentence of -1, or a scan of no more than one sentence, puts the plain title back. Otherwise
// the count is shown before it is raised: with a total of 3, the first call shows [0 / 3] and the
// next [1 / 3].
void AllUndefinedWordsDialog::NoteScanProgress(std::int32_t sentence)
{
    if (!isVisible())
        return;
    if (sentence != -1 && total_ > 1) {
        setWindowTitle(QStringLiteral("%1 [%2 / %3]").arg(caption_).arg(done_).arg(total_));
        ++done_;
    } else {
        setWindowTitle(caption_);
    }
}

// Also moves the document view, if there is one. The range is relative to the sentence and its end
// is exclusive: a word of 3 units at offset 5 is selected as 5 to 8. The buttons are updated last,
// since Add depends on the new row.
void AllUndefinedWordsDialog::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    selectedRow_ = row;
    const Entry& entry = entries_[static_cast<std::size_t>(row)];
    if (document_ != nullptr)
        if (TranslatorAssistantViewBase* view = document_->GetActiveView()) {
            const auto sentence = static_cast<std::uint32_t>(entry.sentence);
            view->SelectSentence(sentence);
            view->SelectRange(sentence, static_cast<std::int32_t>(entry.offset),
                              static_cast<std::int32_t>(entry.offset + entry.word.size()), true);
        }
    UpdateButtons();
}

// Only edits to the word column by the user get past the checks.
void AllUndefinedWordsDialog::ItemChanged(QTreeWidgetItem* item, int column)
{
    auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList));
    if (rebuilding_ || list == nullptr || column != 0)
        return;
    const int row = list->indexOfTopLevelItem(item);
    // The typed text must be read now, as the lines below overwrite it with the old word. If
    // EditRow then refuses the edit, the list already shows the right word again.
    const std::u16string text = item->text(0).toStdU16String();
    // The list never keeps the edit: the row is rebuilt from the entry.
    rebuilding_ = true;
    if (row >= 0 && row < static_cast<int>(entries_.size()))
        item->setText(0, QString::fromStdU16String(entries_[static_cast<std::size_t>(row)].word));
    rebuilding_ = false;
    EditRow(row, text);
}

// Writes a corrected word into the source text. Text that is empty once control characters are
// removed is refused, so a word cannot be deleted this way.
void AllUndefinedWordsDialog::EditRow(int row, const std::u16string& text)
{
    const std::u16string cleaned = WithoutControlCharacters(text);
    if (cleaned.empty() || document_ == nullptr || row < 0 || row >= static_cast<int>(entries_.size()))
        return;
    Entry& entry = entries_[static_cast<std::size_t>(row)];
    // The entry may be older than the document's present text, so both the sentence and the range
    // are checked before anything is replaced.
    if (static_cast<std::size_t>(entry.sentence) >= document_->database.GetSentenceCount())
        return;
    // Turns the offset within the sentence into a position in the whole text: a sentence starting
    // at 100 and a word of 3 units at offset 5 give the range 105 to 108.
    const std::size_t start = document_->database.GetSentence(static_cast<std::size_t>(entry.sentence)).GetSrcStart() +
                              entry.offset;
    textkit::TextStore& store = document_->database.GetSrcTextStore();
    if (start + entry.word.size() > store.GetLength())
        return;
    store.Replace(start, start + entry.word.size(), cleaned);
    // The undo history goes as well, so after an edit here earlier changes can no longer be
    // undone.
    document_->database.ClearUndoHistory();
    // Must follow the replacement, which needs the length of the old word. From here on the entry
    // has the length of the new one.
    entry.word = cleaned;
    if (auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList)))
        if (QTreeWidgetItem* item = list->topLevelItem(row)) {
            // Setting the text raises itemChanged again, which would otherwise come back here as a
            // new edit.
            rebuilding_ = true;
            item->setText(0, QString::fromStdU16String(cleaned));
            rebuilding_ = false;
        }
    // Offsets of the other rows may be stale until the next refill.
    setEnabled(false);
}

// Queues just the sentences that have an entry, not the whole document. The selection is dropped
// first, so Add is disabled while the results are out of date.
void AllUndefinedWordsDialog::Rescan()
{
    if (document_ == nullptr)
        return;
    selectedRow_ = -1;
    UpdateButtons();
    for (const Entry& entry : entries_)
        document_->database.QueueUndefinedWordScan(static_cast<std::size_t>(entry.sentence));
}

void AllUndefinedWordsDialog::Add()
{
    if (document_ == nullptr || selectedRow_ < 0 || selectedRow_ >= static_cast<int>(entries_.size()))
        return;
    const Entry& entry = entries_[static_cast<std::size_t>(selectedRow_)];
    if (static_cast<std::size_t>(entry.sentence) >= document_->database.GetSentenceCount())
        return;
    // Without a dictionary or a box, -1 is passed as the index. The range is computed as in
    // EditRow, from the sentence's present start, with an exclusive end.
    const auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kDictionaries));
    const std::size_t start =
        document_->database.GetSentence(static_cast<std::size_t>(entry.sentence)).GetSrcStart() + entry.offset;
    AddUndefinedWordToUserDictionary(*document_, dictionaries_.empty() || combo == nullptr ? -1 : combo->currentIndex(),
                                     start, start + entry.word.size());
}

// Places the controls by hand: two buttons at 0 and 24, the box from 48 to the right edge and the
// list below 24. At a width of 200 the box gets 152 and the word column 148. The lower bound of 0
// keeps a very small window from giving negative sizes.
void AllUndefinedWordsDialog::LayOut()
{
    const int width = this->width();
    const int height = this->height();
    if (QWidget* rescan = GetDlgItem(kRescan))
        rescan->setGeometry(0, 1, kButtonSize, kButtonSize);
    if (QWidget* add = GetDlgItem(kAdd))
        add->setGeometry(24, 1, kButtonSize, kButtonSize);
    if (QWidget* combo = GetDlgItem(kDictionaries))
        combo->setGeometry(48, 2, std::max(0, width - 48), combo->sizeHint().height());
    if (auto* list = qobject_cast<QTreeWidget*>(GetDlgItem(kList))) {
        list->setGeometry(0, 24, width, std::max(0, height - 24));
        list->setColumnWidth(0, std::max(0, width - kWordColumnMargin));
        list->setColumnWidth(1, kLineColumnWidth);
    }
}

void AllUndefinedWordsDialog::resizeEvent(QResizeEvent* event)
{
    ui::Dialog::resizeEvent(event);
    if (isVisible()) {
        LayOut();
        // The names were cut to the old width of the box, so they are fitted again after LayOut
        // has set the new one.
        FillDictionaries();
    }
}

// A spontaneous event comes from the window system, for example when a minimised window returns.
// The stored placement is applied only when the program shows the window, so it does not jump back
// after the user has moved it.
void AllUndefinedWordsDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        PlaceFromPreferences();
    ui::Dialog::showEvent(event);
}

// The counterpart to showEvent: the placement is stored when the program hides the window, not
// when the window system does.
void AllUndefinedWordsDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        StorePlacement();
    ui::Dialog::hideEvent(event);
}

// Without a usable stored placement the window keeps its present size and position. A stored width
// of 150 is raised to the minimum of 200.
void AllUndefinedWordsDialog::PlaceFromPreferences()
{
    const std::optional<WindowPlacement> placement = ReadUsablePlacement(kPlacementName);
    if (!placement)
        return;
    resize(std::max(placement->right - placement->left, kSmallestSize.width()),
           std::max(placement->bottom - placement->top, kSmallestSize.height()));
    MoveToPlacement(*this, *placement);
}

void AllUndefinedWordsDialog::StorePlacement()
{
    StoreWindowPlacement(*this, kPlacementName);
}

} // namespace editor
