/*
 * Changes a user dictionary in steps whose order matters: entry objects become library records,
 * the update lock is taken, duplicates are looked for, the change runs in one engine session, and
 * only then are unwritten entries reported. The duplicate check and the change share one narrowed
 * copy of the preferences. The change collects library failures in an outcome instead of throwing
 * them, which lets the reports wait until its session has ended.
 */
#include "engine/jaen/dictservice/UserDictionaryUpdate.h"

#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesRef.h"
#include "engine/jaen/EngineSession.h"
#include "engine/jaen/dictservice/CollectingLookupCallback.h"
#include "engine/jaen/dictservice/DictionaryBrowsingEntries.h"
#include "engine/jaen/dictservice/DictionaryLookup.h"
#include "engine/jaen/dictservice/DictionaryUpdateLock.h"
#include "engine/jaen/dictservice/UserDictionaryName.h"
#include "engine/server/TranslationErrorHelper.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"

#include <exception>
#include <optional>

namespace jaen {

namespace {

// The library's error code for an entry its dictionary does not hold.
constexpr std::int32_t kLibraryEntryMissing = 111;

// Two entries count as duplicates when both texts are equal character for character; translations
// play no part.
struct EntryKey {
    std::u16string headword;
    std::u16string partOfSpeech;
    bool operator==(const EntryKey&) const = default;
};

// The headword ("Base Form", first form) and the part of speech an entry object shows.
EntryKey KeyOf(IDispatch* object)
{
    com::ComPtr<IDictionaryLookupResultEntry> entry;
    client::ThrowIfFailed(object->QueryInterface(IID_IDictionaryLookupResultEntry, entry.ReleaseAndGetVoidAddress()));
    com::Variant forms;
    client::ThrowIfFailed(entry->get_SourceInflection(com::Bstr(u"Base Form").Get(), forms.ReleaseAndGetAddressOf()));
    std::vector<std::u16string> texts;
    client::ThrowIfFailed(com::ReadVariantArray(*forms.Get(), &texts));
    com::Bstr partOfSpeech;
    client::ThrowIfFailed(entry->get_SourcePartOfSpeech(partOfSpeech.ReleaseAndGetAddressOf()));
    // An entry without base forms gets an empty headword instead of a failure; forms after the
    // first are ignored.
    return {texts.empty() ? std::u16string() : texts.front(), std::u16string(partOfSpeech.View())};
}

// The library entry of one of this engine's own entry objects, or nothing for a null one;
// E_INVALIDARG for any other object.
std::optional<DictionaryLookupResult> OwnRecord(IDispatch* entry, std::u16string_view dictionary)
{
    if (entry == nullptr)
        return std::nullopt;
    std::optional<DictionaryLookupResult> record = RecordOfLocalEntry(entry);
    if (!record)
        throw HRESULT(E_INVALIDARG);
    // The record is pointed at the dictionary being changed, whichever one it named before.
    record->dictionaryName = std::u16string(dictionary);
    return record;
}

// Rethrows the stored exception to learn its type. A library error with code 111 gives true; other
// codes and other exception types give false.
bool IsMissingEntry(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RerurivEngineWrapper::RerurivError& error) {
        return error.Code() == kLibraryEntryMissing;
    } catch (...) {
        return false;
    }
}

// What the session of a change did: the entries it could not write, to report once the
// engine lock is released, and the failure that ends the change.
struct ChangeOutcome {
    // Borrowed pointers without a reference: the caller's entry objects must outlive the outcome.
    std::vector<IDispatch*> notWritten;
    std::exception_ptr failure;
};

// Removes first, then adds. Failures of the removal, the addition and the restoring end up in the
// outcome, but an exception from opening the session passes straight through. If B is to replace A
// and both the addition of B and the restoring of A fail, notWritten is {B, A} and failure is that
// of B.
ChangeOutcome ApplyChange(IDispatch* preferences, IDispatch* oldEntry, const std::optional<DictionaryLookupResult>& old,
                          IDispatch* newEntry, const std::optional<DictionaryLookupResult>& added)
{
    ChangeOutcome outcome;
    EngineSession session(preferences, 1, false);
    // Stays false when the old entry was already absent, so a failed addition does not put back an
    // entry that was not there.
    bool removed = false;
    if (old) {
        try {
            session.DeleteEntry(*old);
            removed = true;
        } catch (...) {
            // An absent old entry is no obstacle, and the addition goes ahead. Any other failure
            // ends the change before the new entry is tried.
            if (!IsMissingEntry(std::current_exception())) {
                outcome.notWritten.push_back(oldEntry);
                // This replaces the library's exception, whereas a failed addition below keeps its
                // own.
                outcome.failure = std::make_exception_ptr(server::kAlreadyReported);
                return outcome;
            }
        }
    }
    if (!added)
        return outcome;
    try {
        session.AddEntry(*added);
    } catch (...) {
        // Captured before the restoring attempt, so that a second failure there cannot take its
        // place.
        outcome.failure = std::current_exception();
        outcome.notWritten.push_back(newEntry);
        if (removed) {
            try {
                session.AddEntry(*old);
            } catch (...) {
                outcome.notWritten.push_back(oldEntry);
            }
        }
    }
    return outcome;
}

} // namespace

