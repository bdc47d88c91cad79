/*
 * Builds the chain on a parts factory of its own, which lets it keep pointers to the finder and
 * tokenizer made for it.
 */
#include "engine/enja/front/FrontEndChain.h"

namespace enja {

FrontEndChain::FrontEndChain(framework::Producer* source, framework::TerminalConsumer* sink,
                             const framework::RunSettings& settings,
                             std::shared_ptr<const framework::ChainPartsFactory> parts)
    : FrontEndChain(source, sink, settings, std::make_shared<FrontEndChainParts>(std::move(parts)))
{
}

// The base is constructed before the members, so the stages it makes through parts are already
// recorded when the two pointers are read.
FrontEndChain::FrontEndChain(framework::Producer* source, framework::TerminalConsumer* sink,
                             const framework::RunSettings& settings, const std::shared_ptr<FrontEndChainParts>& parts)
    : BasicTranslator(source, sink, settings, parts), finder_(parts->LastFinder()), tokenizer_(parts->LastTokenizer())
{
    source->SetTokenIdGenerator(&Generator());
    source->SetTokenTextTable(&TextTable());
}

} // namespace enja
