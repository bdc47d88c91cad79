/*
 * Carries the operations of the dictionary, entry, FinePOS and paraphrase handles to the rep
 * objects that do the work, and gives those reps default behaviour. A dictionary or entry handle
 * calls its own rep; a FinePOS or paraphrase is a locator within an entry, so its handle passes
 * that locator to the entry's rep. The defaults build their answers from the rep's other
 * operations, so a kind supplies its own only where it differs. Beyond forwarding, the handles add
 * a lookup length limit, a test for active learning, and identity and domain helpers.
 */
#include "engine/enja/dict/Handles.h"

#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/WordLists.h"

#include <algorithm>

namespace enja {

namespace {

// A null from GetInterface stays null through the cast, and an object that lacks the wanted
// interface gives null too, so callers have one case to test for both.
template <class Interface>
Interface* InterfaceOf(DictionaryRep_EX& dictionary, const char* name)
{
    return dynamic_cast<Interface*>(dictionary.GetInterface(name));
}

} // namespace

// The texts start out all NUL, so each needs only its bytes copied.
SourceSubPOS SourceSubPOS::From(std::string_view first, std::string_view second, std::string_view third)
{
    SourceSubPOS texts;
    const std::string_view given[] = {first, second, third};
    // Each text is cut at kMaxBytes, counted in bytes and not in characters.
    for (std::size_t i = 0; i < texts.texts.size(); ++i)
        std::copy_n(given[i].begin(), std::min(given[i].size(), kMaxBytes), texts.texts[i].begin());
    return texts;
}

// The view points into this object, so it holds only while the object lives and the text is
// unchanged. An index outside the array throws std::out_of_range.
std::string_view SourceSubPOS::Text(int index) const
{
    const auto& text = texts.at(index);
    // The search stops at the end of the array, so a text that fills it without a NUL is still
    // read correctly.
    return {text.data(), static_cast<std::size_t>(std::find(text.begin(), text.end(), '\0') - text.begin())};
}

void SourceSubPOS::SetText(int index, std::string_view text)
{
    auto& stored = texts.at(index);
    // Without the fill, writing "xy" over "abcd" would read back as "xycd". It also means that
    // text must not be a view of this same slot, which would be wiped before the copy.
    stored.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), kMaxBytes), stored.begin());
}

// Defaults of the entry operations that a kind may leave alone.
bool EntryRep_EX::GetFinePOSFlagG(Locator) const { return false; }
bool EntryRep_EX::ListsNewestFirst() const { return false; }

// Answers only for an entry that keeps its texts as a SourceSubPOS; otherwise the caller gets
// nothing and has to use GetSourceSubPOS. The views point into the kept texts and copy nothing, so
// they must not outlive them.
std::optional<SourceSubPOSViews> EntryRep_EX::GetSourceSubPOSViews(Locator f) const
{
    const SourceSubPOS* kept = GetSourceSubPOSText(f);
    if (kept == nullptr)
        return std::nullopt;
    return SourceSubPOSViews{kept->Text(0), kept->Text(1), kept->Text(2)};
}
// The items are those of the CF leader, not of the FinePOS at f, whose own items GetFinePOSItems
// gives.
FinePOSItems EntryRep_EX::GetLeaderItems(Locator f) const { return GetCFLeader(f).GetFinePOSItems(); }

// An empty optional means that the FinePOS has no paraphrase at all; a first paraphrase whose
// slots are empty still gives a value.
std::optional<SemanticSlots> EntryRep_EX::GetFirstParaphraseSlots(Locator f) const
{
    const ForwardIterator<Paraphrase_EX> paraphrases = GetParaphrases(f);
    if (paraphrases.AtEnd())
        return std::nullopt;
    return paraphrases.Current().GetSemanticSlots();
}

// A kind that keeps no flag G reads as false but refuses to be written, even with false. One that
// overrides this setter needs to override the getter as well, or the value set would not be seen.
void EntryRep_EX::SetFinePOSFlagG(Locator, bool) { throw NotSupportedOnReadOnlyDictionary(GetDictionary()); }

int EntryRep_EX::GetReadingGrade(Locator) const { return 0; }

Dictionary_EX::Dictionary_EX(DictionaryRep_EX* rep) : DESharedHandle(rep) {}

