// The feature vector operations over the installed grammar tables. Every read of a
// constraint record, a program or a field stays inside its table: a record or program
// that would run past its pool, or a constraint of another type than its slot, fails.
#include "engine/enja/core/sentence/FeatureVector.h"

#include "engine/enja/core/shared/CoreExceptions.h"
#include "engine/enja/dict/FreeFeatures.h"
#include "engine/enja/dict/SubPOSEncoder.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace enja {

namespace {

// Header flags of a constraint record: a mask follows for each one that is set, the required bits
// before the forbidden ones.
constexpr WORD kRequireMask = 0x100;
constexpr WORD kForbidMask = 0x200;
constexpr std::size_t kGrowthBytes = 256;

// A constraint record split into its parts; the masks are empty when the record has none.
struct Constraint {
    int type = kEmptyFeatureType;
    std::span<const WORD> require;
    std::span<const WORD> forbid;
    // The word after the header. The slot tests read it for atom slots; in a record with masks it
    // is the first mask word.
    WORD atomValue = 0;
};

// Splits a record by its header, whose low byte is the type. For a type of two words, header
// 0x0303 gives type 3, the required bits in words 1 and 2 and the forbidden bits in words 3 and 4.
// The masks are views into the record, not copies, and subspan checks no bounds, so the record
// must hold each mask that its header announces.
std::optional<Constraint> ReadConstraint(int index)
{
    if (index == 0) // record 0 is none; most slots of most rules are unconstrained
        return std::nullopt;
    const std::span<const WORD> record = GrammarTables().ConstraintRecord(index);
    if (record.empty())
        return std::nullopt;
    Constraint c;
    c.type = record[0] & 0xFF;
    const std::size_t words = static_cast<std::size_t>(FeatureTypeWordCount(c.type));
    std::size_t next = 1;
    if (record[0] & kRequireMask) {
        c.require = record.subspan(next, words);
        next += words;
    }
    if (record[0] & kForbidMask)
        c.forbid = record.subspan(next, words);
    if (record.size() > 1)
        c.atomValue = record[1];
    return c;
}

// An empty mask passes. The loop runs over the mask's length, so words must be at least as long;
// CheckSlots sees to that by comparing types first.
bool AllSet(std::span<const WORD> words, std::span<const WORD> mask)
{
    for (std::size_t i = 0; i < mask.size(); ++i)
        if ((words[i] & mask[i]) != mask[i])
            return false;
    return true;
}

bool NoneSet(std::span<const WORD> words, std::span<const WORD> mask)
{
    for (std::size_t i = 0; i < mask.size(); ++i)
        if ((words[i] & mask[i]) != 0)
            return false;
    return true;
}

// Looser than FullSlotPasses but never stricter, so a slot turned down here would fail the full
// test too. An atom slot holding 5 passes for the value 4 here, because 5 & 4 is 4, and fails
// there, where the two must be equal.
bool QuickSlotPasses(const FeatureSlot& slot, const Constraint& c)
{
    if (slot.type == kAtomFeatureType)
        return !slot.words.empty() && (slot.words[0] & c.atomValue) == c.atomValue;
    return AllSet(slot.words, c.require);
}

bool FullSlotPasses(const FeatureSlot& slot, const Constraint& c)
{
    if (slot.type == kAtomFeatureType)
        return !slot.words.empty() && slot.words[0] == c.atomValue;
    return AllSet(slot.words, c.require) && NoneSet(slot.words, c.forbid);
}

template <class SlotTest>
bool CheckSlots(const ConstraintTriplet& constraints, FeatureVector vector, SlotTest passes)
{
    if (!vector.Present())
        return std::all_of(constraints.begin(), constraints.end(), [](WORD index) { return index == 0; });
    for (int slot = 0; slot < kFeatureSlotCount; ++slot) {
        if (constraints[slot] == 0)
            continue;
        const std::optional<Constraint> c = ReadConstraint(constraints[slot]);
        const FeatureSlot located = LocateSlot(vector, slot);
        // The order matters: c is tested before it is read, and the types before the words. Equal
        // types have the same word count, which keeps the mask loops inside the slot.
        if (!c || c->type != located.type || !passes(located, *c))
            return false;
    }
    return true;
}

// Copies a slot into the working form, type first. Words past the type's own stay 0, and with no
// vector the whole slot is 0, which is the empty type.
FeatureVectorWork::Slot LoadSlot(FeatureVector vector, int slot)
{
    FeatureVectorWork::Slot out{};
    const FeatureSlot located = LocateSlot(vector, slot);
    out[0] = static_cast<WORD>(located.type);
    std::copy(located.words.begin(), located.words.end(), out.begin() + 1);
    return out;
}

// One instruction of a percolation program.
struct Instruction {
    int opcode = 0;
    int subKind = 0;
    int destination = 0; // also the left child's slot of opcode 1
    int source = 0;
    WORD first = 0;      // the extra words of sub-kind 1
    WORD second = 0;
};

// The machine that runs one program: the two children's vectors, the temporary slot and
// the last agreement result.
class Percolation {
public:
    Percolation(FeatureVectorWork& work, FeatureVector left, FeatureVector right, bool* atomMatched)
        : work_(work), left_(left), right_(right), atomMatched_(atomMatched)
    {
    }

