// The stages and stores that the English-to-Japanese engine supplies to its translation
// chains through the framework's factory: the English tokenizer, the sentence-end finder,
// the sentence token store, the per-sentence translator, the translator's option block and
// the chain's shared maps (heading periods, dictionary sources, memory hits).
#pragma once

#include "engine/framework/ChainPartsFactory.h"

namespace enja {

class EnJaChainPartsFactory : public framework::ChainPartsFactory {
public:
    std::unique_ptr<framework::Filter> NewLexTokenizer() const override;
    std::unique_ptr<framework::SentenceEndFinderStage> NewEnglishSentenceEndFinder() const override;
    std::unique_ptr<framework::CompoundTokenDatabase> NewSentenceTokensDatabase() const override;
    std::unique_ptr<framework::TranslatorStage> NewEtoJTranslator() const override;
    std::unique_ptr<framework::TranslationSettings> NewTranslationSettings() const override;
    std::unique_ptr<framework::ChainSharedMap> NewSharedMap(framework::ChainSharedMapRole role) const override;
};

} // namespace enja
