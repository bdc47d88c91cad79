/*
 * Gives each part of the output an offset first and writes the bytes afterwards, so a record can
 * point forward to one not yet written. The place structs mirror the source tree and add the
 * offsets; they point into the source, which must stay alive and unchanged until the bytes are
 * returned. Some limits are refused before placing starts, others while blocks are built or
 * offsets are packed into 25-bit fields. Texts and blocks are pooled and placed in order of first
 * use, which keeps the order of the hash maps out of the file.
 */
#include "tools/dictc/DictionaryWriter.h"

#include "engine/enja/dict/Collation.h"
#include "engine/enja/dict/TranslationInflection.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/text/ShiftJis.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_map>

namespace dictc {

using namespace enja::compiled;

namespace {

// Offsets count from the start of the file. Zero in slots or attributes means the paraphrase has
// no such block, since the header occupies offset 0.
struct ParaphrasePlace {
    const ParaphraseSource* source = nullptr;
    DWORD record = 0;
    DWORD slots = 0;
    DWORD attributes = 0;
};

struct FinePOSPlace {
    const FinePOSSource* source = nullptr;
    DWORD entry = 0;
    DWORD record = 0;
    DWORD subPOS = 0;
    DWORD items = 0;
    // Stays 0 when the FinePOS has no paraphrases.
    DWORD paraphraseList = 0;
    std::vector<ParaphrasePlace> paraphrases;
    // Both links point into the vectors of EntryPlace, so those vectors must not be resized once
    // LinkGroups has run.
    const FinePOSPlace* leader = nullptr; // for a member
    const FinePOSPlace* next = nullptr;   // in the CF chain
};

struct EntryPlace {
    const EntrySource* source = nullptr;
    DWORD record = 0;
    DWORD finePOSList = 0;
    std::vector<FinePOSPlace> finePOSes;
};

// A set is judged by its flags, its first code and the first byte of its first name alone.
bool SlotIsEmpty(const enja::FeatureSet& set)
{
    return set.SlotFlags() == 0 && set.codes[0] == 0 && set.firstName[0] == '\0';
}

bool HasSlots(const ParaphraseSource& paraphrase)
{
    return !std::all_of(paraphrase.slots.begin(), paraphrase.slots.end(), SlotIsEmpty);
}

// The order of texts by the dictionary collation, equal texts in their source order.
template <class Text>
std::vector<std::size_t> CollationOrder(std::size_t count, Text text)
{
    // Sorts indices instead of the texts, so that the caller can reorder anything held in
    // parallel. If text 1 sorts before the equal texts 0 and 2, the result is 1, 0, 2.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return enja::CompareHeadwords(text(a).c_str(), text(b).c_str()) < 0;
    });
    return order;
}

// Serves for one Run: the pools and offsets are never reset, and the finished bytes are moved out.
// It keeps references to the source and the layout, so both must outlive it.
class Writer {
public:
    Writer(const DictionarySource& source, const Layout& layout) : source_(source), layout_(layout) {}

    std::string Run()
    {
        // The order matters. LinkGroups needs the labels that BuildPlaces collects, PlaceEntries
        // needs the chain links to size the records, PlaceTexts needs every text to have been
        // announced, and Emit needs the final size.
        Check();
        BuildPlaces();
        LinkGroups();
        PlaceTables();
        PlaceEntries();
        PlaceTexts();
        Emit();
        return std::move(bytes_);
    }

private:
    [[noreturn]] void Fail(int line, const std::string& message) const
    {
        throw SourceError(source_.file, line, message);
    }

    std::string FormatName() const { return "format " + std::string(layout_.version); }

    // Limits of the format that the source's own ranges do not already keep.
    void Check() const
    {
        CheckAttributes(source_.attributes);
        for (const auto& entry : source_.entries) {
            // The count is packed into the spare bits of the entry record's two offset words, so
            // its range depends on the layout.
            if (entry.finePOSes.size() > layout_.maxFinePOSes)
                Fail(entry.line, "an entry holds at most " + std::to_string(layout_.maxFinePOSes) + " FinePOSes in " +
                                     FormatName());
            for (const auto& finePOS : entry.finePOSes)
                CheckFinePOS(finePOS);
        }
    }

