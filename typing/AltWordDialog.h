// The pop-up list of a word's alternatives: a frameless pop-up at a screen point (moved up
// and left to stay inside the work area) sized to show its items, with the entry equal to the
// word's current text selected. It ends with OK (Enter, a click on an item, Left or Right,
// the last two kept as the closing key) or Cancel (Esc, a click outside it).
#pragma once

#include "typing/AltWordListBox.h"

#include <QDialog>

#include <string>
#include <vector>

namespace typing {

// The pop-up's border on each side.
inline constexpr int kDialogFrame = 3;

class AltWordDialog : public QDialog {
    Q_OBJECT

public:
    AltWordDialog(QWidget* window, std::vector<std::u16string> alternatives, std::u16string currentWordText,
                  std::u16string fontPreferenceName, int x, int y);

    // Runs the pop-up modally: QDialog::Accepted or QDialog::Rejected (also when its loop
    // throws).
    int DoModal();
    // Places and fills the pop-up (also done when it is first shown).
    void OnInitDialog();
    void accept() override;
    // Left or Right: chooses the selection and closes.
    void CloseWithKey(int key);

    int ChosenIndex() const { return chosenIndex_; }
    int ClosingKey() const { return closingKey_; }
    AltWordListBox& List() { return list_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int chosenIndex_ = -1;
    int closingKey_ = 0;
    AltWordListBox list_;
    std::u16string fontPreferenceName_;
    std::vector<std::u16string> alternatives_;
    std::u16string currentWordText_;
    int x_;
    int y_;
    bool initialised_ = false;
};

} // namespace typing
