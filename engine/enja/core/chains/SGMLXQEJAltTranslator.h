// The alternate-translation chain of HTML and SGML: the markup chain with the alternate
// translator, whose annotator opens every alternative with the markup that was open
// before the sentence.
#pragma once

#include "engine/enja/core/EtoJAltTranslator.h"
#include "engine/enja/core/chains/SGMLXQEJBTranslator.h"
#include "engine/framework/HTMLAltTransAnnotator.h"

namespace enja {

class SGMLXQEJAltTranslator : public SGMLXQEJBTranslator {
public:
    // A selection start or end of -1 gives the source no selection.
    SGMLXQEJAltTranslator(const RequestPreferences& preferences, IUnknown* engine,
                          const std::vector<std::u16string>& startContext, IUnknown* source, IUnknown* sink,
                          IUnknown* progress, const framework::RunSettings& settings,
                          framework::ITranslationErrorHelper* errors, std::int32_t selectionStart,
                          std::int32_t selectionEnd,
                          std::shared_ptr<const framework::ChainPartsFactory> parts =
                              framework::RegisteredChainPartsFactory());

    framework::HTMLAnnotator& Annotator() override { return annotator_; }
    const EtoJAltTranslator& AltTranslator() const { return translator_; }

private:
    EtoJAltTranslator translator_;
    framework::HTMLAltTransAnnotator annotator_;
};

} // namespace enja
