/*
 * Keeps one engine suite and the user's choices of pair, style and engine in step. Engine objects
 * are made on demand: GetEngine and GetPreferences go through EnsureSuite, which takes the
 * description from EnsureEngineSpecification, starts the engine and loads the current style. A
 * changed pair or style name is written to the preference file first, then run through
 * ReapplyOption and StoreOptionPreferences and, for the engine in use, MergeStoredStyle. Several
 * of these methods reach one another again, so suite_ must be filled before the next step is
 * taken; the nested call then returns at once.
 */
#include "client/engine/framework/TranslationEngineSuiteOwner.h"

#include "common/services/EngineClientErrors.h"
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineLocatorClient.h"
#include "common/services/NarrowStrings.h"
#include "common/services/StringConversion.h"
#include "common/services/ThrowIfFailed.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/framework/EngineClientTexts.h"
#include "client/framework/Alerts.h"
#include "common/prefs/FrameworkExceptions.h"

#include "platform/com/VariantArray.h"

#include <algorithm>

namespace client {

namespace {

constexpr const char* kCurrentLanguagePairValue = "CurrentLanguagePair";
// The pair is appended as it stands, so each pair has its own value, such as "CurrentOptionName:
// English to Japanese"; the trailing space is part of the name.
constexpr const char* kCurrentOptionNamePrefix = "CurrentOptionName: ";
constexpr const char* kCurrentEngineFullNameValue = "CurrentEngineFullName";

// The engine alerts and the shown style names among the engine client's texts.
constexpr unsigned kNoEnginesInRegistryText = 22000;
constexpr unsigned kEngineNotStartedText = 22001;
constexpr unsigned kDefaultStyleText = 22002;
constexpr unsigned kDocumentStyleText = 22003;
constexpr int kErrorAlert = 304;

} // namespace

TranslationEngineSuiteOwner::TranslationEngineSuiteOwner(const TranslationEngineSuiteOwner& other)
    : suite_(other.suite_)
{
}

PrefFile* TranslationEngineSuiteOwner::GetPrefFile()
{
    // Made on first use, since a base constructor could not call the derived class's
    // CreatePrefFile; a null answer is not remembered and is asked for again next time.
    if (!prefFile_)
        prefFile_ = CreatePrefFile();
    return prefFile_.get();
}

std::string TranslationEngineSuiteOwner::ReadPreference(const std::string& valueName)
{
    std::string value;
    if (PrefFile* prefs = GetPrefFile())
        prefs->ReadString(valueName.c_str(), value);
    return value;
}

void TranslationEngineSuiteOwner::WritePreference(const std::string& valueName, const std::string& value)
{
    if (PrefFile* prefs = GetPrefFile())
        prefs->WriteString(valueName.c_str(), value);
}

std::string TranslationEngineSuiteOwner::GetCurrentLanguagePair()
{
    const std::string pair = ReadPreference(kCurrentLanguagePairValue);
    return pair.empty() ? kDefaultLanguagePair : pair;
}

void TranslationEngineSuiteOwner::SetCurrentLanguagePair(const std::string& pair)
{
    // With nothing stored, GetCurrentLanguagePair answers "English to Japanese", so setting that
    // pair writes nothing and re-applies nothing.
    if (pair == GetCurrentLanguagePair())
        return;
    WritePreference(kCurrentLanguagePairValue, pair);
    NoteEngineSpecificationChanged(GetEngineSpecificationForLanguagePair(pair));
    // The name is the one already stored for this pair, so it is not written again; the call is
    // made for its second half, which re-applies the style to the pair's engine.
    SetCurrentOptionName(pair, GetCurrentOptionName(pair));
}

int TranslationEngineSuiteOwner::GetLanguagePairState(std::string, std::string)
{
    return 2;
}

com::ComPtr<IDispatch> TranslationEngineSuiteOwner::GetOptionPreferences(const std::string& name,
                                                                       const TranslationEngineSpecificationRef& spec)
{
    const com::ComPtr<IDispatch> engine = spec.GetRemoteTranslationEngine();
    com::ComPtr<IDispatch> preferences;
    ThrowIfFailed(AsTranslationEngine(engine.Get())->GetDefaultPreferences(preferences.ReleaseAndGetAddressOf()));
    if (!preferences)
        throw TranslationPreferencesCreationError_CannotBeStarted();
    ReadOptionPreferences(name, spec, preferences.Get());
    return preferences;
}

void TranslationEngineSuiteOwner::StoreOptionPreferences(const std::string& name,
                                                         const TranslationEngineSpecificationRef& spec,
                                                         IDispatch* preferences)
{
    // Checked before anything is written, so that a style ValidatePreferences throws on is neither
    // stored nor given to the engine.
    ValidatePreferences(preferences);
    WriteOptionPreferences(name, spec, preferences);
    const std::string pair = GetCurrentLanguagePair();
    if (spec.GetFullName(kNarrow) == EnsureEngineSpecification().GetFullName(kNarrow) &&
        StringsEqualNoCase(GetCurrentOptionName(pair), name))
        ApplyOptionPreferences(spec, pair, name);
}

std::string TranslationEngineSuiteOwner::GetCurrentOptionName(const std::string& pair)
{
    return ReadPreference(kCurrentOptionNamePrefix + pair);
}

void TranslationEngineSuiteOwner::SetCurrentOptionName(const std::string& pair, const std::string& name)
{
    // This comparison is exact, unlike the look-up of styles: going from "Formal" to "formal"
    // writes the preference. The style is re-applied either way, which SetCurrentLanguagePair
    // relies on.
    if (name != GetCurrentOptionName(pair))
        WritePreference(kCurrentOptionNamePrefix + pair, name);
    ReapplyOption(name, GetEngineSpecificationForLanguagePair(pair));
}

void TranslationEngineSuiteOwner::NoteEngineSpecificationChanged(const TranslationEngineSpecificationRef&) {}

// A round trip: the style is read into a new preferences object and stored again. Unless
// ValidatePreferences alters the values, WriteOptionPreferences finds them unchanged and skips the
// write, which leaves the check and, for the current style, the hand-over to the engine.
void TranslationEngineSuiteOwner::ReapplyOption(const std::string& name, const TranslationEngineSpecificationRef& spec)
{
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(name, spec);
    StoreOptionPreferences(name, spec, preferences.Get());
}

void TranslationEngineSuiteOwner::WriteOptionPreferences(const std::string& name,
                                                         const TranslationEngineSpecificationRef& spec,
                                                         IDispatch* preferences)
{
    // Each change under the shared key makes the programs that watch it apply their style
    // again, which may store it again: an unchanged style is not written, or they would wake
    // one another for ever.
    bool unchanged = false;
    try {
        // The qualified name bypasses a derived class's override. For a default style that was
        // never stored this gives the engine's defaults, so a default style equal to them is not
        // written.
        const com::ComPtr<IDispatch> stored = TranslationEngineSuiteOwner::GetOptionPreferences(name, spec);
        unchanged = !PreferencesDiffer(stored.Get(), preferences);
    } catch (...) {
        // Not stored, or not readable: written.
    }
    if (!unchanged)
        WriteTranslationStyle(spec.GetFullName(kNarrow), name, preferences);
}

void TranslationEngineSuiteOwner::RenameOption(const std::string& oldName, const std::string& newName,
                                               const TranslationEngineSpecificationRef& spec, IDispatch* preferences)
{
    // The preferences object is the carrier: the old style's values are read into it and written
    // from it. When the old name is empty and was never stored, what the caller passed in is
    // written under the new name.
    ReadOptionPreferences(oldName, spec, preferences);
    WriteOptionPreferences(newName, spec, preferences);
    if (!StringsEqualNoCase(oldName, newName))
        DeleteOption(oldName, spec);
}

void TranslationEngineSuiteOwner::DeleteOption(const std::string& name, const TranslationEngineSpecificationRef& spec)
{
    try {
        DeleteTranslationStyle(spec.GetFullName(kNarrow), name);
    } catch (...) {
        // A style whose engine cannot be named is not stored either.
    }
}

bool TranslationEngineSuiteOwner::OptionExists(const TranslationEngineSpecificationRef& spec, const std::string& name)
{
    try {
        const std::vector<std::string> names = TranslationStyleNames(spec.GetFullName(kNarrow));
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& stored) { return StringsEqualNoCase(stored, name); });
    } catch (...) {
        return false;
    }
}

