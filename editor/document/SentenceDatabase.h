// The content of a translation document: the source and translation texts in two text
// stores with one undo history each, and the ordered list of sentences pairing a range of
// one with a range of the other. The sentence markers' hooks refuse edits of locked
// sentences, ask before post-edited work is lost, keep every sentence but the last
// terminated by U+0000 and keep the state flags and annotations current; watchers hear of
// every sentence inserted, removed and changed. Used on the user-interface thread only.
#pragma once

#include "editor/document/SentenceAnnotations.h"
#include "editor/document/SentenceInfo.h"
#include "editor/document/SentenceSelection.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/textkit/core/MarkerOwner.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace editor {

class SentenceDatabaseWatcher;

// What the open raw views do while a question interrupts an edit: hold their deferred
// updates, then flush them. The views fill it in; without one nothing happens.
class DeferredTypingHook {
public:
    virtual ~DeferredTypingHook() = default;
    virtual void HoldDeferredUpdates() = 0;
    virtual void FlushDeferredUpdates() = 0;
};

class SentenceDatabase {
public:
    // The owner of every marker in one of the two stores; after each change it deletes the
    // annotation markers that left their sentence meanwhile.
    class HelperMarkerOwner : public textkit::MarkerOwner {
    public:
        HelperMarkerOwner(bool source, textkit::TextStore& store, SentenceDatabase& database);
        textkit::TextStore& GetTextStore() const override { return store_; }
        void DidUpdateText(const textkit::UpdateInfo& update) override;
        bool IsSource() const { return source_; }
        SentenceDatabase& GetDatabase() const { return database_; }

    private:
        bool source_;
        textkit::TextStore& store_;
        SentenceDatabase& database_;
    };

    SentenceDatabase();
    ~SentenceDatabase();
    SentenceDatabase(const SentenceDatabase&) = delete;
    SentenceDatabase& operator=(const SentenceDatabase&) = delete;

    // Watchers are not owned; they are told in the order they were added.
    void AddWatcher(SentenceDatabaseWatcher* watcher);
    void RemoveWatcher(SentenceDatabaseWatcher* watcher);
    void SetDeferredTypingHook(DeferredTypingHook* hook) { deferredTyping_ = hook; }
    // Keeps one reference to the document's engine, releasing the previous one.
    void SetEngine(IDispatch* engine);

    std::size_t GetSentenceCount() const { return sentences_.size(); }
    // Throws std::out_of_range for an index past the list.
    SentenceInfo& GetSentence(std::size_t index) const;
    textkit::TextStore& GetSrcTextStore() { return srcText_; }
    textkit::TextStore& GetTrgTextStore() { return trgText_; }
    textkit::MultiLevelUndoCommandHandler& GetSrcUndoHandler() { return srcUndo_; }
    textkit::MultiLevelUndoCommandHandler& GetTrgUndoHandler() { return trgUndo_; }
    bool IsTracking() const { return tracking_; }
    void SetTracking(bool on) { tracking_ = on; }

    // Lookup. Positions must lie in [0, text length] (else std::out_of_range).
    std::size_t FindSentenceBySrcPos(std::size_t position) const;
    std::size_t FindSentenceByTrgPos(std::size_t position) const;
    std::size_t IndexOfSrcMarker(const textkit::Marker* marker) const;
    std::size_t IndexOfTrgMarker(const textkit::Marker* marker) const;
    std::size_t SelectionSrcStart(const SentenceSelection& selection) const;
    std::size_t SelectionSrcEnd(const SentenceSelection& selection) const;
    std::size_t FindFirstSentenceNeedingEndCheck() const;
    std::size_t FindNextSentenceNeedingTranslation(std::size_t from) const;
    std::size_t CountUndefinedWordScansQueued() const;
    // From the first sentence when `after` is nullopt.
    std::size_t FindNextUndefinedWordScanQueued(std::optional<std::size_t> after) const;
    void QueueUndefinedWordScan(std::size_t index);

