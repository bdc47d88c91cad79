/*
 * Answers engine look-ups from a list of engines that the test owns. TestLocatorServer gives its
 * creation function a reference to the TestLocatorState, and each Locator keeps that same
 * reference, so a change to the list shows in the next call and the test can read back what was
 * recorded. Matching engines are copied out of the list and packed into VARIANT arrays or
 * Specification objects, which no longer depend on the state. The state must outlive the server
 * and every locator still in use.
 */
#include "TestLocator.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/SafeArray.h"

namespace client::testing {

namespace {

constexpr CLSID kLocatorClass = {0x1D0B58E1, 0x6A2F, 0x4C33, {0x9E, 0x61, 0x0A, 0x5B, 0x44, 0x2C, 0x7D, 0x13}};

class Specification final : public com::ComObject<Specification, ITranslationEngineSpecification> {
public:
    explicit Specification(TestEngine engine) : engine_(std::move(engine)) {}

    HRESULT get_FullName(BSTR* value) override { return Text(engine_.name + u" " + engine_.version, value); }
    HRESULT get_VersionIndependentFullName(BSTR* value) override { return Text(engine_.name, value); }
    HRESULT get_FamilyName(BSTR* value) override { return Text(engine_.name, value); }
    HRESULT get_MajorVersionName(BSTR* value) override { return Text(engine_.version, value); }
    HRESULT get_DetailedVersionInfo(BSTR* value) override { return Text(engine_.version, value); }
    HRESULT get_LanguagePair(BSTR* value) override { return Text(engine_.pair, value); }
    // For "English to Japanese" the separator is found at 7, so the source is the first 7
    // characters. A pair without the separator comes back whole, because substr accepts npos as a
    // length.
    HRESULT get_SourceLanguage(BSTR* value) override { return Text(engine_.pair.substr(0, engine_.pair.find(u" to ")), value); }
    HRESULT get_TargetLanguage(BSTR* value) override
    {
        // The separator is four characters long, so the target of "English to Japanese" starts at
        // 7 + 4 = 11. The npos test is needed because npos + 4 would wrap round to 3.
        const std::size_t to = engine_.pair.find(u" to ");
        return Text(to == std::u16string::npos ? std::u16string() : engine_.pair.substr(to + 4), value);
    }
    HRESULT get_TranslationEngineProgID(BSTR* value) override { return Text(u"", value); }
    HRESULT get_PreferencesEditorProgID(BSTR* value) override { return Text(engine_.preferencesEditorProgID, value); }
    HRESULT get_DictionaryBrowserProgID(BSTR* value) override { return Text(engine_.dictionaryBrowserProgID, value); }
    HRESULT get_UserDictionaryEditorProgID(BSTR* value) override
    {
        return Text(engine_.userDictionaryEditorProgID, value);
    }
    HRESULT get_TMAEditorProgID(BSTR* value) override { return Text(engine_.tmaEditorProgID, value); }
    HRESULT get_FuzzyMatchEditorProgID(BSTR* value) override { return Text(engine_.fuzzyMatchEditorProgID, value); }
    HRESULT GetRemoteTranslationEngine(IDispatch** engine) override
    {
        *engine = nullptr;
        return engine_.startEngine ? engine_.startEngine(engine) : E_NOTIMPL;
    }

private:
    // The caller owns the new BSTR and frees it with SysFreeString.
    static HRESULT Text(const std::u16string& text, BSTR* value)
    {
        *value = SysAllocString(text.c_str());
        return S_OK;
    }

    TestEngine engine_;
};

HRESULT StringList(const std::vector<std::u16string>& strings, VARIANT* answer)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(strings.size()));
    for (LONG i = 0; i < static_cast<LONG>(strings.size()); ++i) {
        // SafeArrayPutElement stores its own copy of a BSTR, so the local one is freed on each
        // pass.
        BSTR text = SysAllocString(strings[static_cast<std::size_t>(i)].c_str());
        SafeArrayPutElement(array, &i, text);
        SysFreeString(text);
    }
    answer->vt = VT_ARRAY | VT_BSTR;
    answer->parray = array;
    return S_OK;
}

