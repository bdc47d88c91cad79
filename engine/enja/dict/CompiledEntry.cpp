/*
 * Answers questions about one entry by reading its record, and those of its FinePOSes and
 * paraphrases, from the mapped image; the object itself holds just the dictionary pointer and the
 * record's offset. Iterators hand out locators, which callers pass back to the getters, and these
 * load a word of the record and cut out the bits they need. Paraphrase lists and items are looked
 * up through the CF leader first. Semantic slots asked for by pointer are kept by the dictionary,
 * not here. The changing operations end in the dictionary's RefuseChange, which throws.
 */
#include "engine/enja/dict/CompiledEntry.h"

#include "engine/enja/dict/CompiledIterators.h"
#include "engine/enja/dict/CompiledRecords.h"
#include "engine/enja/dict/TranslationInflection.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace enja {

using namespace compiled;

namespace {

// Locators here are offsets into the file, whose offset fields are 25 bits wide, so an offset read
// from such a field fits a DWORD.
DWORD Locator32(Locator locator) { return static_cast<DWORD>(locator); }

// Three empty slots, for a paraphrase that has none.
const SemanticSlots kNoSlots{};

} // namespace

// The locator is taken as given, with no check that an entry record lies there.
EntryRep_EX_Compiled::EntryRep_EX_Compiled(DictionaryRep_EX_Compiled* dictionary, DWORD locator)
    : dictionary_(dictionary), locator_(locator)
{
}

DWORD EntryRep_EX_Compiled::FinePOSWord(Locator f, int index) const
{
    // Qualified because the member of the same name hides the free function. The index counts
    // four-byte words, so 3 is the word at offset 12.
    return compiled::FinePOSWord(Image(), Locator32(f), index);
}

DWORD EntryRep_EX_Compiled::ParaphraseWord(Locator p, int index) const
{
    return compiled::ParaphraseWord(Image(), Locator32(p), index);
}

// Gives the record whose paraphrase list and items stand for f; callers that want f's own flags,
// weight or source POS must not go through it.
DWORD EntryRep_EX_Compiled::Leader(Locator f) const { return CFLeaderOf(Image(), Locator32(f)); }

Dictionary_EX EntryRep_EX_Compiled::GetDictionary() const { return Dictionary_EX(dictionary_); }
DictionaryLearningInterface_* EntryRep_EX_Compiled::GetDictionaryLearning() const
{
    return dictionary_->LearningInterface();
}

// Counts bytes, not characters, and walks the text anew at each call.
int EntryRep_EX_Compiled::GetHeadwordLength() const { return static_cast<int>(std::strlen(GetHeadwordText())); }

// Fills exactly size bytes: the headword cut to fit, then zeros. A headword of size bytes or more
// leaves no NUL at the end: "books" into 4 bytes gives "book" and nothing after it.
void EntryRep_EX_Compiled::CopyHeadword(char* buffer, std::size_t size) const
{
    const char* text = GetHeadwordText();
    const std::size_t length = std::min(std::strlen(text), size);
    std::copy_n(text, length, buffer);
    std::fill(buffer + length, buffer + size, '\0');
}

const char* EntryRep_EX_Compiled::GetHeadwordText() const { return EntryHeadword(Image(), locator_); }

bool EntryRep_EX_Compiled::IsSameEntry(const EntryRep_EX& other) const
{
    // Must come before the cast below, which is valid only for a compiled entry; it also keeps 4.0
    // and 5.0 entries apart.
    if (typeid(other) != typeid(*this))
        return false;
    const auto& entry = static_cast<const EntryRep_EX_Compiled&>(other);
    // Entries are made anew for each look-up, so two objects for one record are told equal by
    // dictionary and offset, not by address.
    return entry.dictionary_ == dictionary_ && entry.locator_ == locator_;
}

