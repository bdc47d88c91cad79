// The pop-up's typing area: a multi-line, word-wrapped, input-method-aware edit control
// whose text is blue while the user types and black once it holds the translation (commit
// mode). In commit mode Left and Right step from word to word and Up and Down open the
// alternatives of the word; Esc is the window's. The view measures the size its text wants
// by wrapping it at a forced width, and asks the window to fit itself whenever the user's
// editing changes that size.
#pragma once

#include "typing/PopupGeometry.h"
#include "typing/TranslationRecords.h"

#include "client/framework/controls/EditText_Led_IME.h"

#include <QPoint>

#include <memory>

namespace textkit {
class CharacterStyles;
} // namespace textkit

namespace typing {

// The control id of the typing area.
inline constexpr unsigned kEditViewId = 666;

// What the view uses of the pop-up window.
class EditViewOwner {
public:
    virtual ~EditViewOwner() = default;
    virtual bool InCommitMode() const = 0;
    // The records of the translation shown, for the word look-ups.
    virtual const TranslationRecords& Records() const = 0;
    // The list of alternatives of the word at the caret, its corner at a screen point.
    virtual void ShowAlternatives(QPoint screen) = 0;
    virtual void OnEscape() = 0;
    // The user changed the text (never called while the window sets it).
    virtual void OnTextChanged() = 0;
    // Queues a sizing of the window to its text that keeps the window's stacking order.
    virtual void PostSizeToText() = 0;
    virtual void ShowEditMenu(QPoint screen) = 0;
};

class MainWindowEditView : public client::EditText_Led_IME {
    Q_OBJECT

public:
    explicit MainWindowEditView(EditViewOwner* owner, QWidget* parent = nullptr);
    ~MainWindowEditView() override;

    // Replaces the text without telling the owner of a change.
    void SetTextQuietly(std::u16string_view text);
    // Black for a translation, blue for typed text, over the whole text and for what is
    // typed next; the selection stays.
    void SetTextColour(bool translation);
    bool ShowsTranslationColour() const { return translationColour_; }

    // The size the text wants (wrapped at 400, then at its own width); `fullHeight`, when
    // given, receives the height of all its rows at that width, which may exceed the size's.
    Size MeasureFittedSize(int* fullHeight = nullptr);
    // What wrapping at `width` gives; -1 measures at the view's own width.
    WrappedText WrapAt(int width);
    // Whether the wanted size differs from the viewport's.
    bool FittedSizeDiffers();

    int ForcedWidth() const { return forcedWidth_; }

protected:
    qreal GetLayoutWidth() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    void SetForcedWidth(int width);
    void TextChangedByUser();
    bool HandleCommitModeKey(QKeyEvent& event);
    void StepSingleCharacter(QKeyEvent& event);

    EditViewOwner* owner_;
    int forcedWidth_ = -1;
    bool settingText_ = false;
    bool translationColour_ = false;
    std::unique_ptr<textkit::CharacterStyles> styles_;
};

} // namespace typing