com::ComPtr<IUnknown> TranslationEngineSuiteOwner::CreatePreferencesEditor()
{
    return CreatePreferencesEditorForSpecification(EnsureEngineSpecification());
}

std::string TranslationEngineSuiteOwner::GetCurrentOptionDisplayName(const std::string& pair)
{
    const std::string name = GetCurrentOptionName(pair);
    if (StringsEqualNoCase(name, ""))
        return WideToNarrow(EngineClientText(kDefaultStyleText));
    if (StringsEqualNoCase(name, kDocumentOptionName))
        return WideToNarrow(EngineClientText(kDocumentStyleText));
    return name;
}

void TranslationEngineSuiteOwner::ReadOptionPreferences(const std::string& name,
                                                        const TranslationEngineSpecificationRef& spec,
                                                        IDispatch* preferences)
{
    // Only a narrow C string is taken to mean that the style is not stored; an exception of any
    // other type passes through, even for the default style.
    try {
        ReadTranslationStyle(spec.GetFullName(kNarrow), name, preferences);
    } catch (const char*) {
        // The default style that was never stored keeps the engine's defaults; another style
        // that is not stored is an error.
        if (!name.empty())
            throw;
    }
}

void TranslationEngineSuiteOwner::ApplyOptionPreferences(const TranslationEngineSpecificationRef& spec,
                                                         const std::string&, const std::string& name)
{
    // Passing false keeps a failed merge from failing StoreOptionPreferences, which has already
    // written the style by then.
    MergeStoredStyle(spec, name, false);
}

