/*
 * Follows the offsets of a compiled image from the header's tables to the records they lead to,
 * and throws at the first one that fails a check. The table checks fill three work queues of
 * entries, fine POSes and paraphrases; Drain empties them while the checked records queue the
 * records they name. Bounds are tested before anything is read through an offset, so the order of
 * the steps within a method matters. Leaders and CF chains come last, since they read across
 * records whose own checks must already have passed.
 */
#include "engine/enja/dict/CompiledStructureCheck.h"

#include "engine/enja/dict/CompiledImage.h"
#include "engine/enja/dict/CompiledRecords.h"
#include "engine/enja/dict/CorruptDictionary.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace enja::compiled {

namespace {

// One bit per byte offset of the file.
class OffsetSet {
public:
    // The size is rounded up to whole 64-bit words: 100 bytes take two words, and offset 70 is
    // then bit 6 of word 1. The methods below do not test their argument, so an offset must be
    // known to lie below the size before it is passed in.
    explicit OffsetSet(std::size_t size) : bits_((size + 63) / 64) {}
    bool Contains(DWORD offset) const { return (bits_[offset / 64] >> (offset % 64)) & 1; }
    void Insert(DWORD offset) { bits_[offset / 64] |= std::uint64_t{1} << (offset % 64); }
    void Erase(DWORD offset) { bits_[offset / 64] &= ~(std::uint64_t{1} << (offset % 64)); }

private:
    std::vector<std::uint64_t> bits_;
};

class StructureCheck {
public:
    explicit StructureCheck(const CompiledImage& image)
        : image_(image),
          layout_(image.GetLayout()),
          size_(image.Size()),
          lastNul_(LastNul(image)),
          entries_(size_),
          finePOSes_(size_),
          paraphrases_(size_)
    {
    }

    void Run()
    {
        CheckEntryTable();
        CheckIndex();
        CheckIdiomTable();
        CheckFormsList();
        Drain();
        LetGoOfQueues();
        CheckLeaders();
        CheckChains();
    }

private:
    // The offset just after the file's last NUL byte; 0 when it has none.
    static std::size_t LastNul(const CompiledImage& image)
    {
        // One search from the back serves all texts, so that each can be tested by a single
        // comparison instead of a scan of its own.
        for (std::size_t i = image.Size(); i > 0; --i) {
            if (image.Byte(i - 1) == 0)
                return i;
        }
        return 0;
    }

    [[noreturn]] static void Refuse() { throw CorruptDictionary(); }

    void Range(std::uint64_t offset, std::uint64_t length) const
    {
        // Comparing with the space left avoids a sum that could wrap, and the first test keeps
        // size_ - offset from passing below zero. With size_ 100, offset 96 and length 4 pass,
        // offset 97 and length 4 do not, and offset 100 passes only with length 0.
        if (offset > size_ || length > size_ - offset)
            Refuse();
    }
    void Words(std::uint64_t offset, std::uint64_t count) const { Range(offset, 4 * count); }
    // A text starting at offset ends with a NUL somewhere before the end of the file.
    void Text(std::uint64_t offset) const
    {
        // The last NUL lies at lastNul_ - 1. When lastNul_ is 8, a text at 7 passes as an empty
        // one and a text at 8 is refused; when it is 0, every text is refused.
        if (offset >= lastNul_)
            Refuse();
    }

    void CheckEntryTable()
    {
        const Header& header = image_.GetHeader();
        // The table has one word more than it has entries: 3 entries take 16 bytes, and the fourth
        // word must be zero. The count is widened before the addition so that the largest 32-bit
        // count does not wrap to 0.
        Words(header.entryTable, std::uint64_t{header.entryCount} + 1);
        if (image_.Word(header.entryTable + 4 * std::uint64_t{header.entryCount}) != 0)
            Refuse();
        // A zero word before the closing one would end the walk of the table early.
        for (DWORD i = 0; i < header.entryCount; ++i) {
            const DWORD entry = image_.Word(header.entryTable + 4 * std::uint64_t{i});
            if (entry == 0)
                Refuse();
            QueueEntry(entry);
        }
    }

    void CheckIndex()
    {
        const Header& header = image_.GetHeader();
        Words(header.indexKeys, header.indexRowCount);
        Words(header.indexEntries, header.indexRowCount);
        for (DWORD row = 0; row < header.indexRowCount; ++row) {
            Text(image_.Word(header.indexKeys + 4 * std::uint64_t{row}));
            QueueEntry(image_.Word(header.indexEntries + 4 * std::uint64_t{row}));
        }
    }