    bool Run(std::span<const WORD> program);

private:
    bool Execute(const Instruction& in);
    bool Combine(const Instruction& in);
    bool Agree(const Instruction& in);
    void SetFromCategory(const Instruction& in);

    FeatureVectorWork& work_;
    FeatureVector left_;
    FeatureVector right_;
    bool* atomMatched_;
    // Filled by sub-kinds 2 and 3 of opcode 1 and kept until the next of them, so opcode 4 can
    // copy one result into several slots.
    FeatureVectorWork::Slot temporary_{};
    // Set by Agree and read by SetFromCategory. It is 0 before the first agreement, and writing it
    // then would clear the field.
    int agreement_ = 0;
};

bool Percolation::Run(std::span<const WORD> program)
{
    // Each instruction is one word: opcode in bits 12 to 14, sub-kind in 7 to 11, destination in 5
    // and 6, source in 0 and 1. So 0x10A1 is opcode 1, sub-kind 1, destination 1 and source 1,
    // with two extra words after it.
    for (std::size_t at = 0; at < program.size();) {
        const WORD word = program[at++];
        Instruction in;
        in.opcode = (word >> 12) & 0x7;
        in.subKind = (word >> 7) & 0x1F;
        in.destination = (word >> 5) & 0x3;
        in.source = word & 0x3;
        // A sub-kind above 3 ends the program successfully, whatever words follow it.
        if (in.subKind > 3)
            return true;
        // The extra words are taken for any opcode of sub-kind 1; left in place, they would be
        // read as the next instructions.
        if (in.subKind == 1) {
            if (program.size() - at < 2)
                return false;
            in.first = program[at++];
            in.second = program[at++];
        }
        // The two-bit slot numbers can hold 3, which names no slot. They are tested before
        // Execute, which indexes work_.slots with the destination.
        if (in.destination >= kFeatureSlotCount || in.source >= kFeatureSlotCount || !Execute(in))
            return false;
    }
    return true;
}

bool Percolation::Execute(const Instruction& in)
{
    switch (in.opcode) {
    case 1:
        return Combine(in);
    case 2:
        work_.slots[in.destination] = LoadSlot(left_, in.source);
        return true;
    case 3:
        work_.slots[in.destination] = LoadSlot(right_, in.source);
        return true;
    case 4:
        if (in.subKind == 1)
            SetFromCategory(in);
        else
            work_.slots[in.destination] = temporary_;
        return true;
    // Opcodes 0 and 5 to 7 do nothing, and the program goes on.
    default:
        return true;
    }
}

bool Percolation::Combine(const Instruction& in)
{
    if (in.subKind == 1)
        return Agree(in);
    const FeatureVectorWork::Slot l = LoadSlot(left_, in.destination);
    const FeatureVectorWork::Slot r = LoadSlot(right_, in.source);
    // The left slot alone decides whether this is an atom case, and the result takes its type.
    const bool atom = l[0] == kAtomFeatureType;
    switch (in.subKind) {
    // Keeps what both children share: 0x00F0 and 0x0030 leave 0x0030. Atoms are numbers rather
    // than bit sets, so unequal ones give 0 instead of an and of their bits. This sub-kind cannot
    // fail the rule.
    case 2:
        temporary_ = l;
        if (atom)
            temporary_[1] = l[1] == r[1] ? l[1] : 0;
        else
            for (std::size_t i = 1; i < l.size(); ++i)
                temporary_[i] = l[i] & r[i];
        return true;
    // Unequal atoms make the whole rule fail. For other types the left slot is passed on without a
    // comparison.
    case 3:
        if (atom) {
            if (l[1] != r[1])
                return false;
            if (atomMatched_ != nullptr)
                *atomMatched_ = true;
        }
        temporary_ = l;
        return true;
    default:
        return true;
    }
}

// The fields are read from the children's slots where they lie.
bool Percolation::Agree(const Instruction& in)
{
    const FeatureSlot l = LocateSlot(left_, in.destination);
    const FeatureSlot r = LocateSlot(right_, in.source);
    // Each side has its own field number, looked up under its own slot's type. Left 3 and right 2
    // agree on 2 and the program goes on; left 1 and right 2 give 0 and the rule fails, as it does
    // when either field is missing from the tables.
    agreement_ = ReadTwoBitFeature(l.words, l.type, in.first) & ReadTwoBitFeature(r.words, r.type, in.second);
    return agreement_ != 0;
}

void Percolation::SetFromCategory(const Instruction& in)
{
    // The type has to be written first, since SetTwoBitFeature finds the field through the slot's
    // type word. The slot's other words are kept, so several of these instructions can fill one
    // slot field by field.
    work_.slots[in.destination][0] = GrammarTables().CategorySets(in.second).sets[in.destination];
    SetTwoBitFeature(work_, in.first, agreement_, in.destination);
}

} // namespace

