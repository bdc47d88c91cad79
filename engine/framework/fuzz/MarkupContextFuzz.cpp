// Any bytes, read as UTF-16 units and split at line feeds, as the markup context list a
// client hands back: the markup state loads it, records a few tokens, and gives a list
// that loads again.
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <cstring>

using namespace framework;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);
    std::vector<std::u16string> texts;
    for (std::size_t start = 0; start <= units.size();) {
        const std::size_t end = std::min(units.find(u'\n', start), units.size());
        texts.push_back(units.substr(start, end - start));
        start = end + 1;
    }
    TokenIdGenerator generator;
    TokenTextTable table;
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, u"builtin://HTMLMarkup", &table, nullptr);
    MarkupState state(&tags, &table, &generator);
    state.LoadTagNames(texts);
    for (const std::u16string& text : texts) {
        const TokenCode token = generator.NewId(text.starts_with(u"</") ? kTokenEndTag : kTokenStartTag);
        table.Add(token, text);
        state.AddToken(token);
        std::vector<TokenCode> ancestors;
        state.AncestorsOf(token, ancestors);
    }
    state.LoadTagNames(state.OpenTagTexts());
    return 0;
}
