// The sentence-end detector over HTML and SGML text: the plain detector with the markup
// stages of the HTML chains in front of its English front end. Newlines end sentences only
// inside PRE, SCRIPT and STYLE elements, breaking elements (paragraphs, cells, list items)
// end them always, and a word that character references split is grabbed with the texts
// it was written with.
#pragma once

#include "engine/enja/front/EOSDetector.h"
#include "engine/enja/front/MarkupFrontStages.h"

#include <string>

namespace enja {

class EOSDetectorSGML : public EOSDetector {
public:
    // The scheme at the location is read when the chain first runs; scheme problems go
    // to `errors`, which may be null.
    EOSDetectorSGML(framework::Producer* source, const framework::RunSettings& settings, std::u16string schemeLocation,
                    bool lineBreak, framework::ITranslationErrorHelper* errors,
                    std::shared_ptr<const framework::ChainPartsFactory> parts = framework::RegisteredChainPartsFactory());

    void Prepare() override;
    // The standard connection; the English tokenizer also learns which characters
    // references made.
    void Connect() override;
    framework::Producer* AfterSourceHook(framework::Producer* producer) override;
    framework::Producer* AfterTokenizerHook(framework::Producer* producer) override;
    // The state recorder follows the sentences on their way to the sink.
    framework::Producer* BeforeSinkHook(framework::Producer* producer) override;

private:
    std::u16string schemeLocation_;
    framework::ITranslationErrorHelper* errors_;
    bool schemeLoaded_ = false;
    MarkupFrontStages stages_;
};

// The text of the sentence that starts at the offset (in characters) of an HTML text,
// read with the built-in HTML scheme; empty when the source ends before the offset.
std::u16string FindSentenceAtHTML(framework::Producer* source, const framework::RunSettings& settings,
                                  std::size_t offset, framework::ITranslationErrorHelper* errors,
                                  std::shared_ptr<const framework::ChainPartsFactory> parts =
                                      framework::RegisteredChainPartsFactory());
// The same for an SGML text with the scheme at the location.
std::u16string FindSentenceAtSGML(framework::Producer* source, const framework::RunSettings& settings,
                                  std::u16string schemeLocation, std::size_t offset,
                                  framework::ITranslationErrorHelper* errors,
                                  std::shared_ptr<const framework::ChainPartsFactory> parts =
                                      framework::RegisteredChainPartsFactory());

} // namespace enja
