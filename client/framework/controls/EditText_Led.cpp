/*
 * Joins a text store, an undo handler and the word-wrapped view into one edit control. Inserted
 * text meets ValidateTypedText through InsertionCheck before the store changes, and an exception
 * from there cancels the change. Pasted or dropped text is checked once more, earlier, by
 * PlainTextInternalizer while it still has its original line ends. Menu items get their state and
 * their action from the handlers that AddEditCommands registers.
 */
#include "client/framework/controls/EditText_Led.h"

#include "common/services/StringConversion.h"
#include "client/framework/FontEnvironment.h"
#include "client/framework/FontPreferences.h"
#include "client/framework/controls/EditCommands.h"
#include "common/prefs/FrameworkExceptions.h"
#include "common/prefs/UILanguage.h"
#include "platform/textkit/core/LineEnds.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/FlavorPackage.h"
#include "platform/textkit/view/FontConversion.h"
#include "platform/ui/CmdUI.h"

#include <QFontMetrics>
#include <QMimeData>

#include <algorithm>

namespace client {

int VerticallyCentredTop(int top, int bottom, int lineHeight)
{
    // Unsigned on purpose: a bottom above the top turns into a huge height, so such a rectangle
    // keeps its top like a tall one.
    const auto height = static_cast<unsigned>(bottom - top);
    if (bottom <= 0 || height >= 100)
        return top;
    // With top 2, bottom 22 and a 14-pixel line this gives 2 + 6 / 2 = 5. A 30-pixel line gives 2
    // - 5 = -3, which is raised to 0.
    return std::max(0, top + (bottom - top - lineHeight) / 2);
}

// Runs the control's validation before every change of its store that inserts text, so
// typing, paste, drop and SetText are checked alike and a refusal cancels the change.
class EditText_Led::InsertionCheck : public textkit::MarkerOwner {
public:
    InsertionCheck(EditText_Led& control, textkit::TextStore& store) : control_(control), store_(store)
    {
        // The store holds a plain pointer to this object, so the destructor must take it out
        // again. The control declares the check after the store, which makes the check die first.
        store_.AddMarkerOwner(this);
    }
    ~InsertionCheck() override { store_.RemoveMarkerOwner(this); }

    textkit::TextStore& GetTextStore() const override { return store_; }
    void AboutToUpdateText(const textkit::UpdateInfo& update) override
    {
        // A change that only deletes has no new text and needs no check.
        if (!update.text.empty())
            control_.ValidateTypedText(update.text);
    }

private:
    EditText_Led& control_;
    textkit::TextStore& store_;
};

// Takes plain text only, checked as the clipboard or the drag holds it (so a pasted CR LF
// is refused in a single-line control with its CR) and then with its line ends made LF.
class EditText_Led::PlainTextInternalizer : public textkit::FlavorPackageInternalizer {
public:
    explicit PlainTextInternalizer(EditText_Led& control) : control_(control) {}

