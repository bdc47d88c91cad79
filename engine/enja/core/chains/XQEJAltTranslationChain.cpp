/*
 * Puts the alternate translator into the plain chain as its translator stage and gives the
 * client's selection to the source while the chain is being built, before any run.
 */
#include "engine/enja/core/chains/XQEJAltTranslationChain.h"

namespace enja {

void SelectInSource(EJProducerFromITranslationSource& source, std::int32_t start, std::int32_t end)
{
    // Only -1 means absent, since 0 is a real offset: 18 with -1 sets nothing, while 23 with 18 is
    // passed on reversed.
    if (start != -1 && end != -1)
        source.SetSelections({{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)}});
}

XQEJAltTranslationChain::XQEJAltTranslationChain(const RequestPreferences& preferences, IUnknown* source,
                                                 IUnknown* sink, IUnknown* progress,
                                                 const framework::RunSettings& settings, std::int32_t selectionStart,
                                                 std::int32_t selectionEnd,
                                                 std::shared_ptr<const framework::ChainPartsFactory> parts)
    : XQEJBTranslator(preferences, source, sink, progress, settings, std::move(parts))
{
    // translator_ is constructed after the base, so it is handed over here, once it exists.
    SetEtoJTranslator(&translator_);
    SelectInSource(Source(), selectionStart, selectionEnd);
}

} // namespace enja
