// Asks an engine by name whether it offers a feature: "SupportAlternateSentence" and
// "SupportPOSSetting" from the interfaces the engine object offers, every other name from
// the engine's IFeaturesSupported. The cache remembers each answer for its own life, so
// that menus asking again and again cost one engine call per name.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"

#include "platform/com/ComPtr.h"

#include <map>
#include <string>
#include <string_view>

namespace client {

class IFeaturesSupportedHelper {
public:
    IFeaturesSupportedHelper() = default;
    // Holds the engine and queries it for IFeaturesSupported.
    explicit IFeaturesSupportedHelper(IUnknown* engine);
    virtual ~IFeaturesSupportedHelper() = default;

    // Throws E_NOINTERFACE without IFeaturesSupported for a name it must ask, and the
    // engine's failing HRESULT.
    virtual bool IsFeatureSupported(std::u16string_view name);
    // The name in the ANSI code page; a null name counts as the empty one.
    bool IsFeatureSupported(const char* name);

private:
    bool Offers(REFIID riid) const;

    com::ComPtr<IUnknown> engine_;
    com::ComPtr<IFeaturesSupported> features_;
};

class IFeaturesSupportedHelperCache : public IFeaturesSupportedHelper {
public:
    IFeaturesSupportedHelperCache() = default;
    explicit IFeaturesSupportedHelperCache(IUnknown* engine) : IFeaturesSupportedHelper(engine) {}
    // The same engine; the answers start anew, also when the other is a cache.
    explicit IFeaturesSupportedHelperCache(const IFeaturesSupportedHelper& other) : IFeaturesSupportedHelper(other) {}
    IFeaturesSupportedHelperCache(const IFeaturesSupportedHelperCache& other) : IFeaturesSupportedHelper(other) {}
    IFeaturesSupportedHelperCache& operator=(const IFeaturesSupportedHelperCache&) = delete;

    using IFeaturesSupportedHelper::IsFeatureSupported;
    // A failed question stores nothing, so the next one asks again.
    bool IsFeatureSupported(std::u16string_view name) override;

private:
    std::map<std::u16string, bool, std::less<>> answers_;
};

} // namespace client
