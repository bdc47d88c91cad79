/*
 * Plans a run from the client's preferences and builds the chain that carries it out. Plan creates
 * the configuration and stores it in the plan; Build wraps the markup or the plain translator
 * around that same object, so the preferences are not opened a second time. The wrappers forward
 * each call to their translator.
 */
#include "engine/enja/server/CoreTranslationChains.h"

#include "engine/enja/core/chains/SGMLXQEJBTranslator.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"
#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/server/TranslationErrorHelper.h"

namespace enja {

namespace {

class PlainChain final : public RunningChain {
public:
    PlainChain(std::shared_ptr<const DecorePrefsAccess> configuration, const ChainRequest& request)
        : configuration_(std::move(configuration)),
          chain_(*configuration_, request.source, request.sink, request.progress, configuration_->CopyRunSettings())
    {
    }
    void Run() override { chain_.ApplySettingsAndRun(); }
    void Cancel() override { chain_.Cancel(); }
    std::int32_t ConsumedCharacters() const override { return chain_.ConsumedCharacters(); }
    std::uint32_t TooLongSentences() const override
    {
        return static_cast<std::uint32_t>(chain_.TooLongSentences());
    }

private:
    // Has to precede the chain, which refers to it until it is destroyed.
    std::shared_ptr<const DecorePrefsAccess> configuration_;
    XQEJBTranslator chain_;
};

// The markup chain reports scheme problems through the request's error object.
class MarkupChain final : public RunningChain {
public:
    // The order of initialisation matters: the configuration and the error helper must exist
    // before the chain, which takes a reference to the one and the address of the other.
    MarkupChain(std::shared_ptr<const DecorePrefsAccess> configuration, const ChainRequest& request)
        : configuration_(std::move(configuration)),
          errors_(request.errorInterface),
          chain_(*configuration_, configuration_->EngineInterface(), request.contextStrings, request.source,
                 request.sink, request.progress, configuration_->CopyRunSettings(), &errors_)
    {
    }
    void Run() override { chain_.ApplySettingsAndRun(); }
    void Cancel() override { chain_.Cancel(); }
    std::int32_t ConsumedCharacters() const override { return chain_.ConsumedCharacters(); }
    std::uint32_t TooLongSentences() const override
    {
        return static_cast<std::uint32_t>(chain_.TooLongSentences());
    }

private:
    std::shared_ptr<const DecorePrefsAccess> configuration_;
    server::ITranslationErrorHelper errors_;
    SGMLXQEJBTranslator chain_;
};

} // namespace

RunPlan CoreTranslationChains::Plan(const ChainRequest& request) const
{
    // The request's error interface goes along, so that problems in the preferences can be
    // reported to the client during planning.
    auto configuration = std::make_shared<const DecorePrefsAccess>(request.preferences, request.errorInterface, false);
    // A shared pointer of its own keeps the record valid although the configuration is moved into
    // the plan in the next statement.
    const std::shared_ptr<const DecorePrefs> record = configuration->Get();
    // Either flag is enough: html false with sgml true still gives a markup run.
    return {record->html || record->sgml, std::move(configuration), RunDictionariesOf(record->runSettings.dictionaries.get()),
            record->runSettings.translationMemories};
}

// The chain takes its own share of the plan's configuration, so it does not depend on the plan
// staying alive.
std::unique_ptr<RunningChain> CoreTranslationChains::Build(const RunPlan& plan, const ChainRequest& request) const
{
    if (plan.configuration == nullptr)
        throw ChainUnavailable();
    if (plan.markup)
        return std::make_unique<MarkupChain>(plan.configuration, request);
    return std::make_unique<PlainChain>(plan.configuration, request);
}

} // namespace enja
