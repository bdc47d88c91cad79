// The four kinds of stage a translation chain is built from. A Producer yields token
// codes on request; a Consumer reads from one upstream producer; a Filter is both, in the
// middle of a chain; a TerminalConsumer drives the chain from its end. Stages never own
// their upstream stage, the chain's generator or its text table.
//
// The pull protocol: the terminal consumer asks its upstream for a token, each filter asks
// its own upstream for as many as it needs, and every NextToken returns exactly one code.
// A stage that makes a token takes a new code from the generator and stores the token's
// characters under it; one that changes a token's text stores the new text under the same
// code. The source returns "EOF" when its input has ended, and again when asked again.
#pragma once

#include "engine/framework/TokenCode.h"

#include <optional>
#include <string_view>

namespace framework {

class TokenIdGenerator;
class TokenTextTable;

class Producer {
public:
    virtual ~Producer() = default;
    virtual void SetTokenIdGenerator(TokenIdGenerator* generator) { generator_ = generator; }
    virtual void SetTokenTextTable(TokenTextTable* table) { textTable_ = table; }
    virtual TokenCode NextToken() = 0;

protected:
    TokenIdGenerator* Generator() const { return generator_; }
    TokenTextTable* TextTable() const { return textTable_; }
    // A new token of the type, with the text stored under it when it has one.
    TokenCode MakeToken(std::uint32_t type);
    TokenCode MakeToken(std::uint32_t type, std::u16string_view text);
    // The stored text of a token, or nothing (also when the stage has no text table).
    std::optional<std::u16string_view> TextOf(TokenCode code) const;

private:
    TokenIdGenerator* generator_ = nullptr;
    TokenTextTable* textTable_ = nullptr;
};

class Consumer {
public:
    virtual ~Consumer() = default;
    virtual Producer* GetProducer() const { return producer_; }
    virtual void SetProducer(Producer* producer) { producer_ = producer; }

protected:
    // The next token of the upstream stage.
    TokenCode Pull() const;

private:
    Producer* producer_ = nullptr;
};

class Filter : public Consumer, public Producer {};

class TerminalConsumer : public Consumer {
public:
    virtual void SetTokenTextTable(TokenTextTable* table) { textTable_ = table; }
    // Pulls tokens until it has finished a unit of work and hands the result on; false
    // when the stream has ended.
    virtual bool Run() = 0;

protected:
    TokenTextTable* TextTable() const { return textTable_; }

private:
    TokenTextTable* textTable_ = nullptr;
};

} // namespace framework
