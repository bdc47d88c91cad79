// The alternate-translation chain of plain text: the plain chain with the alternate
// translator in place of the sentence translator, so that the request's one sentence comes
// out once for each of its distinct alternative translations. The client's selection
// (character offsets of its text) names the part whose alternatives are wanted.
#pragma once

#include "engine/enja/core/EtoJAltTranslator.h"
#include "engine/enja/core/chains/XQEJBTranslator.h"

namespace enja {

class XQEJAltTranslationChain : public XQEJBTranslator {
public:
    // A selection start or end of -1 gives the source no selection.
    XQEJAltTranslationChain(const RequestPreferences& preferences, IUnknown* source, IUnknown* sink,
                            IUnknown* progress, const framework::RunSettings& settings, std::int32_t selectionStart,
                            std::int32_t selectionEnd,
                            std::shared_ptr<const framework::ChainPartsFactory> parts =
                                framework::RegisteredChainPartsFactory());

    const EtoJAltTranslator& AltTranslator() const { return translator_; }

private:
    EtoJAltTranslator translator_;
};

// Gives the source the selection unless either bound is -1.
void SelectInSource(EJProducerFromITranslationSource& source, std::int32_t start, std::int32_t end);

} // namespace enja