WORD Dictionary_EX::GetId() const { return GetRep()->GetId(); }
void Dictionary_EX::SetId(WORD id) const { GetRep()->SetId(id); }
AttributeBits Dictionary_EX::GetAttributeBits() const { return GetRep()->GetAttributeBits(); }
void Dictionary_EX::SetAttributeBits(const AttributeBits& bits) const { GetRep()->SetAttributeBits(bits); }

ForwardIterator<Entry_EX> Dictionary_EX::LookupByText(std::string_view text, MaybeAnyLongerCallback* callback) const
{
    // An over-long text is answered here without asking the rep, so the callback is not called for
    // it either.
    if (text.size() > kMaxLookupBytes)
        return MakeEmptyIterator<Entry_EX>();
    return GetRep()->LookupByText(text.data(), text.size(), callback);
}

// The text must be non-null and NUL-terminated, because its length is measured here.
ForwardIterator<Entry_EX> Dictionary_EX::LookupByText(const char* text, MaybeAnyLongerCallback* callback) const
{
    return LookupByText(std::string_view(text), callback);
}

void Dictionary_EX::CollectByText(std::string_view text, MaybeAnyLongerCallback* callback,
                                  std::vector<Entry_EX>& entries) const
{
    // Keeps the same limit as LookupByText: an over-long text adds nothing and leaves the vector
    // as it was.
    if (text.size() <= kMaxLookupBytes)
        GetRep()->CollectByText(text.data(), text.size(), callback, entries);
}

// Default for kinds without a faster way: it walks the rep's own lookup and appends in that order,
// keeping what the vector already holds. The length limit is tested in the handle and not here, so
// code that calls the rep directly has to test it first.
void DictionaryRep_EX::CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                                     std::vector<Entry_EX>& entries)
{
    for (auto it = LookupByText(text, length, callback); !it.AtEnd(); it.Advance())
        entries.push_back(it.Current());
}

ForwardIterator<Entry_EX> Dictionary_EX::LookupByPrefix(std::string_view text) const
{
    return GetRep()->LookupByPrefix(text);
}

DictionaryInterface_* Dictionary_EX::GetInterface(const char* name) const { return GetRep()->GetInterface(name); }
bool Dictionary_EX::IsWritable() const { return GetRep()->IsWritable(); }
BidirectionalIterator<Entry_EX> Dictionary_EX::Begin() const { return GetRep()->Begin(); }
BidirectionalIterator<Entry_EX> Dictionary_EX::End() const { return GetRep()->End(); }
BidirectionalIterator<Entry_EX> Dictionary_EX::Find(const Entry_EX& entry) const { return GetRep()->Find(entry); }
Entry_EX Dictionary_EX::AddEntry(std::string_view headword) const { return GetRep()->AddEntry(headword); }
void Dictionary_EX::RemoveEntry(const Entry_EX& entry) const { GetRep()->RemoveEntry(entry); }

namespace {

// The interface, or null when it is required active and learning is off.
DictionaryLearningInterface_* ActiveIfRequired(DictionaryLearningInterface_* learning, bool requireActive)
{
    // With requireActive false, an interface whose learning is switched off is still returned, so
    // a caller that passes false cannot take a non-null answer to mean that learning is on.
    if (learning && requireActive && !learning->IsLearningActive())
        return nullptr;
    return learning;
}

} // namespace

// Null has two meanings when requireActive is set: the dictionary has no learning interface, or it
// has one that is inactive.
DictionaryLearningInterface_* Dictionary_EX::GetLearningInterface(bool requireActive) const
{
    return ActiveIfRequired(GetRep()->LearningInterface(), requireActive);
}

DictionaryLearningInterface_* Entry_EX::GetLearningInterface(bool requireActive) const
{
    return ActiveIfRequired(GetRep()->GetDictionaryLearning(), requireActive);
}

// Goes through the entry's dictionary and so shares the pointer that the dictionary's rep
// remembers; the active test is left to the handle.
DictionaryLearningInterface_* EntryRep_EX::GetDictionaryLearning() const
{
    return GetDictionary().GetRep()->LearningInterface();
}

DictionaryLearningInterface_* DictionaryRep_EX::LearningInterface()
{
    // The acquire here pairs with the release below, so a thread that sees the pointer also sees
    // what was written before it was stored. Two threads may both miss and both search, which does
    // no harm while GetInterface gives them the same object.
    DictionaryLearningInterface_* learning = foundLearning_.load(std::memory_order_acquire);
    if (!learning) {
        learning = dynamic_cast<DictionaryLearningInterface_*>(GetInterface("DictionaryLearningInterface"));
        // Only a found interface is remembered; a dictionary without one is asked again at each
        // call. Nothing here resets the pointer, so the interface must stay valid for as long as
        // the rep is used.
        if (learning)
            foundLearning_.store(learning, std::memory_order_release);
    }
    return learning;
}