namespace {

int TypeWordCount(const GrammarTableSet& tables, int type)
{
    const FeatureTypeRecord* record = tables.FeatureType(type);
    if (record == nullptr)
        return 0;
    // The cap keeps a slot within the fixed arrays that LoadSlot and PackFeatureVector write to.
    return std::min<int>(record->wordCount, kMaxFeatureSlotWords);
}

} // namespace

int FeatureTypeWordCount(int type) { return TypeWordCount(GrammarTables(), type); }

std::unique_ptr<FeatureHeaderBounds> MakeFeatureHeaderBounds()
{
    auto made = std::make_unique<FeatureHeaderBounds>();
    const GrammarTableSet& tables = GrammarTables();
    // The index is a header without its low four bits. Header 0x3120 has entry 0x312; if types 3,
    // 1 and 2 have 2, 1 and 1 words, its bounds are 3, 4 and 5. The first slot starts at word 1 in
    // every vector, so that bound is not stored.
    for (unsigned types = 0; types < made->bounds.size(); ++types) {
        const int second = 1 + TypeWordCount(tables, static_cast<int>(types >> 8 & 0xF));
        const int third = second + TypeWordCount(tables, static_cast<int>(types >> 4 & 0xF));
        const int length = third + TypeWordCount(tables, static_cast<int>(types & 0xF));
        // At most a header and three slots of eight words: each bound fits in a byte.
        made->bounds[types] = {static_cast<BYTE>(second), static_cast<BYTE>(third), static_cast<BYTE>(length)};
    }
    return made;
}

WORD FeatureVectorPool::StoreGrowing(FeatureVector vector)
{
    // The limit is tested before the vector is added, so the last one may end past it. used_ is
    // even and a vector has at most 25 words, so used_ reaches 64998 + 50 = 65048 at most and
    // still fits a WORD.
    if (used_ > kUsedLimit)
        throw HitLimitException();
    const std::size_t size = sizeof(WORD) * vector.Words().size();
    const bool empty = used_ == 0;
    // Skips the first word, so that no vector gets offset 0, which stands for none.
    if (empty)
        used_ = sizeof(WORD);
    if (capacity_ < used_ + size)
        Grow((empty ? 0 : used_) + size + kGrowthBytes);
    // For an empty pool the skipped word is not counted in the size, but the growth bytes cover
    // it: a first vector of 6 bytes gets 262 bytes and needs 8. At the limit the request is 65048
    // + 256 = 65304, which capacity_ can still hold.
    const WORD offset = used_;
    std::copy(vector.Words().begin(), vector.Words().end(), words_.get() + offset / sizeof(WORD));
    used_ = static_cast<WORD>(used_ + size);
    return offset;
}

