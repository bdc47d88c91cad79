// The interactor's store: attaching it with its partition, character styles and default font,
// following its changes, and reading and replacing its text. The other parts of the view are
// in the WordWrappedTextInteractor*.cpp files beside this one.
#include "platform/textkit/view/WordWrappedTextInteractor.h"

#include "platform/textkit/core/CharacterStyles.h"
#include "platform/textkit/core/TextStore.h"
#include "platform/textkit/view/FlavorPackage.h"

#include <stdexcept>

namespace textkit {

// Hears of every change of the store after its markers and the partition.
class WordWrappedTextInteractor::StoreOwner : public MarkerOwner {
public:
    StoreOwner(TextStore& store, WordWrappedTextInteractor& view) : store_(store), view_(view) {}
    TextStore& GetTextStore() const override { return store_; }
    // Passes the change on to the view, which is why the owner must leave the store before the
    // view goes.
    void DidUpdateText(const UpdateInfo& update) override { view_.TextReplaced(update); }

private:
    TextStore& store_;
    WordWrappedTextInteractor& view_;
};

// The default internalizer and externalizer are made here, so both pointers are set from the
// start.
WordWrappedTextInteractor::WordWrappedTextInteractor(QWidget* parent)
    : QAbstractScrollArea(parent),
      internalizer_(std::make_shared<FlavorPackageInternalizer>()),
      externalizer_(std::make_shared<FlavorPackageExternalizer>())
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAcceptDrops(true);
    ApplyImeMode();
}

// The styles, partition and store hold plain pointers to this view or its owner, so each
// registration is undone before the members are destroyed.
WordWrappedTextInteractor::~WordWrappedTextInteractor()
{
    if (styles_ != nullptr) {
        styles_->RemoveWatcher(this);
    }
    if (partition_ != nullptr) {
        partition_->RemoveWatcher(this);
    }
    if (store_ != nullptr) {
        store_->RemoveMarkerOwner(owner_.get());
    }
}

void WordWrappedTextInteractor::SpecifyTextStore(TextStore* store)
{
    if (store_ != nullptr) {
        // The hook runs while the old store, partition and owner are all still in place.
        TextStoreAboutToDetach();
        partition_->RemoveWatcher(this);
        partition_.reset();
        // The owner is unregistered from the old store before it is destroyed, and before store_
        // is overwritten.
        store_->RemoveMarkerOwner(owner_.get());
        owner_.reset();
        DropAllLayouts();
    }
    store_ = store;
    // Positions in the old text mean nothing in the new one, so selection and window top return to
    // the start.
    anchor_ = caret_ = topPosition_ = 0;
    if (store_ != nullptr) {
        owner_ = std::make_unique<StoreOwner>(*store_, *this);
        store_->AddMarkerOwner(owner_.get());
        // Null builds the line-based partition. It needs store_ already set, and it comes before
        // the attach hook so that an override finds a partition ready.
        SetPartition(nullptr);
        TextStoreAttached();
    }
    UpdateScrollBar();
    Refresh();
}

// Both checks throw before anything is changed, so a refused call leaves the current partition
// installed. Passing the partition already in use is harmless: its watcher is removed and added
// again, leaving one registration.
void WordWrappedTextInteractor::SetPartition(std::shared_ptr<MultiRowPartition> partition)
{
    if (store_ == nullptr) {
        throw std::logic_error("textkit: a view without a store has no partition");
    }
    if (partition == nullptr) {
        partition = std::make_shared<LineBasedPartition>(*store_);
        // A partition made here has its elements built at once; one passed in is taken as it
        // stands.
        partition->BuildAllElements();
    } else if (&partition->GetTextStore() != store_) {
        throw std::invalid_argument("textkit: the partition belongs to another store");
    }
    if (partition_ != nullptr) {
        partition_->RemoveWatcher(this);
    }
    partition_ = std::move(partition);
    partition_->AddWatcher(this);
    // Layouts are keyed by the partition's elements, so those of the old partition cannot serve
    // the new one.
    DropAllLayouts();
    Refresh();
}

// Null while no store is attached; a new owner is made at each attachment, so callers should not
// keep the pointer across a change of store.
MarkerOwner* WordWrappedTextInteractor::GetMarkerOwner() const
{
    return owner_.get();
}

void WordWrappedTextInteractor::SetCharacterStyles(CharacterStyles* styles)
{
    if (styles_ != nullptr) {
        styles_->RemoveWatcher(this);
    }
    styles_ = styles;
    if (styles_ != nullptr) {
        styles_->AddWatcher(this);
    }
    // Kept layouts have the old styles' fonts and colours in them, so they must be made afresh.
    DropAllLayouts();
    Refresh();
}

void WordWrappedTextInteractor::SetDefaultFont(const FontSpecification& font)
{
    defaultFont_ = font;
    // Every layout may contain text in the default font, so none is kept.
    DropAllLayouts();
    Refresh();
}

void WordWrappedTextInteractor::TextStoreAttached() {}

void WordWrappedTextInteractor::TextStoreAboutToDetach() {}

void WordWrappedTextInteractor::DidUpdateText(const UpdateInfo&) {}

// The selection and the window's top follow the change.
void WordWrappedTextInteractor::TextReplaced(const UpdateInfo& update)
{
    // Positions are mapped before the hook, the scroll bar and the redraw, all of which may read
    // them. The signal comes last, so its listeners find the view up to date.
    anchor_ = update.MapPosition(anchor_);
    caret_ = update.MapPosition(caret_);
    topPosition_ = update.MapPosition(topPosition_);
    DidUpdateText(update);
    UpdateScrollBar();
    RefreshAfterTextChange(update);
    emit textChanged();
}

void WordWrappedTextInteractor::RefreshAfterTextChange(const UpdateInfo&)
{
    // Redraws for every change; an override can use the update to skip some.
    Refresh();
}

std::size_t WordWrappedTextInteractor::TextLength() const
{
    return store_ != nullptr ? store_->GetLength() : 0;
}

std::u16string WordWrappedTextInteractor::GetText() const
{
    return store_ != nullptr ? store_->GetText() : std::u16string();
}

void WordWrappedTextInteractor::SetText(std::u16string_view text)
{
    if (store_ != nullptr) {
        // Replaces the whole text in one step without going through the undo handler.
        store_->Replace(0, store_->GetLength(), text);
        // Puts the caret at the start without extending the selection, wherever the mapping left
        // it.
        MoveCaret(0, false);
    }
}

std::u16string WordWrappedTextInteractor::GetTextRange(std::size_t from, std::size_t to) const
{
    return store_ != nullptr ? store_->CopyOut(from, to) : std::u16string();
}

} // namespace textkit