AlmightyIdiomInterface_* Dictionary_EX::GetAlmightyIdiomInterface() const
{
    return GetRep()->GetAlmightyIdiomInterface();
}

CannotBeginSentInterface_* Dictionary_EX::GetCannotBeginSentInterface() const
{
    return GetRep()->GetCannotBeginSentInterface();
}

CannotEndSentInterface_* Dictionary_EX::GetCannotEndSentInterface() const
{
    return GetRep()->GetCannotEndSentInterface();
}

CannotBeginAndEndSentInterface_* Dictionary_EX::GetCannotBeginAndEndSentInterface() const
{
    return GetRep()->GetCannotBeginAndEndSentInterface();
}

CanUseUpPeriodInterface_* Dictionary_EX::GetCanUseUpPeriodInterface() const
{
    return GetRep()->GetCanUseUpPeriodInterface();
}

SingleWordsWithPeriodsInterface_* Dictionary_EX::GetSingleWordsWithPeriodsInterface() const
{
    return GetRep()->GetSingleWordsWithPeriodsInterface();
}

LowerCaseWordsInterface_* Dictionary_EX::GetLowerCaseWordsInterface() const
{
    return GetRep()->GetLowerCaseWordsInterface();
}

GrammaticalFormWordsInterface_* Dictionary_EX::GetGrammaticalFormWordsInterface() const
{
    return GetRep()->GetGrammaticalFormWordsInterface();
}

AlmightyIdiomInterface_* DictionaryRep_EX::GetAlmightyIdiomInterface()
{
    // The trailing underscore is part of this name, unlike the name used for the learning
    // interface above; GetInterface has to be given the exact spelling it knows.
    return InterfaceOf<AlmightyIdiomInterface_>(*this, "AlmightyIdiomInterface_");
}

CannotBeginSentInterface_* DictionaryRep_EX::GetCannotBeginSentInterface()
{
    // The name comes from the word list class, as in the functions below, so that the lookup and
    // the list cannot drift apart.
    return InterfaceOf<CannotBeginSentInterface_>(*this, CannotBeginSentList::kName);
}

CannotEndSentInterface_* DictionaryRep_EX::GetCannotEndSentInterface()
{
    return InterfaceOf<CannotEndSentInterface_>(*this, CannotEndSentList::kName);
}

CannotBeginAndEndSentInterface_* DictionaryRep_EX::GetCannotBeginAndEndSentInterface()
{
    return InterfaceOf<CannotBeginAndEndSentInterface_>(*this, CannotBeginAndEndSentList::kName);
}

CanUseUpPeriodInterface_* DictionaryRep_EX::GetCanUseUpPeriodInterface()
{
    return InterfaceOf<CanUseUpPeriodInterface_>(*this, CanUseUpPeriodList::kName);
}

SingleWordsWithPeriodsInterface_* DictionaryRep_EX::GetSingleWordsWithPeriodsInterface()
{
    return InterfaceOf<SingleWordsWithPeriodsInterface_>(*this, SingleWordsWithPeriodsList::kName);
}

LowerCaseWordsInterface_* DictionaryRep_EX::GetLowerCaseWordsInterface()
{
    return InterfaceOf<LowerCaseWordsInterface_>(*this, LowerCaseWordsList::kName);
}

GrammaticalFormWordsInterface_* DictionaryRep_EX::GetGrammaticalFormWordsInterface()
{
    return InterfaceOf<GrammaticalFormWordsInterface_>(*this, GrammaticalFormWordsList::kName);
}

Entry_EX::Entry_EX(EntryRep_EX* rep) : DESharedHandle(rep) {}

Dictionary_EX Entry_EX::GetDictionary() const { return GetRep()->GetDictionary(); }
int Entry_EX::GetHeadwordLength() const { return GetRep()->GetHeadwordLength(); }
void Entry_EX::CopyHeadword(char* buffer, std::size_t size) const { GetRep()->CopyHeadword(buffer, size); }
const char* Entry_EX::GetHeadwordText() const { return GetRep()->GetHeadwordText(); }

