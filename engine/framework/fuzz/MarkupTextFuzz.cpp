// Any bytes, read as UTF-16 units, as a marked-up page: the tokenizer with the HTML
// scheme must give back every character, the reference stage must end, the document
// type reader must find at most one identifier, and the markup stages of a translation
// chain with a translator that returns every word must give the page back (the same
// tags in the same order, the same text once references are read as characters).
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/SGMLDocTypeReader.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/test/MarkupChainSupport.h"

#include <cstring>

using namespace framework;

namespace {

std::u16string Units(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    return text;
}

// Runs the tokenizer over the page, with token ids and texts of its own, and hands it to
// the stage under test.
template <class Stage>
void WithTokenizer(const std::u16string& page, SGMLMarkupTags& tags, Stage&& stage)
{
    TokenIdGenerator generator;
    TokenTextTable table;
    StringProducer source(page);
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&table);
    SGMLTokenizer tokenizer(&source, &tags, &generator, &table);
    stage(tokenizer, generator, table);
}

void CheckTokenizerKeepsEveryCharacter(const std::u16string& page, SGMLMarkupTags& tags)
{
    WithTokenizer(page, tags, [&](SGMLTokenizer& tokenizer, TokenIdGenerator&, TokenTextTable& table) {
        std::u16string rebuilt;
        for (TokenCode token = tokenizer.NextToken(); TypeOf(token) != kTokenEOF; token = tokenizer.NextToken())
            rebuilt += table.TextOf(token).value_or(u"");
        if (rebuilt != page)
            __builtin_trap();
    });
}

void SubstituteReferences(const std::u16string& page, SGMLMarkupTags& tags)
{
    WithTokenizer(page, tags, [&](SGMLTokenizer& tokenizer, TokenIdGenerator& generator, TokenTextTable& table) {
        HTMLRefSubstituter substituter(&tokenizer, &tags, &generator, &table, nullptr, true);
        while (TypeOf(substituter.NextToken()) != kTokenEOF) {
        }
    });
}

void CheckRoundTrip(const std::u16string& page)
{
    testing::MarkupChain chain(page);
    chain.translator.identity = true;
    if (!testing::SamePage(page, chain.Run()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string page = Units(data, size);
    static SGMLMarkupTags tags = [] {
        SGMLMarkupTags html;
        MarkupSchemeReader::Load(html, u"builtin://HTMLMarkup", nullptr, nullptr);
        return html;
    }();
    CheckTokenizerKeepsEveryCharacter(page, tags);
    SubstituteReferences(page, tags);
    StringProducer source(page);
    TokenIdGenerator generator;
    ReadSGMLDocTypeId(&source, &generator);
    CheckRoundTrip(page);
    return 0;
}
