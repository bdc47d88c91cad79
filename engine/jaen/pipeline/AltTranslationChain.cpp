/*
 * Puts the alternative annotator and the alternative translation filter into the markup chain: the
 * chain class owns the annotator, the helper owns the filter, builds the chain and connects the
 * two.
 */
#include "engine/jaen/pipeline/AltTranslationChain.h"

namespace jaen {

// The base is constructed first, so State() can already be handed to the annotator.
SGMLAltTranslationChain::SGMLAltTranslationChain(const ChainParts& parts, const std::vector<std::u16string>& context,
                                                 const std::u16string& startOfBody, bool noPOSSource)
    : SGMLTranslationChain(parts, context, startOfBody, noPOSSource),
      annotator_(nullptr, parts.tags, parts.generator, parts.textTable, parts.alignments, &State())
{
}

// The filter keeps to the generator, tables and tags the base helper owns, which exist before this
// member is built.
RerurivSGMLAltTranslationChainHelper::RerurivSGMLAltTranslationChainHelper(
    IUnknown* source, IUnknown* preferences, IUnknown* sink, IUnknown* progress, std::vector<std::u16string> context,
    IUnknown* errors, std::uint32_t maximum)
    : RerurivSGMLTranslationChainHelper(source, preferences, sink, progress, std::move(context), errors),
      altTranslationFilter_(nullptr, &generator_, &textTable_, &alignments_, &tags_, preferences, errors, maximum)
{
}

std::unique_ptr<SGMLTranslationChain> RerurivSGMLAltTranslationChainHelper::BuildChain(bool noPOSSource)
{
    return std::make_unique<SGMLAltTranslationChain>(Parts(), ContextStrings(), StartOfBodyText(), noPOSSource);
}

void RerurivSGMLAltTranslationChainHelper::ConfigureChain()
{
    // The base configures first, so the filter set afterwards is the one that stays.
    RerurivSGMLTranslationChainHelper::ConfigureChain();
    Chain().SetTranslationFilter(&altTranslationFilter_);
}

} // namespace jaen
