// The alternative-translation chain of a request whose preferences switch HTML or SGML on:
// the markup chain with two stages exchanged. The alternative translation filter hands the
// source's first sentence on once per alternative translation, and the HTMLAltTransAnnotator
// opens every alternative with the markup that was open before the sentence, so the
// client's sink receives each alternative as a complete piece of markup and then the end of
// the input. Every translation and the request for further translations take the engine
// session for that call only; the client's objects are called outside it.
#pragma once

#include "engine/framework/HTMLAltTransAnnotator.h"
#include "engine/jaen/pipeline/AltTranslationFilter.h"
#include "engine/jaen/pipeline/TranslationChain.h"

namespace jaen {

class SGMLAltTranslationChain : public SGMLTranslationChain {
public:
    SGMLAltTranslationChain(const ChainParts& parts, const std::vector<std::u16string>& context,
                            const std::u16string& startOfBody, bool noPOSSource);

    framework::HTMLAnnotator& GetAnnotator() override { return annotator_; }

private:
    framework::HTMLAltTransAnnotator annotator_;
};

// The markup chain helper of this engine with the alternative chain and filter in place of
// the translation chain and filter; `maximum` bounds the alternatives written, the
// sentence's own translation included.
class RerurivSGMLAltTranslationChainHelper : public RerurivSGMLTranslationChainHelper {
public:
    RerurivSGMLAltTranslationChainHelper(IUnknown* source, IUnknown* preferences, IUnknown* sink, IUnknown* progress,
                                         std::vector<std::u16string> context, IUnknown* errors, std::uint32_t maximum);

protected:
    std::unique_ptr<SGMLTranslationChain> BuildChain(bool noPOSSource) override;
    void ConfigureChain() override;

private:
    RerurivAltTranslationFilter altTranslationFilter_;
};

} // namespace jaen
