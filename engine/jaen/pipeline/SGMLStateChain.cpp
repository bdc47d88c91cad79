/*
 * Pulls a whole text through tokenizer, reference substituter and state recorder, then returns the
 * open markup that the recorder left in the shared state. The stages work on one tag set, token
 * generator and text table, and the constructor hands the last two to the source as well. The free
 * functions build a chain for a single text and drop it afterwards.
 */
#include "engine/jaen/pipeline/SGMLStateChain.h"

#include "engine/framework/MarkupSchemeReader.h"

namespace jaen {

SGMLStateChain::SGMLStateChain(framework::Producer& source, std::u16string schemeUrl,
                               framework::ITranslationErrorHelper* errors)
    : schemeUrl_(std::move(schemeUrl)),
      errors_(errors),
      tokenizer_(&source, &tags_, &generator_, &textTable_),
      substituter_(&tokenizer_, &tags_, &generator_, &textTable_, nullptr, true),
      recorder_(&substituter_, &tags_, &generator_, &textTable_, &state_)
{
    tags_.SetTextTable(&textTable_);
    source.SetTokenIdGenerator(&generator_);
    source.SetTokenTextTable(&textTable_);
}

std::vector<std::u16string> SGMLStateChain::StateAfter(const std::vector<std::u16string>& initial)
{
    if (!schemeUrl_.empty())
        framework::MarkupSchemeReader::Load(tags_, schemeUrl_, &textTable_, errors_);
    // The scheme goes in first, since the state works on the same tag set as these starting
    // elements.
    state_.LoadTagNames(initial);
    // The body stays empty: the recorder updates the state as each token passes.
    while (consumer_.Run()) {
    }
    return state_.OpenTagTexts();
}

std::vector<std::u16string> MarkupStateAfterSGML(framework::Producer& source, std::u16string_view schemeUrl,
                                                 framework::ITranslationErrorHelper* errors,
                                                 const std::vector<std::u16string>& initial)
{
    SGMLStateChain chain(source, std::u16string(schemeUrl), errors);
    return chain.StateAfter(initial);
}

std::vector<std::u16string> MarkupStateAfterHTML(framework::Producer& source,
                                                 framework::ITranslationErrorHelper* errors,
                                                 const std::vector<std::u16string>& initial)
{
    return MarkupStateAfterSGML(source, u"builtin://HTMLMarkup", errors, initial);
}

} // namespace jaen
