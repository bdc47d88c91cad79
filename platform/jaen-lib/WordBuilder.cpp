#include "platform/jaen-lib/WordBuilder.h"

#include <array>
#include <set>
#include <string>

namespace jaenlib {
namespace {

constexpr std::size_t kMaxJoined = 8;

bool IsNounMorpheme(const Morpheme& m)
{
    return m.pos == "名詞" && m.pos1 != "代名詞" && m.pos1 != "非自立" && m.pos1 != "数" && m.pos1 != "接尾";
}

bool IsJoiningSuffix(const Morpheme& m)
{
    static const std::set<std::string, std::less<>> kPersonal = {"たち", "達", "ら", "さん", "様", "さま",
                                                                 "君", "くん", "ちゃん", "氏"};
    return m.pos == "名詞" && m.pos1 == "接尾" && !kPersonal.count(m.surface);
}

} // namespace

WordClass ClassOf(const Morpheme& m)
{
    const std::string& p = m.pos;
    const std::string& p1 = m.pos1;
    if (p == "名詞") {
        if (p1 == "代名詞")
            return WordClass::Pronoun;
        if (p1 == "固有名詞")
            return WordClass::ProperNoun;
        if (p1 == "数")
            return WordClass::Number;
        if (p1 == "サ変接続")
            return WordClass::SahenNoun;
        if (p1 == "形容動詞語幹")
            return WordClass::NaAdjective;
        if (p1 == "接尾" || (p1 == "特殊" && m.pos2 == "助動詞語幹")) // そう of "降るそうだ"
            return WordClass::Suffix;
        // "休みの日", "行った日": 日 is the day itself, a noun that clauses and genitives modify.
        if (p1 == "非自立" && m.surface != "日")
            return WordClass::Nominaliser;
        return WordClass::Noun;
    }
    if (p == "動詞")
        return p1 == "自立" ? WordClass::Verb : WordClass::AuxVerb;
    if (p == "形容詞")
        return p1 == "自立" ? WordClass::Adjective : WordClass::Auxiliary;
    if (p == "副詞")
        return WordClass::Adverb;
    if (p == "連体詞")
        return WordClass::Determiner;
    if (p == "接続詞")
        return WordClass::Conjunction;
    if (p == "感動詞")
        return WordClass::Interjection;
    if (p == "助詞")
        return WordClass::Particle;
    if (p == "助動詞")
        return WordClass::Auxiliary;
    if (p == "接頭詞")
        return WordClass::Prefix;
    if (p == "記号")
        return p1 == "アルファベット" ? WordClass::Noun : WordClass::Punct;
    return WordClass::Other;
}

// How many morphemes from `start` form one headword of a selected dictionary (the last
// one in its base form or as it stands), or one noun compound of the system dictionary.
// The surfaces are joined once; each length looks at a prefix of them.
std::size_t WordBuilder::JoinedLength(const std::vector<Morpheme>& morphemes, std::size_t start,
                                      std::string& surfaces) const
{
    const std::size_t limit = std::min(kMaxJoined, morphemes.size() - start);
    if (limit < 2)
        return 1;
    surfaces.clear();
    std::array<std::size_t, kMaxJoined + 1> ends{};
    std::size_t leadingNouns = 0;
    for (std::size_t n = 1; n <= limit; ++n) {
        surfaces += morphemes[start + n - 1].surface;
        ends[n] = surfaces.size();
        if (leadingNouns == n - 1 && IsNounMorpheme(morphemes[start + n - 1]))
            leadingNouns = n;
    }
    // A core word never starts with a particle: "彼はいつ" holds no "はい".
    const bool mayBeCore = morphemes[start].pos != "助詞";
    const bool anySelected = !lexicon_.Selected().empty();
    std::string tag;
    for (std::size_t n = limit; n >= 2; --n) {
        const Morpheme& last = morphemes[start + n - 1];
        const std::string_view joined(surfaces.data(), ends[n]);
        if (anySelected && !lexicon_.FindSelected(joined, tag).empty())
            return n;
        if (mayBeCore && lexicon_.Data().Core(joined))
            return n;
        if (anySelected && !lexicon_.FindSelected(surfaces.substr(0, ends[n - 1]) + last.base, tag).empty())
            return n;
        // Nouns, the last of which may be a suffix ("誕生日") other than one of persons or plurals.
        const bool nouns = leadingNouns >= n - 1 && (IsNounMorpheme(last) || IsJoiningSuffix(last));
        if (nouns && lexicon_.SystemKnows(joined))
            return n;
    }
    return 1;
}

// A word's morphemes are read no more once it is built: its last morpheme moves into it.
std::vector<SourceWord> WordBuilder::Build(std::vector<Morpheme> morphemes) const
{
    std::vector<SourceWord> words;
    words.reserve(morphemes.size());
    std::string surfaces;
    for (std::size_t i = 0; i < morphemes.size();) {
        std::size_t n = JoinedLength(morphemes, i, surfaces);
        SourceWord& word = words.emplace_back();
        for (std::size_t k = i; k < i + n; ++k) {
            word.text += morphemes[k].surface;
            word.written += morphemes[k].leading;
            word.written += morphemes[k].surface;
        }
        word.m = std::move(morphemes[i + n - 1]);
        if (n > 1) {
            word.m.base = word.text.substr(0, word.text.size() - word.m.surface.size()) + word.m.base;
            word.m.reading.clear();
        }
        // A joined headword ending in a noun or a symbol ("＊", "・") is a noun until its
        // dictionary says otherwise.
        word.cls = n > 1 && (word.m.pos == "名詞" || word.m.pos == "記号") ? WordClass::Noun : ClassOf(word.m);
        if (n > 1 || (word.cls != WordClass::Particle && word.cls != WordClass::Auxiliary && word.cls != WordClass::Punct))
            lexicon_.Choose(word);
        i += n;
    }
    return words;
}

} // namespace jaenlib