HRESULT SpecificationList(const std::vector<TestEngine>& engines, VARIANT* answer)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(engines.size()));
    // For VT_DISPATCH the element is passed as the interface pointer itself, not its address, and
    // the array takes its own reference. The temporary smart pointer lives until the call ends,
    // which keeps the object alive for the hand-over.
    for (LONG i = 0; i < static_cast<LONG>(engines.size()); ++i)
        SafeArrayPutElement(array, &i, MakeTestSpecification(engines[static_cast<std::size_t>(i)]).Get());
    answer->vt = VT_ARRAY | VT_DISPATCH;
    answer->parray = array;
    return S_OK;
}

class Locator final : public com::ComObject<Locator, ITranslationEngineLocator3> {
public:
    explicit Locator(TestLocatorState& state) : state_(state) { ++state_.created; }

    HRESULT get_AllLanguagePairs(LONG allowWildCards, VARIANT* answer) override
    {
        // The flag is recorded even when pairsAnswer supplies the answer, and it does not filter
        // the list.
        state_.wildCardFlags.push_back(allowWildCards);
        if (state_.pairsAnswer) {
            state_.pairsAnswer(answer);
            return S_OK;
        }
        // Duplicates stay: two engines with the same pair put that pair in the answer twice.
        std::vector<std::u16string> pairs;
        for (const TestEngine& engine : state_.engines)
            pairs.push_back(engine.pair);
        return StringList(pairs, answer);
    }
    HRESULT get_AllSourceLanguages(LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_AllTargetLanguages(LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT get_AllVersionIndependentFullNames(LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT GetAllVersionIndependentFullNamesForLanguagePair(BSTR pair, LONG allowWildCards, VARIANT* answer) override
    {
        state_.wildCardFlags.push_back(allowWildCards);
        std::vector<std::u16string> names;
        for (const TestEngine& engine : state_.engines) {
            // Versions of one engine share a name, so it is added once: for one pair, A 1, A 2 and
            // B 1 give A, B in list order.
            if (engine.pair == pair && std::find(names.begin(), names.end(), engine.name) == names.end())
                names.push_back(engine.name);
        }
        return StringList(names, answer);
    }
    HRESULT get_AllTranslationEngines(LONG allowWildCards, VARIANT* answer) override
    {
        state_.wildCardFlags.push_back(allowWildCards);
        return SpecificationList(state_.engines, answer);
    }
    HRESULT GetAllTranslationEnginesForLanguagePair(BSTR, LONG, VARIANT*) override { return E_NOTIMPL; }
    HRESULT GetAllTranslationEnginesForVersionIndependentFullName(BSTR name, VARIANT* answer) override
    {
        return SpecificationList(Named(name), answer);
    }
    // The highest version of the name; no description for a name it does not know.
    HRESULT GetLatestForVersionIndependentFullName(BSTR name, IDispatch** answer) override
    {
        // The iterator found below points into this local copy, so the copy has to last until the
        // description is made. Among equal versions the engine listed first wins.
        const std::vector<TestEngine> named = Named(name);
        *answer = nullptr;
        if (named.empty())
            return S_OK;
        const auto latest = std::max_element(named.begin(), named.end(), [](const TestEngine& a, const TestEngine& b) {
            return a.version < b.version;
        });
        *answer = MakeTestSpecification(*latest).Detach();
        return S_OK;
    }
    HRESULT GetTranslationEngineByName(BSTR, IDispatch**) override { return E_NOTIMPL; }

private:
    std::vector<TestEngine> Named(BSTR name) const
    {
        std::vector<TestEngine> named;
        for (const TestEngine& engine : state_.engines) {
            if (engine.name == name)
                named.push_back(engine);
        }
        return named;
    }

    TestLocatorState& state_;
};

} // namespace

com::ComPtr<IDispatch> MakeTestSpecification(const TestEngine& engine)
{
    return Specification::Create(engine);
}

// Capturing the reference parameter by reference binds to the caller's object, so the function
// stays valid after this constructor returns.
TestLocatorServer::TestLocatorServer(TestLocatorState& state)
    : served_(u"EngineLocator.Locator", kLocatorClass,
              [&state]() -> com::ComPtr<IUnknown> { return Locator::Create(state); })
{
}

} // namespace client::testing
