/*
 * Compares two entry objects through their interfaces, one property after another, and stops at
 * the first that differs. ByFields covers the texts; UDEntryLess then falls back on the preference
 * mark and the postpositions. Entries equal in everything compared give false both ways round.
 */
#include "engine/enja/dictservice/UDEntryObjectOrder.h"

#include "engine/enja/dictservice/BrowsingVocabulary.h"
#include "engine/enja/dictservice/EntryTextLists.h"
#include "engine/enja/dictservice/UDEntryRef.h"

#include <optional>

namespace enja {

namespace {

using Ref = DictionaryLookupResultEntry_UDEntryRef;

// -1, 0 or 1 as a orders before, with or after b.
int Compare(const std::u16string& a, const std::u16string& b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

template <class Read>
std::u16string ReadOrEmpty(Read&& read)
{
    try {
        return read();
    } catch (...) {
        return {};
    }
}

// An empty result means "go on to the next property". The callers' `if` tests whether a value is
// present, not the value: a comparison of 1 gives a present false and ends the search.
std::optional<bool> Decided(int comparison)
{
    if (comparison == 0)
        return std::nullopt;
    return comparison < 0;
}

std::optional<bool> ByFields(const Ref& a, const Ref& b)
{
    for (auto field : {&Ref::SourcePartOfSpeech, &Ref::SourceSubPartOfSpeech, &Ref::TranslationPartOfSpeech,
                       &Ref::TranslationSubPartOfSpeech})
        if (auto decided = Decided(Compare((a.*field)(), (b.*field)())))
            return decided;
    // The names come from a alone. That suffices because the parts of speech have already compared
    // equal.
    for (const std::u16string& name : SourceInflectionNamesFor(a.SourcePartOfSpeech()))
        if (auto decided = Decided(Compare(ReadOrEmpty([&] { return a.SourceInflection(name); }),
                                           ReadOrEmpty([&] { return b.SourceInflection(name); }))))
            return decided;
    for (const std::u16string& name : TranslationInflectionNamesFor(a.TranslationPartOfSpeech()))
        if (auto decided = Decided(Compare(ReadOrEmpty([&] { return a.TranslationInflection(name); }),
                                           ReadOrEmpty([&] { return b.TranslationInflection(name); }))))
            return decided;
    // Slot reads are not wrapped in ReadOrEmpty, so a failure here leaves the comparison as an
    // exception.
    for (const char16_t* slot : {u"1", u"2", u"3"})
        if (auto decided = Decided(Compare(JoinSemanticAtoms(a.SemanticSlot(slot)), JoinSemanticAtoms(b.SemanticSlot(slot)))))
            return decided;
    return std::nullopt;
}

} // namespace

bool UDEntryLess(IUnknown* a, IUnknown* b)
{
    const Ref first(a);
    const Ref second(b);
    if (!first.IsEntry() || !second.IsEntry())
        throw E_NOINTERFACE;
    if (auto decided = ByFields(first, second))
        return *decided;
    const bool preferredA = first.PreferredPOS();
    const bool preferredB = second.PreferredPOS();
    // The entry without the mark orders first.
    if (preferredA != preferredB)
        return !preferredA;
    // An entry without postpositions ties with its counterpart at this point, so the postposition
    // reads are skipped.
    if (!first.HasPostpositions() || !second.HasPostpositions())
        return false;
    for (unsigned int i = 0; i < 2; ++i)
        if (auto decided = Decided(Compare(first.Postposition(i), second.Postposition(i))))
            return *decided;
    return false;
}

} // namespace enja