void FeatureVectorPool::Grow(std::size_t bytes)
{
    auto grown = std::make_unique<WORD[]>(bytes / sizeof(WORD));
    if (words_)
        std::copy(words_.get(), words_.get() + used_ / sizeof(WORD), grown.get());
    // The old buffer is freed here, so views taken from it with At end, while offsets stay valid.
    // Keep offsets, not views, across a store.
    words_ = std::move(grown);
    capacity_ = static_cast<WORD>(bytes);
}

void FeatureVectorPool::OrInto(WORD offset, std::size_t count, FeatureVector vector)
{
    if (offset == 0 || offset >= used_)
        return;
    // room reaches to the end of the pool, not of the stored vector, so count is what keeps the
    // write off the vectors behind it. From a vector's start the header word is OR-ed too, so both
    // vectors need the same slot types.
    const std::size_t room = static_cast<std::size_t>(used_ - offset) / sizeof(WORD);
    WORD* target = words_.get() + offset / sizeof(WORD);
    const std::size_t n = std::min({count, room, vector.Words().size()});
    for (std::size_t i = 0; i < n; ++i)
        target[i] = static_cast<WORD>(target[i] | vector.Words()[i]);
}

WORD StoreFeatureVector(FeatureVector vector, FeatureVectorPool& pool)
{
    return pool.Store(vector);
}

bool QuickCheckFeatureVector(const ConstraintTriplet& constraints, FeatureVector vector)
{
    return CheckSlots(constraints, vector, QuickSlotPasses);
}

bool CheckFeatureVector(const ConstraintTriplet& constraints, FeatureVector vector)
{
    return CheckSlots(constraints, vector, FullSlotPasses);
}

bool RunPercolationProgram(FeatureVectorWork& work, const AnalysisRuleRecord& rule, FeatureVector left,
                           FeatureVector right, bool* atomMatched)
{
    // A rule without a program applies and leaves work as it was. An empty span for a length other
    // than 0 means the program could not be read, and the rule fails.
    if (rule.programLength == 0)
        return true;
    const std::span<const WORD> program = GrammarTables().Program(rule);
    if (program.empty())
        return false;
    // A program that fails may already have written some slots, so work is meaningful only after a
    // true result.
    return Percolation(work, left, right, atomMatched).Run(program);
}

FeatureVector PackFeatureVector(const FeatureVectorWork& work, const ConstraintTriplet& outputConstraints,
                                PackedFeatureVector& out)
{
    const bool noTypes = std::all_of(work.slots.begin(), work.slots.end(), [](const auto& s) { return s[0] == 0; });
    const bool noConstraints =
        std::all_of(outputConstraints.begin(), outputConstraints.end(), [](WORD index) { return index == 0; });
    // This return leaves out untouched.
    if (noTypes && noConstraints)
        return {};
    out = {};
    const GrammarTableSet& tables = GrammarTables();
    WORD header = 0;
    std::size_t at = 1;
    for (int slot = 0; slot < kFeatureSlotCount; ++slot) {
        const FeatureVectorWork::Slot& s = work.slots[slot];
        const std::optional<Constraint> c = ReadConstraint(outputConstraints[slot]);
        // A constraint's type replaces the slot's own, and the word count follows from it. The
        // mask keeps the type within its four header bits.
        const int type = (c ? c->type : s[0]) & 0xF;
        const auto words = static_cast<std::size_t>(TypeWordCount(tables, type));
        for (std::size_t i = 0; i < words; ++i) {
            WORD value = s[1 + i];
            if (c && i < c->require.size())
                value |= c->require[i];
            // Clearing comes after setting, so a bit in both masks ends up clear. Value 5 with
            // required 2 and forbidden 4 becomes 7, then 3.
            if (c && i < c->forbid.size())
                value &= static_cast<WORD>(~c->forbid[i]);
            out.words[at + i] = value;
        }
        at += words;
        // Slots 0, 1 and 2 go to shifts 12, 8 and 4: types 3, 1 and 2 make 0x3120.
        header = static_cast<WORD>(header | type << (12 - 4 * slot));
    }
    out.words[0] = header;
    // The view points into out, which must outlive it and stay unchanged while it is used.
    return FeatureVector(std::span<const WORD>(out.words).first(at));
}

