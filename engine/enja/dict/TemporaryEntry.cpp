/*
 * Keeps an entry's FinePOS records and their paraphrases as singly linked lists of heap records
 * and serves them through handles made of the owning entry and a locator, which is the record's
 * address. A getter turns the locator back into a pointer and reads the field; a setter that
 * stores something first passes through ChangedRecord or ChangedParaphrase, which raise the
 * dictionary's shared count of changes. CF groups are a second chain through the same records:
 * items and paraphrases are read from the group's leader, while the other fields are each record's
 * own. Removal forgets a learned value, unlinks the record and then frees it, in that order.
 */
#include "engine/enja/dict/TemporaryEntry.h"

#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/dict/TemporaryLearning.h"
#include "engine/enja/dict/TranslationInflection.h"

#include <algorithm>
#include <typeinfo>

namespace enja {

namespace {

// A locator is a bare address, so nothing can tell a FinePOS locator from a paraphrase locator
// here. The caller must pass the right kind, and of a record that has not been removed.
TemporaryFinePOS* RecordAt(Locator f) { return reinterpret_cast<TemporaryFinePOS*>(f); }
TemporaryParaphrase* ParaphraseAt(Locator p) { return reinterpret_cast<TemporaryParaphrase*>(p); }
Locator LocatorOf(const void* record) { return reinterpret_cast<Locator>(record); }

// The value as a signed field of the given number of bits holds it.
int SignedBits(int value, int bits)
{
    // With 4 bits the mask is 15: 7 stays 7, while 9 has the sign bit 8 set and becomes 9 - 16 =
    // -7. Values out of range wrap and are not clamped.
    const int mask = (1 << bits) - 1;
    const int field = value & mask;
    return field & (1 << (bits - 1)) ? field - (1 << bits) : field;
}

void FreeParaphrases(TemporaryParaphrase* first)
{
    while (first) {
        // The link is read before the delete, as it lies in the memory being freed.
        TemporaryParaphrase* next = first->next;
        delete first;
        first = next;
    }
}

// Walks a chain of records or paraphrases through one of their pointers.
template <class Record, Record* Record::*Link, class Handle>
class ChainIteratorRep : public ForwardIteratorRep_<Handle> {
public:
    // Holds a bare pointer and keeps nothing alive: step past a record before removing it. A null
    // position is the end, so an empty chain starts there.
    explicit ChainIteratorRep(Record* position) : position_(position) {}

