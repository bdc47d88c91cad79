/*
 * Answers COM queries about the installed engines from a cached list that is reread from the
 * registry after a change. A change only marks the cache; the next query reloads it under `lock_`,
 * copies it and works on the copy. The list queries pass through Query, which empties the
 * out-parameter, obtains the list and builds the answer, while Answer turns exceptions into
 * HRESULTs. Queries by name turn to the wildcard engines only when the registered ones have no
 * match; the others leave that choice to the caller's flag.
 */
#include "locator/TranslationEngineLocator.h"

#include "locator/InstalledEngines.h"
#include "locator/LanguageOrder.h"
#include "locator/LocatorQueries.h"
#include "common/interfaces/DictionaryInterfaces.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/com/Marshal.h"

#include <functional>
#include <new>
#include <optional>

namespace locator {

namespace {

using SpecRef = client::TranslationEngineSpecificationRef;

// Covers sub-keys being added or deleted as well as values being written, since either can alter
// the engine list.
constexpr DWORD kWatchFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;

// A string argument; a null BSTR is the empty text.
std::u16string_view ArgumentText(BSTR text)
{
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, SysStringLen(text));
}

// Runs one query: its thrown HRESULT, or the failure of memory, becomes the result.
template <class Query>
HRESULT Answer(Query query)
{
    // The descriptions' getters report failure by throwing a bare HRESULT, which is passed on
    // unchanged. Nothing may be thrown past this point, because the callers are COM methods.
    try {
        return query();
    } catch (HRESULT hr) {
        return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT Prepare(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    // VariantInit rather than VariantClear: an out-parameter may arrive uninitialised, and
    // clearing it would free whatever its random bits seem to describe.
    VariantInit(value);
    return S_OK;
}

HRESULT Prepare(IDispatch** value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    return S_OK;
}

// Dispatch() gives a pointer without a reference for the caller, so one is added here before the
// query's list goes away. A search that found nothing becomes E_INVALIDARG, with the out-parameter
// left null by Prepare.
HRESULT HandOut(const std::optional<SpecRef>& found, IDispatch** value)
{
    if (!found)
        return E_INVALIDARG;
    *value = found->Dispatch();
    (*value)->AddRef();
    return S_OK;
}

// One query: the out-parameter made empty, the list that `list` gives, and the answer that
// `make` builds from it.
template <class Value, class List, class Make>
HRESULT Query(Value* value, List list, Make make)
{
    return Answer([&] {
        // Comes before the list is fetched: a null out-parameter ends in E_POINTER without any
        // registry work, and a list that cannot be had leaves the out-parameter empty.
        HRESULT hr = Prepare(value);
        SpecificationList engines;
        if (SUCCEEDED(hr))
            hr = list(engines);
        if (FAILED(hr))
            return hr;
        return make(engines);
    });
}

} // namespace

void RegisterLocatorInterfaces()
{
    com::RegisterInterfaceDescriptions(com::declared::TranslationEngineLocatorLib);
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    com::RegisterInterfaceDescriptions(com::declared::DictionaryInterfaces);
    com::RegisterInterfaceDescriptions(com::declared::PersistInterfaces);
}

TranslationEngineLocator::TranslationEngineLocator()
{
    // A missing key is awaited: the first engine installed makes it, and that is a change.
    try {
        watcher_ = std::make_unique<client::RegistryKeyWatcher>(static_cast<Notifier*>(this), HKEY_LOCAL_MACHINE,
                                                                kTranslationEnginesKey, true, kWatchFilter,
                                                                client::RegistryKeyWatcher::IfMissing::Await);
    } catch (...) {
        // Without a thread the object works on without a watcher, and changes made later
        // are not seen by it.
        watcher_.reset();
    }
}

TranslationEngineLocator::~TranslationEngineLocator()
{
    // The watcher thread calls this object: it ends before anything else goes.
    watcher_.reset();
}

// Takes no lock and reads no registry, so it returns quickly to whoever reports the change. The
// reload itself is left to the next query that calls CopyEngineList.
void TranslationEngineLocator::NoteEnginesChanged()
{
    changed_.store(true, std::memory_order_release);
    changeNoticed_.Set();
}

// CopyEngineList calls this with `lock_` held, so no query can copy the lists while they are being
// replaced.
void TranslationEngineLocator::ReloadIfChanged()
{
    // Cleared first, so that a change noticed during the reload marks the list again.
    if (!changed_.exchange(false, std::memory_order_acq_rel))
        return;
    engines_.clear(); // releases the old descriptions before the registry is read
    wildCardProgIDs_.clear();
    InstalledEngines installed = ReadInstalledEngines();
    engines_ = std::move(installed.engines);
    wildCardProgIDs_ = std::move(installed.wildCardProgIDs);
    // Raised only once both new lists are in place, so it counts finished reloads.
    reloads_.fetch_add(1, std::memory_order_acq_rel);
}

// Gives a copy made under the lock, after any pending reload, so that the descriptions can be
// questioned later without holding it. A null `wildCardProgIDs` means that the caller has no use
// for the wildcard engines' ProgIDs.
SpecificationList TranslationEngineLocator::CopyEngineList(std::vector<std::string>* wildCardProgIDs)
{
    std::lock_guard hold(lock_);
    ReloadIfChanged();
    SpecificationList engines;
    engines.reserve(engines_.size());
    for (const com::ComPtr<TranslationEngineSpecification>& engine : engines_)
        engines.emplace_back(static_cast<IDispatch*>(engine.Get()));
    if (wildCardProgIDs != nullptr)
        *wildCardProgIDs = wildCardProgIDs_;
    return engines;
}

HRESULT TranslationEngineLocator::GetEngineList(bool allowWildCards, SpecificationList& engines)
{
    return Answer([&] {
        if (!allowWildCards) {
            engines = CopyEngineList(nullptr);
            return S_OK;
        }
        std::vector<std::string> wildCards;
        SpecificationList merged = CopyEngineList(&wildCards);
        // The wildcard engines are created and asked outside the lock, on the copies.
        const HRESULT hr = CollectWildCardEngines(wildCards, merged);
        // The merged list reaches the caller only as a whole; after a failure `engines` stays as
        // it was.
        if (SUCCEEDED(hr))
            engines = std::move(merged);
        return hr;
    });
}

// Tries the registered engines alone first, because the wildcard list means creating engine
// objects. Suppose a name is registered: `found` accepts the first list and no wildcard engine is
// created. If it is not, the list is fetched a second time with the wildcard engines merged in.
// Finding nothing there either is still S_OK; the step that builds the answer decides what that
// means. A failure of the first fetch is returned without a second try.
HRESULT TranslationEngineLocator::EngineListOrWildCards(const std::function<bool(const SpecificationList&)>& found,
                                                        SpecificationList& engines)
{
    HRESULT hr = GetEngineList(false, engines);
    if (SUCCEEDED(hr) && !found(engines))
        hr = GetEngineList(true, engines);
    return hr;
}

std::function<HRESULT(SpecificationList&)> TranslationEngineLocator::ListOf(LONG allowWildCards)
{
    // Captures `this`, so the function must not outlive the object; Query runs it before the
    // calling method returns. Any nonzero flag, 1 or -1 alike, admits the wildcard engines.
    return [this, allowWildCards](SpecificationList& engines) { return GetEngineList(allowWildCards != 0, engines); };
}

HRESULT TranslationEngineLocator::get_AllLanguagePairs(LONG allowWildCards, VARIANT* langPairs)
{
    return Query(langPairs, ListOf(allowWildCards), [&](const SpecificationList& engines) {
        // Two engines for "Japanese to English" and one for "English to Japanese" give two texts,
        // with "English to Japanese" first because English ranks first as source.
        return MakeStringArray(DistinctLanguagePairs(TextsOf(engines, &SpecRef::GetLanguagePair)), langPairs);
    });
}

HRESULT TranslationEngineLocator::get_AllSourceLanguages(LONG allowWildCards, VARIANT* srcLangs)
{
    return Query(srcLangs, ListOf(allowWildCards), [&](const SpecificationList& engines) {
        // Engines with the sources "French", "Japanese", "English" and "French" give "English",
        // "Japanese", "French".
        return MakeStringArray(DistinctLanguages(TextsOf(engines, &SpecRef::GetSourceLanguage)), srcLangs);
    });
}

HRESULT TranslationEngineLocator::get_AllTargetLanguages(LONG allowWildCards, VARIANT* trgLangs)
{
    return Query(trgLangs, ListOf(allowWildCards), [&](const SpecificationList& engines) {
        return MakeStringArray(DistinctLanguages(TextsOf(engines, &SpecRef::GetTargetLanguage)), trgLangs);
    });
}

HRESULT TranslationEngineLocator::get_AllVersionIndependentFullNames(LONG allowWildCards, VARIANT* versIndepFullNames)
{
    return Query(versIndepFullNames, ListOf(allowWildCards), [&](const SpecificationList& engines) {
        // Several versions of one engine share this name, so they shrink to a single text here.
        return MakeStringArray(DistinctTexts(TextsOf(engines, &SpecRef::GetVersionIndependentFullName)),
                               versIndepFullNames);
    });
}

HRESULT TranslationEngineLocator::GetAllVersionIndependentFullNamesForLanguagePair(BSTR langPair, LONG allowWildCards,
                                                                                   VARIANT* versIndepFullNames)
{
    return Query(versIndepFullNames, ListOf(allowWildCards), [&](const SpecificationList& engines) {
        // Filtered before the names are collected, so a name appears only if some engine of that
        // pair bears it. A null `langPair` is compared as the empty text. A pair without engines
        // is no error here: the empty list simply goes on to MakeStringArray.
        const SpecificationList forPair = Matching(engines, &SpecRef::GetLanguagePair, ArgumentText(langPair));
        return MakeStringArray(DistinctTexts(TextsOf(forPair, &SpecRef::GetVersionIndependentFullName)),
                               versIndepFullNames);
    });
}

HRESULT TranslationEngineLocator::get_AllTranslationEngines(LONG allowWildCards, VARIANT* tSpecs)
{
    // Unlike the text queries, this one neither sorts nor merges: each description goes out in
    // list order, so every version of an engine appears.
    return Query(tSpecs, ListOf(allowWildCards),
                 [&](const SpecificationList& engines) { return MakeSpecificationArray(engines, tSpecs); });
}

HRESULT TranslationEngineLocator::GetAllTranslationEnginesForLanguagePair(BSTR langPair, LONG allowWildCards,
                                                                          VARIANT* tSpecs)
{
    return Query(tSpecs, ListOf(allowWildCards), [&](const SpecificationList& engines) {
        return MakeSpecificationArray(Matching(engines, &SpecRef::GetLanguagePair, ArgumentText(langPair)), tSpecs);
    });
}

HRESULT TranslationEngineLocator::GetAllTranslationEnginesForVersionIndependentFullName(BSTR versionIndependentFullName,
                                                                                        VARIANT* tSpecs)
{
    // A view into the caller's BSTR, not a copy; it must not be kept beyond this call.
    const std::u16string_view name = ArgumentText(versionIndependentFullName);
    // Used twice, so that both steps agree on what a match is: first to see whether the registered
    // engines suffice, then to build the answer from the list that was chosen.
    const auto versions = [name](const SpecificationList& engines) {
        return Matching(engines, &SpecRef::GetVersionIndependentFullName, name);
    };
    const auto list = [&](SpecificationList& engines) {
        return EngineListOrWildCards([&](const SpecificationList& registered) { return !versions(registered).empty(); },
                                     engines);
    };
    return Query(tSpecs, list,
                 [&](const SpecificationList& engines) { return MakeSpecificationArray(versions(engines), tSpecs); });
}

HRESULT TranslationEngineLocator::GetLatestForVersionIndependentFullName(BSTR versionIndependentFullName,
                                                                         IDispatch** tSpec)
{
    const std::u16string_view name = ArgumentText(versionIndependentFullName);
    const auto list = [&](SpecificationList& engines) {
        return EngineListOrWildCards(
            [&](const SpecificationList& registered) { return FindLatestInList(registered, name).has_value(); },
            engines);
    };
    // Once a registered engine bears the name, the latest is chosen among the registered ones
    // alone. The search runs again here because the test in `list` gives back only yes or no.
    return Query(tSpec, list,
                 [&](const SpecificationList& engines) { return HandOut(FindLatestInList(engines, name), tSpec); });
}

HRESULT TranslationEngineLocator::GetTranslationEngineByName(BSTR fullName, IDispatch** tSpec)
{
    const std::u16string_view name = ArgumentText(fullName);
    const auto list = [&](SpecificationList& engines) {
        return EngineListOrWildCards(
            [&](const SpecificationList& registered) { return FindByFullName(registered, name).has_value(); },
            engines);
    };
    // A full name that neither the registered nor the wildcard engines bear gives E_INVALIDARG and
    // a null `tSpec`.
    return Query(tSpec, list,
                 [&](const SpecificationList& engines) { return HandOut(FindByFullName(engines, name), tSpec); });
}

HRESULT TranslationEngineLocator::InterfaceSupportsErrorInfo(REFIID riid)
{
    // S_FALSE is itself a success code, so a caller has to compare with S_OK; SUCCEEDED would
    // accept both answers.
    return riid == IID_ITranslationEngineLocator3 ? S_OK : S_FALSE;
}

} // namespace locator