void TranslationEngineSuiteOwner::SyncCurrentOption()
{
    const TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
    const std::string pair = GetCurrentLanguagePair();
    std::string name = GetCurrentOptionName(pair);
    // The name is reset before MergeStoredStyle touches the engine: EnsureSuite may create the
    // engine there and load the current name, and a named style that is not stored would throw.
    if (!OptionExists(spec, name)) {
        name.clear();
        SetCurrentOptionName(pair, name);
    }
    MergeStoredStyle(spec, name, true);
}

void TranslationEngineSuiteOwner::MergeStoredStyle(const TranslationEngineSpecificationRef& spec,
                                                   const std::string& name, bool mergeFailureThrown)
{
    const com::ComPtr<IDispatch> current = GetPreferences();
    const com::ComPtr<IDispatch> stored = GetOptionPreferences(name, spec);
    if (!PreferencesDiffer(current.Get(), stored.Get()))
        return;
    try {
        com::ComPtr<ITranslationPreferences2> merged;
        current->QueryInterface(IID_ITranslationPreferences2, merged.ReleaseAndGetVoidAddress());
        if (!merged)
            throw E_NOINTERFACE;
        ThrowIfFailed(merged->MergeInPreferences(stored.Get()));
    } catch (...) {
        if (mergeFailureThrown)
            throw;
    }
    // Also reached after a failed merge that is not to be thrown: the engine then gets its
    // preferences as the merge left them.
    ThrowIfFailed(AsTranslationEngine(GetEngine().Get())->put_Preferences(current.Get()));
}

bool TranslationEngineSuiteOwner::PreferencesDiffer(IDispatch* a, IDispatch* b)
{
    // Without the qualifier the name would find this member, which would call itself without end.
    return client::PreferencesDiffer(a, b);
}

com::ComPtr<IDispatch> TranslationEngineSuiteOwner::GetEngine()
{
    // EnsureSuite comes first, so that the engine is recorded and its preferences are loaded
    // before a caller sees it; GetSuiteEngine is the form without that step, which EnsureSuite
    // itself needs.
    EnsureSuite();
    return suite_.GetTranslationEngine();
}

com::ComPtr<IDispatch> TranslationEngineSuiteOwner::GetPreferences()
{
    EnsureSuite();
    return suite_.EnsurePreferences();
}

TranslationEngineSpecificationRef TranslationEngineSuiteOwner::GetEngineSpecification()
{
    return EnsureEngineSpecification();
}

void TranslationEngineSuiteOwner::ChangeEngine(const TranslationEngineSpecificationRef& spec)
{
    // An empty description skips the name comparison and goes on to AdoptSuite, where
    // EnsureEngineSpecification looks up an engine for the current pair unless noAutomaticEngine
    // is set.
    if (!spec.IsEmpty() && spec.GetFullName(kNarrow) == GetEngineFullNameNoThrow())
        return;
    AdoptSuite(TranslationEngineObjectSuite(spec));
}

void TranslationEngineSuiteOwner::UseEngineObjects(IDispatch* engine, IDispatch* preferences, IDispatch* specification)
{
    if (preferences != nullptr)
        loadCurrentOptionOnCreate = false;
    suite_ = TranslationEngineObjectSuite(engine, preferences, specification);
    NoteEngineSpecificationChanged(EnsureEngineSpecification());
}

std::string TranslationEngineSuiteOwner::GetCurrentEngineFullName()
{
    return ReadPreference(kCurrentEngineFullNameValue);
}

void TranslationEngineSuiteOwner::SetCurrentEngineFullName(const std::string& name)
{
    WritePreference(kCurrentEngineFullNameValue, name);
}

com::ComPtr<IDispatch> TranslationEngineSuiteOwner::GetSuiteEngine()
{
    return suite_.GetTranslationEngine();
}