    ChainIteratorRep* Clone() const override { return new ChainIteratorRep(*this); }
    Handle Current() const override
    {
        if (!position_)
            throw std::logic_error("the iterator is at its end");
        return EntryRep_EX_Temporary::HandleOf(position_);
    }
    void Advance() override
    {
        if (position_)
            position_ = position_->*Link;
    }
    bool Equals(const ForwardIteratorRep_<Handle>& other) const override
    {
        // The type test must come first, as it makes the cast valid. The link is part of the type,
        // so iterators over the entry's list and over a CF group differ even when they stand on
        // the same record.
        return typeid(other) == typeid(*this) && static_cast<const ChainIteratorRep&>(other).position_ == position_;
    }
    bool AtEnd() const override { return position_ == nullptr; }

private:
    Record* position_;
};

using FinePOSesInEntryIteratorRep_EX_Temporary = ChainIteratorRep<TemporaryFinePOS, &TemporaryFinePOS::next, FinePOS_EX>;
using CFIteratorRep_EX_Temporary = ChainIteratorRep<TemporaryFinePOS, &TemporaryFinePOS::nextMember, FinePOS_EX>;
using ParaphrasesInFinePOSIteratorRep_EX_Temporary =
    ChainIteratorRep<TemporaryParaphrase, &TemporaryParaphrase::next, Paraphrase_EX>;

} // namespace

// Frees the record's own paraphrases but leaves its CF group alone, so LeaveGroup has to be called
// before the delete.
TemporaryFinePOS::~TemporaryFinePOS() { FreeParaphrases(paraphrases); }

// Const because only the shared count changes, not the entry itself. The count goes up before the
// caller does its work, so a call that then throws or sets an equal value is counted too.
TemporaryFinePOS* EntryRep_EX_Temporary::ChangedRecord(Locator f) const
{
    ++*changes_;
    return RecordAt(f);
}

TemporaryParaphrase* EntryRep_EX_Temporary::ChangedParaphrase(Locator p) const
{
    ++*changes_;
    return ParaphraseAt(p);
}

// Only links change hands; items and paraphrases stay in the record that holds them.
void TemporaryFinePOS::LeaveGroup()
{
    // In a group A, B, C led by A, A leaving makes B the leader of B and C. B's link to C already
    // stands, so the chain needs no repair.
    if (IsLeader()) {
        for (TemporaryFinePOS* member = nextMember; member; member = member->nextMember)
            member->leader = nextMember;
    } else {
        // The chain has no back links, so the member before this one is found by walking from the
        // leader.
        TemporaryFinePOS* before = leader;
        while (before->nextMember != this)
            before = before->nextMember;
        before->nextMember = nextMember;
    }
    leader = this;
    nextMember = nullptr;
}

void TemporaryFinePOS::JoinGroup(TemporaryFinePOS* newLeader)
{
    // A member already under this leader keeps its place in the chain.
    if (leader == newLeader)
        return;
    // This must come before the leader test below: if A leads B and A joins B, A's leaving already
    // makes B a leader. A new leader that is still a member of some group is then taken out of it
    // and starts a group of its own.
    LeaveGroup();
    if (!newLeader->IsLeader())
        newLeader->LeaveGroup();
    leader = newLeader;
    nextMember = newLeader->nextMember;
    newLeader->nextMember = this;
}

// The count is shared and not reached through the dictionary pointer, so counting a change does
// not need the dictionary to be alive.
EntryRep_EX_Temporary::EntryRep_EX_Temporary(DictionaryRep_EX_Temporary* dictionary, std::string_view headword)
    : dictionary_(dictionary), changes_(dictionary->ChangeCount()), headword_(headword)
{
}

EntryRep_EX_Temporary::~EntryRep_EX_Temporary()
{
    while (finePOSes_) {
        TemporaryFinePOS* record = finePOSes_;
        finePOSes_ = record->next;
        // Without this, the other members of the group, which may belong to other entries, would
        // keep pointers to a freed record.
        record->LeaveGroup();
        delete record;
    }
}

// The entry comes from the record and not from the caller, because a CF leader may belong to
// another entry than the member it was reached from.
FinePOS_EX EntryRep_EX_Temporary::HandleOf(TemporaryFinePOS* record)
{
    return FinePOS_EX(Entry_EX(record->entry), LocatorOf(record));
}

Paraphrase_EX EntryRep_EX_Temporary::HandleOf(TemporaryParaphrase* paraphrase)
{
    return Paraphrase_EX(Entry_EX(paraphrase->finePOS->entry), LocatorOf(paraphrase));
}

Dictionary_EX EntryRep_EX_Temporary::GetDictionary() const { return Dictionary_EX(dictionary_); }
DictionaryLearningInterface_* EntryRep_EX_Temporary::GetDictionaryLearning() const
{
    return dictionary_->LearningInterface();
}

int EntryRep_EX_Temporary::GetHeadwordLength() const { return static_cast<int>(headword_.size()); }

// Fills exactly size bytes and adds no terminator when the headword is as long or longer: "book"
// into 6 bytes gives four letters and two zeros, into 3 bytes just "boo".
void EntryRep_EX_Temporary::CopyHeadword(char* buffer, std::size_t size) const
{
    const std::size_t copied = std::min(size, headword_.size());
    std::copy_n(headword_.begin(), copied, buffer);
    std::fill_n(buffer + copied, size - copied, '\0');
}

const char* EntryRep_EX_Temporary::GetHeadwordText() const { return headword_.c_str(); }

// Identity, not spelling: a dictionary may hold several entries with equal headwords.
bool EntryRep_EX_Temporary::IsSameEntry(const EntryRep_EX& other) const { return &other == this; }

ForwardIterator<FinePOS_EX> EntryRep_EX_Temporary::GetFinePOSes() const
{
    return ForwardIterator<FinePOS_EX>(new FinePOSesInEntryIteratorRep_EX_Temporary(finePOSes_));
}

FinePOS_EX EntryRep_EX_Temporary::AddFinePOS()
{
    // Counted by hand, as there is no record yet to pass to ChangedRecord.
    ++*changes_;
    auto* record = new TemporaryFinePOS(this);
    record->next = finePOSes_;
    finePOSes_ = record;
    return HandleOf(record);
}

void EntryRep_EX_Temporary::RemoveFinePOS(const FinePOS_EX& finePOS)
{
    TemporaryFinePOS* record = ChangedRecord(finePOS.GetLocator());
    // Learning() is null until the interface has been asked for, and then no value can have been
    // learned.
    if (auto* learning = dictionary_->Learning())
        learning->ForgetFirstOfFinePOS(finePOS);
    // The link is the address of the pointer that leads to a record, so the head of the list and a
    // later record are unlinked alike. A record that is not in this entry's list is left as it is.
    for (TemporaryFinePOS** link = &finePOSes_; *link; link = &(*link)->next) {
        if (*link == record) {
            *link = record->next;
            record->LeaveGroup();
            delete record;
            // The loop must not step on: *link is now the following record, or null when the last
            // one was removed.
            return;
        }
    }
}

FinePOS_EX EntryRep_EX_Temporary::GetCFLeader(Locator f) const { return HandleOf(RecordAt(f)->leader); }

// Either record may be in a group already; JoinGroup takes both out of their old groups where
// needed.
void EntryRep_EX_Temporary::JoinCF(Locator f, const FinePOS_EX& leader)
{
    ChangedRecord(f)->JoinGroup(RecordAt(leader.GetLocator()));
}

// Starts at the leader whichever member is asked, then gives the member that joined last first. A
// record in no group leads itself and is the one result.
ForwardIterator<FinePOS_EX> EntryRep_EX_Temporary::GetCFMembers(Locator f) const
{
    return ForwardIterator<FinePOS_EX>(new CFIteratorRep_EX_Temporary(RecordAt(f)->leader));
}

WORD EntryRep_EX_Temporary::GetSourcePOS(Locator f) const { return RecordAt(f)->sourcePOS; }
void EntryRep_EX_Temporary::SetSourcePOS(Locator f, WORD pos) { ChangedRecord(f)->sourcePOS = pos; }
bool EntryRep_EX_Temporary::GetFinePOSFlagA(Locator f) const { return RecordAt(f)->flagA; }
void EntryRep_EX_Temporary::SetFinePOSFlagA(Locator f, bool value) { ChangedRecord(f)->flagA = value; }
bool EntryRep_EX_Temporary::GetFinePOSFlagB(Locator f) const { return RecordAt(f)->flagB; }
void EntryRep_EX_Temporary::SetFinePOSFlagB(Locator f, bool value) { ChangedRecord(f)->flagB = value; }
int EntryRep_EX_Temporary::GetFinePOSClass(Locator f) const { return RecordAt(f)->finePOSClass; }
void EntryRep_EX_Temporary::SetFinePOSClass(Locator f, int value)
{
    // Kept in the range -8 to 7.
    ChangedRecord(f)->finePOSClass = SignedBits(value, 4);
}
bool EntryRep_EX_Temporary::GetParaphraseFlagA(Locator p) const { return ParaphraseAt(p)->flagA; }
bool EntryRep_EX_Temporary::GetFinePOSFlagC(Locator f) const { return RecordAt(f)->flagC; }
void EntryRep_EX_Temporary::SetParaphraseFlagA(Locator p, bool value) { ChangedParaphrase(p)->flagA = value; }
void EntryRep_EX_Temporary::SetFinePOSFlagC(Locator f, bool value) { ChangedRecord(f)->flagC = value; }
bool EntryRep_EX_Temporary::GetFinePOSFlagD(Locator f) const { return RecordAt(f)->flagD; }
void EntryRep_EX_Temporary::SetFinePOSFlagD(Locator f, bool value) { ChangedRecord(f)->flagD = value; }
bool EntryRep_EX_Temporary::GetFinePOSFlagE(Locator f) const { return RecordAt(f)->flagE; }
void EntryRep_EX_Temporary::SetFinePOSFlagE(Locator f, bool value) { ChangedRecord(f)->flagE = value; }
bool EntryRep_EX_Temporary::GetFinePOSFlagF(Locator f) const { return RecordAt(f)->flagF; }
void EntryRep_EX_Temporary::SetFinePOSFlagF(Locator f, bool value) { ChangedRecord(f)->flagF = value; }
bool EntryRep_EX_Temporary::GetFinePOSFlagG(Locator f) const { return RecordAt(f)->flagG; }
void EntryRep_EX_Temporary::SetFinePOSFlagG(Locator f, bool value) { ChangedRecord(f)->flagG = value; }
SHORT EntryRep_EX_Temporary::GetParaphraseWeight(Locator p) const { return ParaphraseAt(p)->weight; }
SHORT EntryRep_EX_Temporary::GetFinePOSWeight(Locator f) const { return RecordAt(f)->weight; }
void EntryRep_EX_Temporary::SetParaphraseWeight(Locator p, SHORT weight) { ChangedParaphrase(p)->weight = weight; }
void EntryRep_EX_Temporary::SetFinePOSWeight(Locator f, SHORT weight) { ChangedRecord(f)->weight = weight; }
SourceSubPOS EntryRep_EX_Temporary::GetSourceSubPOS(Locator f) const { return RecordAt(f)->subPOS; }
void EntryRep_EX_Temporary::SetSourceSubPOS(Locator f, const SourceSubPOS& texts)
{
    auto& stored = ChangedRecord(f)->subPOS;
    stored = texts;
    // The stored copy is terminated by force, so a text that fills its whole array loses its last
    // character and readers of the pointer below still find an end.
    for (auto& text : stored.texts)
        text.back() = '\0';
}
// Points into the record itself: it shows later changes and ends with the record.
const SourceSubPOS* EntryRep_EX_Temporary::GetSourceSubPOSText(Locator f) const { return &RecordAt(f)->subPOS; }

// Members answer with their leader's items, but setting them through a member throws, so that one
// member cannot change the whole group unnoticed.
int EntryRep_EX_Temporary::GetFinePOSItemCount(Locator f) const
{
    return static_cast<int>(RecordAt(f)->leader->items.size());
}

FinePOSItems EntryRep_EX_Temporary::GetFinePOSItems(Locator f) const { return RecordAt(f)->leader->items; }

void EntryRep_EX_Temporary::SetFinePOSItems(Locator f, const FinePOSItems& items)
{
    TemporaryFinePOS* record = ChangedRecord(f);
    if (!record->IsLeader())
        throw CannotSetThatOnCF();
    record->items = items;
}

ForwardIterator<Paraphrase_EX> EntryRep_EX_Temporary::GetParaphrases(Locator f) const
{
    return ForwardIterator<Paraphrase_EX>(new ParaphrasesInFinePOSIteratorRep_EX_Temporary(RecordAt(f)->leader->paraphrases));
}

// A member that is not the leader is refused, since GetParaphrases reads the leader's list and
// would not show a paraphrase hung on the member.
Paraphrase_EX EntryRep_EX_Temporary::AddParaphrase(Locator f)
{
    TemporaryFinePOS* record = ChangedRecord(f);
    if (!record->IsLeader())
        throw CannotSetThatOnCF();
    auto* paraphrase = new TemporaryParaphrase;
    paraphrase->finePOS = record;
    paraphrase->next = record->paraphrases;
    record->paraphrases = paraphrase;
    return HandleOf(paraphrase);
}

void EntryRep_EX_Temporary::RemoveParaphrase(Locator f, const Paraphrase_EX& paraphrase)
{
    TemporaryFinePOS* record = ChangedRecord(f);
    if (!record->IsLeader())
        throw CannotSetThatOnCF();
    if (auto* learning = dictionary_->Learning())
        learning->ForgetFirstOfParaphrase(paraphrase);
    // The locator is only compared with the records in the list, so a paraphrase of another
    // FinePOS is not found and not deleted.
    TemporaryParaphrase* target = ParaphraseAt(paraphrase.GetLocator());
    for (TemporaryParaphrase** link = &record->paraphrases; *link; link = &(*link)->next) {
        if (*link == target) {
            *link = target->next;
            delete target;
            return;
        }
    }
}

FinePOS_EX EntryRep_EX_Temporary::GetParaphraseFinePOS(Locator p) const { return HandleOf(ParaphraseAt(p)->finePOS); }

// Worked out anew at each call from the translation, the pattern and the source POS of the owning
// record, which need not be the CF member the paraphrase was reached through.
std::string EntryRep_EX_Temporary::GetTranslationInflection(Locator p) const
{
    const TemporaryParaphrase* paraphrase = ParaphraseAt(p);
    return BuildTranslationInflection(GetTranslation(p), paraphrase->pattern, paraphrase->finePOS->sourcePOS);
}

// Accepts the text and drops it without counting a change, because the inflection is derived from
// other fields and has no storage.
void EntryRep_EX_Temporary::SetTranslationInflection(Locator, std::string_view) {}

std::string EntryRep_EX_Temporary::GetTranslation(Locator p) const
{
    const auto& translation = ParaphraseAt(p)->translation;
    return translation ? std::string(*translation) : std::string();
}

void EntryRep_EX_Temporary::SetTranslation(Locator p, std::string_view text)
{
    // An empty text is stored as an empty translation, though GetTranslation answers the same for
    // that and for none.
    ChangedParaphrase(p)->translation.emplace(text);
}

int EntryRep_EX_Temporary::GetTranslationInflectionPattern(Locator p) const { return ParaphraseAt(p)->pattern; }

void EntryRep_EX_Temporary::SetTranslationInflectionPattern(Locator p, int pattern)
{
    // Kept in the range -512 to 511: 600 has the sign bit 512 set and is stored as 600 - 1024 =
    // -424.
    ChangedParaphrase(p)->pattern = SignedBits(pattern, 10);
}

DWORD EntryRep_EX_Temporary::GetParaphraseWord(Locator p) const { return ParaphraseAt(p)->word; }
void EntryRep_EX_Temporary::SetParaphraseWord(Locator p, DWORD word) { ChangedParaphrase(p)->word = word; }

SemanticSlots EntryRep_EX_Temporary::GetSemanticSlots(Locator p) const
{
    SemanticSlots slots{};
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].CopyFrom(ParaphraseAt(p)->slots[i]);
    return slots;
}

