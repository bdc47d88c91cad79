#include "engine/enja/core/EnJaChainParts.h"

#include "engine/enja/core/ChainStores.h"
#include "engine/enja/core/EtoJTranslator.h"
#include "engine/enja/core/SentenceTokensDatabase.h"
#include "engine/enja/core/shared/TranslationSettings.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/HeadingPeriodSet.h"
#include "engine/enja/front/LexTokenizer.h"

namespace enja {

std::unique_ptr<framework::Filter> EnJaChainPartsFactory::NewLexTokenizer() const
{
    return std::make_unique<LexTokenizer>();
}

std::unique_ptr<framework::SentenceEndFinderStage> EnJaChainPartsFactory::NewEnglishSentenceEndFinder() const
{
    return std::make_unique<EnglishSentenceEndFinder>();
}

std::unique_ptr<framework::CompoundTokenDatabase> EnJaChainPartsFactory::NewSentenceTokensDatabase() const
{
    return std::make_unique<SentenceTokensDatabase>();
}

std::unique_ptr<framework::TranslatorStage> EnJaChainPartsFactory::NewEtoJTranslator() const
{
    return std::make_unique<EtoJTranslator>();
}

std::unique_ptr<framework::TranslationSettings> EnJaChainPartsFactory::NewTranslationSettings() const
{
    return std::make_unique<TranslationSettings>();
}

std::unique_ptr<framework::ChainSharedMap> EnJaChainPartsFactory::NewSharedMap(framework::ChainSharedMapRole role) const
{
    switch (role) {
    case framework::ChainSharedMapRole::kFinderToTranslator:
        return std::make_unique<HeadingPeriodSet>();
    case framework::ChainSharedMapRole::kTranslatorToSink:
        return std::make_unique<DictSourceMap>();
    case framework::ChainSharedMapRole::kSecondTranslatorToSink:
        return std::make_unique<MemoryHitMap>();
    }
    return ChainPartsFactory::NewSharedMap(role);
}

} // namespace enja