std::string Entry_EX::GetHeadword() const
{
    // A rep that can show its headword as stored text saves the copy into the buffer; null sends
    // the call on to CopyHeadword.
    if (const char* text = GetHeadwordText())
        return text;
    // The buffer starts uninitialised, so CopyHeadword must itself end a headword shorter than the
    // buffer. The NUL put in the last byte covers one that fills it, so at most kMaxLookupBytes
    // bytes are returned by this path.
    char buffer[kMaxLookupBytes + 1];
    CopyHeadword(buffer, sizeof buffer);
    buffer[kMaxLookupBytes] = '\0';
    return buffer;
}

// The rep decides what counts as the same entry, so two different rep objects may be equal here.
// IsSame of a FinePOS or paraphrase is stricter and compares rep addresses.
bool Entry_EX::IsSameEntry(const Entry_EX& other) const { return GetRep()->IsSameEntry(*other.GetRep()); }
ForwardIterator<FinePOS_EX> Entry_EX::GetFinePOSes() const { return GetRep()->GetFinePOSes(); }
bool Entry_EX::ListsNewestFirst() const { return GetRep()->ListsNewestFirst(); }
FinePOS_EX Entry_EX::AddFinePOS() const { return GetRep()->AddFinePOS(); }
void Entry_EX::RemoveFinePOS(const FinePOS_EX& finePOS) const { GetRep()->RemoveFinePOS(finePOS); }

// The dictionary is read from entry before entry is moved from. Members are initialised in the
// order of their declaration, so dictionary_ has to stay declared ahead of entry_.
FinePOS_EX::FinePOS_EX(Entry_EX entry, Locator locator, BYTE tag)
    : dictionary_(entry.GetDictionary()), entry_(std::move(entry)), locator_(locator), tag_(tag)
{
}

// Takes the dictionary from the caller and so spares the call to the entry. Nothing checks that it
// is the entry's own dictionary; the caller must see to that.
FinePOS_EX::FinePOS_EX(DictionaryRep_EX& dictionary, Entry_EX entry, Locator locator, BYTE tag)
    : dictionary_(&dictionary), entry_(std::move(entry)), locator_(locator), tag_(tag)
{
}

bool FinePOS_EX::IsSame(const FinePOS_EX& other) const
{
    // Handles on two rep objects of one entry compare as different, even with equal locators. The
    // tag takes no part.
    return entry_.GetRep() == other.entry_.GetRep() && locator_ == other.locator_;
}