    void CheckFinePOS(const FinePOSSource& finePOS) const
    {
        if (finePOS.paraphrases.size() > kMaxParaphrases)
            Fail(finePOS.line, "a FinePOS holds at most 63 paraphrases");
        // The count is written as a single byte, so 256 items would be stored as 0.
        if (finePOS.items.size() > kMaxItems)
            Fail(finePOS.line, "a FinePOS holds at most 255 items");
        // A negative bit number marks a layout without the flag. EmitFinePOS shifts by this
        // number, so the case has to be refused before then.
        if (finePOS.Flag('G') && layout_.flagGBit < 0)
            Fail(finePOS.flagsLine, FormatName() + " has no flag G");
        for (const auto& paraphrase : finePOS.paraphrases) {
            CheckAttributes(paraphrase.attributes);
            CheckTranslation(paraphrase, finePOS.sourcePOS);
        }
    }

    // A translation in the mixed notation inflects, through its pattern, into Japanese: a
    // lower-case letter left over is romaji that makes no kana. Text in braces is taken as
    // it stands, so translations that hold braces are not checked.
    void CheckTranslation(const ParaphraseSource& paraphrase, WORD sourcePOS) const
    {
        const std::string cleaned = enja::CleanTranslation(paraphrase.translation);
        if (cleaned.empty() || cleaned.find('{') != std::string::npos)
            return;
        const std::string inflected =
            enja::BuildTranslationInflection(paraphrase.translation, paraphrase.pattern, sourcePOS);
        // Steps over whole double-byte characters, because a Shift-JIS trail byte can have the
        // value of a lower-case letter: the katakana tsu is 83 63, and 63 is also "c".
        for (std::size_t i = 0; i < inflected.size(); ++i) {
            if (text::IsSjisLeadByte(static_cast<BYTE>(inflected[i])))
                ++i;
            else if (inflected[i] >= 'a' && inflected[i] <= 'z')
                Fail(paraphrase.line, "the translation does not inflect into Japanese with pattern " +
                                          std::to_string(paraphrase.pattern));
        }
    }

    void CheckAttributes(const AttributeSource& attributes) const
    {
        // The set is ordered, so its last element is the highest bit and the only one to compare.
        // With 64 bits, 63 passes and 64 is refused. The emptiness test comes first because an
        // empty set has no last element.
        if (!attributes.Empty() && *attributes.bits.rbegin() >= layout_.attributeBits)
            Fail(attributes.line, FormatName() + " holds attribute bits 0 to " + std::to_string(layout_.attributeBits - 1));
    }