ForwardIterator<FinePOS_EX> EntryRep_EX_Compiled::GetFinePOSes() const
{
    // The handle takes a non-const pointer. Casting const away changes nothing in the entry, whose
    // setters all refuse.
    Entry_EX self(const_cast<EntryRep_EX_Compiled*>(this));
    return ForwardIterator<FinePOS_EX>(new FinePOSesInEntryIteratorRep_EX_Compiled(
        Image(), EntryFinePOSList(Image(), locator_), EntryFinePOSCount(Image(), locator_), dictionary_,
        std::move(self)));
}

FinePOS_EX EntryRep_EX_Compiled::GetCFLeader(Locator f) const
{
    const DWORD leader = Leader(f);
    // The entry is found from the leader, not taken to be this one, so the handle and the locator
    // in the result belong together.
    return FinePOS_EX(dictionary_->MakeEntry(FinePOSEntry(Image(), leader)), leader);
}

ForwardIterator<FinePOS_EX> EntryRep_EX_Compiled::GetCFMembers(Locator f) const
{
    // The walk starts from the leader whichever FinePOS of the CF is asked.
    return ForwardIterator<FinePOS_EX>(new CFIteratorRep_EX_Compiled(dictionary_, Leader(f)));
}

WORD EntryRep_EX_Compiled::GetSourcePOS(Locator f) const
{
    // The mask keeps the low 15 bits; the paraphrase count starts at bit 15 of the same word.
    return static_cast<WORD>(FinePOSWord(f, 3) & kSourcePOSMask);
}

bool EntryRep_EX_Compiled::GetFinePOSFlagA(Locator f) const { return Bit(FinePOSWord(f, 0), kFlagABit); }
bool EntryRep_EX_Compiled::GetFinePOSFlagB(Locator f) const { return Bit(FinePOSWord(f, 0), kFlagBBit); }
bool EntryRep_EX_Compiled::GetFinePOSFlagC(Locator f) const { return Bit(FinePOSWord(f, 0), kFlagCBit); }
bool EntryRep_EX_Compiled::GetFinePOSFlagD(Locator f) const { return Bit(FinePOSWord(f, 0), kFlagDBit); }
bool EntryRep_EX_Compiled::GetFinePOSFlagE(Locator f) const { return Bit(FinePOSWord(f, 2), kFlagEBit); }
bool EntryRep_EX_Compiled::GetFinePOSFlagF(Locator f) const { return Bit(FinePOSWord(f, 2), kFlagFBit); }

bool EntryRep_EX_Compiled::GetFinePOSFlagG(Locator f) const
{
    // The bit comes from the layout because 4.0 has no flag G and uses bit 27 for the CF-next
    // word. Its flagGBit of -1 makes Bit answer false.
    return Bit(FinePOSWord(f, 2), Image().GetLayout().flagGBit);
}

int EntryRep_EX_Compiled::GetFinePOSClass(Locator f) const
{
    // Bits 25 to 27, giving 0 to 7; flag A starts right above them.
    return static_cast<int>((FinePOSWord(f, 0) >> kFinePOSClassShift) & 7);
}

int EntryRep_EX_Compiled::GetReadingGrade(Locator f) const
{
    return static_cast<int>((FinePOSWord(f, 3) >> kReadingGradeShift) & 3);
}

// The low half-word is signed: 0xFFFE reads as -2.
SHORT EntryRep_EX_Compiled::GetFinePOSWeight(Locator f) const { return static_cast<SHORT>(FinePOSWord(f, 1) & 0xFFFF); }

SourceSubPOS EntryRep_EX_Compiled::GetSourceSubPOS(Locator f) const
{
    return DecodeSubPOS(Image(), SubPOSBlockOf(Image(), Locator32(f)));
}

const SourceSubPOS* EntryRep_EX_Compiled::GetSourceSubPOSText(Locator f) const
{
    // One object serves all calls on a thread, whatever the entry or dictionary, so two results
    // held together point to the same fields. Copy the first before asking for a second.
    thread_local SourceSubPOS fields;
    fields = GetSourceSubPOS(f);
    return &fields;
}

