/*
 * Wraps the two alternate-translation chains as RunningChain objects, so that callers can run,
 * cancel and query either in the same way. BuildAlternates picks the wrapper by the plan's markup
 * flag and hands it the client's selection as signed bounds. These chains get a null where the
 * ordinary ones get the request's progress object.
 */
#include "engine/enja/core/chains/SGMLXQEJAltTranslator.h"
#include "engine/enja/core/chains/XQEJAltTranslationChain.h"
#include "engine/enja/server/CoreTranslationChains.h"
#include "engine/server/TranslationErrorHelper.h"

#include <algorithm>
#include <climits>

namespace enja {

namespace {

// The selection as the chains take it: both bounds -1 (none) when either is 0xFFFFFFFF;
// a bound past the 32-bit signed range lies past any sentence, as its largest value does.
std::pair<std::int32_t, std::int32_t> ChainSelection(AlternatesSelection selection)
{
    // One missing bound drops the whole selection: 5 and 0xFFFFFFFF give -1 and -1, not 5 and -1.
    if (selection.start == 0xFFFFFFFF || selection.end == 0xFFFFFFFF)
        return {-1, -1};
    // A plain cast would make large bounds negative: 3000000000 would become -1294967296, whereas
    // here it becomes 2147483647.
    const auto bound = [](std::uint32_t value) {
        return static_cast<std::int32_t>(std::min<std::uint32_t>(value, INT32_MAX));
    };
    return {bound(selection.start), bound(selection.end)};
}

class PlainAlternates final : public RunningChain {
public:
    // The parameter is empty once moved from, so the chain's arguments are read from the member
    // instead.
    PlainAlternates(std::shared_ptr<const DecorePrefsAccess> configuration, const ChainRequest& request,
                    std::pair<std::int32_t, std::int32_t> selection)
        : configuration_(std::move(configuration)),
          chain_(*configuration_, request.source, request.sink, nullptr, configuration_->CopyRunSettings(),
                 selection.first, selection.second)
    {
    }
    void Run() override { chain_.ApplySettingsAndRun(); }
    void Cancel() override { chain_.Cancel(); }
    std::int32_t ConsumedCharacters() const override { return chain_.ConsumedCharacters(); }
    std::uint32_t TooLongSentences() const override { return 0; }

private:
    // Declared before the chain, which is built over it by reference; members are made in this
    // order and destroyed in reverse, so the configuration outlives the chain.
    std::shared_ptr<const DecorePrefsAccess> configuration_;
    XQEJAltTranslationChain chain_;
};

// The markup chain reports scheme problems through the request's error object.
class MarkupAlternates final : public RunningChain {
public:
    MarkupAlternates(std::shared_ptr<const DecorePrefsAccess> configuration, const ChainRequest& request,
                     std::pair<std::int32_t, std::int32_t> selection)
        : configuration_(std::move(configuration)),
          errors_(request.errorInterface),
          chain_(*configuration_, configuration_->EngineInterface(), request.contextStrings, request.source,
                 request.sink, nullptr, configuration_->CopyRunSettings(), &errors_, selection.first,
                 selection.second)
    {
    }
    void Run() override { chain_.ApplySettingsAndRun(); }
    void Cancel() override { chain_.Cancel(); }
    std::int32_t ConsumedCharacters() const override { return chain_.ConsumedCharacters(); }
    // No count is taken from the chain here, so callers see none.
    std::uint32_t TooLongSentences() const override { return 0; }

private:
    std::shared_ptr<const DecorePrefsAccess> configuration_;
    // Must stay between the two: the chain receives this member's address.
    server::ITranslationErrorHelper errors_;
    SGMLXQEJAltTranslator chain_;
};

} // namespace

std::unique_ptr<RunningChain> CoreTranslationChains::BuildAlternates(const RunPlan& plan, const ChainRequest& request,
                                                                     AlternatesSelection selection) const
{
    // Both wrappers dereference the configuration in their constructors, so a plan without one has
    // to be refused before either is made.
    if (plan.configuration == nullptr)
        throw ChainUnavailable();
    if (plan.markup)
        return std::make_unique<MarkupAlternates>(plan.configuration, request, ChainSelection(selection));
    return std::make_unique<PlainAlternates>(plan.configuration, request, ChainSelection(selection));
}

} // namespace enja
