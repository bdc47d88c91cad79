// Reads one sentence of marked-up Japanese text with the engine's own sentence-end rules:
// the markup front of the chain (tokenizer, reference substituter, no-translate filters,
// markup sentence ender, state recorder) with the marked-up text's sentence ender between
// the markup sentence ender and the state recorder. The sentence's text includes its markup.
#pragma once

#include "engine/jaen/pipeline/JSentenceEnder.h"
#include "engine/jaen/pipeline/SGMLEOSDetectorChain.h"

namespace jaen {

class EOSDetectorSGML : public SGMLEOSDetectorChain {
public:
    // `source` is lent; its generator and text table become the chain's.
    EOSDetectorSGML(framework::Producer& source, std::u16string schemeUrl);
    // Where the source's tokens keep their texts.
    const framework::TokenTextTable& TextTable() const { return textTable_; }

private:
    JSentenceEnderNoEndAtNewlines ender_;
};

} // namespace jaen
