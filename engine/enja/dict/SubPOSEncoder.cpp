#include "engine/enja/dict/SubPOSEncoder.h"

#include "engine/enja/dict/FreeFeatures.h"
#include "engine/enja/tables/GrammarTables.h"
#include "platform/base/Fnv1a.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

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

namespace {

// A category and its three texts as the remembered encodings' key: the category's bytes,
// then each text followed by a NUL.
struct EncodingProbe {
    int category;
    const std::array<std::string_view, 3>& texts;
};

// The key's bytes hashed piece by piece, so that a probe and the key made from it agree.
class KeyHash {
public:
    using is_transparent = void;

    std::size_t operator()(std::string_view key) const noexcept { return base::Fnv1a(key); }
    std::size_t operator()(const EncodingProbe& probe) const noexcept
    {
        std::uint64_t hash = base::Fnv1a(CategoryBytes(probe.category));
        for (const std::string_view text : probe.texts)
            hash = base::Fnv1a(kEnd, base::Fnv1a(text, hash));
        return static_cast<std::size_t>(hash);
    }

    static std::string_view CategoryBytes(const int& category)
    {
        return {reinterpret_cast<const char*>(&category), sizeof category};
    }

private:
    static constexpr std::string_view kEnd{"", 1};
};

// Whether a key is the one a probe stands for, compared piece by piece in place.
struct KeyEqual {
    using is_transparent = void;

    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
    bool operator()(const EncodingProbe& probe, std::string_view key) const noexcept
    {
        const std::string_view category = KeyHash::CategoryBytes(probe.category);
        if (!key.starts_with(category))
            return false;
        key.remove_prefix(category.size());
        for (const std::string_view text : probe.texts) {
            if (key.size() <= text.size() || !key.starts_with(text) || key[text.size()] != '\0')
                return false;
            key.remove_prefix(text.size() + 1);
        }
        return key.empty();
    }
    bool operator()(std::string_view key, const EncodingProbe& probe) const noexcept { return (*this)(probe, key); }
};

// The blocks encoded on this thread under one installation of the tables, by category and
// texts. The texts are codes and particles, so few are met; the map is emptied when it is
// full all the same, and when the tables change. A look-up reads the texts where they lie;
// only a block not met before makes its key.
class RememberedEncodings {
public:
    const EncodedSubPOS& Encode(int category, const std::array<std::string_view, 3>& texts)
    {
        const std::uint64_t generation = GrammarTablesGeneration();
        if (generation != generation_ || blocks_.size() >= kMostKept) {
            blocks_.clear();
            generation_ = generation;
        }
        const EncodingProbe probe{category, texts};
        const auto found = blocks_.find(probe);
        if (found != blocks_.end())
            return found->second;
        std::string key(KeyHash::CategoryBytes(category));
        for (const std::string_view text : texts) {
            key += text;
            key += '\0';
        }
        EncodedSubPOS block{};
        EncodeTexts(block, category, texts);
        return blocks_.emplace(std::move(key), block).first->second;
    }

private:
    static constexpr std::size_t kMostKept = 4096;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, EncodedSubPOS, KeyHash, KeyEqual> blocks_;
};

} // namespace

void EncodeSubPOSTextsRemembered(EncodedSubPOS& block, int category, const SourceSubPOSViews& texts)
{
    thread_local RememberedEncodings remembered;
    block = remembered.Encode(category, texts);
}

void EncodeSubPOSTextsRemembered(EncodedSubPOS& block, int category, const SourceSubPOS& texts)
{
    EncodeSubPOSTextsRemembered(block, category, SourceSubPOSViews{texts.Text(0), texts.Text(1), texts.Text(2)});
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
