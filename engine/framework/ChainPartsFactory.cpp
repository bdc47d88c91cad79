#include "engine/framework/ChainPartsFactory.h"

#include "engine/framework/TokenIdGenerator.h"

#include <mutex>

namespace framework {

namespace {

// A stage of a part that is not installed: pulling it fails.
class MissingStage : public Filter {
public:
    explicit MissingStage(std::string part) : part_(std::move(part)) {}
    TokenCode NextToken() override { throw ChainPartMissing(part_); }

private:
    std::string part_;
};

class MissingSentenceEndFinder : public SentenceEndFinderStage {
public:
    void SetRunSettings(const RunSettings&) override {}
    void SetSharedMap(ChainSharedMap&) override {}
    TokenCode NextToken() override { throw ChainPartMissing("English sentence-end finder"); }
};

// Without a translation core a chain can still tokenize: in tokenize-only mode sentences
// pass through untranslated; asked to translate, it fails.
class MissingTranslator : public TranslatorStage {
public:
    void SetChainContext(const RunDictionaries*, CompoundTokenDatabase&, const ChainSharedMaps&,
                         std::unique_ptr<TranslationSettings>) override
    {
    }
    void SetPriorityOptions(bool, bool, bool) override {}
    void SetTokenizeOnly(bool on) override { tokenizeOnly_ = on; }
    TokenCode NextToken() override
    {
        if (!tokenizeOnly_)
            throw ChainPartMissing("English-to-Japanese translator");
        return Pull();
    }

private:
    bool tokenizeOnly_ = false;
};

std::mutex registrationLock;
std::shared_ptr<const ChainPartsFactory> registered;

} // namespace

std::unique_ptr<Filter> ChainPartsFactory::NewLexTokenizer() const
{
    return std::make_unique<MissingStage>("English tokenizer");
}

std::unique_ptr<SentenceEndFinderStage> ChainPartsFactory::NewEnglishSentenceEndFinder() const
{
    return std::make_unique<MissingSentenceEndFinder>();
}

std::unique_ptr<CompoundTokenDatabase> ChainPartsFactory::NewSentenceTokensDatabase() const
{
    return std::make_unique<CompoundTokenDatabase>();
}

std::unique_ptr<TranslatorStage> ChainPartsFactory::NewEtoJTranslator() const
{
    return std::make_unique<MissingTranslator>();
}

std::unique_ptr<TranslationSettings> ChainPartsFactory::NewTranslationSettings() const
{
    return std::make_unique<TranslationSettings>();
}

std::unique_ptr<ChainSharedMap> ChainPartsFactory::NewSharedMap(ChainSharedMapRole) const
{
    return std::make_unique<ChainSharedMap>();
}

std::int32_t ChainPartsFactory::LastTokenSerial() const { return TokenIdGenerator::kLastSerial; }

void RegisterChainPartsFactory(std::shared_ptr<const ChainPartsFactory> factory)
{
    std::scoped_lock hold(registrationLock);
    registered = std::move(factory);
}

std::shared_ptr<const ChainPartsFactory> RegisteredChainPartsFactory()
{
    std::scoped_lock hold(registrationLock);
    if (!registered)
        registered = std::make_shared<ChainPartsFactory>();
    return registered;
}

} // namespace framework
