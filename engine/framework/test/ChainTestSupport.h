// Small stages for driving framework stages in tests: a producer that plays a list of
// tokens and then "EOF", and a consumer that collects what reaches it.
#pragma once

#include "engine/framework/PipelineStages.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace framework::testing {

// A token as tests write and read it: its type and its text (empty for none).
struct Token {
    std::uint32_t type;
    std::u16string text;
    friend bool operator==(const Token&, const Token&) = default;
    friend void PrintTo(const Token& token, std::ostream* out)
    {
        *out << token.type << " \"";
        for (char16_t c : token.text)
            *out << (c < 0x80 ? static_cast<char>(c) : '?');
        *out << "\"";
    }
};

// Plays the tokens, each with a new code, then "EOF" on every later pull.
class ScriptedProducer : public Producer {
public:
    explicit ScriptedProducer(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}
    TokenCode NextToken() override
    {
        if (next_ >= tokens_.size())
            return MakeToken(kTokenEOF);
        const Token& token = tokens_[next_++];
        return token.text.empty() ? MakeToken(token.type) : MakeToken(token.type, token.text);
    }

private:
    std::vector<Token> tokens_;
    std::size_t next_ = 0;
};

// Collects every code up to and including the first "EOF".
class CollectingConsumer : public TerminalConsumer {
public:
    bool Run() override
    {
        const TokenCode code = Pull();
        codes.push_back(code);
        return TypeOf(code) != kTokenEOF;
    }
    std::vector<TokenCode> codes;
};

// A chain's token context.
struct TokenContext {
    TokenIdGenerator generator;
    TokenTextTable table;

    void Lend(Producer& producer)
    {
        producer.SetTokenIdGenerator(&generator);
        producer.SetTokenTextTable(&table);
    }
    Token Describe(TokenCode code) const
    {
        const auto text = table.TextOf(code);
        return {TypeOf(code), text ? std::u16string(*text) : std::u16string()};
    }
    std::vector<Token> Describe(const std::vector<TokenCode>& codes) const
    {
        std::vector<Token> tokens;
        for (TokenCode code : codes)
            tokens.push_back(Describe(code));
        return tokens;
    }
};

// Pulls from a stage until "EOF" (which is not included).
inline std::vector<TokenCode> PullAll(Producer& stage)
{
    std::vector<TokenCode> codes;
    for (TokenCode code = stage.NextToken(); TypeOf(code) != kTokenEOF; code = stage.NextToken())
        codes.push_back(code);
    return codes;
}

} // namespace framework::testing
