// The suite's drop-down list control: a single-line text field on the text kit with the
// edit controls' fonts and input-method behaviour, its own frame and arrow button, and a
// drop-down list drawn with the kit. It tells its parent of a chosen item (CBN_SELCHANGE)
// and of an undone or redone edit (EN_CHANGE) through signals.
#pragma once

#include "client/framework/TextFitting.h"
#include "client/framework/controls/EditText_Led_IME.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <string>

namespace client {

class ComboBox_Led;
class PopupMenuButton;

// The combo box styles: the two low bits of the style.
inline constexpr unsigned CBS_SIMPLE = 1;
inline constexpr unsigned CBS_DROPDOWN = 2;
inline constexpr unsigned CBS_DROPDOWNLIST = 3;

class ComboBoxTextField : public EditText_Led_IME {
    Q_OBJECT

public:
    ComboBoxTextField(ComboBox_Led& comboBox, PopupMenuButton& button);

protected:
    // Tab moves the focus on, Enter chooses the typed text, other keys type.
    void keyPressEvent(QKeyEvent* event) override;
    // A click in a read-only field opens the list.
    void mousePressEvent(QMouseEvent* event) override;

private:
    ComboBox_Led& comboBox_;
    PopupMenuButton& button_;
};

class ComboBox_Led : public QWidget {
    Q_OBJECT

public:
    // How the combo box measures texts in its list's font: a text's width and the height
    // of one line. Tests install exact ones.
    struct Measures {
        TextMeasure width;
        std::function<int()> lineHeight;
    };

    explicit ComboBox_Led(QWidget* parent = nullptr);
    ~ComboBox_Led() override;

    // Takes the style, the place and the identifier, and the font of the interface language.
    virtual bool Create(unsigned style, const QRect& rect, QWidget* parent, int id);

    ComboBoxTextField& GetTextField() { return *textField_; }
    PopupMenuButton& GetButton() { return *button_; }
    std::u16string GetText() const;
    int GetCount() const;
    // Appends the item, given in the ANSI code page; nothing else changes.
    void AddString(const std::string& item);
    std::u16string GetItemText(int index) const;
    int GetCurSel() const { return selectedIndex_; }
    // Selects without notifying: −1 (or an index past the items) empties the field, −2
    // keeps its text; an item's text is put into the field and selected.
    void SelectItem(int index);
    void SetCurSelAndNotify(int index);
    int FindStringExact(int start, const std::u16string& text) const;
    void SetFontPreferenceName(const std::string& name);
    QSize ComputeIdealSize(int maximumWidth);
    QSize SizeToContent(int maximumWidth);
    void UpdateReadOnly();

    unsigned GetStyle() const { return style_; }
    int GetId() const { return id_; }
    bool GetNotifyEvenWhenUnchanged() const { return notifyEvenWhenUnchanged_; }
    bool GetAlignSelection() const { return alignSelection_; }
    bool GetKeepInsideParent() const { return keepInsideParent_; }
    const Measures& GetMeasures() const { return measures_; }
    void SetMeasures(Measures measures) { measures_ = std::move(measures); }

signals:
    void cbnSelChange();
    void enChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TextFieldChanged();
    void ApplyFieldColours();

    ComboBoxTextField* textField_ = nullptr;
    PopupMenuButton* button_ = nullptr;
    int selectedIndex_ = -1;
    bool notifyEvenWhenUnchanged_ = false;
    bool editable_ = false;
    bool alignSelection_ = false;
    bool keepInsideParent_ = false;
    unsigned style_ = 0;
    int id_ = 0;
    Measures measures_;
};

} // namespace client