// This and the operations that follow keep nothing in the handle: each asks the entry's rep
// afresh, so a change made through one handle is seen through another with the same rep and
// locator.
ForwardIterator<Paraphrase_EX> FinePOS_EX::GetParaphrases() const { return entry_->GetParaphrases(locator_); }
Paraphrase_EX FinePOS_EX::AddParaphrase() const { return entry_->AddParaphrase(locator_); }
void FinePOS_EX::RemoveParaphrase(const Paraphrase_EX& paraphrase) const
{
    entry_->RemoveParaphrase(locator_, paraphrase);
}
FinePOS_EX FinePOS_EX::GetCFLeader() const { return entry_->GetCFLeader(locator_); }
void FinePOS_EX::JoinCF(const FinePOS_EX& leader) const { entry_->JoinCF(locator_, leader); }
ForwardIterator<FinePOS_EX> FinePOS_EX::GetCFMembers() const { return entry_->GetCFMembers(locator_); }
WORD FinePOS_EX::GetSourcePOS() const { return entry_->GetSourcePOS(locator_); }
void FinePOS_EX::SetSourcePOS(WORD pos) const { entry_->SetSourcePOS(locator_, pos); }
bool FinePOS_EX::GetFinePOSFlagA() const { return entry_->GetFinePOSFlagA(locator_); }
void FinePOS_EX::SetFinePOSFlagA(bool value) const { entry_->SetFinePOSFlagA(locator_, value); }
bool FinePOS_EX::GetFinePOSFlagB() const { return entry_->GetFinePOSFlagB(locator_); }
void FinePOS_EX::SetFinePOSFlagB(bool value) const { entry_->SetFinePOSFlagB(locator_, value); }
bool FinePOS_EX::GetFinePOSFlagC() const { return entry_->GetFinePOSFlagC(locator_); }
void FinePOS_EX::SetFinePOSFlagC(bool value) const { entry_->SetFinePOSFlagC(locator_, value); }
bool FinePOS_EX::GetFinePOSFlagD() const { return entry_->GetFinePOSFlagD(locator_); }
void FinePOS_EX::SetFinePOSFlagD(bool value) const { entry_->SetFinePOSFlagD(locator_, value); }
bool FinePOS_EX::GetFinePOSFlagE() const { return entry_->GetFinePOSFlagE(locator_); }
void FinePOS_EX::SetFinePOSFlagE(bool value) const { entry_->SetFinePOSFlagE(locator_, value); }
bool FinePOS_EX::GetFinePOSFlagF() const { return entry_->GetFinePOSFlagF(locator_); }
void FinePOS_EX::SetFinePOSFlagF(bool value) const { entry_->SetFinePOSFlagF(locator_, value); }
bool FinePOS_EX::GetFinePOSFlagG() const { return entry_->GetFinePOSFlagG(locator_); }
void FinePOS_EX::SetFinePOSFlagG(bool value) const { entry_->SetFinePOSFlagG(locator_, value); }
int FinePOS_EX::GetFinePOSClass() const { return entry_->GetFinePOSClass(locator_); }
void FinePOS_EX::SetFinePOSClass(int value) const { entry_->SetFinePOSClass(locator_, value); }
SHORT FinePOS_EX::GetFinePOSWeight() const { return entry_->GetFinePOSWeight(locator_); }
void FinePOS_EX::SetFinePOSWeight(SHORT weight) const { entry_->SetFinePOSWeight(locator_, weight); }
SourceSubPOS FinePOS_EX::GetSourceSubPOS() const { return entry_->GetSourceSubPOS(locator_); }
void FinePOS_EX::SetSourceSubPOS(const SourceSubPOS& texts) const { entry_->SetSourceSubPOS(locator_, texts); }
// The answer may be null, as GetConstructionKey and the default GetSourceSubPOSViews allow for;
// GetSourceSubPOS returns a value in its place.
const SourceSubPOS* FinePOS_EX::GetSourceSubPOSText() const { return entry_->GetSourceSubPOSText(locator_); }
std::optional<SourceSubPOSViews> FinePOS_EX::GetSourceSubPOSViews() const
{
    return entry_->GetSourceSubPOSViews(locator_);
}
int FinePOS_EX::GetFinePOSItemCount() const { return entry_->GetFinePOSItemCount(locator_); }
FinePOSItems FinePOS_EX::GetFinePOSItems() const { return entry_->GetFinePOSItems(locator_); }
void FinePOS_EX::SetFinePOSItems(const FinePOSItems& items) const { entry_->SetFinePOSItems(locator_, items); }
int FinePOS_EX::GetReadingGrade() const { return entry_->GetReadingGrade(locator_); }

// Domains are kept on the CF leader, so FinePOSes with the same leader report the same domains.
FinePOSItems FinePOS_EX::GetDomains() const { return entry_->GetLeaderItems(locator_); }

std::optional<SemanticSlots> FinePOS_EX::GetFirstParaphraseSlots() const
{
    return entry_->GetFirstParaphraseSlots(locator_);
}

// Counts by way of the leader handle, while GetDomains uses GetLeaderItems. A kind that overrides
// GetLeaderItems must return as many items as its leader counts, or the two will disagree.
int FinePOS_EX::GetDomainCount() const { return GetCFLeader().GetFinePOSItemCount(); }

DomainBits FinePOS_EX::GetDomainBits() const
{
    DomainBits bits;
    for (const auto& item : GetDomains()) {
        // Values count from 1 and bits from 0: value 1 sets bit 0, and value bits.size() sets the
        // last bit. A value of 0 or one above the size is skipped, which keeps the index in range.
        if (item.value >= 1 && item.value <= bits.size())
            bits.set(item.value - 1);
    }
    return bits;
}

std::string FinePOS_EX::GetConstructionKey(int index) const
{
    // Without kept texts the key is empty whatever the index. With them, an index out of range
    // throws from Text.
    const SourceSubPOS* keys = GetSourceSubPOSText();
    return keys ? std::string(keys->Text(index)) : std::string();
}

// As with FinePOS_EX, the dictionary must be initialised before entry is moved from.
Paraphrase_EX::Paraphrase_EX(Entry_EX entry, Locator locator)
    : dictionary_(entry.GetDictionary()), entry_(std::move(entry)), locator_(locator)
{
}

Paraphrase_EX::Paraphrase_EX(DictionaryRep_EX& dictionary, Entry_EX entry, Locator locator)
    : dictionary_(&dictionary), entry_(std::move(entry)), locator_(locator)
{
}