    void CheckIdiomTable() const
    {
        const DWORD table = image_.GetHeader().idiomTable;
        // A zero offset stands for a dictionary without idioms and is accepted.
        if (table == 0)
            return;
        Range(table, kIdiomClasses * kIdiomRowBytes);
        for (int row = 0; row < kIdiomClasses; ++row) {
            const DWORD items = image_.Word(table + row * kIdiomRowBytes);
            const DWORD count = image_.Word(table + row * kIdiomRowBytes + 4);
            // The count is itself read from the file, so the whole item array is measured before
            // the loop reads the text offset at the start of each item.
            Range(items, std::uint64_t{count} * kIdiomItemBytes);
            for (DWORD i = 0; i < count; ++i)
                Text(image_.Word(items + std::uint64_t{i} * kIdiomItemBytes));
        }
    }

    void CheckFormsList() const
    {
        const Header& header = image_.GetHeader();
        Words(header.formsList, header.formsCount);
        for (DWORD i = 0; i < header.formsCount; ++i)
            Text(image_.Word(header.formsList + 4 * std::uint64_t{i}));
    }

    void QueueEntry(DWORD entry)
    {
        // The range test must come before the set is asked, because the set does not check its
        // bounds. The offset is marked when it is queued rather than when it is checked, so one
        // that is still waiting cannot be queued twice.
        Range(entry, kEntryRecordBytes);
        if (!entries_.Contains(entry)) {
            entries_.Insert(entry);
            pendingEntries_.push_back(entry);
        }
    }

    void QueueFinePOS(DWORD finePOS)
    {
        // Only the fixed part is covered here, enough to read the word that tells the record's
        // full length; CheckFinePOS measures the rest.
        Range(finePOS, kFinePOSFixedBytes);
        if (!finePOSes_.Contains(finePOS)) {
            finePOSes_.Insert(finePOS);
            pendingFinePOSes_.push_back(finePOS);
        }
    }

    void QueueParaphrase(DWORD paraphrase)
    {
        Range(paraphrase, kParaphraseFixedBytes);
        if (!paraphrases_.Contains(paraphrase)) {
            paraphrases_.Insert(paraphrase);
            pendingParaphrases_.push_back(paraphrase);
        }
    }

    // Records lead to other records; each is checked once, whichever way it was reached.
    void Drain()
    {
        // A loop over queues rather than recursion keeps long runs of linked records off the call
        // stack. It ends even when records refer back to each other, because an offset enters its
        // queue at most once.
        while (!pendingEntries_.empty() || !pendingFinePOSes_.empty() || !pendingParaphrases_.empty()) {
            if (!pendingEntries_.empty()) {
                const DWORD entry = pendingEntries_.back();
                pendingEntries_.pop_back();
                CheckEntry(entry);
            } else if (!pendingFinePOSes_.empty()) {
                const DWORD finePOS = pendingFinePOSes_.back();
                pendingFinePOSes_.pop_back();
                CheckFinePOS(finePOS);
            } else {
                const DWORD paraphrase = pendingParaphrases_.back();
                pendingParaphrases_.pop_back();
                CheckParaphrase(paraphrase);
            }
        }
    }

    void CheckEntry(DWORD entry)
    {
        Text(Offset25(image_.Word(entry)));
        const DWORD list = EntryFinePOSList(image_, entry);
        const DWORD count = EntryFinePOSCount(image_, entry);
        Words(list, count);
        for (DWORD i = 0; i < count; ++i)
            QueueFinePOS(image_.Word(list + 4 * std::uint64_t{i}));
    }

    void CheckFinePOS(DWORD finePOS)
    {
        const DWORD word2 = FinePOSWord(image_, finePOS, 2);
        // Word 2 decides how long the record is, so the full length is tested before the steps
        // below read words beyond the fixed part.
        Range(finePOS, FinePOSRecordBytes(layout_, word2));
        QueueEntry(FinePOSEntry(image_, finePOS));
        CheckSubPOSBlock(SubPOSBlockOf(image_, finePOS));
        if (IsCFMember(image_, finePOS)) {
            const DWORD leader = FinePOSWord(image_, finePOS, 4);
            QueueFinePOS(leader);
            // The leader may not have been checked yet, so the pair is only noted here and
            // CheckLeaders judges it after the queues are empty.
            members_.emplace_back(finePOS, leader);
        } else {
            const DWORD list = ParaphraseListOf(image_, finePOS);
            const DWORD count = ParaphraseCountOf(image_, finePOS);
            Words(list, count);
            for (DWORD i = 0; i < count; ++i)
                QueueParaphrase(image_.Word(list + 4 * std::uint64_t{i}));
        }
        if (Bit(word2, layout_.itemArrayBit)) {
            const DWORD array = ItemArrayOf(image_, finePOS);
            // The array's first byte is its item count. That byte must be inside the file before
            // it can be read to work out the length of the whole array.
            Range(array, 1);
            Range(array, 1 + std::uint64_t{image_.Byte(array)} * kItemBytes);
        }
        if (const DWORD next = CFNextOf(image_, finePOS))
            QueueFinePOS(next);
        checkedFinePOSes_.push_back(finePOS);
    }

