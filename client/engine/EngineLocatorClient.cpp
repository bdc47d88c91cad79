/*
 * Wraps the automation object of the locator and turns its answers into C++ vectors and
 * specification references. The constructor creates the object and queries it once for the look-up
 * interface; each look-up then goes through Locator(), which checks that this interface is there.
 * The look-ups share one pattern: convert the arguments, call, throw on a failing HRESULT, and
 * only then convert the answer. The narrow overloads convert text and delegate to the wide ones,
 * so the calls to the locator are written once.
 */
#include "client/engine/EngineLocatorClient.h"

#include "common/services/EngineClientErrors.h"
#include "common/services/SafeArrayLists.h"
#include "common/services/StringConversion.h"

#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"

namespace client {

namespace {

constexpr const char16_t* kLocatorProgID = u"EngineLocator.Locator";

void ThrowIfFailed(HRESULT hr)
{
    // Throws the bare HRESULT, so a handler has to catch that type and not std::exception.
    if (FAILED(hr))
        throw hr;
}

std::vector<std::string> Narrow(const std::vector<std::u16string>& strings)
{
    std::vector<std::string> narrow;
    narrow.reserve(strings.size());
    for (const std::u16string& text : strings)
        narrow.push_back(WideToNarrow(text));
    return narrow;
}

} // namespace

EngineLocatorClient::EngineLocatorClient()
{
    CLSID clsid{};
    // The order matters: the object is created only after the ProgID has filled clsid. Both
    // failures give the same error, so a caller cannot tell an unregistered locator from one that
    // did not start.
    if (FAILED(CLSIDFromProgID(kLocatorProgID, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                                IID_IDispatch, dispatch_.ReleaseAndGetVoidAddress())))
        throw TranslationEngineLocatorCreationError();
    // A missing look-up interface does not fail the construction; it shows at the first look-up,
    // when Locator() throws.
    if (FAILED(dispatch_.As(&locator_)))
        locator_.Reset();
}

ITranslationEngineLocator3& EngineLocatorClient::Locator() const
{
    if (!locator_)
        throw E_NOINTERFACE;
    return *locator_;
}

std::vector<std::u16string> EngineLocatorClient::GetAllLanguagePairs(bool allowWildCards) const
{
    ListAnswer answer;
    ThrowIfFailed(Locator().get_AllLanguagePairs(allowWildCards ? 1 : 0, answer.Address()));
    return SafeArrayToStringVector(answer.Value());
}

// The NarrowForm parameter carries no value. It selects this overload, since the two forms take
// the same flag and C++ cannot overload on the return type alone.
std::vector<std::string> EngineLocatorClient::GetAllLanguagePairs(bool allowWildCards, NarrowForm) const
{
    return Narrow(GetAllLanguagePairs(allowWildCards));
}

std::vector<std::u16string> EngineLocatorClient::GetAllVersionIndependentFullNamesForLanguagePair(
    std::u16string_view pair, bool allowWildCards) const
{
    ListAnswer answer;
    // The string is a named local so that it lives until the locator's call has returned.
    const com::Bstr pairText(pair);
    ThrowIfFailed(Locator().GetAllVersionIndependentFullNamesForLanguagePair(pairText.Get(), allowWildCards ? 1 : 0,
                                                                             answer.Address()));
    return SafeArrayToStringVector(answer.Value());
}

std::vector<std::string> EngineLocatorClient::GetAllVersionIndependentFullNamesForLanguagePair(
    std::string_view pair, bool allowWildCards) const
{
    // The converted text is a UTF-16 string, so this picks the wide overload and does not call
    // itself; the temporary lives until the whole expression is done.
    return Narrow(GetAllVersionIndependentFullNamesForLanguagePair(NarrowToWideString(pair), allowWildCards));
}

std::vector<TranslationEngineSpecificationRef> EngineLocatorClient::GetAllTranslationEngines(bool allowWildCards) const
{
    ListAnswer answer;
    ThrowIfFailed(Locator().get_AllTranslationEngines(allowWildCards ? 1 : 0, answer.Address()));
    return SafeArrayToSpecificationVector(answer.Value());
}

std::vector<TranslationEngineSpecificationRef> EngineLocatorClient::GetAllTranslationEnginesForVersionIndependentFullName(
    std::u16string_view name) const
{
    ListAnswer answer;
    const com::Bstr nameText(name);
    ThrowIfFailed(Locator().GetAllTranslationEnginesForVersionIndependentFullName(nameText.Get(), answer.Address()));
    return SafeArrayToSpecificationVector(answer.Value());
}

std::vector<TranslationEngineSpecificationRef> EngineLocatorClient::GetAllTranslationEnginesForVersionIndependentFullName(
    std::string_view name) const
{
    return GetAllTranslationEnginesForVersionIndependentFullName(NarrowToWideString(name));
}

TranslationEngineSpecificationRef EngineLocatorClient::GetLatestForVersionIndependentFullName(
    std::u16string_view name) const
{
    const com::Bstr nameText(name);
    com::ComPtr<IDispatch> specification;
    ThrowIfFailed(Locator().GetLatestForVersionIndependentFullName(nameText.Get(), specification.ReleaseAndGetAddressOf()));
    return TranslationEngineSpecificationRef(specification.Get());
}

TranslationEngineSpecificationRef EngineLocatorClient::GetLatestForVersionIndependentFullName(std::string_view name) const
{
    return GetLatestForVersionIndependentFullName(NarrowToWideString(name));
}

} // namespace client
