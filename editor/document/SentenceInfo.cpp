/*
 * Reads and replaces the two texts of one sentence and keeps its annotations attached to them.
 * Texts and annotations are not stored here but read back from markers in the two text stores, so
 * their positions follow edits. Callers give annotation ranges relative to the sentence start;
 * these are checked against the current text, so the text must be set before its annotations.
 * Edits come back through the markers' hooks, which pass sentence changes to the database and drop
 * annotations that collapsed or were touched. Dropped markers go to the database's queue and are
 * deleted when it is flushed.
 */
#include "editor/document/SentenceInfo.h"

#include "editor/document/SentenceAnnotationMarkers.h"
#include "editor/document/SentenceDatabase.h"

#include <algorithm>

namespace editor {

namespace {

// Other space characters, such as the no-break space U+00A0 or the ideographic space U+3000, count
// as text.
bool IsWhiteSpace(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

std::size_t CountLeadingWhiteSpace(const std::u16string& text)
{
    std::size_t count = 0;
    while (count < text.size() && IsWhiteSpace(text[count]))
        ++count;
    return count;
}

// The white space at the start of the marker's text (which ends at its first NUL), read
// from the store one character at a time, so that a long sentence is not copied for it.
std::size_t CountLeadingWhiteSpaceOf(const textkit::Marker& marker)
{
    const textkit::TextStore* store = marker.GetTextStore();
    if (store == nullptr)
        return 0;
    // Start and end are both limited to the store's length, so no character past the text is read.
    // The terminator needs no test of its own: U+0000 is not white space and stops the loop.
    const std::size_t end = std::min(marker.GetEnd(), store->GetLength());
    std::size_t count = 0;
    for (std::size_t at = std::min(marker.GetStart(), end); at < end && IsWhiteSpace(store->GetCharAt(at)); ++at)
        ++count;
    return count;
}

std::u16string UpToFirstNull(std::u16string text)
{
    if (const std::size_t found = text.find(u'\0'); found != std::u16string::npos)
        text.resize(found);
    return text;
}

// The cast is unchecked, so call this only for a marker that currently has an owner, and that
// owner must be a HelperMarkerOwner.
SentenceDatabase::HelperMarkerOwner& OwnerOf(const textkit::Marker& marker)
{
    return static_cast<SentenceDatabase::HelperMarkerOwner&>(*marker.GetOwner());
}

} // namespace

SentenceInfo::SentenceInfo(SentenceDatabase& owner) : owner_(owner), srcMarker_(*this), trgMarker_(*this) {}

// The annotation markers refer back to this sentence and their hooks call into it, so they are
// retired and flushed from both stores while the object still exists.
SentenceInfo::~SentenceInfo()
{
    RetirePOSSettings();
    RetireUndefWords();
    RetireDictSources();
    owner_.FlushPendingSource();
    owner_.FlushPendingTranslation();
}

void SentenceInfo::CopyFlags(const SentenceInfo& other)
{
    flags = other.flags;
    // Only these two bits are taken over from the other sentence. The remaining bits of flags2
    // become zero here; they do not keep their earlier value.
    flags2 = static_cast<std::uint8_t>(other.flags2 & (kUserSentenceEnd | kUndefinedWordScanQueued));
}

// End of the text without its terminator. A marker over [10, 16) with U+0000 at 15 gives 15;
// without a terminator it gives 16. An empty marker gives its start, because the character before
// it belongs to another sentence.
std::size_t SentenceInfo::ContentEnd(const textkit::Marker& marker)
{
    const textkit::TextStore* store = marker.GetTextStore();
    if (store == nullptr)
        return marker.GetEnd();
    std::size_t end = std::min(marker.GetEnd(), store->GetLength());
    if (end > marker.GetStart() && store->GetCharAt(end - 1) == u'\0')
        --end;
    return end;
}

std::size_t SentenceInfo::GetSrcEnd() const
{
    return ContentEnd(srcMarker_);
}

std::size_t SentenceInfo::GetTrgEnd() const
{
    return ContentEnd(trgMarker_);
}

// An offset or count reaching past the sentence is cut to its end, and the result stops at the
// first U+0000, so the terminator is never returned.
std::u16string SentenceInfo::TextOf(const textkit::Marker& marker, std::size_t offset, std::size_t count)
{
    const textkit::TextStore* store = marker.GetTextStore();
    if (store == nullptr)
        return {};
    const std::size_t end = std::min(marker.GetEnd(), store->GetLength());
    const std::size_t from = std::min(marker.GetStart() + offset, end);
    // Comparing with the remaining length avoids an overflow of from + count. For a marker over
    // [10, 16), offset 4 and count 5, from is 14, only 2 characters remain, and the range ends at
    // 16.
    const std::size_t to = count > end - from ? end : from + count;
    return UpToFirstNull(store->CopyOut(from, to));
}

std::u16string SentenceInfo::GetSrcText() const
{
    return TextOf(srcMarker_, 0, srcMarker_.GetLength());
}

std::u16string SentenceInfo::GetTrgText() const
{
    return TextOf(trgMarker_, 0, trgMarker_.GetLength());
}

std::u16string SentenceInfo::GetSrcTextRange(std::size_t offset, std::size_t count) const
{
    return TextOf(srcMarker_, offset, count);
}

std::u16string SentenceInfo::GetTrgTextRange(std::size_t offset, std::size_t count) const
{
    return TextOf(trgMarker_, offset, count);
}

std::u16string SentenceInfo::GetSrcTextTrimmed() const
{
    const std::u16string text = GetSrcText();
    return text.substr(CountLeadingWhiteSpace(text));
}

std::u16string SentenceInfo::GetTrgTextTrimmed() const
{
    const std::u16string text = GetTrgText();
    return text.substr(CountLeadingWhiteSpace(text));
}

std::size_t SentenceInfo::CountSrcLeadingWhiteSpace() const
{
    return CountLeadingWhiteSpaceOf(srcMarker_);
}

std::size_t SentenceInfo::CountTrgLeadingWhiteSpace() const
{
    return CountLeadingWhiteSpaceOf(trgMarker_);
}

// Two empty texts count as blank too.
bool SentenceInfo::IsBlank() const
{
    const std::u16string source = GetSrcText();
    const std::u16string target = GetTrgText();
    return CountLeadingWhiteSpace(source) == source.size() && CountLeadingWhiteSpace(target) == target.size();
}

void SentenceInfo::ReplaceText(textkit::TextStore& store, const SentenceMarker& marker, std::u16string_view text)
{
    const std::size_t start = marker.GetStart();
    // The marker's last position is left out so that the terminator survives: [10, 16) replaces
    // [10, 15). An empty marker past position 0 gives an empty range, which makes this a plain
    // insertion at its start.
    const std::size_t end = std::max(start, marker.GetEnd() - 1);
    store.Replace(start, std::min(end, store.GetLength()), text);
}

void SentenceInfo::SetSrcText(std::u16string_view text)
{
    // An equal text causes no store change, so neither the sentence hooks nor the annotations are
    // disturbed.
    if (GetSrcText() == text)
        return;
    ReplaceText(owner_.GetSrcTextStore(), srcMarker_, text);
}

void SentenceInfo::SetTrgText(std::u16string_view text, const std::vector<client::DictSourceEntry>& dictSources)
{
    if (GetTrgText() != text)
        ReplaceText(owner_.GetTrgTextStore(), trgMarker_, text);
    // This must follow the replacement: target ranges are checked against the new translation and
    // anchored in it, and the edit itself would drop records it touches. The entries are replaced
    // even when the text stayed the same.
    SetDictSourceInfo(dictSources);
}

bool SentenceInfo::FitsSource(std::uint32_t start, std::uint32_t length) const
{
    // The sum is formed in 64 bits, since start 4294967295 with length 2 would wrap to 1 in 32
    // bits and seem to fit. The terminator is outside the permitted range.
    return std::uint64_t{start} + length <= GetSrcEnd() - GetSrcStart();
}

bool SentenceInfo::FitsTarget(std::uint32_t start, std::uint32_t length) const
{
    return std::uint64_t{start} + length <= GetTrgEnd() - GetTrgStart();
}

std::vector<POSSettingInfo> SentenceInfo::GetPOSSettings() const
{
    std::vector<POSSettingInfo> settings;
    // Offsets are computed from where the markers stand now, so they may differ from those once
    // passed in if the text was edited since.
    for (const POSSettingInfoMarker* marker : posSettings_)
        settings.push_back({static_cast<std::uint32_t>(marker->GetStart() - GetSrcStart()),
                            static_cast<std::uint32_t>(marker->GetLength()), marker->GetPOS()});
    return settings;
}

void SentenceInfo::SetPOSSettings(const std::vector<POSSettingInfo>& settings)
{
    RetirePOSSettings();
    textkit::TextStore& store = owner_.GetSrcTextStore();
    for (const POSSettingInfo& setting : settings) {
        // A setting outside the text is skipped silently. In a text of 5 characters, start 3 with
        // length 2 is kept and start 3 with length 3 is not.
        if (!FitsSource(setting.Start, setting.Length))
            continue;
        auto marker = std::make_unique<POSSettingInfoMarker>(*this, setting.POS);
        store.AddMarker(marker.get(), GetSrcStart() + setting.Start, setting.Length, srcMarker_.GetOwner());
        // The unique_ptr deletes the marker if adding it to the store throws. From here on the
        // list holds it as a plain pointer, and it must leave through Retire.
        posSettings_.push_back(marker.release());
    }
    owner_.FlushPendingSource();
}

std::vector<UndefWordInfo> SentenceInfo::GetUndefWordInfo() const
{
    std::vector<UndefWordInfo> words;
    for (const UndefWordInfoMarker* marker : undefWords_)
        words.push_back({static_cast<std::uint32_t>(marker->GetStart() - GetSrcStart()),
                         static_cast<std::uint32_t>(marker->GetLength())});
    return words;
}

void SentenceInfo::SetUndefWordInfo(const std::vector<UndefWordInfo>& words)
{
    RetireUndefWords();
    textkit::TextStore& store = owner_.GetSrcTextStore();
    for (const UndefWordInfo& word : words) {
        if (!FitsSource(word.Start, word.Length))
            continue;
        auto marker = std::make_unique<UndefWordInfoMarker>(*this);
        store.AddMarker(marker.get(), GetSrcStart() + word.Start, word.Length, srcMarker_.GetOwner());
        undefWords_.push_back(marker.release());
    }
    // An empty list also counts as a finished scan and clears the flag.
    SetUndefinedWordScanQueued(false);
    owner_.FlushPendingSource();
}

std::vector<client::DictSourceEntry> SentenceInfo::GetDictSourceInfo() const
{
    std::vector<client::DictSourceEntry> entries;
    for (const DictSourceRecord& record : dictSources_) {
        std::vector<client::TextRange> sources;
        std::vector<client::TextRange> targets;
        for (const DictSourceInfoMarker* marker : record.sources)
            sources.push_back({static_cast<std::uint32_t>(marker->GetStart() - GetSrcStart()),
                               static_cast<std::uint32_t>(marker->GetLength())});
        for (const DictSourceInfoMarker* marker : record.targets)
            targets.push_back({static_cast<std::uint32_t>(marker->GetStart() - GetTrgStart()),
                               static_cast<std::uint32_t>(marker->GetLength())});
        entries.emplace_back(std::move(sources), std::move(targets), record.attributes);
    }
    return entries;
}

void SentenceInfo::SetDictSourceInfo(const std::vector<client::DictSourceEntry>& entries)
{
    RetireDictSources();
    textkit::TextStore& srcStore = owner_.GetSrcTextStore();
    textkit::TextStore& trgStore = owner_.GetTrgTextStore();
    for (const client::DictSourceEntry& entry : entries) {
        // An entry is taken whole or not at all: one range that does not fit, on either side,
        // drops the entry with all its other ranges.
        const bool fits = std::all_of(entry.SourceRanges().begin(), entry.SourceRanges().end(),
                                      [this](const client::TextRange& r) { return FitsSource(r.start, r.length); }) &&
                          std::all_of(entry.TargetRanges().begin(), entry.TargetRanges().end(),
                                      [this](const client::TextRange& r) { return FitsTarget(r.start, r.length); });
        if (!fits)
            continue;
        DictSourceRecord& record = dictSources_.emplace_back();
        // The attributes are kept in an entry with empty range lists, because the markers hold the
        // ranges. GetDictSourceInfo joins the two again.
        record.attributes = client::DictSourceEntry(std::vector<client::TextRange>{}, std::vector<client::TextRange>{}, entry);
        for (const client::TextRange& range : entry.SourceRanges()) {
            auto marker = std::make_unique<DictSourceInfoMarker>(*this);
            srcStore.AddMarker(marker.get(), GetSrcStart() + range.start, range.length, srcMarker_.GetOwner());
            record.sources.push_back(marker.release());
        }
        for (const client::TextRange& range : entry.TargetRanges()) {
            auto marker = std::make_unique<DictSourceInfoMarker>(*this);
            trgStore.AddMarker(marker.get(), GetTrgStart() + range.start, range.length, trgMarker_.GetOwner());
            record.targets.push_back(marker.release());
        }
    }
    owner_.FlushPendingSource();
    owner_.FlushPendingTranslation();
}

void SentenceInfo::RetirePOSSettings()
{
    for (POSSettingInfoMarker* marker : posSettings_)
        owner_.Retire(marker, true);
    // The queue now holds these pointers, so the list must forget them before a flush deletes the
    // markers.
    posSettings_.clear();
}

void SentenceInfo::RetireUndefWords()
{
    for (UndefWordInfoMarker* marker : undefWords_)
        owner_.Retire(marker, true);
    undefWords_.clear();
}

void SentenceInfo::RetireDictSourceRecord(DictSourceRecord& record)
{
    for (DictSourceInfoMarker* marker : record.sources)
        owner_.Retire(marker, true);
    for (DictSourceInfoMarker* marker : record.targets)
        owner_.Retire(marker, false);
}

void SentenceInfo::RetireDictSources()
{
    for (DictSourceRecord& record : dictSources_)
        RetireDictSourceRecord(record);
    dictSources_.clear();
}

// Called from the hook of the very marker being dropped, so the marker is only queued and not
// deleted here. Both lists searched hold markers of the source store, hence the fixed true.
void SentenceInfo::AnnotationCollapsed(textkit::Marker* marker)
{
    const auto drop = [&](auto& list) {
        const auto found = std::find(list.begin(), list.end(), marker);
        if (found == list.end())
            return false;
        list.erase(found);
        owner_.Retire(marker, true);
        return true;
    };
    if (!drop(posSettings_))
        drop(undefWords_);
}

void SentenceInfo::DictSourceTouched(DictSourceInfoMarker* marker)
{
    // With tracking off, edits leave the records in place, even where they change the text under
    // them.
    if (!owner_.IsTracking())
        return;
    auto holds = [marker](const std::vector<DictSourceInfoMarker*>& list) {
        return std::find(list.begin(), list.end(), marker) != list.end();
    };
    auto found = std::find_if(dictSources_.begin(), dictSources_.end(),
                              [&](const DictSourceRecord& record) { return holds(record.sources); });
    if (found == dictSources_.end())
        found = std::find_if(dictSources_.begin(), dictSources_.end(),
                             [&](const DictSourceRecord& record) { return holds(record.targets); });
    if (found == dictSources_.end())
        return;
    // Touching one range retires the whole record: with two source ranges and one target range, an
    // edit in any of them removes all three. If the same edit then reports another marker of that
    // record, no record is found and the call returns.
    RetireDictSourceRecord(*found);
    dictSources_.erase(found);
}

void SentenceInfo::SentenceMarker::AboutToUpdateText(const textkit::UpdateInfo& update)
{
    // An edit starting exactly at the marker's end leaves this sentence's text alone. For a marker
    // over [10, 16) an edit from 16 is not put to this sentence, while one from 15 is.
    if (GetEnd() == update.from)
        return;
    const SentenceDatabase::HelperMarkerOwner& owner = OwnerOf(*this);
    owner.GetDatabase().HandleAboutToChangeGuarded(*this, owner.IsSource(), update);
}

void SentenceInfo::SentenceMarker::DidUpdateText(const textkit::UpdateInfo&)
{
    const SentenceDatabase::HelperMarkerOwner& owner = OwnerOf(*this);
    SentenceDatabase& database = owner.GetDatabase();
    // The marker does not know its sentence's number, which shifts as sentences are inserted and
    // removed, so it is looked up on every change, in the list position of its own side.
    const std::size_t index = owner.IsSource() ? database.IndexOfSrcMarker(this) : database.IndexOfTrgMarker(this);
    database.HandleDidChange(index, owner.IsSource());
}

void SentenceInfo::POSSettingInfoMarker::DidUpdateText(const textkit::UpdateInfo&)
{
    // A setting whose text only shrank or moved stays; it goes once nothing of its range is left.
    if (GetLength() == 0)
        sentence_.AnnotationCollapsed(this);
}

void SentenceInfo::UndefWordInfoMarker::DidUpdateText(const textkit::UpdateInfo&)
{
    if (GetLength() == 0)
        sentence_.AnnotationCollapsed(this);
}

void SentenceInfo::DictSourceInfoMarker::DidUpdateText(const textkit::UpdateInfo&)
{
    // Unlike the other annotations, this one does not wait until its range is empty: any update
    // reported to the marker costs the record.
    sentence_.DictSourceTouched(this);
}

} // namespace editor