    // Structure.
    std::size_t SplitSentence(std::size_t srcPos, std::size_t trgPos);
    std::size_t SplitSentenceAtSrcPos(std::size_t srcPos);
    std::size_t InsertEmptySentenceBefore(std::size_t index);
    void JoinWithNextSentence(std::size_t index);
    void RemoveSentence(std::size_t index);
    void ApplySentenceEnds(const std::vector<std::size_t>& lengths, std::size_t firstIndex);
    void ApplySentenceEnd(std::size_t index, std::size_t length);
    SentenceInfo& AppendSentence(const SentenceRecord& record);

    // Content.
    void SetTranslation(std::size_t index, std::u16string_view text, const std::vector<client::DictSourceEntry>& dictSources);
    void SetFuzzyMatchTranslation(std::size_t index, std::u16string_view text,
                                  const std::vector<client::DictSourceEntry>& dictSources);
    void SetAlternateSentenceTranslation(std::size_t index, std::u16string_view text,
                                         const std::vector<client::DictSourceEntry>& dictSources);
    void SetPOSSettings(std::size_t index, const std::vector<POSSettingInfo>& settings);

    // Maintenance.
    bool RepairSentence(std::size_t index);
    bool RepairTouchedSentences();
    void ClearUndoHistory();

    // The sentence markers' hooks; `change` is null for an edit that is not a text change.
    void HandleAboutToChange(std::size_t index, bool source, const textkit::UpdateInfo* change);
    void HandleDidChange(std::size_t index, bool source);
    // HandleAboutToChange for the sentence of a marker inside the standard catch list: the
    // two retry requests pass unchanged, anything else is shown and becomes
    // SilentErrorException.
    void HandleAboutToChangeGuarded(const textkit::Marker& marker, bool source, const textkit::UpdateInfo& change);

    // Annotation markers waiting to be taken out of their store and deleted.
    void Retire(textkit::Marker* marker, bool source);
    void FlushPendingSource();
    void FlushPendingTranslation();

private:
    std::size_t FindSentenceByPos(std::size_t position, bool source) const;
    std::size_t IndexOfMarker(const textkit::Marker* marker, bool source) const;
    std::size_t CheckedIndex(std::size_t index) const;
    void NotifyWatchers(void (SentenceDatabaseWatcher::*notice)(std::size_t), std::size_t index);
    std::size_t SplitCore(std::size_t index, std::size_t srcPos, std::size_t trgPos);
    void AddSentenceAt(std::size_t index, std::size_t srcStart, std::size_t srcEnd, std::size_t trgStart,
                       std::size_t trgEnd);
    void DropTerminator(textkit::TextStore& store, const textkit::Marker& marker);
    bool RepairText(std::size_t index, bool source);
    void StoreChosenTranslation(std::size_t index, std::u16string_view text,
                                const std::vector<client::DictSourceEntry>& dictSources, int alertId,
                                const char* preference);
    void HandleLockedEdit(std::size_t index, bool source, const textkit::UpdateInfo* change);
    void HandlePostEditedSourceEdit(std::size_t index, const textkit::UpdateInfo* change);
    void AskBeforeChangingPostEditedSource();
    bool InsertionContinuesSentence(std::size_t index, std::u16string_view inserted);
    bool FindFirstSentenceEnd(std::u16string_view text, std::size_t& end);
    void TouchRange(std::size_t index);
    void FlushPending(std::vector<textkit::Marker*>& pending);

    std::vector<SentenceDatabaseWatcher*> watchers_;
    std::ptrdiff_t touchedFirst_ = -1;
    std::ptrdiff_t touchedLast_ = -1;
    bool tracking_ = true;
    std::ptrdiff_t deferredIndex_ = -1;
    bool internalUpdate_ = false;
    textkit::TextStore srcText_;
    textkit::MultiLevelUndoCommandHandler srcUndo_{srcText_, 3, 100};
    HelperMarkerOwner srcOwner_{true, srcText_, *this};
    textkit::TextStore trgText_;
    textkit::MultiLevelUndoCommandHandler trgUndo_{trgText_, 3, 100};
    HelperMarkerOwner trgOwner_{false, trgText_, *this};
    std::vector<std::unique_ptr<SentenceInfo>> sentences_;
    std::vector<textkit::Marker*> pendingSrc_;
    std::vector<textkit::Marker*> pendingTrg_;
    com::ComPtr<IDispatch> engine_;
    DeferredTypingHook* deferredTyping_ = nullptr;
};

} // namespace editor