unsigned ReadBits(std::span<const WORD> words, int position, int width)
{
    // From 1 to 16 bits lie in two neighbouring words: read them as one 32-bit window (no
    // bits at all would shift the window by its whole width).
    if (position >= 0 && width > 0 && width <= 16) {
        const auto wordAt = [words](std::size_t i) -> std::uint32_t { return i < words.size() ? words[i] : 0u; };
        const auto first = static_cast<std::size_t>(position) / 16;
        const std::uint32_t window = wordAt(first) << 16 | wordAt(first + 1);
        // The offset in the word is at most 15 and the width at most 16, so the shift is at least
        // 1. Position 14 and width 4 shift by 14: words 0x0002 and 0x4000 give binary 10 and 01,
        // together 9.
        const int shift = 32 - position % 16 - width;
        return (window >> shift) & ((1u << width) - 1);
    }
    // Negative positions and other widths go bit by bit. A width of 0 gives 0, and past 32 bits
    // the earliest ones are shifted out.
    unsigned value = 0;
    for (int bit = position; bit < position + width; ++bit) {
        const std::size_t word = static_cast<std::size_t>(bit) / 16;
        // bit >= 0 comes first, because a negative bit would make the shift count negative.
        const bool set = bit >= 0 && word < words.size() && (words[word] & (0x8000u >> (bit % 16))) != 0;
        value = value << 1 | (set ? 1u : 0u);
    }
    return value;
}

int ReadTwoBitFeature(std::span<const WORD> words, int type, int field)
{
    const GrammarTableSet& tables = GrammarTables();
    const FeatureTypeRecord* record = tables.FeatureType(type);
    if (record == nullptr || field < 0)
        return 0;
    // field counts from the type's first field, so the same number names different fields under
    // different types.
    const FeatureFieldRecord* f = tables.FieldRecord(record->firstField + field);
    if (f == nullptr)
        return 0;
    return static_cast<int>(ReadBits(words, f->position, 2));
}

void SetTwoBitFeature(FeatureVectorWork& work, int field, int flags, int slot)
{
    FeatureVectorWork::Slot& s = work.slots[slot];
    const GrammarTableSet& tables = GrammarTables();
    const FeatureTypeRecord* record = tables.FeatureType(s[0]);
    if (record == nullptr || field < 0)
        return;
    const FeatureFieldRecord* f = tables.FieldRecord(record->firstField + field);
    if (f == nullptr)
        return;
    for (int k = 0; k < 2; ++k) {
        const int bit = f->position + k;
        // Word 0 of a work slot is its type, so the field's bits start one word later than in a
        // packed slot.
        const std::size_t word = 1 + static_cast<std::size_t>(bit) / 16;
        if (bit < 0 || word >= s.size())
            continue;
        const WORD mask = static_cast<WORD>(0x8000u >> (bit % 16));
        // 2 >> k is flag 2 for the first bit and flag 1 for the second. At position 5, flags 2
        // sets 0x0400 and clears 0x0200.
        const bool on = (flags & (2 >> k)) != 0;
        s[word] = static_cast<WORD>(on ? (s[word] | mask) : (s[word] & ~mask));
    }
}