    std::optional<std::u16string> InternalizeText(const QMimeData& package) override
    {
        if (!package.hasText())
            return std::nullopt;
        const std::u16string text = package.text().toStdU16String();
        control_.ValidateTypedText(text);
        return textkit::NormalizeLineEnds(text);
    }
    bool CanInternalize(const QMimeData& package) const override { return package.hasText(); }

private:
    EditText_Led& control_;
};

EditText_Led::EditText_Led(bool singleLine, QWidget* parent)
    : WordWrappedTextInteractor(parent),
      store_(std::make_unique<textkit::TextStore>()),
      undo_(std::make_unique<textkit::MultiLevelUndoCommandHandler>(*store_, 10, 100))
{
    // The names are shared by the whole process, so each new control sets them again for the
    // current interface language.
    SetUndoCommandNamesForLanguage(UILanguageIndex);
    SpecifyTextStore(store_.get());
    SetCommandHandler(undo_.get());
    insertionCheck_ = std::make_unique<InsertionCheck>(*this, *store_);
    SetInternalizer(std::make_shared<PlainTextInternalizer>(*this));
    SetExternalizer(std::make_shared<textkit::FlavorPackageExternalizer>());
    SetSingleLine(singleLine);
    AddEditCommands();
}

EditText_Led::~EditText_Led()
{
    // The base class is destroyed after this class's members, so the view must let go of the
    // handler and the store before their owners free them.
    SetCommandHandler(nullptr);
    SpecifyTextStore(nullptr);
}

void EditText_Led::AddEditCommands()
{
    // Cut and Clear alter the text and need an editable control as well as something to copy; Copy
    // below also works in a read-only one.
    OnUpdateCommand(ID_EDIT_CUT, [this](ui::CmdUI& item) { item.Enable(IsEditable() && CanCopy()); });
    OnUpdateCommand(ID_EDIT_CLEAR, [this](ui::CmdUI& item) { item.Enable(IsEditable() && CanCopy()); });
    OnUpdateCommand(ID_EDIT_COPY, [this](ui::CmdUI& item) { item.Enable(CanCopy()); });
    OnUpdateCommand(ID_EDIT_PASTE, [this](ui::CmdUI& item) { item.Enable(CanPaste()); });
    OnUpdateCommand(ID_EDIT_SELECT_ALL, [this](ui::CmdUI& item) {
        const std::size_t length = store_->GetLength();
        // Disabled for an empty text and when the selection already covers everything, since the
        // command would change nothing.
        item.Enable(length > 0 && !(GetSelectionStart() == 0 && GetSelectionEnd() == length));
    });
    OnUpdateCommand(ID_EDIT_UNDO, [this](ui::CmdUI& item) {
        item.Enable(IsEditable() && undo_->CanUndo());
        item.SetText(ComposeVerbObjectText(UndoVerb::Undo, undo_->GetUndoCommandName(), UILanguageIndex));
    });
    OnUpdateCommand(ID_EDIT_REDO, [this](ui::CmdUI& item) {
        item.Enable(IsEditable() && undo_->CanRedo());
        item.SetText(ComposeVerbObjectText(UndoVerb::Redo, undo_->GetRedoCommandName(), UILanguageIndex));
    });
    OnCommand(ID_EDIT_CUT, [this] { Cut(); });
    OnCommand(ID_EDIT_COPY, [this] { Copy(); });
    OnCommand(ID_EDIT_PASTE, [this] { Paste(); });
    OnCommand(ID_EDIT_CLEAR, [this] { Clear(); });
    OnCommand(ID_EDIT_SELECT_ALL, [this] { SetSelection(0, store_->GetLength()); });
    OnCommand(ID_EDIT_UNDO, [this] { UndoOrRedo(ID_EDIT_UNDO); });
    OnCommand(ID_EDIT_REDO, [this] { UndoOrRedo(ID_EDIT_REDO); });
}

void EditText_Led::UndoOrRedo(unsigned id)
{
    if (id == ID_EDIT_UNDO)
        Undo();
    else
        Redo();
    emit enChange();
}

void EditText_Led::SetText(std::u16string_view text)
{
    WordWrappedTextInteractor::SetText(text);
    // Forgets the history. A refused text throws in the line above, so this is not reached and the
    // old history survives.
    undo_->Commit();
}

std::u16string EditText_Led::GetTextRange(std::size_t from, std::size_t to) const
{
    // An end past the text is cut to its length: 5 to 100 in a text of 8 characters reads 5 to 8.
    // Without this the view would be asked for a range that does not exist.
    const std::size_t end = std::min(to, store_->GetLength());
    if (from >= end)
        return {};
    return WordWrappedTextInteractor::GetTextRange(from, end);
}

std::u16string EditText_Led::GetText() const
{
    return GetTextRange(0, store_->GetLength());
}

void EditText_Led::SetFontPreferenceName(const std::u16string& name)
{
    fontPreferenceName_ = name;
    SetDefaultFont(GetFontForPreference(name));
}

void EditText_Led::SetFontPreferenceName(const std::string& name)
{
    SetFontPreferenceName(NarrowToWideString(name));
}

// Keeps what the preference says about the face, resets the fields that would stretch, turn or
// restrict it, and works out the height anew.
textkit::FontSpecification EditText_Led::GetFontForPreference(const std::u16string& name) const
{
    textkit::FontSpecification font;
    font.logFont = GetLogFontPreference(WideToNarrow(name));
    textkit::LogFont& logFont = font.logFont;
    logFont.width = 0;
    logFont.escapement = 0;
    logFont.orientation = 0;
    logFont.charSet = textkit::kDefaultCharSet;
    logFont.outPrecision = 0;
    logFont.clipPrecision = 0;
    logFont.quality = 0;
    logFont.pitchAndFamily = 0;
    // The size is read before the height is overwritten. A 12-point preference under a maximum of
    // 9 comes out as 9 points, converted with the vertical resolution of the current font
    // environment.
    const int points = std::min<int>(FontPointSize(font.logFont), maximumFontPointSize_);
    logFont.height = textkit::HeightOfPointSize(points, CurrentFontEnvironment().LogPixelsY());
    return font;
}

void EditText_Led::SetSingleLine(bool singleLine)
{
    singleLine_ = singleLine;
    SetSmartCutAndPaste(!singleLine);
    if (singleLine)
        allowLineBreaks_ = false;
    Refresh();
}

void EditText_Led::OnTypedNormalCharacter(std::u16string_view text, bool shift, bool control, bool alt)
{
    if (control && ignoreControlKeyTyping_)
        return;
    WordWrappedTextInteractor::OnTypedNormalCharacter(text, shift, control, alt);
}

// Refuses by throwing with the first offending character. Control characters are looked for in the
// whole text before line breaks, so a line feed followed by a tab reports the tab in a single-line
// control. Line breaks are left out of the first search because they have a permission of their
// own.
void EditText_Led::ValidateTypedText(std::u16string_view text)
{
    const auto isLineBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
    if (!allowControlCharacters_) {
        const auto refused = std::find_if(text.begin(), text.end(), [&](char16_t c) { return c < 32 && !isLineBreak(c); });
        if (refused != text.end())
            throw InvalidCharacterEnteredException(*refused);
    }
    if (!allowLineBreaks_) {
        const auto refused = std::find_if(text.begin(), text.end(), isLineBreak);
        if (refused != text.end())
            throw InvalidCharacterEnteredException(*refused);
    }
}

QMargins EditText_Led::GetWindowMargins() const
{
    QMargins margins = WordWrappedTextInteractor::GetWindowMargins();
    if (singleLine_) {
        // In a viewport 24 pixels high with margins of 2 above and below, the text rectangle runs
        // from 2 to 22, and a 14-pixel line gets a top margin of 5.
        const int top = margins.top();
        const int bottom = viewport()->height() - margins.bottom();
        margins.setTop(VerticallyCentredTop(top, bottom, GetFirstLineHeight()));
    }
    return margins;
}

int EditText_Led::GetFirstLineHeight() const
{
    // Measured from the default font and not from the text, so an empty field has a line height
    // too.
    const QFontMetrics metrics(textkit::ToQFont(GetDefaultFont()));
    return metrics.ascent() + metrics.descent();
}

} // namespace client