    void CheckSubPOSBlock(DWORD block) const
    {
        if (layout_.longSubPOS) {
            // The short size is tested first so that HasShortLayout has bytes to look at; the
            // longer size is required only when it says no.
            Range(block, 3 * kShortField);
            if (!HasShortLayout(image_.Base() + block))
                Range(block, 3 * kLongField);
            return;
        }
        Range(block, 1);
        if (image_.Byte(block) != kPackedSubPOSMark) {
            Range(block, 3 * kShortField);
            return;
        }
        // Three texts follow the mark byte, each starting just after the NUL of the one before.
        std::size_t text = block + 1;
        for (int i = 0; i < 3; ++i)
            text = PackedTextEnd(text) + 1;
    }

    // Where the NUL of a packed sub-POS text lies; it must come within 100 bytes.
    std::size_t PackedTextEnd(std::size_t text) const
    {
        const std::size_t limit = std::min(size_, text + kMaxSubPOSText + 1);
        // The previous text's NUL may be the last byte of the file, which leaves text equal to
        // size_. Refusing here also keeps limit - text from being zero or wrapping.
        if (text >= limit)
            Refuse();
        const void* nul = std::memchr(image_.Base() + text, 0, limit - text);
        if (!nul)
            Refuse();
        return static_cast<const BYTE*>(nul) - image_.Base();
    }

    void CheckParaphrase(DWORD paraphrase)
    {
        const DWORD word2 = ParaphraseWord(image_, paraphrase, 2);
        // The optional words read further down lie inside the length that word 2 gives, so this
        // test has to precede them.
        Range(paraphrase, ParaphraseRecordBytes(word2));
        QueueFinePOS(Offset25(ParaphraseWord(image_, paraphrase, 1)));
        Text(Offset25(word2));
        if (const DWORD slots = ParaphraseOptional(image_, paraphrase, kSlotsWordBit))
            Range(slots, kSlotsBlockBytes);
        if (const DWORD note = ParaphraseOptional(image_, paraphrase, kNoteWordBit))
            Text(note);
        if (const DWORD attributes = ParaphraseOptional(image_, paraphrase, kAttributesWordBit))
            Range(attributes, layout_.attributeBytes);
    }

    // Once every record reached is checked, the sets and queues of reached records are
    // let go, so that the walk of the chains does not hold its own sets beside them.
    void LetGoOfQueues()
    {
        for (OffsetSet* set : {&entries_, &finePOSes_, &paraphrases_})
            *set = OffsetSet(0);
        // Swapping with an empty vector gives the memory back, which clear() need not do. The
        // lists of checked records and of members stay, as the last two checks read them.
        for (std::vector<DWORD>* queue : {&pendingEntries_, &pendingFinePOSes_, &pendingParaphrases_})
            std::vector<DWORD>().swap(*queue);
    }

    void CheckLeaders() const
    {
        for (const auto& [member, leader] : members_) {
            if (IsCFMember(image_, leader))
                Refuse();
        }
    }

    // CF-next links make chains in which each record has at most one successor; a walk
    // that meets a record of its own path has found a loop.
    void CheckChains()
    {
        OffsetSet done(size_);
        OffsetSet onPath(size_);
        std::vector<DWORD> path;
        for (const DWORD start : checkedFinePOSes_) {
            // Every successor was queued by CheckFinePOS, so following the link stays within
            // checked records. With A to B to A, the walk from A meets A on its own path and is
            // refused; with C to B where B is done, it stops at B. No record is walked twice.
            for (DWORD at = start; at != 0 && !done.Contains(at); at = CFNextOf(image_, at)) {
                if (onPath.Contains(at))
                    Refuse();
                onPath.Insert(at);
                path.push_back(at);
            }
            for (const DWORD at : path) {
                onPath.Erase(at);
                done.Insert(at);
            }
            path.clear();
        }
    }

    const CompiledImage& image_;
    const Layout& layout_;
    // Has to stay declared before the three sets: members are initialised in declaration order,
    // and the sets are sized from it.
    std::size_t size_;
    std::size_t lastNul_;
    OffsetSet entries_;
    OffsetSet finePOSes_;
    OffsetSet paraphrases_;
    std::vector<DWORD> pendingEntries_;
    std::vector<DWORD> pendingFinePOSes_;
    std::vector<DWORD> pendingParaphrases_;
    std::vector<DWORD> checkedFinePOSes_;
    std::vector<std::pair<DWORD, DWORD>> members_;
};

} // namespace

void CheckStructure(const CompiledImage& image) { StructureCheck(image).Run(); }

} // namespace enja::compiled