std::optional<SourceSubPOSViews> EntryRep_EX_Compiled::GetSourceSubPOSViews(Locator f) const
{
    return DecodeSubPOSViews(Image(), SubPOSBlockOf(Image(), Locator32(f)));
}

int EntryRep_EX_Compiled::GetFinePOSItemCount(Locator f) const
{
    const DWORD array = ItemArrayOf(Image(), Leader(f));
    // The array's first byte is its item count; offset 0 means that there is no array.
    return array ? Image().Byte(array) : 0;
}

FinePOSItems EntryRep_EX_Compiled::GetFinePOSItems(Locator f) const
{
    const DWORD array = ItemArrayOf(Image(), Leader(f));
    return array ? DecodeItems(Image(), array) : FinePOSItems{};
}

FinePOSItems EntryRep_EX_Compiled::GetLeaderItems(Locator f) const
{
    // Leader is applied twice because GetFinePOSItems applies it once more to the leader that
    // GetCFLeader returns.
    const DWORD array = ItemArrayOf(Image(), Leader(Leader(f)));
    return array ? DecodeItems(Image(), array) : FinePOSItems{};
}

std::optional<SemanticSlots> EntryRep_EX_Compiled::GetFirstParaphraseSlots(Locator f) const
{
    const DWORD leader = Leader(f);
    const DWORD first = ParaphraseListOf(Image(), leader);
    // The list ends where the iterator over it would end: four bytes a paraphrase on.
    const DWORD end = first + 4 * ParaphraseCountOf(Image(), leader);
    // No paraphrases at all gives nullopt, whereas a first paraphrase without slots gives three
    // empty ones.
    if (end == first)
        return std::nullopt;
    // The list is a row of words, each the locator of a paraphrase record.
    return GetSemanticSlots(Image().Word(first));
}

ForwardIterator<Paraphrase_EX> EntryRep_EX_Compiled::GetParaphrases(Locator f) const
{
    // The list and count must both come from the leader, though the iterator is handed this entry.
    const DWORD leader = Leader(f);
    Entry_EX self(const_cast<EntryRep_EX_Compiled*>(this));
    return ForwardIterator<Paraphrase_EX>(new ParaphrasesInFinePOSIteratorRep_EX_Compiled(
        Image(), ParaphraseListOf(Image(), leader), ParaphraseCountOf(Image(), leader), dictionary_,
        std::move(self)));
}

FinePOS_EX EntryRep_EX_Compiled::GetParaphraseFinePOS(Locator p) const
{
    // Word 1 holds the FinePOS's offset in its low 25 bits; the mask drops the rest.
    return FinePOS_EX(Entry_EX(const_cast<EntryRep_EX_Compiled*>(this)), Offset25(ParaphraseWord(p, 1)));
}

std::string EntryRep_EX_Compiled::GetTranslationInflection(Locator p) const
{
    // The inflection is built at each call from the translation, its pattern and the source POS of
    // the FinePOS that the paraphrase's word 1 names.
    return BuildTranslationInflection(GetTranslation(p), GetTranslationInflectionPattern(p),
                                      GetSourcePOS(Offset25(ParaphraseWord(p, 1))));
}

// Word 2 also holds, from bit 25 up, the marks of the optional words, so the offset must be masked
// before use.
std::string EntryRep_EX_Compiled::GetTranslation(Locator p) const { return Image().Text(Offset25(ParaphraseWord(p, 2))); }

int EntryRep_EX_Compiled::GetTranslationInflectionPattern(Locator p) const
{
    // kMaxPattern, 511, doubles as the nine-bit mask. A word 3 of 0x0A050003 holds weight 3,
    // pattern 5, class 1 and flag A set.
    return static_cast<int>((ParaphraseWord(p, 3) >> kPatternShift) & kMaxPattern);
}