com::ComPtr<IDispatch> NarrowedPreferences(IDispatch* preferences, const std::vector<std::u16string>& dictionaries)
{
    com::ComPtr<IDispatch> copy = client::TranslationPreferencesRef(preferences).Clone();
    client::ITranslationPreferences2Helper(copy.Get()).SetDictionaries(dictionaries);
    return copy;
}

void CreateNewUserDictionaryFile(IDispatch* preferences, std::u16string_view fileName)
{
    if (!IsUserDictionaryFileName(fileName))
        throw HRESULT(E_INVALIDARG);
    const com::ComPtr<IDispatch> narrowed = NarrowedPreferences(preferences, {});
    EngineSession session(narrowed.Get(), 0, false);
    session.Wrapper().CreateUserDictionary(fileName);
}

bool CheckNoDuplicateEntry(IDispatch* preferences, IDispatch* oldEntry, IDispatch* newEntry,
                           UDValidationResult& result)
{
    try {
        const EntryKey added = KeyOf(newEntry);
        // With an unchanged key, as when only the translation is edited, a look-up would find the
        // very entry being replaced and call it a duplicate.
        if (oldEntry != nullptr && KeyOf(oldEntry) == added)
            return true;
        auto found = DictionaryBrowserLookupResultCallback::Create();
        StartDictionaryLookup(preferences, found.Get(),
                              {added.headword, u"SourceText", u"ExactMatch", added.partOfSpeech});
        // The entries are read only after the look-up has signalled its end.
        found->Done().Wait();
        // Hits are compared by the full key again, so one that differs in headword or part of
        // speech does not refuse the entry.
        for (const com::ComPtr<IDispatch>& entry : found->Entries())
            if (KeyOf(entry.Get()) == added)
                return ReportDuplicateEntry(result);
        return true;
    } catch (...) {
        // Failures in reading the keys land here too; an entry that could not be checked is
        // refused rather than added.
        return ReportDuplicateCheckFailure(result);
    }
}

void UpdateUserDictionaryEntry(IDispatch* preferences, std::u16string_view dictionary, IDispatch* oldEntry,
                               IDispatch* newEntry, IDispatch* errorInterface)
{
    const std::optional<DictionaryLookupResult> old = OwnRecord(oldEntry, dictionary);
    const std::optional<DictionaryLookupResult> added = OwnRecord(newEntry, dictionary);
    // Taken before the duplicate check, so that no other holder of this lock can add the same
    // entry between the check and the change.
    const DictionaryUpdateLock lock(dictionary);
    const com::ComPtr<IDispatch> narrowed = NarrowedPreferences(preferences, {std::u16string(dictionary)});
    if (added) {
        UDValidationResult result;
        if (!CheckNoDuplicateEntry(narrowed.Get(), oldEntry, newEntry, result)) {
            LogUDErrorWithMessages(errorInterface, result, newEntry);
            throw server::kAlreadyReported;
        }
    }
    const ChangeOutcome outcome = ApplyChange(narrowed.Get(), oldEntry, old, newEntry, added);
    // ApplyChange has returned and its session is closed before the client's error object is
    // called.
    server::IUDTranslationErrorHelper helper(errorInterface);
    for (IDispatch* entry : outcome.notWritten)
        helper.LogUDValidationError(server::kSeverityError, kEntryNotWritten, kNoField, u"", u"", entry, u"");
    // Comes after the reports, since throwing earlier would lose them. It is null after a success,
    // which includes removing an entry that was already absent.
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

} // namespace jaen
