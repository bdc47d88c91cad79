// The scanner window of undefined words: a modeless tool window that lists every word
// marked undefined in the document it shows, with its sentence number, and lets the user
// jump to a word, correct it in place, add it to a user dictionary or rescan. While it is
// visible the document scans queued sentences in the background, and its title shows the
// progress. It is hidden, never destroyed, until the main frame goes.
#pragma once

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class QTreeWidgetItem;

namespace editor {

class TranslatorAssistantDoc;

inline constexpr unsigned kAllUndefinedWordsDialogTemplate = 127;

class AllUndefinedWordsDialog : public ui::Dialog {
public:
    enum Control { kList = 1001, kDictionaries = 1002, kAdd = 1003, kRescan = 1006 };

    // One listed word: its text, its sentence and its offset in that sentence's source.
    struct Entry {
        std::u16string word;
        std::int32_t sentence = 0;
        std::uint32_t offset = 0;
        bool operator==(const Entry&) const = default;
    };

    // The program's one window, made hidden on first use; its destruction; whether it exists.
    static AllUndefinedWordsDialog& Get();
    static void Destroy();
    static bool Exists();

    // Shows the document (null for none): the list, the dictionaries and the buttons
    // refilled.
    void Attach(TranslatorAssistantDoc* document);
    TranslatorAssistantDoc* Document() const { return document_; }
    // The entries read afresh from the document's marks, the rows and dictionaries rebuilt.
    void Refill();
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::vector<std::string>& UserDictionaries() const { return dictionaries_; }

    // The background scan's progress in the title.
    void NoteScanStarted(std::size_t total);
    void NoteScanProgress(std::int32_t sentence);

    // The handlers: a row chosen, a row's label edited, rescan and add.
    void SelectRow(int row);
    void EditRow(int row, const std::u16string& text);
    void Rescan();
    void Add();
    void UpdateButtons();

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AllUndefinedWordsDialog();
    void RebuildRows();
    void FillDictionaries();
    void LayOut();
    void PlaceFromPreferences();
    void StorePlacement();
    void ItemChanged(QTreeWidgetItem* item, int column);

    TranslatorAssistantDoc* document_ = nullptr;
    std::vector<Entry> entries_;
    int selectedRow_ = -1;
    QString caption_;
    std::size_t total_ = 0;
    std::size_t done_ = 0;
    std::vector<std::string> dictionaries_;
    bool rebuilding_ = false;
};

} // namespace editor