bool Paraphrase_EX::IsSame(const Paraphrase_EX& other) const
{
    // The same rule as for a FinePOS: one rep object and equal locators.
    return entry_.GetRep() == other.entry_.GetRep() && locator_ == other.locator_;
}

// A cheap test that a list has no repeats, made in one pass. Locators 3, 5, 9 of one entry give
// true; 3, 5, 5 give false, and so do 5, 3, though they are distinct. False therefore means only
// that the order proves nothing. An empty list or a single paraphrase gives true.
bool DistinctInRisingOrder(std::span<const Paraphrase_EX> paraphrases)
{
    // Each paraphrase is compared with the first for its entry and with the one before it for its
    // locator; strictly rising locators cannot repeat.
    for (std::size_t i = 1; i < paraphrases.size(); ++i)
        if (paraphrases[i].GetEntry().GetRep() != paraphrases[0].GetEntry().GetRep() ||
            paraphrases[i].GetLocator() <= paraphrases[i - 1].GetLocator())
            return false;
    return true;
}

// A paraphrase handle does not hold its FinePOS, so the entry has to find it from the locator at
// each call.
FinePOS_EX Paraphrase_EX::GetFinePOS() const { return entry_->GetParaphraseFinePOS(locator_); }
std::string Paraphrase_EX::GetTranslation() const { return entry_->GetTranslation(locator_); }
void Paraphrase_EX::SetTranslation(std::string_view text) const { entry_->SetTranslation(locator_, text); }
std::string Paraphrase_EX::GetTranslationInflection() const { return entry_->GetTranslationInflection(locator_); }
void Paraphrase_EX::SetTranslationInflection(std::string_view text) const
{
    entry_->SetTranslationInflection(locator_, text);
}
int Paraphrase_EX::GetTranslationInflectionPattern() const { return entry_->GetTranslationInflectionPattern(locator_); }
void Paraphrase_EX::SetTranslationInflectionPattern(int pattern) const
{
    entry_->SetTranslationInflectionPattern(locator_, pattern);
}
DWORD Paraphrase_EX::GetParaphraseWord() const { return entry_->GetParaphraseWord(locator_); }
void Paraphrase_EX::SetParaphraseWord(DWORD word) const { entry_->SetParaphraseWord(locator_, word); }
SemanticSlots Paraphrase_EX::GetSemanticSlots() const { return entry_->GetSemanticSlots(locator_); }
void Paraphrase_EX::SetSemanticSlots(const SemanticSlots& slots) const { entry_->SetSemanticSlots(locator_, slots); }
// Gives a pointer where GetSemanticSlots gives a copy, so the caller must not use it after the
// slots it points to are gone.
const SemanticSlots* Paraphrase_EX::GetSemanticSlotsPointer() const
{
    return entry_->GetSemanticSlotsPointer(locator_);
}

AttributeBits Paraphrase_EX::GetParaphraseAttributeBits() const { return entry_->GetParaphraseAttributeBits(locator_); }
void Paraphrase_EX::SetParaphraseAttributeBits(const AttributeBits& bits) const
{
    entry_->SetParaphraseAttributeBits(locator_, bits);
}
const AttributeBits* Paraphrase_EX::GetParaphraseAttributeBitsPointer() const
{
    return entry_->GetParaphraseAttributeBitsPointer(locator_);
}
std::string Paraphrase_EX::GetParaphraseNote() const { return entry_->GetParaphraseNote(locator_); }
void Paraphrase_EX::SetParaphraseNote(std::string_view text) const { entry_->SetParaphraseNote(locator_, text); }
int Paraphrase_EX::GetParaphraseClass() const { return entry_->GetParaphraseClass(locator_); }
void Paraphrase_EX::SetParaphraseClass(int value) const { entry_->SetParaphraseClass(locator_, value); }
bool Paraphrase_EX::GetParaphraseFlagA() const { return entry_->GetParaphraseFlagA(locator_); }
void Paraphrase_EX::SetParaphraseFlagA(bool value) const { entry_->SetParaphraseFlagA(locator_, value); }
// This weight is separate from the FinePOS's weight, which has its own pair of operations; setting
// one here does not touch the other.
SHORT Paraphrase_EX::GetParaphraseWeight() const { return entry_->GetParaphraseWeight(locator_); }
void Paraphrase_EX::SetParaphraseWeight(SHORT weight) const { entry_->SetParaphraseWeight(locator_, weight); }

} // namespace enja
