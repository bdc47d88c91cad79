/*
 * Gathers the candidates of one chart cell in groups sorted by key, keeps one entry for each
 * distinct set of flags and feature vector, and packs what is active into arena arrays. An
 * insertion finds the key group, then makes a new entry or merges into an equal one; an entry
 * offered to the best list is inactive until it is activated again. Begin must come first, since
 * the other steps work on the cell it sets, and Release must empty the groups before the next
 * cell. Packing numbers the active entries before copying them, because one-child derivations
 * refer to those numbers.
 */
#include "engine/enja/core/parse/ChartWorkingStore.h"

#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/core/sentence/RangeSettings.h"

#include <algorithm>
#include <compare>

namespace enja {

namespace {

// The head flag bits that tell entries of one key apart besides their vectors.
constexpr BYTE kEntryFlagBits = kDerivationClassOneOrFour | kDerivationInheritedMark;
// Packed indexes are WORDs and 0xFFFF stands for no child, so the limit keeps real indexes below
// that value.
constexpr std::size_t kPackLimit = 65000;

// The index field is signed, so a key of 40000 is held as -25536; the cast gives 40000 back.
WORD LeftOf(const ChartDerivation& d)
{
    return static_cast<WORD>(d.index);
}

bool SameDerivation(const ChartDerivation& a, const ChartDerivation& b)
{
    return a.kind == b.kind && a.index == b.index && a.first == b.first && a.second == b.second;
}

} // namespace

void ChartWorkingStore::Begin(ChartCell& cell, int pruningWidth)
{
    cell_ = &cell;
    best_.Reset(pruningWidth);
    scoring_ = best_.ScoringOn();
    noted_ = {};
    closureRunning_ = false;
    serial_ = 0;
}

// With keys 4 and 8 present, key 6 goes in at index 1 and 8 moves to 2, so group indexes and
// pointers must not be kept across an insertion. A derivation that only merges is counted as a
// candidate too.
void ChartWorkingStore::InsertDerivation(WORD key, const ChartDerivation& head, FeatureVector vector, bool closure)
{
    ++candidates_;
    const auto found = std::lower_bound(groups_.begin(), groups_.end(), key,
                                        [](const ChartKeyGroup& g, WORD k) { return g.key < k; });
    const auto group = static_cast<std::size_t>(found - groups_.begin());
    addedGroup_ = found == groups_.end() || found->key != key;
    addedEntry_ = false;
    if (addedGroup_) {
        ChartKeyGroup added;
        added.key = key;
        groups_.insert(found, added);
    }
    AddToKeyGroup(group, head, vector, closure);
}

// Orders entries by the distinguishing flag bits, then those without a vector before those with
// one, then by the vector words. Zero means that both belong in one entry.
int ChartWorkingStore::CompareToEntry(const ChartEntry& entry, const ChartDerivation& head, FeatureVector vector) const
{
    const int flags = (entry.head.flags & kEntryFlagBits) - (head.flags & kEntryFlagBits);
    if (flags != 0)
        return flags;
    const FeatureVector stored = cell_->vectors.At(entry.head.vectorOffset);
    if (stored.Present() != vector.Present())
        return stored.Present() ? 1 : -1;
    const auto order = std::lexicographical_compare_three_way(stored.Words().begin(), stored.Words().end(),
                                                              vector.Words().begin(), vector.Words().end());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void ChartWorkingStore::AddToKeyGroup(std::size_t group, const ChartDerivation& head, FeatureVector vector,
                                      bool closure)
{
    ChartKeyGroup& g = groups_[group];
    if (g.entries.Count() == 0) {
        NewEntry(group, 0, head, vector, closure);
        // The union also covers entries that are pruned later, because nothing is taken out of it
        // again.
        g.unionVector = cell_->vectors.Store(vector);
        g.unionLength = static_cast<WORD>(vector.Words().size());
        return;
    }
    std::size_t low = 0;
    std::size_t high = g.entries.Count();
    // Halves the range [low, high) until it is empty. For a place between the second and third of
    // three entries, middle 1 moves low to 2, middle 2 moves high to 2, and the entry goes in at
    // 2.
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const int order = CompareToEntry(g.entries.At(middle), head, vector);
        if (order == 0) {
            MergeIntoEntry(group, middle, head, closure);
            return;
        }
        (order < 0 ? low : high) = order < 0 ? middle + 1 : middle;
    }
    NewEntry(group, low, head, vector, closure);
    cell_->vectors.OrInto(g.unionVector, g.unionLength, vector);
}

void ChartWorkingStore::NewEntry(std::size_t group, std::size_t at, const ChartDerivation& head, FeatureVector vector,
                                 bool closure)
{
    if (serial_ == 0xFFFF)
        throw HitLimitException();
    ChartEntry entry;
    entry.head = head;
    entry.head.vectorOffset = cell_->vectors.Store(vector);
    // One-child derivations name their child by serial, because an entry's index moves when
    // another goes in before it.
    entry.serial = ++serial_;
    // In a cell with a setting, a candidate of another kind is kept but inactive, so that it can
    // still be activated as the child of a one-child derivation.
    if (cell_->settingCode != 0) {
        if (closure || RangeKindAccepts(cell_->settingCode, head.category)) {
            entry.head.flags |= kDerivationFitsSetting;
        } else {
            entry.flags |= ChartEntry::kInactive;
            entry.head.flags |= kDerivationInactive;
        }
    }
    Rank(entry, groups_[group].key, false);
    groups_[group].entries.InsertAt(pool_, at, entry);
    noted_ = {static_cast<WORD>(group), static_cast<WORD>(at)};
    addedEntry_ = true;
}

void ChartWorkingStore::MergeIntoEntry(std::size_t group, std::size_t at, const ChartDerivation& head, bool closure)
{
    ChartEntry& entry = groups_[group].entries.At(at);
    if (cell_->settingCode == 0 && closureRunning_ && (entry.flags & ChartEntry::kInactive)) {
        noted_ = {static_cast<WORD>(group), static_cast<WORD>(at)};
        entry.flags &= ~ChartEntry::kInactive;
    }
    ChartDerivation added = head;
    added.vectorOffset = entry.head.vectorOffset;
    ChartDerivation* stored = nullptr;
    // Only while the closure runs is an equal derivation looked for and overwritten; at other
    // times each one is appended, even a repeated one.
    if (closureRunning_) {
        if (entry.single && SameDerivation(entry.head, added))
            stored = &entry.head;
        else if (!entry.single)
            entry.derivations.ForEach([&](ChartDerivation& d) {
                if (stored == nullptr && SameDerivation(d, added))
                    stored = &d;
            });
    }
    if (stored != nullptr) {
        *stored = added;
    } else {
        // The list is empty while there is one derivation. When B joins A, A is first copied in
        // from head, so the list holds both and head goes on carrying the entry's vector and best
        // score.
        if (entry.single)
            entry.derivations.Append(pool_, entry.head);
        entry.single = false;
        stored = &entry.derivations.Append(pool_, added);
    }
    if (cell_->settingCode != 0) {
        if (closure) {
            entry.flags &= ~ChartEntry::kInactive;
            stored->flags |= kDerivationFitsSetting;
        } else {
            stored->flags |= kDerivationInactive;
        }
    }
    // Only a strictly higher score counts: 5.0 over 3.0 raises the entry's score and ranks it
    // again, as an entry that may already be in the best list.
    if (head.score > entry.head.score) {
        entry.head.score = head.score;
        Rank(entry, groups_[group].key, true);
        noted_ = {static_cast<WORD>(group), static_cast<WORD>(at)};
    }
}

// In line: every new or improved entry is offered, and most are turned away at once.
inline void ChartWorkingStore::Rank(ChartEntry& entry, WORD key, bool dedup)
{
    if (!scoring_ || !best_.Ranks(key))
        return;
    // A ranked entry waits as inactive for ActivateBest; an entry that is not ranked keeps its
    // state.
    entry.flags |= ChartEntry::kInactive;
    best_.Insert(entry.head.score, key, entry.head, dedup);
}

ChartKeyGroup* ChartWorkingStore::FindGroup(WORD key)
{
    const auto found = std::lower_bound(groups_.begin(), groups_.end(), key,
                                        [](const ChartKeyGroup& g, WORD k) { return g.key < k; });
    return found != groups_.end() && found->key == key ? &*found : nullptr;
}

ChartEntry* ChartWorkingStore::FindEntry(WORD key, WORD serial)
{
    ChartKeyGroup* group = FindGroup(key);
    ChartEntry* found = nullptr;
    if (group != nullptr)
        group->entries.ForEach([&](ChartEntry& e) {
            if (e.serial == serial)
                found = &e;
        });
    return found;
}

ChartEntry* ChartWorkingStore::FindEntry(const ChartBestElement& element)
{
    ChartKeyGroup* group = FindGroup(element.key);
    if (group == nullptr || group->entries.Count() == 0)
        return nullptr;
    if (group->entries.Count() == 1)
        return &group->entries.At(0);
    ChartEntry* found = nullptr;
    // Merging keeps an entry's flag bits and vector offset, so an element ranked before a merge
    // still finds its entry.
    group->entries.ForEach([&](ChartEntry& e) {
        if ((e.head.flags & kEntryFlagBits) == (element.head.flags & kEntryFlagBits) &&
            e.head.vectorOffset == element.head.vectorOffset)
            found = &e;
    });
    return found;
}

void ChartWorkingStore::ActivateBest(float pruningFactor)
{
    best_.ActivateBest(pruningFactor, [this](const ChartBestElement& element) {
        if (ChartEntry* entry = FindEntry(element))
            entry->flags &= ~ChartEntry::kInactive;
    });
}

void ChartWorkingStore::ActivateEntry(ChartEntry& entry)
{
    // Marked before its children are followed, so that a ring such as A over B and B over A ends
    // at the entry already visited.
    entry.flags = static_cast<WORD>((entry.flags & ~ChartEntry::kInactive) | ChartEntry::kVisited);
    std::vector<ChartDerivation*> derivations{&entry.head};
    entry.derivations.ForEach([&](ChartDerivation& d) { derivations.push_back(&d); });
    for (ChartDerivation* d : derivations) {
        d->flags &= static_cast<BYTE>(~kDerivationInactive);
        if (d->kind != kOneChildSplit)
            continue;
        ChartEntry* child = FindEntry(LeftOf(*d), d->first);
        if (child != nullptr && !(child->flags & ChartEntry::kVisited))
            ActivateEntry(*child);
    }
}

// Gives each active entry the place of its first derivation: entries with 1, 2 and 1 active
// derivations get 0, 1 and 3, and the total is 4. It must count just what CopyActive copies, or
// indexes and array size would be wrong.
std::size_t ChartWorkingStore::CountActive()
{
    std::size_t total = 0;
    for (ChartKeyGroup& group : groups_)
        group.entries.ForEach([&](ChartEntry& e) {
            if (e.flags & ChartEntry::kInactive)
                return;
            e.packedIndex = static_cast<WORD>(total);
            std::size_t active = e.single ? 1 : 0;
            e.derivations.ForEach([&](ChartDerivation& d) { active += (d.flags & kDerivationInactive) ? 0 : 1; });
            total += active;
            if (total >= kPackLimit)
                throw HitLimitException();
        });
    return total;
}

void ChartWorkingStore::CopyActive(std::span<ChartDerivation> out)
{
    // The key runs come with the copy: a key group's derivations are packed together, and
    // every derivation of a group has the group's key. In a cell with a setting, a run none
    // of whose derivations fits the setting is inactive; the fitting mark goes with packing.
    runs_.clear();
    const bool held = cell_->settingCode != 0;
    std::size_t next = 0;
    for (ChartKeyGroup& group : groups_) {
        const std::size_t groupFirst = next;
        bool runFits = false;
        group.entries.ForEach([&](ChartEntry& e) {
            if (e.flags & ChartEntry::kInactive)
                return;
            const std::size_t first = next;
            const auto copy = [&](ChartDerivation d) {
                d.score = e.head.score;
                d.category = static_cast<WORD>(group.key / 2);
                d.flags = static_cast<BYTE>((d.flags | kDerivationMoreFollow) & ~kDerivationInactive);
                // In the packed cell the inactive bit marks the second and later derivations of an
                // entry. Three of them end as more-follow, more-follow with inactive, and inactive
                // alone, once the last one's more-follow bit is cleared.
                if (next != first)
                    d.flags |= kDerivationInactive;
                // The child may lie in a group not copied yet, so its place has to be known from
                // CountActive.
                if (d.kind == kOneChildSplit) {
                    const ChartEntry* child = FindEntry(LeftOf(d), d.first);
                    d.index = static_cast<SHORT>(child != nullptr ? child->packedIndex : 0xFFFF);
                    d.first = 0xFFFF;
                }
                if (d.flags & kDerivationFitsSetting)
                    runFits = true;
                d.flags &= static_cast<BYTE>(~kDerivationFitsSetting);
                out[next++] = d;
            };
            if (e.single)
                copy(e.head);
            else
                e.derivations.ForEach([&](ChartDerivation& d) {
                    if (!(d.flags & kDerivationInactive))
                        copy(d);
                });
            if (next != first)
                out[next - 1].flags &= static_cast<BYTE>(~kDerivationMoreFollow);
        });
        if (next == groupFirst)
            continue;
        const BYTE flags = held && !runFits ? BYTE{0} : ChartKeyRecord::kActive;
        runs_.push_back({group.key, static_cast<WORD>(next - groupFirst), group.unionVector, flags, 0});
    }
}

// Counting gives the array its size, and copying collects the runs for the key index, so the order
// is fixed. A cell with nothing active still gets an index with the end record.
void ChartWorkingStore::PackCell(SentenceArena& arena)
{
    const std::size_t total = CountActive();
    auto* records = static_cast<ChartDerivation*>(arena.Allocate(total * sizeof(ChartDerivation)));
    cell_->packed = {records, total};
    CopyActive(cell_->packed);
    BuildKeyIndex(arena);
}

// Runs carry counts but no start, so a reader adds up the counts before a run: after runs of 2 and
// 3 the next starts at 5.
void ChartWorkingStore::BuildKeyIndex(SentenceArena& arena)
{
    runs_.push_back({ChartKeyRecord::kEnd, 0, 0, 0, 0});
    auto* index = static_cast<ChartKeyRecord*>(arena.Allocate(runs_.size() * sizeof(ChartKeyRecord)));
    std::copy(runs_.begin(), runs_.end(), index);
    cell_->keyIndex = {index, runs_.size()};
}

void ChartWorkingStore::Release()
{
    groups_.clear();
    pool_.Release();
    serial_ = 0;
    noted_ = {};
}

} // namespace enja
