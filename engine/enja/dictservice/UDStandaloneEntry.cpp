/*
 * Keeps a dictionary entry in memory as strings, maps and a flag, and fills new ones from another
 * entry or from a stored group. Most getters and setters are thin calls into GetText, SetText,
 * GetNamed and SetNamed, which hold the object's lock while they touch a field.
 * NewUDStandaloneEntry decides by the kind of source: an entry is copied field by field in
 * CopyFromEntry, a group goes to FillFromEntryGroup, where ShapeOf turns the numeric part of
 * speech into field names. Both fills write through the entry's interface and not into its
 * members, so they must run without the lock held.
 */
#include "engine/enja/dictservice/UDStandaloneEntry.h"

#include "engine/enja/dictservice/BrowsingVocabulary.h"
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/EntryTextLists.h"
#include "engine/enja/dictservice/GuardedCall.h"
#include "engine/enja/dictservice/LearningCounts.h"
#include "engine/enja/dictservice/ServiceStrings.h"
#include "engine/enja/dictservice/UDEntryRef.h"
#include "engine/enja/userdict/UDGrammarNotation.h"

#include <cmath>

namespace enja {

namespace {

// Serves both as the one value accepted for genders and dialects and as the subtype given when a
// stored number matches none.
constexpr std::u16string_view kUnknown = u"Unknown";

HRESULT CopyText(std::u16string_view text, BSTR* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return com::Bstr(text).CopyTo(result);
}

// Lets a client write back the value it has read, and stores nothing. Other text, such as
// "Masculine", gives E_INVALIDARG.
HRESULT UnknownOnly(BSTR value)
{
    return TextOf(value) == kUnknown ? S_OK : E_INVALIDARG;
}

// Runs a read and gives the fallback on any exception, whatever its kind. The fallback has the
// read's own return type, so one helper serves both single texts and lists of atoms.
template <class Read>
auto ReadOr(Read&& read, decltype(read()) fallback)
{
    try {
        return read();
    } catch (...) {
        return fallback;
    }
}

// The parts of speech are read first because they decide which inflection and slot names are asked
// for. Reads outside ReadOr let their failure escape and end the copy. Learning counts are not
// read, so the target keeps its own.
void CopyFromEntry(const DictionaryLookupResultEntry_UDEntryRef& to, const DictionaryLookupResultEntry_UDEntryRef& from)
{
    const std::u16string sourcePOS = from.SourcePartOfSpeech();
    to.SetSourcePartOfSpeech(sourcePOS);
    to.SetSourceSubPartOfSpeech(from.SourceSubPartOfSpeech());
    // A name the source cannot answer becomes an empty text instead of stopping the copy. Forms
    // held under names outside this list are not carried over.
    for (const std::u16string& name : SourceInflectionNamesFor(sourcePOS))
        to.SetSourceInflection(name, ReadOr([&] { return from.SourceInflection(name); }, std::u16string()));
    const std::u16string translationPOS = from.TranslationPartOfSpeech();
    to.SetTranslationPartOfSpeech(translationPOS);
    for (const std::u16string& name : TranslationInflectionNamesFor(translationPOS))
        to.SetTranslationInflection(name, ReadOr([&] { return from.TranslationInflection(name); }, std::u16string()));
    to.SetTranslationInflectionPattern(from.TranslationInflectionPattern());
    // Slot names follow the source part of speech, not the translation's.
    for (const std::u16string& name : SemanticSlotNamesFor(sourcePOS))
        to.SetSemanticSlot(name, ReadOr([&] { return from.SemanticSlot(name); }, std::vector<std::u16string>()));
    to.SetPreferredPOS(from.PreferredPOS());
    to.SetPostposition(0, from.Postposition(0));
    to.SetPostposition(1, from.Postposition(1));
}

// One row of the table in ShapeOf: which names a stored record of one part of speech fills, and
// which optional fields it has. A false flag means that FillFromEntryGroup leaves that field as it
// was.
struct GroupShape {
    const char16_t* partOfSpeech;
    // Position matters: name i labels stored.form[i], so swapping "Infinitive" and "Past" would
    // file each text under the other's name.
    std::vector<const char16_t*> forms;
    const char16_t* translation;
    bool pattern;
    bool postpositions;
};

// Rows stand in the order of the part-of-speech constants, beginning with kUDAdjective. That
// constant gives row 0, and kUDAdjective + 3 gives the "Verb" row.
const GroupShape& ShapeOf(int grossPOS)
{
    // Static, so the returned reference stays valid after the call; initialisation happens once
    // even when several threads arrive together.
    static const GroupShape shapes[] = {
        {u"Adjective", {u"Adjective Base Form"}, u"Adjective Base Form", true, true},
        {u"Adverb", {u"Adverb Base Form"}, u"Adverb Base Form", false, false},
        {u"Noun", {u"Singular", u"Plural"}, u"Noun Base Form", false, false},
        {u"Verb",
         {u"Infinitive", u"Past", u"Past Participle", u"3rd Person", u"Present Participle"},
         u"Verb Base Form",
         true,
         true},
        {u"Conjunction", {u"Conjunction Base Form"}, u"Conjunction Base Form", false, false},
        {u"Preposition", {u"Preposition Base Form"}, u"Preposition Base Form", false, false},
        {u"Prepositional Phrase", {u"Prepositional Phrase Base Form"}, u"Prepositional Phrase Base Form", true, false},
    };
    // Keeps the index inside the table. A new part of speech needs both a row in the right place
    // and a wider bound here.
    if (grossPOS < kUDAdjective || grossPOS > kUDPrepPhrase)
        throw E_INVALIDARG;
    return shapes[grossPOS - kUDAdjective];
}

// Verb subtypes count from 1 and the array from 0: subtype 5 reads element 4, "Intransitive", and
// 9 reads the last, "TransitiveReporting". A value of 0 or 10 falls through to "Unknown".
std::u16string SubPartOfSpeechOf(const UDEntryInOSS_EX& stored)
{
    static const char16_t* const verbSubtypes[] = {
        u"Transitive",   u"Transitive/Preposition",   u"Transitive/Particle",   u"Transitive/Particle/Preposition",
        u"Intransitive", u"Intransitive/Preposition", u"Intransitive/Particle", u"Intransitive/Particle/Preposition",
        u"TransitiveReporting"};
    switch (stored.partOfSpeech) {
    case kUDAdjective:
        if (stored.adjectiveSubtype == 1)
            return u"Plain";
        if (stored.adjectiveSubtype == 2)
            return u"Preposition";
        break;
    case kUDVerb:
        if (stored.verbSubtype >= 1 && stored.verbSubtype <= 9)
            return verbSubtypes[stored.verbSubtype - 1];
        break;
    case kUDPreposition:
        if (stored.prepositionSubtype == 1)
            return u"Adjectivish";
        if (stored.prepositionSubtype == 2)
            return u"Adverbish";
        break;
    // Parts of speech without subtypes here, nouns for example, also end at "Unknown".
    default:
        break;
    }
    return std::u16string(kUnknown);
}

} // namespace

// The field is passed by reference and copied under the lock, so a setter on another thread cannot
// replace it halfway. It must be a member of this object, as the lock guards nothing else.
HRESULT UDStandaloneEntry::GetText(const std::u16string& field, BSTR* text)
{
    std::lock_guard hold(lock_);
    return CopyText(field, text);
}

// The text is converted before the lock is taken and before the field changes, so a conversion
// that throws leaves the old value in place.
HRESULT UDStandaloneEntry::SetText(std::u16string& field, BSTR text)
{
    return GuardedCall([&] {
        std::u16string value(TextOf(text));
        std::lock_guard hold(lock_);
        field = std::move(value);
    });
}

// A name that was never set gives an empty text and success, so a client cannot tell it from a
// name set to empty.
HRESULT UDStandaloneEntry::GetNamed(const std::map<std::u16string, std::u16string>& map, BSTR name, BSTR* text)
{
    std::lock_guard hold(lock_);
    const auto found = map.find(std::u16string(TextOf(name)));
    return CopyText(found == map.end() ? std::u16string_view() : std::u16string_view(found->second), text);
}

// An existing name is overwritten. Names are not checked against the part of speech, so an
// unlisted one is stored as well.
HRESULT UDStandaloneEntry::SetNamed(std::map<std::u16string, std::u16string>& map, BSTR name, BSTR text)
{
    return GuardedCall([&] {
        std::u16string key(TextOf(name));
        std::u16string value(TextOf(text));
        std::lock_guard hold(lock_);
        map[std::move(key)] = std::move(value);
    });
}

// Must not hold lock_ here: the copy reads this object through its getters, each of which takes
// that lock, and std::mutex cannot be locked twice by one thread. The copy starts with no learning
// counts.
HRESULT UDStandaloneEntry::Clone(IDispatch** result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = nullptr;
    return GuardedCall([&] {
        *result = NewUDStandaloneEntry(static_cast<IDictionaryLookupResultEntry_UDEntry_EJ*>(this)).Detach();
    });
}

HRESULT UDStandaloneEntry::get_SourcePartOfSpeech(BSTR* pos) { return GetText(sourcePartOfSpeech_, pos); }
HRESULT UDStandaloneEntry::put_SourcePartOfSpeech(BSTR value) { return SetText(sourcePartOfSpeech_, value); }
HRESULT UDStandaloneEntry::get_SourceSubPartOfSpeech(BSTR* subPOS) { return GetText(sourceSubPartOfSpeech_, subPOS); }
HRESULT UDStandaloneEntry::put_SourceSubPartOfSpeech(BSTR value) { return SetText(sourceSubPartOfSpeech_, value); }

HRESULT UDStandaloneEntry::get_SourceInflection(BSTR inflection, BSTR* text)
{
    return GetNamed(sourceInflections_, inflection, text);
}

HRESULT UDStandaloneEntry::put_SourceInflection(BSTR inflection, BSTR value)
{
    return SetNamed(sourceInflections_, inflection, value);
}

HRESULT UDStandaloneEntry::get_SourceInflectionPattern(BSTR* patternName)
{
    return GetText(sourceInflectionPattern_, patternName);
}

HRESULT UDStandaloneEntry::put_SourceInflectionPattern(BSTR value) { return SetText(sourceInflectionPattern_, value); }
HRESULT UDStandaloneEntry::get_SourceGender(BSTR* srcGender) { return CopyText(kUnknown, srcGender); }
HRESULT UDStandaloneEntry::put_SourceGender(BSTR value) { return UnknownOnly(value); }
HRESULT UDStandaloneEntry::get_SourceDialect(BSTR* srcDialect) { return CopyText(kUnknown, srcDialect); }
HRESULT UDStandaloneEntry::put_SourceDialect(BSTR value) { return UnknownOnly(value); }
HRESULT UDStandaloneEntry::get_TranslationPartOfSpeech(BSTR* pos) { return GetText(translationPartOfSpeech_, pos); }
HRESULT UDStandaloneEntry::put_TranslationPartOfSpeech(BSTR value) { return SetText(translationPartOfSpeech_, value); }

HRESULT UDStandaloneEntry::get_TranslationSubPartOfSpeech(BSTR* trgSubPOS)
{
    return GetText(translationSubPartOfSpeech_, trgSubPOS);
}

HRESULT UDStandaloneEntry::put_TranslationSubPartOfSpeech(BSTR value)
{
    return SetText(translationSubPartOfSpeech_, value);
}

HRESULT UDStandaloneEntry::get_TranslationInflection(BSTR inflection, BSTR* text)
{
    return GetNamed(translationInflections_, inflection, text);
}

HRESULT UDStandaloneEntry::put_TranslationInflection(BSTR inflection, BSTR value)
{
    return SetNamed(translationInflections_, inflection, value);
}

HRESULT UDStandaloneEntry::get_TranslationInflectionPattern(BSTR* patternName)
{
    return GetText(translationInflectionPattern_, patternName);
}

HRESULT UDStandaloneEntry::put_TranslationInflectionPattern(BSTR value)
{
    return SetText(translationInflectionPattern_, value);
}

HRESULT UDStandaloneEntry::get_TranslationGender(BSTR* trgGender) { return CopyText(kUnknown, trgGender); }
HRESULT UDStandaloneEntry::put_TranslationGender(BSTR value) { return UnknownOnly(value); }
HRESULT UDStandaloneEntry::get_TranslationDialect(BSTR* trgDialect) { return CopyText(kUnknown, trgDialect); }
HRESULT UDStandaloneEntry::put_TranslationDialect(BSTR value) { return UnknownOnly(value); }

HRESULT UDStandaloneEntry::get_SemanticSlot(BSTR slotName, VARIANT* semanticAtoms)
{
    if (semanticAtoms == nullptr)
        return E_POINTER;
    return GuardedCall([&] {
        std::vector<std::u16string> atoms;
        {
            // The inner scope frees the lock once the atoms are copied, so the VARIANT array is
            // built without blocking other threads. An unknown slot leaves the list empty and
            // still succeeds.
            std::lock_guard hold(lock_);
            const auto found = semanticSlots_.find(std::u16string(TextOf(slotName)));
            if (found != semanticSlots_.end())
                atoms = found->second;
        }
        StringsToVariantArray(atoms, semanticAtoms);
    });
}

HRESULT UDStandaloneEntry::put_SemanticSlot(BSTR slotName, VARIANT value)
{
    return GuardedCall([&] {
        // Converted ahead of the lock, so a value that cannot be read as a string list leaves the
        // slot unchanged.
        std::vector<std::u16string> atoms = SafeArrayToStringVector(value);
        std::u16string name(TextOf(slotName));
        std::lock_guard hold(lock_);
        semanticSlots_[std::move(name)] = std::move(atoms);
    });
}

HRESULT UDStandaloneEntry::get_MiscelaneousAttribute(BSTR, BSTR* attributeValue)
{
    // Cleared although the call fails, so the client is not left with an uninitialised pointer.
    if (attributeValue != nullptr)
        *attributeValue = nullptr;
    return E_NOTIMPL;
}

HRESULT UDStandaloneEntry::put_MiscelaneousAttribute(BSTR, BSTR) { return E_NOTIMPL; }

HRESULT UDStandaloneEntry::get_PreferredPOS(LONG* preferred)
{
    if (preferred == nullptr)
        return E_POINTER;
    std::lock_guard hold(lock_);
    *preferred = preferredPOS_ ? 1 : 0;
    return S_OK;
}

HRESULT UDStandaloneEntry::put_PreferredPOS(LONG value)
{
    std::lock_guard hold(lock_);
    // Any non-zero value counts as true: a client that writes 5 reads back 1.
    preferredPOS_ = value != 0;
    return S_OK;
}

HRESULT UDStandaloneEntry::get_Postposition(UINT i, BSTR* text)
{
    // Cleared before the index test, so a refused index also leaves a null result. The index is
    // unsigned, so testing the upper end is enough for the two-element array.
    if (text != nullptr)
        *text = nullptr;
    if (i > 1)
        return E_INVALIDARG;
    return GetText(postpositions_[i], text);
}

HRESULT UDStandaloneEntry::put_Postposition(UINT i, BSTR value)
{
    if (i > 1)
        return E_INVALIDARG;
    return SetText(postpositions_[i], value);
}

HRESULT UDStandaloneEntry::get_DefaultLearningCount(BSTR, float* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

// A name with no count reads as 0, so IsRecorded is the way to learn whether a count is held.
HRESULT UDStandaloneEntry::get_LearningCount(BSTR inflectionName, float* count)
{
    if (count == nullptr)
        return E_POINTER;
    std::lock_guard hold(lock_);
    const auto found = learningCounts_.find(std::u16string(TextOf(inflectionName)));
    *count = found == learningCounts_.end() ? 0.0f : found->second;
    return S_OK;
}

HRESULT UDStandaloneEntry::put_LearningCount(BSTR inflectionName, float value)
{
    // Tested before anything is stored, so a refused value leaves an earlier count as it was.
    if (!IsValidCount(value))
        return E_INVALIDARG;
    return GuardedCall([&] {
        std::u16string name(TextOf(inflectionName));
        std::lock_guard hold(lock_);
        learningCounts_[std::move(name)] = value;
    });
}

HRESULT UDStandaloneEntry::ResetLearningCount(BSTR inflectionName)
{
    return GuardedCall([&] {
        std::u16string name(TextOf(inflectionName));
        std::lock_guard hold(lock_);
        // Erasing instead of storing 0 makes IsRecorded answer 0 afterwards. Resetting a name that
        // has no count succeeds too.
        learningCounts_.erase(name);
    });
}

HRESULT UDStandaloneEntry::IsRecorded(BSTR inflectionName, LONG* bRecorded)
{
    if (bRecorded == nullptr)
        return E_POINTER;
    return GuardedCall([&] {
        std::u16string name(TextOf(inflectionName));
        std::lock_guard hold(lock_);
        *bRecorded = learningCounts_.contains(name) ? 1 : 0;
    });
}

com::ComPtr<IDispatch> NewUDStandaloneEntry(IUnknown* source)
{
    com::ComPtr<UDStandaloneEntry> made = UDStandaloneEntry::Create();
    com::ComPtr<IDispatch> entry(static_cast<IDictionaryLookupResultEntry_UDEntry_EJ*>(made.Get()));
    if (source == nullptr)
        return entry;
    const DictionaryLookupResultEntry_UDEntryRef from(source);
    // The entry test comes first; only a source that is not an entry is asked for the group
    // interface.
    if (from.IsEntry()) {
        // Checked up front because CopyFromEntry reads both postpositions without a fallback.
        if (!from.HasPostpositions())
            throw E_NOINTERFACE;
        CopyFromEntry(DictionaryLookupResultEntry_UDEntryRef(entry.Get()), from);
        return entry;
    }
    com::ComPtr<IUDEntryGroup> group;
    if (FAILED(source->QueryInterface(IID_IUDEntryGroup, group.ReleaseAndGetVoidAddress())))
        throw E_FAIL;
    FillFromEntryGroup(entry.Get(), group.Get());
    return entry;
}

// Writes only what the record's part of speech has, and leaves other fields alone. On a fresh
// entry a noun therefore keeps the pattern "Unknown" and empty postpositions; an entry already in
// use would keep its old values there.
void FillFromEntryGroup(IUnknown* entry, IUDEntryGroup* group)
{
    const DictionaryLookupResultEntry_UDEntryRef to(entry);
    if (!to.IsEntry() || group == nullptr)
        throw E_INVALIDARG;
    const UDEntryInOSS_EX stored = UDEntryFromGroup(group);
    // Looked up before the first write, so an unknown part of speech throws with the entry still
    // untouched.
    const GroupShape& shape = ShapeOf(stored.partOfSpeech);
    to.SetSourcePartOfSpeech(shape.partOfSpeech);
    // The row sets how many forms are read: a noun takes form[0] as "Singular" and form[1] as
    // "Plural" and stops there.
    for (std::size_t i = 0; i < shape.forms.size(); ++i)
        to.SetSourceInflection(shape.forms[i], stored.form[i]);
    to.SetTranslationInflection(shape.translation, stored.translation);
    // An empty stored pattern is written as "Automatic", which keeps it distinct from the
    // "Unknown" of parts of speech that have no pattern.
    if (shape.pattern)
        to.SetTranslationInflectionPattern(stored.translationInflection.empty() ? u"Automatic"
                                                                                 : stored.translationInflection);
    if (shape.postpositions) {
        to.SetPostposition(0, stored.postposition[0]);
        to.SetPostposition(1, stored.postposition[1]);
    }
    to.SetSourceSubPartOfSpeech(SubPartOfSpeechOf(stored));
    // Slots are named by one digit counted from 1: index 0 becomes "1", index 1 becomes "2". The
    // character arithmetic holds for nine slots at most.
    for (std::size_t i = 0; i < stored.semanticSlot.size(); ++i)
        to.SetSemanticSlot(std::u16string(1, static_cast<char16_t>(u'1' + i)),
                           SplitSemanticAtoms(NarrowFromWide(stored.semanticSlot[i])));
    to.SetTranslationPartOfSpeech(shape.partOfSpeech);
    // 1 sets the preference, 0 and 2 clear it, and other values leave the entry's flag as it is.
    if (stored.preference == 1)
        to.SetPreferredPOS(true);
    else if (stored.preference == 0 || stored.preference == 2)
        to.SetPreferredPOS(false);
}

} // namespace enja
