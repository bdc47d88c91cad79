// The fake engine program of the locator's tests (FakeBehaviour.h says how a test steers it).
// Started with "-Embedding" it serves FakeEngine, FakeBlockingEngine and FakeWildCardEngine
// from the multithreaded apartment until its last object is released.
#include "engine/server/ServerLock.h"
#include "locator/TranslationEngineLocator.h"
#include "locator/test/FakeBehaviour.h"
#include "locator/test/FakeEngineLib.h"
#include "platform/base/Event.h"
#include "platform/com/Marshal.h"
#include "platform/com/SafeArray.h"
#include "platform/com/VariantArray.h"
#include "platform/com/test/LocalTestServer.h"
#include "platform/registry/Registry.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using com::ComPtr;

// A value of the behaviour key: the strings of a REG_SZ or REG_MULTI_SZ, none when missing.
std::vector<std::u16string> BehaviourStrings(const char16_t* name)
{
    std::vector<std::u16string> strings;
    HKEY key = nullptr;
    // Without the key there are no strings, and the callers then fall back to their default
    // behaviour.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, fake::kBehaviourKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return strings;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query gives only the size in bytes, which is halved for the buffer of 16-bit
    // units; the second reads the data.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        std::u16string data(size / sizeof(char16_t), u'\0');
        if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) ==
            ERROR_SUCCESS) {
            // Splits at the nulls and stops at the first empty string, which ends a REG_MULTI_SZ:
            // "A", null, "B", null, null gives "A" and "B". A REG_SZ gives one string, and an
            // empty one gives none. Data without a final null is taken up to its end.
            for (std::size_t at = 0; at < data.size() && data[at] != u'\0';) {
                const std::size_t end = std::min(data.find(u'\0', at), data.size());
                strings.push_back(data.substr(at, end - at));
                at = end + 1;
            }
        }
    }
    RegCloseKey(key);
    return strings;
}

// The registry is read again at each call, so a test can change the behaviour while the program
// runs. A missing value and an empty one look the same.
std::u16string Behaviour(const char16_t* name)
{
    const std::vector<std::u16string> strings = BehaviourStrings(name);
    return strings.empty() ? std::u16string() : strings.front();
}

