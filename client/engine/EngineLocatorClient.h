// The client's hold on the engine locator ("EngineLocator.Locator", created through the
// object layer, which starts its local server): its look-ups of language pairs, engine
// names and engine descriptions. Each call throws the locator's failing HRESULT, or
// E_NOINTERFACE when the locator lacks its look-up interface.
#pragma once

#include "common/services/TranslationEngineSpecificationRef.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

namespace client {

class EngineLocatorClient {
public:
    // Creates the locator; throws TranslationEngineLocatorCreationError when it cannot.
    EngineLocatorClient();

    std::vector<std::u16string> GetAllLanguagePairs(bool allowWildCards) const;
    std::vector<std::string> GetAllLanguagePairs(bool allowWildCards, NarrowForm) const;
    std::vector<std::u16string> GetAllVersionIndependentFullNamesForLanguagePair(std::u16string_view pair,
                                                                                 bool allowWildCards) const;
    std::vector<std::string> GetAllVersionIndependentFullNamesForLanguagePair(std::string_view pair,
                                                                              bool allowWildCards) const;
    std::vector<TranslationEngineSpecificationRef> GetAllTranslationEngines(bool allowWildCards) const;
    std::vector<TranslationEngineSpecificationRef> GetAllTranslationEnginesForVersionIndependentFullName(
        std::u16string_view name) const;
    std::vector<TranslationEngineSpecificationRef> GetAllTranslationEnginesForVersionIndependentFullName(
        std::string_view name) const;
    // The empty reference when the locator answers none.
    TranslationEngineSpecificationRef GetLatestForVersionIndependentFullName(std::u16string_view name) const;
    TranslationEngineSpecificationRef GetLatestForVersionIndependentFullName(std::string_view name) const;

private:
    ITranslationEngineLocator3& Locator() const;

    com::ComPtr<IDispatch> dispatch_;
    com::ComPtr<ITranslationEngineLocator3> locator_;
};

} // namespace client
