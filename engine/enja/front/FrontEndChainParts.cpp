/*
 * Makes the tokenizer and the finder itself, remembering the latest of each, and forwards the
 * other requests to the wrapped factory.
 */
#include "engine/enja/front/FrontEndChainParts.h"

namespace enja {

FrontEndChainParts::FrontEndChainParts(std::shared_ptr<const framework::ChainPartsFactory> others)
    : others_(std::move(others))
{
}

std::unique_ptr<framework::Filter> FrontEndChainParts::NewLexTokenizer() const
{
    auto tokenizer = std::make_unique<LexTokenizer>();
    // Taken before the return hands ownership to the caller; the pointer is good only as long as
    // that owner keeps the tokenizer, and a second call replaces it.
    lastTokenizer_ = tokenizer.get();
    return tokenizer;
}

std::unique_ptr<framework::SentenceEndFinderStage> FrontEndChainParts::NewEnglishSentenceEndFinder() const
{
    auto finder = std::make_unique<EnglishSentenceEndFinder>();
    lastFinder_ = finder.get();
    return finder;
}

// Like the forwarding methods below, needs others_ to be non-null.
std::unique_ptr<framework::CompoundTokenDatabase> FrontEndChainParts::NewSentenceTokensDatabase() const
{
    return others_->NewSentenceTokensDatabase();
}

std::unique_ptr<framework::TranslatorStage> FrontEndChainParts::NewEtoJTranslator() const
{
    return others_->NewEtoJTranslator();
}

std::unique_ptr<framework::TranslationSettings> FrontEndChainParts::NewTranslationSettings() const
{
    return others_->NewTranslationSettings();
}

std::unique_ptr<framework::ChainSharedMap> FrontEndChainParts::NewSharedMap(framework::ChainSharedMapRole role) const
{
    return others_->NewSharedMap(role);
}

} // namespace enja
