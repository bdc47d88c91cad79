// Helpers of the scanner tests: an upstream stage that yields scripted tokens, and the
// tokens of a scan written as "Kind[text]" lines, so that expected results read as tables.
#pragma once

#include "engine/enja/front/LexTokenizer.h"
#include "engine/enja/front/SentenceEndFromStringLexer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/TokenTypeRegistry.h"
#include "platform/text/Conversion.h"

#include <cstdio>
#include <string>
#include <vector>

namespace enja::test {

// One upstream token: its kind and, for a text token, its text.
struct Upstream {
    std::uint32_t kind;
    std::u16string text;
};

// Yields the scripted tokens, then "EOF" on every later pull.
class ScriptedSource : public framework::Producer {
public:
    explicit ScriptedSource(std::vector<Upstream> tokens) : tokens_(std::move(tokens)) {}
    framework::TokenCode NextToken() override
    {
        if (next_ == tokens_.size())
            return MakeToken(framework::kTokenEOF);
        const Upstream& token = tokens_[next_++];
        return token.text.empty() ? MakeToken(token.kind) : MakeToken(token.kind, token.text);
    }

private:
    std::vector<Upstream> tokens_;
    std::size_t next_ = 0;
};

// Every character of a text as its own "Word" token, as the chain's source gives them.
inline std::vector<Upstream> Characters(std::u16string_view text)
{
    std::vector<Upstream> tokens;
    for (const char16_t c : text)
        tokens.push_back({framework::kTokenWord, std::u16string(1, c)});
    return tokens;
}

// "Kind[text]", control characters and surrogates written as \x{....}.
inline std::string Describe(std::uint32_t kind, std::u16string_view text)
{
    static const framework::TokenTypesUser typeNames;
    std::string out = framework::TokenTypeRegistry::NameOfId(kind).value_or("kind" + std::to_string(kind));
    if (text.empty())
        return out;
    std::u16string plain;
    out += '[';
    for (const char16_t c : text) {
        if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
            out += text::ToUtf8(plain);
            plain.clear();
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\x{%04X}", static_cast<unsigned>(c));
            out += escaped;
        } else {
            plain += c;
        }
    }
    return out + text::ToUtf8(plain) + ']';
}

inline std::string Join(const std::vector<std::string>& items)
{
    std::string out;
    for (const auto& item : items)
        out += (out.empty() ? "" : " ") + item;
    return out;
}

// A tokenizer over a scripted source with its own token context.
class TokenizerRig {
public:
    explicit TokenizerRig(std::vector<Upstream> upstream) : source_(std::move(upstream))
    {
        source_.SetTokenIdGenerator(&generator_);
        source_.SetTokenTextTable(&texts_);
        tokenizer_.SetProducer(&source_);
        tokenizer_.SetTokenIdGenerator(&generator_);
        tokenizer_.SetTokenTextTable(&texts_);
    }

    LexTokenizer& Tokenizer() { return tokenizer_; }
    framework::TokenTextTable& Texts() { return texts_; }

    std::string Describe(framework::TokenCode code) const
    {
        return test::Describe(framework::TypeOf(code), texts_.TextOf(code).value_or(std::u16string_view()));
    }

    // The tokens up to the first "EOF", described.
    std::vector<std::string> All()
    {
        std::vector<std::string> out;
        for (framework::TokenCode code = tokenizer_.NextToken(); framework::TypeOf(code) != framework::kTokenEOF;
             code = tokenizer_.NextToken())
            out.push_back(Describe(code));
        return out;
    }

private:
    framework::TokenIdGenerator generator_;
    framework::TokenTextTable texts_;
    ScriptedSource source_;
    LexTokenizer tokenizer_;
};

inline std::string Tokenize(std::u16string_view text) { return Join(TokenizerRig(Characters(text)).All()); }

inline std::string ScanString(std::u16string text)
{
    SentenceEndFromStringLexer lexer(std::move(text));
    std::vector<std::string> out;
    for (framework::ScannedLexeme token = lexer.NextToken(); token.kind != framework::kTokenEOF; token = lexer.NextToken())
        out.push_back(Describe(token.kind, token.text));
    return Join(out);
}

} // namespace enja::test
