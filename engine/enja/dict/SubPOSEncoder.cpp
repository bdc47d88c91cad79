#include "engine/enja/dict/SubPOSEncoder.h"

#include "engine/enja/dict/FreeFeatures.h"
#include "engine/enja/tables/GrammarTables.h"

namespace enja {

namespace {

// The character that stands for a missing or wildcard position.
char DefaultOf(const std::optional<PositionDescriptor>& descriptor)
{
    return descriptor && descriptor->defaultCharacter != '\0' ? descriptor->defaultCharacter : '_';
}

// Sets the descriptor's bits from the code, most significant bit of the code first.
void WriteCode(std::span<WORD> words, int wordCount, const PositionDescriptor& descriptor, BYTE code)
{
    for (int j = 0; j < descriptor.bitCount; ++j) {
        const int bit = descriptor.firstBit + j;
        const bool one = (code >> (descriptor.bitCount - 1 - j)) & 1;
        const auto word = static_cast<std::size_t>(bit / 16);
        if (one && bit >= 0 && static_cast<int>(word) < wordCount && word < words.size())
            words[word] |= static_cast<WORD>(0x8000u >> (bit % 16));
    }
}

bool StartsLowerCase(std::string_view text) { return !text.empty() && text.front() >= 'a' && text.front() <= 'z'; }

} // namespace

CodeSet CodeSetAt(int number)
{
    const FeatureTypeRecord* type = number < kCodeSetCount ? GrammarTables().FeatureType(number) : nullptr;
    if (!type)
        return {};
    const std::string_view name(type->name.data(), type->name.size());
    return {type->wordCount, type->spareCount, type->fieldCount, type->firstField, name.substr(0, name.find('\0'))};
}

int EncodeSubPOSText(std::span<WORD> words, std::string_view text, int set)
{
    const bool freeFeature = StartsLowerCase(text) || (text == "#" && set == kFreeFeatureSet);
    if (freeFeature) {
        if (!words.empty())
            words[0] = static_cast<WORD>(text == "#" ? 0 : FreeFeatureIndex(text));
        return 1;
    }
    if (text == "#")
        text = {};
    const CodeSet codeSet = CodeSetAt(set);
    const auto& tables = GrammarTables();
    for (int p = 0; p < codeSet.positions; ++p) {
        const auto descriptor = tables.Descriptor(codeSet.firstDescriptor + p);
        char c = static_cast<std::size_t>(p) < text.size() ? text[p] : '\0';
        if (c == '\0' || c == '?')
            c = DefaultOf(descriptor);
        const auto code = descriptor ? descriptor->CodeOf(c) : std::nullopt;
        if (code)
            WriteCode(words, codeSet.words, *descriptor, *code);
    }
    return codeSet.words;
}

void EncodeSubPOSTexts(EncodedSubPOS& block, int category, std::string_view textsBackToBack)
{
    const CategorySetRow row = GrammarTables().CategorySets(category);
    std::size_t word = 1;
    for (int k = 0; k < 3; ++k) {
        const auto end = textsBackToBack.find('\0');
        const std::string_view text = textsBackToBack.substr(0, end);
        if (text.empty())
            break;
        const int set = row.sets[k] & 0xF;
        const std::span<WORD> words = std::span<WORD>(block).subspan(std::min(word, block.size()));
        word += static_cast<std::size_t>(EncodeSubPOSText(words, text, set));
        block[0] |= static_cast<WORD>(set << (12 - 4 * k));
        textsBackToBack.remove_prefix(end == std::string_view::npos ? textsBackToBack.size() : end + 1);
    }
}

void EncodeSubPOSTexts(EncodedSubPOS& block, int category, const SourceSubPOS& texts)
{
    std::string backToBack;
    for (int k = 0; k < 3; ++k) {
        backToBack += texts.Text(k);
        backToBack += '\0';
    }
    EncodeSubPOSTexts(block, category, backToBack);
}

std::string ExpandSubPOSWildcards(std::string_view text, int which, int category)
{
    if (text.find('?') == std::string_view::npos)
        return std::string(text);
    const int set = which >= 0 && which < 3 ? GrammarTables().CategorySets(category).sets[which] : 0;
    const CodeSet codeSet = CodeSetAt(set);
    const auto& tables = GrammarTables();
    std::string expanded;
    for (int p = 0; p < codeSet.positions && static_cast<std::size_t>(p) < text.size(); ++p)
        expanded += text[p] == '?' ? DefaultOf(tables.Descriptor(codeSet.firstDescriptor + p)) : text[p];
    return expanded;
}

} // namespace enja
