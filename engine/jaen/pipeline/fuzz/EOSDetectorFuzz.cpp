// Any bytes, read as UTF-16 units, as Japanese text for both sentence enders (plain and
// marked-up rules): the sentences must give the text back character for character, and
// every end must stand where a rule ends a sentence: after a full stop, question or
// exclamation mark, a closing mark or a bullet, before a blank line (plain text), or after
// a list dash (marked-up text); the input's end closes the last sentence. No sentence is
// empty.
#include "engine/jaen/pipeline/JSentenceEnder.h"

#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"

#include <cstring>
#include <string>

using namespace framework;

namespace {

// A terminator, a closing mark, a bullet, or a wide space that is no white space (which
// stays with the closing mark before it).
bool EndsOnAMark(char16_t c)
{
    return c == 0x3002 || c == 0xFF1F || c == 0xFF01 || c == 0x300D || c == 0xFF09 || c == 0xFF5D || c == 0xFF3D ||
           (c >= 0x25A0 && c <= 0x25FF) || (c >= 0x2000 && c <= 0x200F);
}

template <class Ender>
void Check(const std::u16string& text, bool markup)
{
    TokenIdGenerator generator;
    TokenTextTable table;
    StringProducer source(text);
    source.SetTokenIdGenerator(&generator);
    source.SetTokenTextTable(&table);
    Ender ender(&source, &generator, &table);
    std::u16string rebuilt;
    std::vector<std::size_t> ends;
    for (TokenCode token = ender.NextToken(); TypeOf(token) != kTokenEOF; token = ender.NextToken()) {
        if (TypeOf(token) == kTokenEndOfSentence)
            ends.push_back(rebuilt.size());
        else
            rebuilt += table.TextOf(token).value_or(u"");
    }
    if (rebuilt != text)
        __builtin_trap();
    for (const std::size_t end : ends) {
        if (end == 0)
            __builtin_trap(); // no sentence is empty
        if (end == text.size() || EndsOnAMark(text[end - 1]))
            continue;
        const std::u16string_view after = std::u16string_view(text).substr(end);
        const bool blankLine = !markup && after.starts_with(u"\n\n");
        const bool dash = markup && text[end - 1] == u'-';
        if (!blankLine && !dash)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    Check<jaen::JSentenceEnder>(text, false);
    Check<jaen::JSentenceEnderNoEndAtNewlines>(text, true);
    return 0;
}
