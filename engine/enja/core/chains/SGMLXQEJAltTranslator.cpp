/*
 * Builds the markup translator for alternate translations by running the base translator's setup,
 * then plugging in its own English-to-Japanese translator and marking the requested selection in
 * the source.
 */
#include "engine/enja/core/chains/SGMLXQEJAltTranslator.h"

#include "engine/enja/core/chains/XQEJAltTranslationChain.h"

namespace enja {

SGMLXQEJAltTranslator::SGMLXQEJAltTranslator(const RequestPreferences& preferences, IUnknown* engine,
                                             const std::vector<std::u16string>& startContext, IUnknown* source,
                                             IUnknown* sink, IUnknown* progress,
                                             const framework::RunSettings& settings,
                                             framework::ITranslationErrorHelper* errors, std::int32_t selectionStart,
                                             std::int32_t selectionEnd,
                                             std::shared_ptr<const framework::ChainPartsFactory> parts)
    : SGMLXQEJBTranslator(preferences, engine, startContext, source, sink, progress, settings, errors,
                          std::move(parts)),
      annotator_(nullptr, Tags(), &Generator(), &TextTable(), Alignments(), State())
{
    // Done in the body because translator_ must be constructed before its address is handed over.
    // The annotator can already use the base's tags, generator and text table in the initialiser
    // list, since the base is constructed first.
    SetEtoJTranslator(&translator_);
    SelectInSource(Source(), selectionStart, selectionEnd);
}

} // namespace enja
