#include "engine/enja/core/EnJaChainParts.h"

#include "engine/enja/core/SentenceTokensDatabase.h"
#include "engine/enja/front/LexTokenizer.h"

namespace enja {

std::unique_ptr<framework::Filter> EnJaChainPartsFactory::NewLexTokenizer() const
{
    return std::make_unique<LexTokenizer>();
}

std::unique_ptr<framework::CompoundTokenDatabase> EnJaChainPartsFactory::NewSentenceTokensDatabase() const
{
    return std::make_unique<SentenceTokensDatabase>();
}

} // namespace enja