void EntryRep_EX_Temporary::SetSemanticSlots(Locator p, const SemanticSlots& slots)
{
    TemporaryParaphrase* paraphrase = ChangedParaphrase(p);
    for (std::size_t i = 0; i < slots.size(); ++i)
        paraphrase->slots[i].CopyFrom(slots[i]);
}

// Gives the stored slots without a copy, so later calls of SetSemanticSlots show through the
// pointer.
const SemanticSlots* EntryRep_EX_Temporary::GetSemanticSlotsPointer(Locator p) const { return &ParaphraseAt(p)->slots; }

AttributeBits EntryRep_EX_Temporary::GetParaphraseAttributeBits(Locator p) const
{
    const auto& attributes = ParaphraseAt(p)->attributes;
    return attributes ? *attributes : AttributeBits{};
}

void EntryRep_EX_Temporary::SetParaphraseAttributeBits(Locator p, const AttributeBits& bits)
{
    // An all-zero set takes no memory. The new set is built before the old one is freed, so bits
    // may refer to the set stored now.
    ChangedParaphrase(p)->attributes = bits.IsZero() ? nullptr : std::make_unique<AttributeBits>(bits);
}

// Null stands for an all-zero set, unlike the getter by value. The next SetParaphraseAttributeBits
// replaces the object and ends the pointer.
const AttributeBits* EntryRep_EX_Temporary::GetParaphraseAttributeBitsPointer(Locator p) const
{
    return ParaphraseAt(p)->attributes.get();
}

std::string EntryRep_EX_Temporary::GetParaphraseNote(Locator p) const
{
    return ParaphraseAt(p)->note.value_or(std::string());
}

// An empty text removes the note, so no note and an empty one are the same to readers.
void EntryRep_EX_Temporary::SetParaphraseNote(Locator p, std::string_view text)
{
    auto& note = ChangedParaphrase(p)->note;
    if (text.empty())
        note.reset();
    else
        note = std::string(text);
}

int EntryRep_EX_Temporary::GetParaphraseClass(Locator p) const { return ParaphraseAt(p)->paraphraseClass; }

void EntryRep_EX_Temporary::SetParaphraseClass(Locator p, int value)
{
    // Kept in the range -4 to 3: 5 is stored as 5 - 8 = -3.
    ChangedParaphrase(p)->paraphraseClass = SignedBits(value, 3);
}

} // namespace enja