DWORD EntryRep_EX_Compiled::GetParaphraseWord(Locator p) const { return ParaphraseWord(p, 0); }

SHORT EntryRep_EX_Compiled::GetParaphraseWeight(Locator p) const
{
    return static_cast<SHORT>(ParaphraseWord(p, 3) & 0xFFFF);
}

int EntryRep_EX_Compiled::GetParaphraseClass(Locator p) const
{
    return static_cast<int>((ParaphraseWord(p, 3) >> kParaphraseClassShift) & 3);
}

bool EntryRep_EX_Compiled::GetParaphraseFlagA(Locator p) const { return Bit(ParaphraseWord(p, 3), kParaphraseFlagABit); }

SemanticSlots EntryRep_EX_Compiled::GetSemanticSlots(Locator p) const
{
    // Block 0 means that the paraphrase has no slots word.
    const DWORD block = ParaphraseOptional(Image(), Locator32(p), kSlotsWordBit);
    return block ? DecodeSlots(Image(), block) : kNoSlots;
}

// The slots are decoded from the file once and kept by the dictionary, so the pointer
// stays valid as long as the dictionary, as a pointer into the file would.
const SemanticSlots* EntryRep_EX_Compiled::GetSemanticSlotsPointer(Locator p) const
{
    const DWORD block = ParaphraseOptional(Image(), Locator32(p), kSlotsWordBit);
    // A paraphrase without a block gets the shared kNoSlots, not null, and adds nothing to the
    // kept slots.
    return block ? dictionary_->KeptSlots(block) : &kNoSlots;
}

AttributeBits EntryRep_EX_Compiled::GetParaphraseAttributeBits(Locator p) const
{
    // Optional words are packed without gaps: with slots and attributes but no note, the
    // attributes word lies at offset 20, not 24.
    const DWORD block = ParaphraseOptional(Image(), Locator32(p), kAttributesWordBit);
    return block ? Image().Attributes(block) : AttributeBits{};
}

// Null even when the paraphrase has attribute bits, since no decoded set is kept to point to;
// GetParaphraseAttributeBits gives them by value.
const AttributeBits* EntryRep_EX_Compiled::GetParaphraseAttributeBitsPointer(Locator) const { return nullptr; }

std::string EntryRep_EX_Compiled::GetParaphraseNote(Locator p) const
{
    const DWORD note = ParaphraseOptional(Image(), Locator32(p), kNoteWordBit);
    return note ? Image().Text(note) : std::string();
}

// RefuseChange is declared noreturn, so the operations here that have a result need no return
// statement. Arguments are not looked at: setting a value equal to the present one throws too.
FinePOS_EX EntryRep_EX_Compiled::AddFinePOS() { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::RemoveFinePOS(const FinePOS_EX&) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::JoinCF(Locator, const FinePOS_EX&) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetSourcePOS(Locator, WORD) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagA(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagB(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSClass(Locator, int) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetParaphraseFlagA(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagC(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagD(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagE(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagF(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSFlagG(Locator, bool) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetParaphraseWeight(Locator, SHORT) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSWeight(Locator, SHORT) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetSourceSubPOS(Locator, const SourceSubPOS&) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetFinePOSItems(Locator, const FinePOSItems&) { dictionary_->RefuseChange(); }
Paraphrase_EX EntryRep_EX_Compiled::AddParaphrase(Locator) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::RemoveParaphrase(Locator, const Paraphrase_EX&) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetTranslationInflection(Locator, std::string_view) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetTranslation(Locator, std::string_view) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetTranslationInflectionPattern(Locator, int) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetParaphraseWord(Locator, DWORD) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetSemanticSlots(Locator, const SemanticSlots&) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetParaphraseAttributeBits(Locator, const AttributeBits&) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetParaphraseNote(Locator, std::string_view) { dictionary_->RefuseChange(); }
void EntryRep_EX_Compiled::SetParaphraseClass(Locator, int) { dictionary_->RefuseChange(); }

} // namespace enja
