// The suite's edit control on the text kit: one text store and one word-wrapped view, an
// undo history of 10 levels and 100 commands, the standard edit commands with their update
// handlers, a font taken from a named font preference, single-line behaviour with the text
// centred vertically, and the refusal of control characters (and, in a single-line control,
// line breaks) in every change that inserts text.
#pragma once

#include "platform/textkit/core/FontSpecification.h"
#include "platform/textkit/view/WordWrappedTextInteractor.h"
#include "platform/ui/CommandTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace textkit {
class MultiLevelUndoCommandHandler;
class TextStore;
} // namespace textkit

namespace client {

// The top of a single-line control's text rectangle: centred on a line of lineHeight
// pixels when the rectangle is less than 100 pixels high (and its bottom above 0), never
// above 0; otherwise the top as it is.
int VerticallyCentredTop(int top, int bottom, int lineHeight);

class EditText_Led : public textkit::WordWrappedTextInteractor, public ui::CommandTarget {
    Q_OBJECT

public:
    explicit EditText_Led(bool singleLine, QWidget* parent = nullptr);
    ~EditText_Led() override;

    // Replaces the whole text in one change and forgets the undo history. A refused
    // character throws InvalidCharacterEnteredException and leaves text and history as
    // they were.
    virtual void SetText(std::u16string_view text);
    // [from, to), empty when from is not less than to.
    virtual std::u16string GetTextRange(std::size_t from, std::size_t to) const;
    std::u16string GetText() const;
    virtual void SetFontPreferenceName(const std::u16string& name);
    // The name in the ANSI code page.
    void SetFontPreferenceName(const std::string& name);
    // The font of the preference, at most the maximum point size.
    virtual textkit::FontSpecification GetFontForPreference(const std::u16string& name) const;
    virtual void SetSingleLine(bool singleLine);

    bool IsSingleLine() const { return singleLine_; }
    const std::u16string& GetFontPreferenceName() const { return fontPreferenceName_; }
    void SetAllowControlCharacters(bool allow) { allowControlCharacters_ = allow; }
    void SetIgnoreControlKeyTyping(bool ignore) { ignoreControlKeyTyping_ = ignore; }
    int GetMaximumFontPointSize() const { return maximumFontPointSize_; }
    void SetMaximumFontPointSize(int points) { maximumFontPointSize_ = points; }
    textkit::MultiLevelUndoCommandHandler& GetUndoHandler() const { return *undo_; }

    void OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control, bool alt) override;

signals:
    // The parent's notice after each Undo or Redo command, even one that had nothing to act
    // on (every change of the text is the view's textChanged).
    void enChange();

protected:
    void ValidateTypedText(std::u16string_view text) override;
    // The window margins with the single-line text centred vertically.
    QMargins GetWindowMargins() const override;
    // The height of the line at text position 0: its font's ascent plus descent.
    virtual int GetFirstLineHeight() const;

private:
    class InsertionCheck;
    class PlainTextInternalizer;

    void AddEditCommands();
    void UndoOrRedo(unsigned id);

    std::unique_ptr<textkit::TextStore> store_;
    std::unique_ptr<textkit::MultiLevelUndoCommandHandler> undo_;
    std::unique_ptr<InsertionCheck> insertionCheck_;
    bool singleLine_ = false;
    bool allowLineBreaks_ = true;
    bool allowControlCharacters_ = false;
    bool ignoreControlKeyTyping_ = false;
    int maximumFontPointSize_ = 1000;
    std::u16string fontPreferenceName_;
};

} // namespace client