namespace {

// The letter of a field's value in the slot's words: the letter of the field's first pair
// with that code, '_' when no pair has it.
char FieldLetter(const FeatureFieldRecord& field, std::span<const WORD> words)
{
    const unsigned code = ReadBits(words, field.position, field.width);
    const int letters = std::min<int>(field.letterCount, kMaxFieldLetters);
    // pairs holds letter and code in turn, the letter at 2 * i and its code right after it.
    for (int i = 0; i < letters; ++i)
        if (field.pairs[static_cast<std::size_t>(2 * i + 1)] == code)
            return static_cast<char>(field.pairs[static_cast<std::size_t>(2 * i)]);
    return '_';
}

// The letters of a slot of a coded type, a field's letter at each field's place.
std::string RenderCodedSlot(const FeatureSlot& located)
{
    const GrammarTableSet& tables = GrammarTables();
    const FeatureTypeRecord* record = tables.FeatureType(located.type);
    if (record == nullptr)
        return {};
    // A field without a record keeps its '_', so the letters after it stay in their places.
    std::string text(record->fieldCount, '_');
    for (std::size_t field = 0; field < text.size(); ++field)
        if (const FeatureFieldRecord* f = tables.FieldRecord(record->firstField + static_cast<int>(field)))
            text[field] = FieldLetter(*f, located.words);
    return text;
}

// The slots rendered on this thread under one installation of the tables: the coded
// slots by type and words, as the same features recur from node to node and sentence to
// sentence, and the last atom. The map is emptied when it is full, and when the tables
// change.
class RenderedSlots {
public:
    // Answers a view of text held in this object. The next atom overwrites atom_, and emptying the
    // map ends the views into it.
    std::string_view Render(const FeatureSlot& located)
    {
        if (located.type == kAtomFeatureType) {
            atom_ = located.words.empty() ? std::string() : AtomText(located.words[0]);
            return atom_;
        }
        if (located.type == kEmptyFeatureType)
            return {};
        const std::uint64_t generation = GrammarTablesGeneration();
        // This comes before the lookup, because a text made under other tables could spell the
        // same words differently. It also comes before the insertion, so the text answered below
        // is not cleared in the same call.
        if (generation != generation_ || texts_.size() >= kMostKept) {
            texts_.clear();
            generation_ = generation;
        }
        Key key;
        // The type is part of the key because equal words of two types can stand for different
        // letters.
        key.words[0] = static_cast<WORD>(located.type);
        std::copy(located.words.begin(), located.words.end(), key.words.begin() + 1);
        const auto found = texts_.find(key);
        if (found != texts_.end())
            return found->second;
        // The view stays good when the map grows, since rehashing an unordered_map does not move
        // its elements.
        return texts_.emplace(key, RenderCodedSlot(located)).first->second;
    }

private:
    // The type, then the slot's words; the words past a type's own stay 0.
    struct Key {
        std::array<WORD, 1 + kMaxFeatureSlotWords> words{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept
        {
            // Takes in the words in order, then folds high bits into the low ones. Two keys may
            // share a hash; the comparison of all their words tells them apart.
            std::uint64_t hash = 0xcbf29ce484222325u;
            for (const WORD word : key.words)
                hash = (hash ^ word) * 0x100000001b3u;
            return static_cast<std::size_t>(hash ^ hash >> 29);
        }
    };

    static constexpr std::size_t kMostKept = 4096;
    std::uint64_t generation_ = 0;
    std::unordered_map<Key, std::string, KeyHash> texts_;
    std::string atom_;
};

} // namespace

std::string_view RenderFeatureSlot(FeatureVector vector, int slot)
{
    // Each thread has its own cache, so no lock is needed, and a view must not be used after its
    // thread has ended.
    thread_local RenderedSlots rendered;
    return rendered.Render(LocateSlot(vector, slot));
}

FeatureVector ReadFeatureStrings(PackedFeatureVector& out, int category, const SourceSubPOSViews& texts)
{
    // The copy below fills out.words from the whole block, so the two sizes must be equal.
    static_assert(std::tuple_size_v<EncodedSubPOS> == kMaxFeatureVectorWords);
    EncodedSubPOS block{};
    EncodeSubPOSTextsRemembered(block, category, texts);
    std::copy(block.begin(), block.end(), out.words.begin());
    // The whole array is passed, and the vector takes its real length from the header. It is a
    // view into out, so out must outlive it.
    return FeatureVector(out.words);
}

FeatureVector ReadFeatureStrings(PackedFeatureVector& out, int category, const SourceSubPOS& texts)
{
    return ReadFeatureStrings(out, category, SourceSubPOSViews{texts.Text(0), texts.Text(1), texts.Text(2)});
}

std::string AtomText(int index)
{
    return FreeFeatureName(index);
}

} // namespace enja
