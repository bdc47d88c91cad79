// Helpers for the markup stages' tests: an error helper that records what it is told,
// the built-in HTML scheme loaded into a tag table, and a source that hands over a text
// one character at a time with other tokens between, as the chain's source does.
#pragma once

#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TranslationErrorHelper.h"
#include "platform/text/Conversion.h"

#include "ChainTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace framework::testing {

struct LoggedError {
    std::int32_t severity;
    std::int32_t code;
    std::u16string argument;
    friend bool operator==(const LoggedError&, const LoggedError&) = default;
};

class RecordingErrorHelper : public ITranslationErrorHelper {
public:
    void LogError(std::int32_t severity, std::int32_t errorCode, std::u16string_view argument) override
    {
        errors.push_back({severity, errorCode, std::u16string(argument)});
    }
    std::vector<LoggedError> errors;
};

inline void LoadHtmlScheme(MarkupTags& tags, TokenTextTable* table = nullptr)
{
    MarkupSchemeReader::Load(tags, u"builtin://HTMLMarkup", table, nullptr);
}

// Each character of the text as its own "Word", except that "\x01" stands for an
// "EndOfSentence" token.
inline std::vector<Token> CharacterWords(std::u16string_view text)
{
    std::vector<Token> tokens;
    for (char16_t c : text)
        tokens.push_back(c == u'\x01' ? Token{kTokenEndOfSentence, u""} : Token{kTokenWord, std::u16string(1, c)});
    return tokens;
}

} // namespace framework::testing

namespace framework::testing {

// A markup token as the tokenizer makes it: an end tag for "</", a reference for "&",
// a start tag otherwise.
inline Token Markup(std::u16string text)
{
    const std::uint32_t type = text.starts_with(u"</") ? kTokenEndTag
                               : text.starts_with(u'&') ? kTokenCharacterReference
                                                        : kTokenStartTag;
    return {type, std::move(text)};
}

inline Token TextWord(std::u16string text) { return {kTokenWord, std::move(text)}; }

// A markup stage fed by a scripted producer, with the HTML scheme and a token context.
// Make builds the stage on the producer and the tag table, with the further arguments.
template <class Stage>
class MarkupRig {
public:
    explicit MarkupRig(std::vector<Token> tokens) : source(std::move(tokens))
    {
        context.Lend(source);
        LoadHtmlScheme(tags, &context.table);
    }
    template <class... Arguments>
    Stage& Make(Arguments&&... arguments)
    {
        stage = std::make_unique<Stage>(&source, &tags, std::forward<Arguments>(arguments)...);
        return *stage;
    }
    std::vector<Token> Output() { return context.Describe(PullAll(*stage)); }

    TokenContext context;
    SGMLMarkupTags tags;
    ScriptedProducer source;
    std::unique_ptr<Stage> stage;
};

} // namespace framework::testing