    // Each vector gets its full size before the address of an element is taken. labels_, leader
    // and next hold such addresses, and a later resize would leave them dangling.
    void BuildPlaces()
    {
        entries_.resize(source_.entries.size());
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            const EntrySource& entry = source_.entries[e];
            entries_[e].source = &entry;
            entries_[e].finePOSes.resize(entry.finePOSes.size());
            for (std::size_t f = 0; f < entry.finePOSes.size(); ++f) {
                FinePOSPlace& finePOS = entries_[e].finePOSes[f];
                finePOS.source = &entry.finePOSes[f];
                finePOS.paraphrases.resize(finePOS.source->paraphrases.size());
                for (std::size_t p = 0; p < finePOS.paraphrases.size(); ++p)
                    finePOS.paraphrases[p].source = &finePOS.source->paraphrases[p];
                if (!finePOS.source->label.empty())
                    labels_[finePOS.source->label] = &finePOS;
            }
        }
    }

    // A CF chain runs from its leader through its members in source order.
    void LinkGroups()
    {
        // Maps each leader to the current end of its chain, which is the leader itself until a
        // first member arrives. For members M1 and M2 of leader L this gives L to M1 and M1 to M2,
        // with M2's link left null.
        std::map<const FinePOSPlace*, FinePOSPlace*> last;
        for (auto& entry : entries_) {
            for (auto& finePOS : entry.finePOSes) {
                if (!finePOS.source->IsMember())
                    continue;
                // Throws std::out_of_range for a label that no FinePOS carries.
                FinePOSPlace* leader = labels_.at(finePOS.source->leaderLabel);
                finePOS.leader = leader;
                auto [tail, added] = last.emplace(leader, leader);
                tail->second->next = &finePOS;
                tail->second = &finePOS;
            }
        }
    }

    // Hands out the next free range and returns its start. Nothing is padded, so a record can land
    // on an odd offset. Running out of room is no single statement's doing, so the refusal names
    // the last entry.
    DWORD Reserve(std::size_t bytes)
    {
        const std::size_t at = size_;
        size_ += bytes;
        if (at > 0xFFFFFFFFu)
            Fail(source_.entries.empty() ? 1 : source_.entries.back().line, "the dictionary outgrows 4 GiB");
        return static_cast<DWORD>(at);
    }

    // Registers a text with a provisional offset of 0 and notes it at its first use. The real
    // offset comes from PlaceTexts, so TextAt gives a usable answer only after that.
    void UseText(const std::string& text)
    {
        if (texts_.emplace(text, 0).second)
            textOrder_.push_back(text);
    }

    DWORD TextAt(const std::string& text) const { return texts_.at(text); }

    // A block is stored once and shared by every record that has the same bytes.
    DWORD PlaceBlock(std::string bytes)
    {
        const auto found = blocks_.find(bytes);
        if (found != blocks_.end())
            return found->second;
        // The block lands where its first user is being placed; later users with equal bytes get
        // the same offset. The map takes its copy before the bytes are moved into the ordered
        // list.
        const DWORD at = Reserve(bytes.size());
        blocks_.emplace(bytes, at);
        blockOrder_.emplace_back(at, std::move(bytes));
        return at;
    }

    void PlaceTables()
    {
        // Starting behind the header means that no table, list or block gets offset 0, which
        // leaves 0 free to mean "none" in the members and in the file.
        size_ = layout_.headerBytes;
        if (!source_.idioms.empty()) {
            // Once there is one idiom, each class has a row. A class without idioms keeps offset 0
            // and count 0 in its row.
            idiomTable_ = Reserve(kIdiomClasses * kIdiomRowBytes);
            for (int c = 0; c < kIdiomClasses; ++c) {
                for (const auto& idiom : source_.idioms) {
                    if (idiom.punctuationClass == c)
                        idiomClasses_[c].push_back(&idiom);
                }
                idiomItems_[c] = idiomClasses_[c].empty() ? 0 : Reserve(idiomClasses_[c].size() * kIdiomItemBytes);
                for (const IdiomSource* idiom : idiomClasses_[c])
                    UseText(idiom->text);
            }
        }
        formOrder_ = CollationOrder(source_.forms.size(), [&](std::size_t i) -> const std::string& { return source_.forms[i]; });
        formsList_ = Reserve(4 * source_.forms.size());
        for (const std::size_t i : formOrder_)
            UseText(source_.forms[i]);
        // One word more than there are entries. Emit does not fill the last one, so it stays zero.
        entryTable_ = Reserve(4 * (entries_.size() + 1));
        // The index is two parallel arrays: row i of the first points to a headword and row i of
        // the second to that headword's entry record. Both follow rowOrder_, while the entry table
        // keeps source order.
        indexKeys_ = Reserve(4 * entries_.size());
        indexEntries_ = Reserve(4 * entries_.size());
        rowOrder_ = CollationOrder(entries_.size(), [&](std::size_t i) -> const std::string& {
            return source_.entries[i].headword;
        });
    }

    // Goes depth first, so an entry's record, its list and its FinePOSes with their new blocks lie
    // close together, while the texts wait until the end.
    void PlaceEntries()
    {
        for (auto& entry : entries_) {
            entry.record = Reserve(kEntryRecordBytes);
            entry.finePOSList = entry.finePOSes.empty() ? 0 : Reserve(4 * entry.finePOSes.size());
            UseText(entry.source->headword);
            for (auto& finePOS : entry.finePOSes) {
                finePOS.entry = entry.record;
                PlaceFinePOS(finePOS);
            }
        }
    }

    void PlaceFinePOS(FinePOSPlace& finePOS)
    {
        const FinePOSSource& source = *finePOS.source;
        // Adds 4 bytes each for the item array's offset and the chain link when they are present.
        // EmitFinePOS sets a bit for each under the same conditions; if the two disagreed, a word
        // would overwrite whatever follows the record.
        finePOS.record = Reserve(kFinePOSFixedBytes + (source.items.empty() ? 0 : 4) + (finePOS.next ? 4 : 0));
        finePOS.subPOS = PlaceBlock(SubPOSBlock(source));
        if (!source.items.empty())
            finePOS.items = Reserve(1 + source.items.size() * kItemBytes);
        if (!source.paraphrases.empty())
            finePOS.paraphraseList = Reserve(4 * source.paraphrases.size());
        for (auto& paraphrase : finePOS.paraphrases)
            PlaceParaphrase(paraphrase);
    }

    void PlaceParaphrase(ParaphrasePlace& paraphrase)
    {
        const ParaphraseSource& source = *paraphrase.source;
        // The size comes from the same flags that EmitParaphrase stores, so the optional words
        // that are written match the room reserved.
        paraphrase.record = Reserve(ParaphraseRecordBytes(ParaphraseFlags(source)));
        if (HasSlots(source))
            paraphrase.slots = PlaceBlock(SlotsBlock(source.slots));
        if (!source.attributes.Empty())
            paraphrase.attributes = PlaceBlock(AttributeBlock(source.attributes));
        UseText(source.translation);
        if (!source.note.empty())
            UseText(source.note);
    }

    // Reserves one byte more than the text for its terminating NUL, so a text of 5 bytes takes 6.
    // The NUL itself comes from the zero fill in Emit.
    void PlaceTexts()
    {
        for (const auto& text : textOrder_)
            texts_[text] = Reserve(text.size() + 1);
    }

    // The sub-POS block: the short layout when every text fits in 24 bytes (in 4.0 also
    // only when the third begins "____", which is how 4.0 tells it), else the 4.0 long
    // layout or the 5.0 packed layout.
    std::string SubPOSBlock(const FinePOSSource& finePOS) const
    {
        const auto& texts = finePOS.subPOS;
        // The longest of the three decides for all of them, as the fields of a block share one
        // width. The 4.0 limit keeps a byte of the long field for the NUL.
        const std::size_t longest = std::max({texts[0].size(), texts[1].size(), texts[2].size()});
        const std::size_t limit = layout_.longSubPOS ? kLongField - 1 : kMaxSubPOSText;
        if (longest > limit)
            Fail(finePOS.subPOSLine, "a sub-POS text holds at most " + std::to_string(limit) + " bytes in " + FormatName());
        const bool fitsShort = longest < kShortField;
        if (!layout_.longSubPOS)
            return fitsShort ? Fields(texts, kShortField) : PackedTexts(texts);
        if (fitsShort && texts[2].starts_with(kShortLayoutMark))
            return Fields(texts, kShortField);
        // The block holds nothing that names its layout, so the finished long block is put to the
        // same test that recognises a short one, and refused if it would pass.
        std::string block = Fields(texts, kLongField);
        if (HasShortLayout(reinterpret_cast<const BYTE*>(block.data())))
            Fail(finePOS.subPOSLine, "format 4.0 would read these sub-POS texts in the short layout");
        return block;
    }

    // Puts each text at the start of its own zero-filled field: a width of 24 gives starts at 0,
    // 24 and 48 in 72 bytes. The texts must be shorter than the width, or they would lose their
    // NUL or run into the next field.
    static std::string Fields(const std::array<std::string, 3>& texts, std::size_t width)
    {
        std::string block(3 * width, '\0');
        for (std::size_t i = 0; i < 3; ++i)
            block.replace(i * width, texts[i].size(), texts[i]);
        return block;
    }

    // The texts follow the mark byte, each closed by a NUL, empty ones included. "ab", "" and "c"
    // give 1 + 3 + 1 + 2 = 7 bytes.
    static std::string PackedTexts(const std::array<std::string, 3>& texts)
    {
        std::string block(1, static_cast<char>(kPackedSubPOSMark));
        for (const auto& text : texts)
            block += text + '\0';
        return block;
    }

    static std::string SlotsBlock(const enja::SemanticSlots& slots)
    {
        std::string block(kSlotsBlockBytes, '\0');
        auto* bytes = reinterpret_cast<BYTE*>(block.data());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // In each record byte 0 holds the flags, byte 1 stays zero, and the codes follow as
            // 16-bit values from byte 2, so code 3 is at byte 8. The names start at bytes 22 and
            // 34.
            BYTE* record = bytes + i * kFeatureSetBytes;
            record[0] = slots[i].SlotFlags();
            for (int c = 0; c < enja::kFeatureSetCodes; ++c)
                StoreHalf(record + 2 + 2 * c, static_cast<WORD>(slots[i].codes[c]));
            std::copy(slots[i].firstName.begin(), slots[i].firstName.end(), record + 22);
            std::copy(slots[i].secondName.begin(), slots[i].secondName.end(), record + 34);
        }
        return block;
    }

    std::string AttributeBlock(const AttributeSource& attributes) const
    {
        // Bit 10 sets the value 4 in byte 1. CheckAttributes has already kept the bits inside the
        // block, and an empty set gives a block of zeros, which the header relies on.
        std::string block(layout_.attributeBytes, '\0');
        for (const int bit : attributes.bits)
            block[bit / 8] = static_cast<char>(block[bit / 8] | (1 << (bit % 8)));
        return block;
    }

    // Used both to size the record and to fill it. Each bit says that one optional word is
    // present, and the positions of those words are worked out from these bits.
    static DWORD ParaphraseFlags(const ParaphraseSource& paraphrase)
    {
        return (HasSlots(paraphrase) ? 1u << kSlotsWordBit : 0) | (paraphrase.note.empty() ? 0 : 1u << kNoteWordBit) |
               (paraphrase.attributes.Empty() ? 0 : 1u << kAttributesWordBit);
    }

    // A 25-bit field holds offsets below 32 MiB.
    DWORD Field25(DWORD offset, int line) const
    {
        // The bits above the offset carry flags or counts in many of these words, so a larger
        // offset would silently change them.
        if (offset >= kOffsetLimit)
            Fail(line, "an offset at or beyond 32 MiB (" + std::to_string(offset) + ") does not fit its 25-bit field");
        return offset;
    }

    // These write into bytes_ in place, so they work only after Emit has given it its full size,
    // and only within reserved ranges.
    void Put32(DWORD at, DWORD value) { StoreWord(reinterpret_cast<BYTE*>(bytes_.data()) + at, value); }
    void Put16(DWORD at, WORD value) { StoreHalf(reinterpret_cast<BYTE*>(bytes_.data()) + at, value); }
    void PutBytes(DWORD at, std::string_view data) { bytes_.replace(at, data.size(), data); }

    void Emit()
    {
        // The zero fill is part of the format: it supplies the NULs after texts, the spare word of
        // the entry table and the fields that are never written.
        bytes_.assign(size_, '\0');
        EmitHeader();
        EmitIdioms();
        for (std::size_t i = 0; i < formOrder_.size(); ++i)
            Put32(formsList_ + 4 * i, TextAt(source_.forms[formOrder_[i]]));
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Put32(entryTable_ + 4 * i, entries_[i].record);
            Put32(indexKeys_ + 4 * i, TextAt(source_.entries[rowOrder_[i]].headword));
            Put32(indexEntries_ + 4 * i, entries_[rowOrder_[i]].record);
        }
        for (const auto& entry : entries_)
            EmitEntry(entry);
        for (const auto& [at, block] : blockOrder_)
            PutBytes(at, block);
        // The map's order is arbitrary but harmless here, because each text already has an offset
        // of its own.
        for (const auto& [text, at] : texts_)
            PutBytes(at, text);
    }

    void EmitHeader()
    {
        const int line = source_.entries.empty() ? 1 : source_.entries.back().line;
        PutBytes(0, layout_.magic);
        Put32(kStampAt, layout_.stamp);
        Put16(kIdAt, source_.id);
        Put32(kEntryTableAt, Field25(entryTable_, line));
        Put32(kEntryCountAt, static_cast<DWORD>(entries_.size()));
        Put32(kIndexEntriesAt, Field25(indexEntries_, line));
        Put32(kIndexRowCountAt, static_cast<DWORD>(entries_.size()));
        Put32(kIdiomTableAt, Field25(idiomTable_, line));
        Put32(kIndexKeysAt, Field25(indexKeys_, line));
        Put32(kFormsListAt, Field25(formsList_, line));
        Put32(kFormsCountAt, static_cast<DWORD>(source_.forms.size()));
        // Written even without attributes, as zeros, since the header has a fixed place for them.
        PutBytes(kAttributesAt, AttributeBlock(source_.attributes));
    }

    void EmitIdioms()
    {
        if (idiomTable_ == 0)
            return;
        for (int c = 0; c < kIdiomClasses; ++c) {
            Put32(idiomTable_ + c * kIdiomRowBytes, idiomItems_[c]);
            Put32(idiomTable_ + c * kIdiomRowBytes + 4, static_cast<DWORD>(idiomClasses_[c].size()));
            for (std::size_t i = 0; i < idiomClasses_[c].size(); ++i) {
                // An item is two words, the offset of its text and then its value, in source order
                // within the class.
                Put32(idiomItems_[c] + i * kIdiomItemBytes, TextAt(idiomClasses_[c][i]->text));
                Put32(idiomItems_[c] + i * kIdiomItemBytes + 4, idiomClasses_[c][i]->value);
            }
        }
    }

    void EmitEntry(const EntryPlace& entry)
    {
        const DWORD count = static_cast<DWORD>(entry.finePOSes.size());
        const int line = entry.source->line;
        // The count is split between the two words, above the offset in each, in the way the
        // layout prescribes.
        Put32(entry.record, Field25(TextAt(entry.source->headword), line) | layout_.PackCountWord0(count));
        Put32(entry.record + 4, Field25(entry.finePOSList, line) | layout_.PackCountWord1(count));
        for (std::size_t i = 0; i < count; ++i) {
            Put32(entry.finePOSList + 4 * i, entry.finePOSes[i].record);
            EmitFinePOS(entry.finePOSes[i]);
        }
    }

    void EmitFinePOS(const FinePOSPlace& finePOS)
    {
        const FinePOSSource& source = *finePOS.source;
        const auto flag = [&](char letter, int bit) { return source.Flag(letter) ? 1u << bit : 0u; };
        const DWORD at = finePOS.record;
        // The first word leads back from the FinePOS to its entry record and carries four of the
        // flags above the offset.
        Put32(at, Field25(finePOS.entry, source.line) | static_cast<DWORD>(source.finePOSClass) << kFinePOSClassShift |
                      flag('A', kFlagABit) | flag('B', kFlagBBit) | flag('D', kFlagDBit) | flag('C', kFlagCBit));
        // The cast to WORD prevents sign extension: a weight of -1 is stored as 0000FFFF and
        // leaves the upper half clear.
        Put32(at + 4, static_cast<WORD>(source.weight));
        const DWORD word2 = Field25(finePOS.subPOS, source.line) | flag('E', kFlagEBit) | flag('F', kFlagFBit) |
                            (source.Flag('G') ? 1u << layout_.flagGBit : 0u) |
                            (finePOS.next ? 1u << layout_.cfNextBit : 0u) |
                            (finePOS.leader ? 1u << layout_.memberBit : 0u) |
                            (source.items.empty() ? 0u : 1u << layout_.itemArrayBit);
        Put32(at + 8, word2);
        Put32(at + 12, source.sourcePOS | static_cast<DWORD>(source.paraphrases.size()) << kParaphraseCountShift |
                           static_cast<DWORD>(source.readingGrade) << kReadingGradeShift);
        // A member has its leader's record here in place of a paraphrase list; the member bit in
        // word2 tells the two apart.
        Put32(at + 16, finePOS.leader ? finePOS.leader->record : finePOS.paraphraseList);
        if (!source.items.empty()) {
            Put32(at + 20, finePOS.items);
            EmitItems(finePOS.items, source.items);
        }
        // The link comes after the items word when there is one, so its position is derived from
        // the bits just stored in word2.
        if (finePOS.next)
            Put32(at + CFNextWordAt(layout_, word2), finePOS.next->record);
        for (std::size_t i = 0; i < finePOS.paraphrases.size(); ++i) {
            Put32(finePOS.paraphraseList + 4 * i, finePOS.paraphrases[i].record);
            EmitParaphrase(finePOS.paraphrases[i], finePOS.record);
        }
    }

    void EmitItems(DWORD at, const enja::FinePOSItems& items)
    {
        // The array starts with its count byte, so the values begin at byte 1, each followed by
        // its 16-bit score.
        bytes_[at] = static_cast<char>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            Put32(at + 1 + i * kItemBytes, items[i].value);
            Put16(at + 1 + i * kItemBytes + 4, items[i].score);
        }
    }

    void EmitParaphrase(const ParaphrasePlace& paraphrase, DWORD finePOS)
    {
        const ParaphraseSource& source = *paraphrase.source;
        const DWORD at = paraphrase.record;
        const DWORD word2 = Field25(TextAt(source.translation), source.line) | ParaphraseFlags(source);
        Put32(at, source.word);
        Put32(at + 4, Field25(finePOS, source.line));
        Put32(at + 8, word2);
        // Without the cast to WORD a negative weight would set all the upper bits and wipe out the
        // pattern, the class and the flag.
        Put32(at + 12, static_cast<WORD>(source.weight) | static_cast<DWORD>(source.pattern) << kPatternShift |
                           static_cast<DWORD>(source.paraphraseClass) << kParaphraseClassShift |
                           (source.flagA ? 1u << kParaphraseFlagABit : 0u));
        // The offset is nonzero exactly when HasSlots held during placing, which is also when the
        // flag in word2 is set, so the word has its room.
        if (paraphrase.slots)
            Put32(at + ParaphraseOptionalAt(word2, kSlotsWordBit), paraphrase.slots);
        if (!source.note.empty())
            Put32(at + ParaphraseOptionalAt(word2, kNoteWordBit), TextAt(source.note));
        if (paraphrase.attributes)
            Put32(at + ParaphraseOptionalAt(word2, kAttributesWordBit), paraphrase.attributes);
    }

    const DictionarySource& source_;
    const Layout& layout_;
    std::vector<EntryPlace> entries_;
    // Labelled FinePOSes, pointing into entries_. A label used twice would lead to the later one.
    std::map<std::string, FinePOSPlace*> labels_;
    // The next free offset while placing, and the length of the file once placing is done.
    std::size_t size_ = 0;
    DWORD idiomTable_ = 0;
    std::array<std::vector<const IdiomSource*>, kIdiomClasses> idiomClasses_;
    std::array<DWORD, kIdiomClasses> idiomItems_{};
    std::vector<std::size_t> formOrder_;
    DWORD formsList_ = 0;
    DWORD entryTable_ = 0;
    DWORD indexKeys_ = 0;
    DWORD indexEntries_ = 0;
    std::vector<std::size_t> rowOrder_;
    std::unordered_map<std::string, DWORD> texts_;
    std::vector<std::string> textOrder_;
    std::unordered_map<std::string, DWORD> blocks_;
    // The blocks with their offsets in the order they were placed; blocks_ serves to find
    // duplicates.
    std::vector<std::pair<DWORD, std::string>> blockOrder_;
    std::string bytes_;
};

} // namespace

std::string CompileDictionary(const DictionarySource& source, const Layout& layout)
{
    return Writer(source, layout).Run();
}

void WriteDictionaryFile(const DictionarySource& source, const Layout& layout, const std::filesystem::path& path)
{
    // Compilation finishes before the file is touched, so a SourceError leaves an existing
    // dictionary as it was.
    base::WriteFileAtomically(path, CompileDictionary(source, layout));
}

} // namespace dictc