HRESULT Text(std::u16string_view text, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // An empty text still gives a non-null BSTR, so null here means that memory ran out.
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

// An engine description with the texts given at its creation. Only the detailed version consults
// the registry, at the time of the question; the companion editors are empty, and no engine can be
// created from it.
class FakeSpecification final : public com::ComObject<FakeSpecification, ITranslationEngineSpecification> {
public:
    FakeSpecification(std::u16string fullName, std::u16string source, std::u16string target)
        : fullName_(std::move(fullName)), source_(std::move(source)), target_(std::move(target))
    {
    }

    HRESULT get_FullName(BSTR* value) override { return Text(fullName_, value); }
    HRESULT get_VersionIndependentFullName(BSTR* value) override
    {
        // Without a blank rfind gives npos, and substr then returns the whole name.
        return Text(fullName_.substr(0, fullName_.rfind(u' ')), value);
    }
    HRESULT get_FamilyName(BSTR* value) override { return Text(u"K MAX V4", value); }
    HRESULT get_MajorVersionName(BSTR* value) override
    {
        const std::size_t blank = fullName_.rfind(u' ');
        return Text(blank == std::u16string::npos ? u"" : fullName_.substr(blank + 1), value);
    }
    HRESULT get_DetailedVersionInfo(BSTR* value) override
    {
        if (Behaviour(fake::kEngineAnswer) == u"details-fail")
            return fake::kDetailsFailure;
        const std::u16string details = Behaviour(fake::kDetailedVersionInfo);
        return Text(details.empty() ? fake::kDefaultDetailedVersionInfo : details, value);
    }
    HRESULT get_LanguagePair(BSTR* value) override { return Text(source_ + u" to " + target_, value); }
    HRESULT get_SourceLanguage(BSTR* value) override { return Text(source_, value); }
    HRESULT get_TargetLanguage(BSTR* value) override { return Text(target_, value); }
    HRESULT get_TranslationEngineProgID(BSTR* value) override { return Text(u"LocatorTest.FakeEngine", value); }
    HRESULT get_PreferencesEditorProgID(BSTR* value) override { return Text(u"", value); }
    HRESULT get_DictionaryBrowserProgID(BSTR* value) override { return Text(u"", value); }
    HRESULT get_UserDictionaryEditorProgID(BSTR* value) override { return Text(u"", value); }
    HRESULT get_TMAEditorProgID(BSTR* value) override { return Text(u"", value); }
    HRESULT get_FuzzyMatchEditorProgID(BSTR* value) override { return Text(u"", value); }
    HRESULT GetRemoteTranslationEngine(IDispatch**) override { return E_NOTIMPL; }

private:
    // Counts each living description towards the server's lock, so the program does not end while
    // a client still holds one.
    server::ServerLockHolder lock_;
    std::u16string fullName_;
    std::u16string source_;
    std::u16string target_;
};

// One event for the whole process, shared by the blocking factory that waits on it and the control
// call that sets it. It resets only by hand, so one Set releases every waiting creation and lets
// later ones through. It is never destroyed, so a thread still waiting at exit does not lose it.
base::Event& CreationsReleased()
{
    static base::Event* released = new base::Event(base::Event::ResetMode::Manual);
    return *released;
}

// What every fake object answers of its process.
template <class Derived, class... Interfaces>
class FakeObject : public com::ComObject<Derived, IFakeEngineControl, Interfaces...> {
public:
    HRESULT get_ProcessId(LONG* pid) override
    {
        *pid = static_cast<LONG>(::getpid());
        return S_OK;
    }
    // A blocked creation has not given its client an object yet, so this call has to come through
    // another fake object of the same process.
    HRESULT ReleaseBlockedCreations() override
    {
        CreationsReleased().Set();
        return S_OK;
    }

private:
    server::ServerLockHolder lock_;
};

// Serves the control interface but neither an engine nor a description interface. It stands in
// where a test needs a live object that lacks the expected interface.
class BareObject final : public FakeObject<BareObject> {};

// An engine reduced to what the locator asks of it: its description. Translation, preferences and
// cloning answer E_NOTIMPL.
class FakeEngine final : public FakeObject<FakeEngine, ITranslationEngine3> {
public:
    HRESULT get_TranslationEngineSpecification(IDispatch** spec) override
    {
        if (Behaviour(fake::kEngineAnswer) == u"specification-fails")
            return fake::kSpecificationFailure;
        auto specification =
            FakeSpecification::Create(u"K MAX V4 E to J Translation Engine 7.0", u"English", u"Japanese");
        *spec = specification.Detach();
        return S_OK;
    }
    HRESULT ShallowClone(IDispatch**) override { return E_NOTIMPL; }
    HRESULT get_Preferences(IDispatch**) override { return E_NOTIMPL; }
    HRESULT put_Preferences(IDispatch*) override { return E_NOTIMPL; }
    HRESULT get_ErrorInterface(IDispatch**) override { return E_NOTIMPL; }
    HRESULT put_ErrorInterface(IDispatch*) override { return E_NOTIMPL; }
    HRESULT GetDefaultPreferences(IDispatch**) override { return E_NOTIMPL; }
    HRESULT Translate(BSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT TranslateOneSentence(BSTR, BSTR*) override { return E_NOTIMPL; }
    HRESULT StartTranslation(IDispatch*, IDispatch*, IDispatch*, IDispatch*, IDispatch**) override
    {
        return E_NOTIMPL;
    }
};

// The offers as the registry lists them.
std::vector<ComPtr<IDispatch>> Offers()
{
    std::vector<ComPtr<IDispatch>> offers;
    for (const std::u16string& offer : BehaviourStrings(fake::kOffers)) {
        // Each string must hold both bars. In "Engine 1.0|English|Korean" they are at 10 and 18,
        // so the source is the 7 characters from 11 and the target starts at 19.
        const std::size_t first = offer.find(u'|');
        const std::size_t second = offer.find(u'|', first + 1);
        offers.push_back(FakeSpecification::Create(offer.substr(0, first), offer.substr(first + 1, second - first - 1),
                                                   offer.substr(second + 1)));
    }
    return offers;
}

HRESULT ArrayOf(const std::vector<ComPtr<IDispatch>>& objects, VARIANT* answer)
{
    // The raw pointers are only borrowed; `objects` keeps the descriptions alive while the array
    // is made.
    std::vector<IDispatch*> pointers;
    for (const ComPtr<IDispatch>& object : objects)
        pointers.push_back(object.Get());
    return com::MakeVariantArray(pointers, answer);
}

HRESULT TwoDimensions(VARIANT* answer)
{
    // Each bound is a count and a lower bound, so this is one element by one. The element type is
    // the right one, which leaves the number of dimensions as the only reason to refuse the
    // answer.
    SAFEARRAYBOUND bounds[2] = {{1, 0}, {1, 0}};
    answer->parray = SafeArrayCreate(VT_DISPATCH, 2, bounds);
    answer->vt = VT_ARRAY | VT_DISPATCH;
    return answer->parray != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Gives well-formed or malformed answers as the registry asks. The malformed ones still return
// S_OK, so it is the caller's check of the VARIANT that has to catch them, not its check of the
// result.
class FakeWildCardEngine final : public FakeObject<FakeWildCardEngine, IWildCardTranslationEngine> {
public:
    HRESULT GetTranslationEngineSpecifications(VARIANT* answer) override
    {
        const std::u16string kind = Behaviour(fake::kWildCardAnswer);
        if (kind == u"fails")
            return fake::kOffersFailure;
        if (kind == u"not-array") {
            answer->vt = VT_BSTR;
            answer->bstrVal = SysAllocString(u"offers");
            return S_OK;
        }
        // The type says array of objects but the pointer is null, so a check of the type alone
        // would accept it.
        if (kind == u"null-array") {
            answer->vt = VT_ARRAY | VT_DISPATCH;
            answer->parray = nullptr;
            return S_OK;
        }
        if (kind == u"two-dimensions")
            return TwoDimensions(answer);
        // The shape is right, one dimension, but the elements are texts instead of objects.
        if (kind == u"not-dispatch") {
            const std::vector<std::u16string> texts{u"K MAX V4 E to K Translation Engine 1.0"};
            return com::MakeVariantArray(texts, VT_BSTR, answer);
        }
        // This array passes as a list of objects; the trouble shows only when the element is asked
        // for its full name.
        if (kind == u"no-description")
            return ArrayOf({BareObject::Create()}, answer);
        // Every other value, a missing one included, ends here. Without an Offers value the array
        // is empty.
        return ArrayOf(Offers(), answer);
    }
};

// The class object of one fake class; `blocking` holds creations back until released.
template <class Object, bool blocking>
class FakeFactory final : public com::ComObject<FakeFactory<Object, blocking>, IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (outer != nullptr)
            return CLASS_E_NOAGGREGATION;
        // No object exists yet during a blocked creation, so this holder keeps the server locked
        // until the new object has a holder of its own.
        server::ServerLockHolder creating;
        if (blocking)
            CreationsReleased().Wait();
        // Read after the wait, so a blocked creation follows the setting in force when it is
        // released. The type test comes first, so the wildcard factory does not read the registry
        // here.
        if (std::is_same_v<Object, FakeEngine> && Behaviour(fake::kEngineAnswer) == u"no-engine3")
            return BareObject::Instantiate(nullptr, riid, object);
        return Object::Instantiate(nullptr, riid, object);
    }
    // A client's lock and unlock calls must balance, since each TRUE adds a lock that only a FALSE
    // takes back.
    HRESULT LockServer(BOOL lock) override
    {
        if (lock != FALSE)
            server::LockServer();
        else
            server::UnlockServer();
        return S_OK;
    }
};

} // namespace

// The mode is checked before COM is initialised, so in never-register mode no class object has
// been registered. Otherwise the interface descriptions are registered before serving starts,
// because calls from other processes are marshalled with them.
int main()
{
    const char* mode = std::getenv("FAKE_ENGINE_MODE");
    if (mode != nullptr && std::strcmp(mode, "never-register") == 0)
        NeverServe();
    // In the multithreaded apartment calls run side by side, so ReleaseBlockedCreations can arrive
    // while a CreateInstance is still waiting.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    locator::RegisterLocatorInterfaces();
    com::RegisterInterfaceDescriptions(FakeEngineLib::Library);
    // The plain and the blocking engine are the same object class; only the factory's flag
    // differs.
    return ServeUntilQuit({
        {FakeEngineLib::CLSID_FakeEngine, FakeFactory<FakeEngine, false>::Create()},
        {FakeEngineLib::CLSID_FakeBlockingEngine, FakeFactory<FakeEngine, true>::Create()},
        {FakeEngineLib::CLSID_FakeWildCardEngine, FakeFactory<FakeWildCardEngine, false>::Create()},
    });
}
