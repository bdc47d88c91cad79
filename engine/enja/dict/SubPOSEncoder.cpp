#include "engine/enja/dict/SubPOSEncoder.h"

#include "engine/enja/dict/FreeFeatures.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>

namespace enja {

namespace {

// The character that stands for a missing or wildcard position of a field record.
char DefaultOf(const FeatureFieldRecord* field) { return field && field->defaultLetter != '\0' ? field->defaultLetter : '_'; }

// The code of an allowed character of a field record (the first pair that has it), as
// PositionDescriptor::CodeOf finds it, read in place; -1 when the field does not allow it.
int CodeOf(const FeatureFieldRecord& field, char c)
{
    const int letters = std::min<int>(field.letterCount, kMaxFieldLetters);
    for (int i = 0; i < letters; ++i)
        if (static_cast<char>(field.pairs[2 * i]) == c)
            return field.pairs[2 * i + 1];
    return -1;
}

// Sets the field's bits from the code, most significant bit of the code first.
void WriteCode(std::span<WORD> words, int wordCount, const FeatureFieldRecord& field, BYTE code)
{
    const int bitCount = field.width;
    for (int j = 0; j < bitCount; ++j) {
        const int bit = field.position + j;
        const bool one = (code >> (bitCount - 1 - j)) & 1;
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
    // The field records are read where they lie: decoding each into a descriptor would
    // copy every letter of every position of every text encoded.
    for (int p = 0; p < codeSet.positions; ++p) {
        const FeatureFieldRecord* field = tables.FieldRecord(codeSet.firstDescriptor + p);
        char c = static_cast<std::size_t>(p) < text.size() ? text[p] : '\0';
        if (c == '\0' || c == '?')
            c = DefaultOf(field);
        const int code = field ? CodeOf(*field, c) : -1;
        if (code >= 0)
            WriteCode(words, codeSet.words, *field, static_cast<BYTE>(code));
    }
    return codeSet.words;
}

namespace {

// Encodes the category's texts in order up to the first empty one.
void EncodeTexts(EncodedSubPOS& block, int category, const std::array<std::string_view, 3>& texts)
{
    const CategorySetRow row = GrammarTables().CategorySets(category);
    std::size_t word = 1;
    for (int k = 0; k < 3; ++k) {
        const std::string_view text = texts[static_cast<std::size_t>(k)];
        if (text.empty())
            break;
        const int set = row.sets[k] & 0xF;
        const std::span<WORD> words = std::span<WORD>(block).subspan(std::min(word, block.size()));
        word += static_cast<std::size_t>(EncodeSubPOSText(words, text, set));
        block[0] |= static_cast<WORD>(set << (12 - 4 * k));
    }
}

} // namespace

void EncodeSubPOSTexts(EncodedSubPOS& block, int category, std::string_view textsBackToBack)
{
    std::array<std::string_view, 3> texts;
    for (std::string_view& text : texts) {
        const auto end = textsBackToBack.find('\0');
        text = textsBackToBack.substr(0, end);
        textsBackToBack.remove_prefix(end == std::string_view::npos ? textsBackToBack.size() : end + 1);
    }
    EncodeTexts(block, category, texts);
}

void EncodeSubPOSTexts(EncodedSubPOS& block, int category, const SourceSubPOS& texts)
{
    EncodeTexts(block, category, {texts.Text(0), texts.Text(1), texts.Text(2)});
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
        expanded += text[p] == '?' ? DefaultOf(tables.FieldRecord(codeSet.firstDescriptor + p)) : text[p];
    return expanded;
}

} // namespace enja
