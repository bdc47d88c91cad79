// The list of the alternative-word pop-up: a ListBox_Led on the menu colour whose items are
// inset 10 pixels and whose selected item shows in the highlight colour. Left and Right close
// the pop-up choosing the selection and are kept as its closing key; a click outside the list
// cancels the pop-up and a click on an item chooses it.
#pragma once

#include "typing/ListBox_Led.h"

namespace typing {

class AltWordDialog;

class AltWordListBox : public ListBox_Led {
    Q_OBJECT

public:
    AltWordListBox(AltWordDialog& dialog, QWidget* parent);

protected:
    int VKeyToItem(int key) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AltWordDialog& dialog_;
};

} // namespace typing
