// A small chain that tokenizes a text on its own token context and hands back the types
// and texts of the tokens of its sentences. Its codes mean nothing outside it; callers
// take only the types and texts.
#pragma once

#include "engine/framework/BasicTranslator.h"

#include <string>
#include <vector>

namespace framework {

// The terminal consumer of a token detector: collects the parts of every sentence.
class TokensGrabbingConsumer : public TerminalConsumer {
public:
    void SetSentences(CompoundTokenDatabase* sentences) { sentences_ = sentences; }
    // Pulls to the end of the stream (or a "UserCancel"), collecting each sentence's
    // tokens; always false.
    bool Run() override;

    std::vector<std::int32_t> types;
    std::vector<std::u16string> texts;

private:
    CompoundTokenDatabase* sentences_ = nullptr;
    std::vector<TokenCode> parts_;
};

class TokenDetector : public BasicTranslator {
public:
    // Tokenizes what the producer (which has no generator of its own yet) yields, with the
    // translator passing sentences on untranslated.
    TokenDetector(Producer* source, const RunSettings& settings,
                  std::shared_ptr<const ChainPartsFactory> parts = RegisteredChainPartsFactory());
    void Detect(std::vector<std::int32_t>& types, std::vector<std::u16string>& texts);

private:
    TokensGrabbingConsumer grabber_;
};

// Tokenizes what the producer yields; true, with the types and texts of every token found.
bool DetectTokens(Producer* source, const RunSettings& settings, std::vector<std::int32_t>& types,
                  std::vector<std::u16string>& texts,
                  std::shared_ptr<const ChainPartsFactory> parts = RegisteredChainPartsFactory());

} // namespace framework
