// The stages and stores that the English-to-Japanese engine supplies to its translation
// chains through the framework's factory: the English tokenizer and the sentence token
// store. What it does not make yet comes from the framework's base factory.
#pragma once

#include "engine/framework/ChainPartsFactory.h"

namespace enja {

class EnJaChainPartsFactory : public framework::ChainPartsFactory {
public:
    std::unique_ptr<framework::Filter> NewLexTokenizer() const override;
    std::unique_ptr<framework::CompoundTokenDatabase> NewSentenceTokensDatabase() const override;
};

} // namespace enja
