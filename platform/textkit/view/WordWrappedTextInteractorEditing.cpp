// The interactor's editing: typing through the typed-text entry, the read-only state, undo and
// redo through the store's handler, and cut, copy, paste and clear with smart cut and paste.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/SmartCutAndPaste.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/core/UndoCommandNames.h"
#include "platform/textkit/view/FlavorPackage.h"

#include <QApplication>
#include <QClipboard>

namespace textkit {

void WordWrappedTextInteractor::OnTypedNormalCharacter(std::u16string_view text, bool, bool, bool)
{
    if (EditAllowed()) {
        ValidateTypedText(text);
        ReplaceSelection(text);
    }
}

void WordWrappedTextInteractor::ValidateTypedText(std::u16string_view) {}

void WordWrappedTextInteractor::ReplaceSelection(std::u16string_view text)
{
    if (store_ != nullptr) {
        TypeOver(GetSelectionStart(), GetSelectionEnd(), text);
    }
}

// A typing step through the undo handler when there is one; the caret goes behind the text.
void WordWrappedTextInteractor::TypeOver(std::size_t from, std::size_t to, std::u16string_view text)
{
    if (!EditAllowed()) {
        return;
    }
    if (undo_ == nullptr) {
        store_->Replace(from, to, text);
    } else {
        undo_->DoTyping(from, to, text);
    }
    MoveCaret(from + text.size(), false);
}

// A named step through the undo handler when there is one; the caret goes behind the text.
void WordWrappedTextInteractor::ReplaceAsCommand(std::size_t from, std::size_t to, std::u16string_view text,
                                                 std::u16string_view name)
{
    if (undo_ == nullptr) {
        store_->Replace(from, to, text);
    } else {
        undo_->DoReplace(from, to, text, name);
    }
    MoveCaret(from + text.size(), false);
}

void WordWrappedTextInteractor::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ApplyImeMode();
}

bool WordWrappedTextInteractor::IsEditable() const
{
    return !readOnly_ && isEnabled();
}

bool WordWrappedTextInteractor::EditAllowed()
{
    if (store_ != nullptr && IsEditable()) {
        return true;
    }
    OnBadUserInput();
    return false;
}

void WordWrappedTextInteractor::OnBadUserInput()
{
    QApplication::beep();
}

bool WordWrappedTextInteractor::CanUndo() const
{
    return undo_ != nullptr && IsEditable() && undo_->CanUndo();
}

bool WordWrappedTextInteractor::CanRedo() const
{
    return undo_ != nullptr && IsEditable() && undo_->CanRedo();
}

void WordWrappedTextInteractor::Undo()
{
    if (undo_ != nullptr && EditAllowed()) {
        undo_->DoUndo();
    }
}

void WordWrappedTextInteractor::Redo()
{
    if (undo_ != nullptr && EditAllowed()) {
        undo_->DoRedo();
    }
}

bool WordWrappedTextInteractor::CanCut() const
{
    return IsEditable() && CanCopy();
}

bool WordWrappedTextInteractor::CanCopy() const
{
    return store_ != nullptr && anchor_ != caret_;
}

bool WordWrappedTextInteractor::CanPaste() const
{
    const QMimeData* package = QApplication::clipboard()->mimeData();
    return store_ != nullptr && IsEditable() && package != nullptr && internalizer_->CanInternalize(*package);
}

bool WordWrappedTextInteractor::CanClear() const
{
    return CanCut();
}

void WordWrappedTextInteractor::Copy()
{
    if (CanCopy()) {
        WriteSelectionToClipboard();
    }
}

void WordWrappedTextInteractor::Cut()
{
    if (CanCopy() && EditAllowed() && WriteSelectionToClipboard()) {
        DeleteSelection(GetUndoCommandNames().cut);
    }
}

void WordWrappedTextInteractor::Clear()
{
    if (CanCopy() && EditAllowed()) {
        DeleteSelection(GetUndoCommandNames().clear);
    }
}

void WordWrappedTextInteractor::Paste()
{
    if (EditAllowed()) {
        InsertPackage(QApplication::clipboard()->mimeData(), SelectedRange(), GetUndoCommandNames().paste);
    }
}

bool WordWrappedTextInteractor::CopyStep()
{
    return true;
}

bool WordWrappedTextInteractor::WriteSelectionToClipboard()
{
    if (!CopyStep()) {
        OnBadUserInput();
        return false;
    }
    QApplication::clipboard()->setMimeData(PackageSelection().release());
    return true;
}

std::unique_ptr<QMimeData> WordWrappedTextInteractor::PackageSelection() const
{
    auto package = std::make_unique<QMimeData>();
    externalizer_->ExternalizeText(*package, GetTextRange(GetSelectionStart(), GetSelectionEnd()));
    return package;
}

void WordWrappedTextInteractor::DeleteSelection(std::u16string_view name)
{
    const TextRange range = CutRange(SelectedRange());
    ReplaceAsCommand(range.start, range.end, u"", name);
}

TextRange WordWrappedTextInteractor::CutRange(TextRange range) const
{
    return smartCutAndPaste_ ? SmartCutRange(*store_, range.start, range.end) : range;
}

std::u16string WordWrappedTextInteractor::PasteText(TextRange range, std::u16string_view text) const
{
    return smartCutAndPaste_ ? SmartPasteText(*store_, range.start, range.end, text) : std::u16string(text);
}

std::optional<std::size_t> WordWrappedTextInteractor::InsertPackage(const QMimeData* package, TextRange range,
                                                                     std::u16string_view name)
{
    const std::optional<std::u16string> text = package != nullptr ? internalizer_->InternalizeText(*package) : std::nullopt;
    if (!text) {
        OnBadUserInput();
        return std::nullopt;
    }
    const std::u16string inserted = PasteText(range, *text);
    ReplaceAsCommand(range.start, range.end, inserted, name);
    return inserted.size();
}

void WordWrappedTextInteractor::SetInternalizer(std::shared_ptr<FlavorPackageInternalizer> internalizer)
{
    internalizer_ = internalizer != nullptr ? std::move(internalizer) : std::make_shared<FlavorPackageInternalizer>();
}

void WordWrappedTextInteractor::SetExternalizer(std::shared_ptr<FlavorPackageExternalizer> externalizer)
{
    externalizer_ = externalizer != nullptr ? std::move(externalizer) : std::make_shared<FlavorPackageExternalizer>();
}

} // namespace textkit
