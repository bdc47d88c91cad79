/*
 * Passes over the first characters of a source token by token, then has a detector read one
 * sentence from where the source stands. Plain text is measured with the caller's text table,
 * marked-up text with the table of a chain built for the one search. HTML goes through the markup
 * search with a fixed scheme.
 */
#include "engine/jaen/pipeline/SentenceEndSearch.h"

#include "engine/framework/TokenTextTable.h"
#include "engine/jaen/pipeline/EOSDetector.h"

namespace jaen {

using framework::TokenCode;

namespace {

// Pulls whole tokens until `skip` characters have passed; false when the text ends first.
bool Skip(framework::Producer& source, std::size_t skip, const framework::TokenTextTable& textTable)
{
    std::size_t passed = 0;
    // With tokens of 3 and 4 characters and a `skip` of 5, both go and 7 characters have passed; a
    // `skip` of 0 pulls nothing.
    while (passed < skip) {
        const TokenCode token = source.NextToken();
        if (framework::TypeOf(token) == framework::kTokenEOF)
            return false;
        if (const auto text = textTable.TextOf(token))
            passed += text->size();
    }
    return true;
}

} // namespace

std::vector<TokenCode> NextPlainSentenceTokens(framework::Producer& source, std::size_t skip,
                                               framework::TokenIdGenerator& generator,
                                               framework::TokenTextTable& textTable)
{
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&textTable);
    if (!Skip(source, skip, textTable))
        return {};
    EOSDetector detector(&source, &generator, &textTable);
    return detector.ReadSentence();
}

std::u16string NextPlainSentenceText(framework::Producer& source, std::size_t skip,
                                     framework::TokenIdGenerator& generator, framework::TokenTextTable& textTable)
{
    std::u16string text;
    for (const TokenCode token : NextPlainSentenceTokens(source, skip, generator, textTable))
        text += textTable.TextOf(token).value_or(u"");
    return text;
}

std::u16string NextMarkupSentenceText(framework::Producer& source, std::u16string_view schemeUrl, std::size_t skip)
{
    // The chain is built before skipping because its text table measures the skipped tokens. They
    // are pulled straight from the source, so markup among them does not reach the chain's stages.
    EOSDetectorSGML chain(source, std::u16string(schemeUrl));
    if (!Skip(source, skip, chain.TextTable()))
        return {};
    return chain.ReadSentence();
}

std::u16string NextHTMLSentenceText(framework::Producer& source, std::size_t skip)
{
    return NextMarkupSentenceText(source, u"builtin://HTMLMarkup", skip);
}

} // namespace jaen
