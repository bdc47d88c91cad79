#include "engine/enja/front/SGMLStateChain.h"

namespace enja {

SGMLStateChain::SGMLStateChain(framework::Producer* source, const framework::RunSettings& settings,
                               std::u16string schemeLocation, framework::ITranslationErrorHelper* errors,
                               std::shared_ptr<const framework::ChainPartsFactory> parts)
    : FrontEndChain(source, &sink_, settings, std::move(parts)),
      schemeLocation_(std::move(schemeLocation)),
      errors_(errors),
      stages_(Generator(), TextTable(), false)
{
    Finder().SetMarkupTags(&stages_.Tags());
}

MarkupStateList SGMLStateChain::Compute(const MarkupStateList& initialState)
{
    stages_.State().LoadTagNames(initialState);
    Run();
    return stages_.State().OpenTagTexts();
}

void SGMLStateChain::Prepare()
{
    if (!schemeLoaded_) {
        stages_.LoadScheme(schemeLocation_, errors_);
        schemeLoaded_ = true;
    }
}

framework::Producer* SGMLStateChain::AfterSourceHook(framework::Producer* producer)
{
    return stages_.AfterSource(producer);
}

framework::Producer* SGMLStateChain::AfterTokenizerHook(framework::Producer* producer)
{
    return stages_.AfterTokenizer(producer);
}

framework::Producer* SGMLStateChain::BeforeTranslatorHook(framework::Producer* producer)
{
    passThrough_.SetProducer(stages_.Recording(producer));
    return nullptr;
}

framework::Producer* SGMLStateChain::BeforeSinkHook(framework::Producer*) { return &passThrough_; }

MarkupStateList ComputeMarkupStateSGML(framework::Producer* source, const framework::RunSettings& settings,
                                       std::u16string schemeLocation, framework::ITranslationErrorHelper* errors,
                                       const MarkupStateList& initialState,
                                       std::shared_ptr<const framework::ChainPartsFactory> parts)
{
    SGMLStateChain chain(source, settings, std::move(schemeLocation), errors, std::move(parts));
    return chain.Compute(initialState);
}

MarkupStateList ComputeMarkupStateHTML(framework::Producer* source, const framework::RunSettings& settings,
                                       framework::ITranslationErrorHelper* errors, const MarkupStateList& initialState,
                                       std::shared_ptr<const framework::ChainPartsFactory> parts)
{
    return ComputeMarkupStateSGML(source, settings, std::u16string(kBuiltinHTMLScheme), errors, initialState,
                                  std::move(parts));
}

} // namespace enja