TranslationEngineSpecificationRef TranslationEngineSuiteOwner::EnsureEngineSpecification()
{
    if (!suite_.specification.IsEmpty() || noAutomaticEngine)
        return suite_.specification;
    const std::string pair = GetCurrentLanguagePair();
    const bool failureNoted = engineFailureNoted;
    const bool noPairStored = pair.empty();
    const TranslationEngineSpecificationRef found = noPairStored
                                                        ? FindLatestEngineForLanguagePair(kDefaultLanguagePair)
                                                        : GetEngineSpecificationForLanguagePair(pair);
    try {
        // The suite is filled before the pair is recorded: SetCurrentLanguagePair re-applies the
        // style, and StoreOptionPreferences then asks for the description again. With it in place
        // that nested call returns at the top instead of looking up the engine once more.
        suite_ = TranslationEngineObjectSuite(found);
        SetCurrentLanguagePair(suite_.specification.GetLanguagePair(kNarrow));
    } catch (...) {
        if (!failureNoted)
            ShowAlert(kErrorAlert, EngineClientText(noPairStored ? kNoEnginesInRegistryText : kEngineNotStartedText));
        throw SilentErrorException();
    }
    return suite_.specification;
}

void TranslationEngineSuiteOwner::EnsureSuite()
{
    if (suite_.engine)
        return;
    const TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
    SetCurrentEngineFullName(spec.GetFullName(kNarrow));
    // The engine must be in suite_ before GetPreferences is called, for that calls EnsureSuite
    // again and is turned back only by the check at the top; in the other order the two would call
    // each other without end.
    GetSuiteEngine();
    const com::ComPtr<IDispatch> preferences = GetPreferences();
    if (loadCurrentOptionOnCreate)
        ReadOptionPreferences(GetCurrentOptionName(GetCurrentLanguagePair()), spec, preferences.Get());
    ValidatePreferences(preferences.Get());
}

void TranslationEngineSuiteOwner::AdoptSuite(const TranslationEngineObjectSuite& suite)
{
    suite_ = suite;
    const TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
    if (spec.IsEmpty())
        return;
    SetCurrentLanguagePair(spec.GetLanguagePair(kNarrow));
    SetCurrentEngineFullName(spec.GetFullName(kNarrow));
}

// Clearing the engine is what makes EnsureSuite build anew: the next GetEngine or GetPreferences
// starts the kept description's engine and loads the preferences again.
void TranslationEngineSuiteOwner::ReleaseSuiteObjects()
{
    suite_.preferencesEditor.Reset();
    suite_.preferences.Reset();
    suite_.engine.Reset();
}

bool TranslationEngineSuiteOwner::ReleaseSuiteIfEngineChanged()
{
    if (engineFailureNoted)
        return false;
    // Starts as true so that an exception from reading a name leaves it so. An engine "A" in use
    // with "B" recorded gives true; two empty names are equal and give false.
    bool changed = true;
    try {
        changed = GetEngineFullNameNoThrow() != GetCurrentEngineFullName();
    } catch (...) {
        // A name that cannot be read counts as a change.
    }
    if (changed)
        ReleaseSuiteObjects();
    return changed;
}

std::string TranslationEngineSuiteOwner::GetEngineFullNameNoThrow()
{
    // The look-up may still show the engine alert; only the exception is held back, and an empty
    // name is returned in its place.
    try {
        const TranslationEngineSpecificationRef spec = EnsureEngineSpecification();
        return spec.IsEmpty() ? std::string() : spec.GetFullName(kNarrow);
    } catch (...) {
        return {};
    }
}

TranslationEngineSpecificationRef FindLatestEngineForLanguagePair(const std::string& pair)
{
    const EngineLocatorClient locator;
    const std::vector<std::string> pairs = locator.GetAllLanguagePairs(true, kNarrow);
    if (pairs.empty())
        throw E_NOINTERFACE;
    // A pair the locator does not list gives way to its first one: with "English to Japanese" and
    // "Japanese to English" listed in that order, asking for "French to English" chooses "English
    // to Japanese".
    const std::string chosen = std::find(pairs.begin(), pairs.end(), pair) != pairs.end() ? pair : pairs.front();
    const std::vector<std::string> names =
        locator.GetAllVersionIndependentFullNamesForLanguagePair(std::string_view(chosen), true);
    if (names.empty())
        throw E_NOINTERFACE;
    return locator.GetLatestForVersionIndependentFullName(names.front());
}

com::ComPtr<IUnknown> CreatePreferencesEditorForSpecification(const TranslationEngineSpecificationRef& spec)
{
    if (spec.IsEmpty())
        return {};
    try {
        TranslationEngineObjectSuite suite(spec);
        suite.GetTranslationEngine();
        return suite.GetPreferencesEditor();
    } catch (const TranslationPreferencesCreationError_NotSupported&) {
        throw;
    } catch (...) {
        throw TranslationPreferencesCreationError_NotSupported();
    }
}

} // namespace client
