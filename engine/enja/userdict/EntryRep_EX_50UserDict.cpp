/*
 * Presents one inflected form of a user-dictionary record as a read-only engine entry with a
 * single fine part of speech and a single paraphrase. The constructor reads the descriptor and the
 * form, finds the grammar class row and derives the headword; the other values are read from the
 * record or worked out from that row on each call. Related forms are further entries over the same
 * record with another form index. Features a user record does not hold answer with zero, false,
 * null or empty values, and setters throw.
 */
#include "engine/enja/userdict/EntryRep_EX_50UserDict.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/SjisText.h"
#include "engine/enja/dict/UserSemantics.h"
#include "engine/enja/userdict/DictionaryRep_EX_50UserDict.h"
#include "engine/enja/userdict/UDEntryInOSS_EX.h"

#include <algorithm>
#include <cstring>

namespace enja {

namespace {

// Compared with the source part of speech of the feature row to decide whether an entry gets the
// noun defaults for its semantic slots.
constexpr int kNounSourcePOS = 22;

// An entry of the descriptor's part of speech and subtypes, for the counts that depend on them.
UDEntryInOSS_EX ShapeOf(const UDPOSDescriptor& descriptor)
{
    // Only the part of speech and the subtypes are filled in, so the result serves for the word
    // and slot counts and not as a full entry.
    UDEntryInOSS_EX shape;
    shape.partOfSpeech = descriptor.grossPOS;
    shape.verbSubtype = static_cast<DWORD>(descriptor.verbSubtype);
    shape.prepositionSubtype = descriptor.prepositionSubtype;
    shape.adjectiveSubtype = descriptor.adjectiveSubtype;
    return shape;
}

// The form with every blank as "_", walking whole Shift-JIS characters.
std::string WithUnderscores(std::string_view form)
{
    std::string out(form);
    for (std::size_t i = 0; i < out.size();) {
        std::size_t length = ByteLengthOfCharacters(std::string_view(out).substr(i), 1);
        // One byte replaces one byte, so the positions of the later characters do not move.
        if (length == 1 && out[i] == ' ')
            out[i] = '_';
        // Steps at least one byte even if the measured length is 0; otherwise the loop would never
        // end.
        i += std::max<std::size_t>(length, 1);
    }
    return out;
}

// A placeholder's word with its first byte made a lower-case letter, or "q" for any
// first byte that is no letter.
std::string AsSubPOSWord(std::string word)
{
    // An empty word has no first byte to change and is returned as it is.
    if (word.empty())
        return word;
    // Only the first byte changes: "Take" becomes "take", "3rd" becomes "qrd" and "USA" becomes
    // "uSA".
    char& first = word[0];
    if (first >= 'A' && first <= 'Z')
        first = static_cast<char>(first - 'A' + 'a');
    else if (!(first >= 'a' && first <= 'z'))
        first = 'q';
    return word;
}

const AttributeBits& ZeroAttributeBits()
{
    // A single static object, so the pointer handed out by GetParaphraseAttributeBitsPointer stays
    // valid after the entry is gone.
    static const AttributeBits zero;
    return zero;
}

} // namespace

// Cuts the trailing words that the part of speech keeps out of the key, one blank at a time from
// the end. With a cut of 1, "look up" gives "look". With a cut of 2 the second search finds no
// blank, and the whole form "look up" is returned, not the partly cut one.
std::string UDHeadwordFromForm(std::string_view form, const UDPOSDescriptor& descriptor)
{
    int cut = ShapeOf(descriptor).TrailingWordsOutOfKey();
    std::size_t end = form.size();
    for (int found = 0; found < cut; ++found) {
        // With end at 0, which a leading blank can cause, end - 1 would wrap to the largest size
        // and the search would start again from the end of the form.
        std::size_t blank = end == 0 ? std::string_view::npos : form.rfind(' ', end - 1);
        if (blank == std::string_view::npos)
            return std::string(form);
        end = blank;
    }
    return std::string(form.substr(0, end));
}

EntryRep_EX_50UserDict::EntryRep_EX_50UserDict(DictionaryRep_EX_50UserDict* dictionary, const UDFileRefs& refs,
                                               com::ComPtr<IUDEntryGroup> record, int formIndex)
    : dictionary_(dictionary), refs_(refs), record_(std::move(record)), formIndex_(formIndex)
{
    // Read through the member, because the parameter was moved from in the initialiser list and is
    // empty by now.
    IUDEntryGroup& group = *record_;
    descriptor_ = {static_cast<int>(RecordNumber(group, &IUDEntryGroup::get_GrossPOS)), formIndex,
                   static_cast<int>(RecordNumber(group, &IUDEntryGroup::get_VerbSubtype)),
                   static_cast<int>(RecordNumber(group, &IUDEntryGroup::get_PrepositionSubtype)),
                   static_cast<int>(RecordNumber(group, &IUDEntryGroup::get_AdjectiveSubtype))};
    form_ = NarrowRecordIndexedText(group, &IUDEntryGroup::get_Inflection, formIndex);
    // The row is chosen from the descriptor, the record's inflection at index 2 and this entry's
    // own form, so descriptor_ and form_ must be set before it.
    grammarRow_ = FindGrammarClassRow(descriptor_, NarrowRecordIndexedText(group, &IUDEntryGroup::get_Inflection, 2),
                                      form_);
    // Needs both form_ and descriptor_. The headword may be shorter than the form, which is kept
    // whole for the sub-part-of-speech words.
    headword_ = UDHeadwordFromForm(form_, descriptor_);
}

Entry_EX EntryRep_EX_50UserDict::Make(DictionaryRep_EX_50UserDict* dictionary, const UDFileRefs& refs,
                                      com::ComPtr<IUDEntryGroup> record, int formIndex)
{
    return Entry_EX(new EntryRep_EX_50UserDict(dictionary, refs, std::move(record), formIndex));
}

Dictionary_EX EntryRep_EX_50UserDict::GetDictionary() const { return Dictionary_EX(dictionary_); }

// Applies to every entry here, even when the dictionary was opened as writable.
void EntryRep_EX_50UserDict::Refuse() const { throw NotSupportedOnReadOnlyDictionary(GetDictionary()); }

// Fills exactly size bytes. A longer headword is cut and then has no closing zero: with a size of
// 4, "take" fills the buffer and "go" is followed by two zeros.
void EntryRep_EX_50UserDict::CopyHeadword(char* buffer, std::size_t size) const
{
    std::size_t copied = std::min(size, headword_.size());
    std::memcpy(buffer, headword_.data(), copied);
    std::memset(buffer + copied, 0, size - copied);
}

bool EntryRep_EX_50UserDict::IsSameEntry(const EntryRep_EX& other) const
{
    if (&other == this)
        return true;
    auto* user = dynamic_cast<const EntryRep_EX_50UserDict*>(&other);
    // Entries of another kind or of another dictionary object are different without asking the
    // record.
    if (user == nullptr || user->dictionary_ != dictionary_)
        return false;
    // A negative answer is also a success code, so ThrowIfFailed lets it through and only S_OK
    // means the same entry. The form index is not compared here.
    HRESULT hr = record_->IsSameEntry(user->record_.Get());
    ThrowIfFailed(hr);
    return hr == S_OK;
}

FinePOS_EX EntryRep_EX_50UserDict::OwnFinePOS() const
{
    // The entry handle takes a non-const representation, hence the cast. Both positions are 0
    // because the entry has just one fine part of speech.
    return FinePOS_EX(Entry_EX(const_cast<EntryRep_EX_50UserDict*>(this)), 0, 0);
}

FinePOS_EX EntryRep_EX_50UserDict::FinePOSOfForm(int formIndex) const
{
    // The entry's own form reuses this object; any other form gets a new representation that
    // shares the record.
    if (formIndex == formIndex_)
        return OwnFinePOS();
    return FinePOS_EX(Make(dictionary_, refs_, record_, formIndex), 0, 0);
}

ForwardIterator<FinePOS_EX> EntryRep_EX_50UserDict::GetFinePOSes() const
{
    return ForwardIterator<FinePOS_EX>(new SingleEltForwardIteratorRep_<FinePOS_EX>(OwnFinePOS()));
}

FinePOS_EX EntryRep_EX_50UserDict::GetCFLeader(Locator) const
{
    // The record names the leading form by its index, which may be a different form from this
    // entry's.
    return FinePOSOfForm(static_cast<int>(RecordNumber(*record_, &IUDEntryGroup::get_HeadwordIndex)));
}

ForwardIterator<FinePOS_EX> EntryRep_EX_50UserDict::GetCFMembers(Locator) const
{
    std::vector<FinePOS_EX> members;
    // An empty form is skipped and does not end the loop, so a record with forms 0 and 2 but no
    // form 1 gives two members, in index order.
    for (int i = 0; i < UDEntryInOSS_EX::kMaxForms; ++i)
        if (!RecordIndexedText(*record_, &IUDEntryGroup::get_Inflection, i).empty())
            members.push_back(FinePOSOfForm(i));
    return ForwardIterator<FinePOS_EX>(new VectorByValueForwardIteratorRep_<FinePOS_EX>(std::move(members)));
}

EntryRep_EX_50UserDict::FeatureRow EntryRep_EX_50UserDict::Row() const
{
    FeatureRow row;
    const auto& table = UDGrammarClassTable();
    // Without a matching grammar class row the feature row keeps its defaults, and the methods
    // that read it work with those.
    if (grammarRow_ >= 0 && grammarRow_ < static_cast<int>(table.size()))
        FeatureRowByName(table[grammarRow_].name, &row.sourcePOS, &row.subPOS, nullptr, &row.weight);
    return row;
}

int EntryRep_EX_50UserDict::TranslationClass() const
{
    const auto& table = UDGrammarClassTable();
    // -1 stands for no row; GetTranslation and GetTranslationInflectionPattern pass it on to the
    // Japanese analysis as it is.
    return grammarRow_ >= 0 && grammarRow_ < static_cast<int>(table.size()) ? table[grammarRow_].translationClass : -1;
}

WORD EntryRep_EX_50UserDict::GetSourcePOS(Locator) const { return static_cast<WORD>(Row().sourcePOS); }

SHORT EntryRep_EX_50UserDict::GetFinePOSWeight(Locator) const { return Row().weight; }

int EntryRep_EX_50UserDict::GetFinePOSClass(Locator) const
{
    // Maps the record's preferred part of speech: 1 gives class 2, 2 gives class 5, and anything
    // else gives 0.
    switch (RecordNumber(*record_, &IUDEntryGroup::get_PreferredPOS)) {
    case 1: return 2;
    case 2: return 5;
    default: return 0;
    }
}

// Replaces each "#" in the row's texts with words of the form. Verbs and adjectives take one word
// per placeholder, and other parts of speech take the whole form, so "New York" becomes
// "new_York".
SourceSubPOS EntryRep_EX_50UserDict::GetSourceSubPOS(Locator) const
{
    SourceSubPOS texts = Row().subPOS;
    bool byWords = descriptor_.grossPOS == kUDVerb || descriptor_.grossPOS == kUDAdjective;
    std::size_t placeholder = 0;
    // Runs from the last text to the first because words are counted from the end of the form.
    // With "#" in texts 0 and 1, text 1 asks for word 0 from the end and text 0 for word 1.
    for (int i = 2; i >= 0; --i) {
        if (texts.Text(i) != "#")
            continue;
        std::string word = byWords ? NthWordFromEndA(form_, placeholder) : WithUnderscores(form_);
        texts.SetText(i, AsSubPOSWord(std::move(word)));
        // Advances only for a placeholder, so a fixed text between two of them uses up no word of
        // the form.
        ++placeholder;
    }
    return texts;
}

ForwardIterator<Paraphrase_EX> EntryRep_EX_50UserDict::GetParaphrases(Locator f) const
{
    return ForwardIterator<Paraphrase_EX>(new SingleEltForwardIteratorRep_<Paraphrase_EX>(
        Paraphrase_EX(Entry_EX(const_cast<EntryRep_EX_50UserDict*>(this)), f)));
}

FinePOS_EX EntryRep_EX_50UserDict::GetParaphraseFinePOS(Locator) const { return OwnFinePOS(); }

std::string EntryRep_EX_50UserDict::GetTranslationInflection(Locator) const
{
    // Gives the translation as the record stores it, while GetTranslation gives the engine's
    // notation of the same text.
    return NarrowRecordText(*record_, &IUDEntryGroup::get_Translation);
}

std::string EntryRep_EX_50UserDict::GetTranslation(Locator) const
{
    std::string translation = NarrowRecordText(*record_, &IUDEntryGroup::get_Translation);
    std::string inflection = NarrowRecordText(*record_, &IUDEntryGroup::get_TranslationInflectionPattern);
    std::string notation;
    // A result of 0 means that the analysis succeeded. Otherwise the stored text is returned, so a
    // translation that cannot be analysed is still shown.
    if (ToInternalJapanese(translation, TranslationClass(), inflection, &notation) == 0)
        return notation;
    return translation;
}

int EntryRep_EX_50UserDict::GetTranslationInflectionPattern(Locator) const
{
    std::string translation = NarrowRecordText(*record_, &IUDEntryGroup::get_Translation);
    std::string inflection = NarrowRecordText(*record_, &IUDEntryGroup::get_TranslationInflectionPattern);
    std::string slot;
    // Runs the same analysis as GetTranslation but asks for the slot instead of the notation; a
    // failure gives pattern 0.
    if (ToInternalJapanese(translation, TranslationClass(), inflection, nullptr, &slot) != 0)
        return 0;
    // The analysis names the slot without the colon that slot names are looked up by.
    return PatternOfFormSlot(FormSlotIndex(":" + slot));
}

SemanticSlots EntryRep_EX_50UserDict::GetSemanticSlots(Locator) const
{
    // The slots start out zeroed, nouns then get defaults, and the record's own texts come last so
    // that they win over the defaults.
    SemanticSlots slots{};
    bool noun = Row().sourcePOS == kNounSourcePOS;
    if (noun) {
        std::u16string first = RecordText(*record_, &IUDEntryGroup::get_Headword);
        // Only a capital from A to Z at the start of the record's headword makes a noun proper:
        // "Tokyo" gets the proper noun defaults, "city" and an empty headword the common ones.
        bool proper = !first.empty() && first[0] >= u'A' && first[0] <= u'Z';
        slots = proper ? ProperNounSemanticSlots() : CommonNounSemanticSlots();
    }
    // The count follows from the part of speech and subtypes and is used directly as an index, so
    // it must stay within the size of SemanticSlots.
    int count = ShapeOf(descriptor_).SemanticSlotCount();
    for (int i = 0; i < count; ++i) {
        std::string text = NarrowRecordIndexedText(*record_, &IUDEntryGroup::get_SemanticText, i);
        // An empty text leaves the slot as it is: the default for a noun, zero for other words.
        if (!text.empty())
            slots[i] = UserSemantics::ParseSemanticSlot(text, noun);
    }
    return slots;
}

const AttributeBits* EntryRep_EX_50UserDict::GetParaphraseAttributeBitsPointer(Locator) const
{
    return &ZeroAttributeBits();
}

std::string EntryRep_EX_50UserDict::GetParaphraseNote(Locator) const
{
    std::vector<std::string> postpositions;
    for (int i = 0; i < 2; ++i) {
        std::string text = NarrowRecordIndexedText(*record_, &IUDEntryGroup::get_Postposition, i);
        // The first empty postposition ends the list, so a second one without a first is ignored
        // and the pattern gets none.
        if (text.empty())
            break;
        postpositions.push_back(std::move(text));
    }
    return BuildCaseFramePattern(descriptor_, postpositions);
}

// The headword's length, and the fields that a user entry does not hold.
int EntryRep_EX_50UserDict::GetHeadwordLength() const { return static_cast<int>(headword_.size()); }
// No pointer is offered; the text is obtained with GetHeadwordLength and CopyHeadword.
const char* EntryRep_EX_50UserDict::GetHeadwordText() const { return nullptr; }
bool EntryRep_EX_50UserDict::GetFinePOSFlagA(Locator) const { return false; }
bool EntryRep_EX_50UserDict::GetFinePOSFlagB(Locator) const { return false; }
bool EntryRep_EX_50UserDict::GetParaphraseFlagA(Locator) const { return false; }
bool EntryRep_EX_50UserDict::GetFinePOSFlagC(Locator) const { return false; }
bool EntryRep_EX_50UserDict::GetFinePOSFlagD(Locator) const { return false; }
bool EntryRep_EX_50UserDict::GetFinePOSFlagE(Locator) const { return false; }
bool EntryRep_EX_50UserDict::GetFinePOSFlagF(Locator) const { return false; }
SHORT EntryRep_EX_50UserDict::GetParaphraseWeight(Locator) const { return 0; }
// Null because the texts are put together on each call; GetSourceSubPOS returns them by value.
const SourceSubPOS* EntryRep_EX_50UserDict::GetSourceSubPOSText(Locator) const { return nullptr; }
int EntryRep_EX_50UserDict::GetFinePOSItemCount(Locator) const { return 0; }
FinePOSItems EntryRep_EX_50UserDict::GetFinePOSItems(Locator) const { return {}; }
DWORD EntryRep_EX_50UserDict::GetParaphraseWord(Locator) const { return 0; }
// Null for the same reason: GetSemanticSlots works the slots out and returns them by value.
const SemanticSlots* EntryRep_EX_50UserDict::GetSemanticSlotsPointer(Locator) const { return nullptr; }
AttributeBits EntryRep_EX_50UserDict::GetParaphraseAttributeBits(Locator) const { return {}; }
int EntryRep_EX_50UserDict::GetParaphraseClass(Locator) const { return 0; }

// From here on each method throws before it looks at its arguments, so nothing reaches the shared
// record.
FinePOS_EX EntryRep_EX_50UserDict::AddFinePOS() { Refuse(); }
void EntryRep_EX_50UserDict::RemoveFinePOS(const FinePOS_EX&) { Refuse(); }
void EntryRep_EX_50UserDict::JoinCF(Locator, const FinePOS_EX&) { Refuse(); }
void EntryRep_EX_50UserDict::SetSourcePOS(Locator, WORD) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSFlagA(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSFlagB(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSClass(Locator, int) { Refuse(); }
void EntryRep_EX_50UserDict::SetParaphraseFlagA(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSFlagC(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSFlagD(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSFlagE(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSFlagF(Locator, bool) { Refuse(); }
void EntryRep_EX_50UserDict::SetParaphraseWeight(Locator, SHORT) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSWeight(Locator, SHORT) { Refuse(); }
void EntryRep_EX_50UserDict::SetSourceSubPOS(Locator, const SourceSubPOS&) { Refuse(); }
void EntryRep_EX_50UserDict::SetFinePOSItems(Locator, const FinePOSItems&) { Refuse(); }
Paraphrase_EX EntryRep_EX_50UserDict::AddParaphrase(Locator) { Refuse(); }
void EntryRep_EX_50UserDict::RemoveParaphrase(Locator, const Paraphrase_EX&) { Refuse(); }
void EntryRep_EX_50UserDict::SetTranslationInflection(Locator, std::string_view) { Refuse(); }
void EntryRep_EX_50UserDict::SetTranslation(Locator, std::string_view) { Refuse(); }
void EntryRep_EX_50UserDict::SetTranslationInflectionPattern(Locator, int) { Refuse(); }
void EntryRep_EX_50UserDict::SetParaphraseWord(Locator, DWORD) { Refuse(); }
void EntryRep_EX_50UserDict::SetSemanticSlots(Locator, const SemanticSlots&) { Refuse(); }
void EntryRep_EX_50UserDict::SetParaphraseAttributeBits(Locator, const AttributeBits&) { Refuse(); }
void EntryRep_EX_50UserDict::SetParaphraseNote(Locator, std::string_view) { Refuse(); }
void EntryRep_EX_50UserDict::SetParaphraseClass(Locator, int) { Refuse(); }

} // namespace enja
