/*
 * Answers two names by querying the engine for an interface and passes the others to
 * IFeaturesSupported, which is looked up once at construction. The cache puts a map in front of
 * the same decision and calls the base class on a miss.
 */
#include "client/engine/FeaturesSupportedHelper.h"

#include "common/services/StringConversion.h"

#include "platform/com/Bstr.h"

namespace client {

IFeaturesSupportedHelper::IFeaturesSupportedHelper(IUnknown* engine) : engine_(engine)
{
    // An engine without this interface is accepted here, since the two interface-based names can
    // still be answered.
    if (engine_ && FAILED(engine_.As(&features_)))
        features_.Reset();
}

bool IFeaturesSupportedHelper::Offers(REFIID riid) const
{
    if (!engine_)
        return false;
    com::ComPtr<IUnknown> offered;
    return SUCCEEDED(engine_->QueryInterface(riid, offered.ReleaseAndGetVoidAddress())) && offered;
}

bool IFeaturesSupportedHelper::IsFeatureSupported(std::u16string_view name)
{
    if (name == u"SupportAlternateSentence")
        return Offers(IID_IAlternateTranslation2);
    if (name == u"SupportPOSSetting")
        return Offers(IID_IPOSSettingRegistry);
    if (!features_)
        throw E_NOINTERFACE;
    const com::Bstr featureName(name);
    LONG supported = 0;
    const HRESULT hr = features_->FeatureSupported(featureName.Get(), &supported);
    if (FAILED(hr))
        throw hr;
    return supported != 0;
}

bool IFeaturesSupportedHelper::IsFeatureSupported(const char* name)
{
    // The wide overload is virtual, so on a cache object a narrow name uses the remembered answers
    // too.
    return IsFeatureSupported(NarrowToWideString(name == nullptr ? "" : name));
}

bool IFeaturesSupportedHelperCache::IsFeatureSupported(std::u16string_view name)
{
    if (const auto found = answers_.find(name); found != answers_.end())
        return found->second;
    const bool supported = IFeaturesSupportedHelper::IsFeatureSupported(name);
    answers_.emplace(name, supported);
    return supported;
}

} // namespace client
