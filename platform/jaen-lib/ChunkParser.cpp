#include "platform/jaen-lib/ChunkParser.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>

namespace jaenlib {

bool Chunk::Has(std::string_view particle) const
{
    return std::find(particles.begin(), particles.end(), particle) != particles.end();
}

bool Chunk::ParticlesAre(std::initializer_list<std::string_view> expected) const
{
    return std::equal(particles.begin(), particles.end(), expected.begin(), expected.end());
}

namespace {

bool IsNominal(WordClass c)
{
    switch (c) {
    case WordClass::Noun:
    case WordClass::SahenNoun:
    case WordClass::ProperNoun:
    case WordClass::Pronoun:
    case WordClass::Number:
    case WordClass::Time:
    case WordClass::Place:
    case WordClass::Wh:
    case WordClass::Protected:
        return true;
    default:
        return false;
    }
}

bool IsFunction(WordClass c)
{
    return c == WordClass::Particle || c == WordClass::Auxiliary || c == WordClass::AuxVerb || c == WordClass::Suffix;
}

// "お会いする", "お待ちしました": the humble お or ご before a verb's stem and the する after
// it add nothing English says; the verb goes on with する's auxiliaries.
bool IsHumbleFrame(const std::vector<SourceWord>& words, std::size_t i)
{
    auto humble = [&](std::size_t prefix) {
        const SourceWord& p = words[prefix];
        return prefix + 2 < words.size() && p.cls == WordClass::Prefix &&
               (p.m.surface == "お" || p.m.surface == "ご" || p.m.surface == "御") &&
               words[prefix + 1].cls == WordClass::Verb && words[prefix + 1].m.conjForm == "連用形" &&
               words[prefix + 2].cls == WordClass::Verb && words[prefix + 2].m.base == "する";
    };
    return humble(i) || (i >= 2 && humble(i - 2));
}

bool StartsChunk(const std::vector<SourceWord>& words, std::size_t i, const Chunk& current)
{
    const SourceWord& w = words[i];
    if (current.content.empty() && current.particles.empty())
        return false;
    if (IsFunction(w.cls))
        return false;
    // "そのこと": after a determiner, a nominaliser is the noun it determines.
    if (w.cls == WordClass::Nominaliser)
        return current.kind == Chunk::Kind::Determiner;
    const SourceWord& prev = words[i - 1];
    if (prev.cls == WordClass::Prefix && !IsHumbleFrame(words, i - 1))
        return false;
    // する, できる and the like right after a verbal noun make it a verb; a question word
    // before them ("どうする") asks about the act and is no noun of it.
    if (w.cls == WordClass::Verb && (w.m.base == "する" || w.m.base == "できる" || w.m.base == "出来る") &&
        current.particles.empty() && current.kind == Chunk::Kind::Nominal && !current.content.empty() &&
        IsNominal(words[current.Head()].cls) && words[current.Head()].cls != WordClass::Wh)
        return false;
    // Nouns run together into a compound, unless one of them is a pronoun, time or number.
    if (IsNominal(w.cls) && current.kind == Chunk::Kind::Nominal && current.particles.empty() &&
        !current.content.empty() && (!IsFunction(prev.cls) || prev.cls == WordClass::Suffix) &&
        prev.cls != WordClass::Punct) {
        auto separate = [](WordClass c) {
            return c == WordClass::Pronoun || c == WordClass::Time || c == WordClass::Wh || c == WordClass::Place;
        };
        // "三回試験を受けた", "二時間勉強した": how often, and how long an act named by a
        // verbal noun lasts, are no part of the noun after them.
        const bool lasting = i >= 2 && words[i - 2].cls == WordClass::Number && prev.text.ends_with("間") &&
                             w.cls == WordClass::SahenNoun;
        if (prev.cls == WordClass::Suffix && (prev.text == "回" || prev.text == "度" || lasting))
            return true;
        return separate(w.cls) || separate(words[current.Head()].cls);
    }
    return true;
}

Chunk::Kind KindOf(WordClass c)
{
    switch (c) {
    case WordClass::Verb: return Chunk::Kind::Verbal;
    case WordClass::Adjective: return Chunk::Kind::Adjectival;
    case WordClass::NaAdjective: return Chunk::Kind::NaAdjectival;
    case WordClass::Adverb: return Chunk::Kind::Adverbial;
    case WordClass::Conjunction: return Chunk::Kind::Conjunction;
    case WordClass::Interjection: return Chunk::Kind::Interjection;
    case WordClass::Determiner: return Chunk::Kind::Determiner;
    case WordClass::Punct: return Chunk::Kind::Punct;
    default: return Chunk::Kind::Nominal;
    }
}

// Whether the word at `i` ends its sentence but for a copula, a sentence-final particle
// and the closing mark.
bool ClosesSentence(const std::vector<SourceWord>& words, std::size_t i)
{
    for (std::size_t k = i + 1; k < words.size(); ++k) {
        const SourceWord& w = words[k];
        const bool copula = w.cls == WordClass::Auxiliary && (w.m.base == "だ" || w.m.base == "です" ||
                                                               w.m.base == "た" || w.m.base == "う");
        const bool finalParticle = w.cls == WordClass::Particle && (w.m.pos1 == "終助詞" || w.m.surface == "か");
        if (w.cls == WordClass::Punct)
            return true;
        if (!copula && !finalParticle)
            return false;
    }
    return true;
}

// Endings that tell how sure the speaker is, or where an action stands: Vそうだ, Aそうだ,
// Vようだ, Nのようだ, Vはずだ, Vところだ. True when the word was one of them.
bool ReadConstruction(Chunk& chunk, const std::vector<SourceWord>& words, std::size_t i)
{
    const Morpheme& m = words[i].m;
    using K = Chunk::Kind;
    // "行くつもりはない": the intention denied by the ない after it.
    const bool denied = i + 2 < words.size() && (words[i + 1].m.surface == "は" || words[i + 1].m.surface == "も") &&
                        (words[i + 2].m.base == "ない" || words[i + 2].m.base == "ある");
    if (m.base == "つもり" && denied && chunk.kind == K::Verbal) {
        chunk.intend = true;
        return true;
    }
    if (chunk.content.empty() || !ClosesSentence(words, i))
        return false;
    const bool verbal = chunk.kind == K::Verbal;
    const bool adjectival = chunk.kind == K::Adjectival || chunk.kind == K::NaAdjectival;
    if (m.surface == "そう" && m.pos2 == "助動詞語幹") {
        const std::string& form = words[static_cast<std::size_t>(chunk.Head())].m.conjForm;
        if (m.pos1 == "特殊") // after a plain form: what one has heard
            chunk.hearsay = true;
        else if (verbal && form == "連用形" && !chunk.past)
            chunk.likely = true;
        else if (adjectival)
            chunk.looks = true;
        return chunk.likely || chunk.looks || chunk.hearsay;
    }
    if (m.surface == "よう" && m.pos2 == "助動詞語幹") {
        if (chunk.kind == K::Nominal && chunk.ParticlesAre({"の"})) {
            chunk.particles.clear();
            chunk.particleWords.clear();
        } else if (!verbal && !adjectival) {
            return false;
        }
        chunk.seems = true;
        return true;
    }
    if (m.base == "もの" && chunk.want && ClosesSentence(words, i))
        return true; // "会いたいものだ": a wish, said as the wish
    if (m.base == "つもり" && verbal) {
        chunk.intend = true;
        return true;
    }
    if (m.base == "はず" && verbal) {
        chunk.expected = true;
        return true;
    }
    if (m.base == "ところ" && verbal) {
        if (chunk.past)
            chunk.justDone = true, chunk.past = false;
        else if (!chunk.progressive)
            chunk.aboutTo = true;
        return true;
    }
    return false;
}

// Reads one particle into the chunk.
// Whether a chunk of nouns names a person: a pronoun, one's family, a name or a noun of people.
bool IsPersonChunk(const Chunk& chunk, const std::vector<SourceWord>& words)
{
    static const std::set<std::string, std::less<>> kPersons = {"friend", "friends", "teacher", "person", "man", "woman",
                                                                "boy",    "girl",    "child",   "children", "doctor",
                                                                "student", "students", "people"};
    if (chunk.kind != Chunk::Kind::Nominal || chunk.content.empty() || !chunk.particles.empty())
        return false;
    const SourceWord& head = words[static_cast<std::size_t>(chunk.Head())];
    return head.cls == WordClass::Pronoun || head.kin || head.m.pos2 == "人名" || kPersons.count(head.english) > 0;
}

void ReadParticle(Chunk& chunk, const std::vector<SourceWord>& words, std::size_t i)
{
    const SourceWord& w = words[i];
    const std::string& s = w.m.surface;
    const std::string& p1 = w.m.pos1;
    if (p1 == "接続助詞") {
        // "寝なくちゃ": ては after a denied verb, with the rest left unsaid, is has to.
        if ((s == "ちゃ" || s == "ちゃあ") && chunk.negative && ClosesSentence(words, i)) {
            chunk.must = true;
            return;
        }
        bool auxFollows = i + 1 < words.size() && words[i + 1].cls == WordClass::AuxVerb;
        // Vている, Vてくる: the auxiliary verb goes on the verb; after an adjective it is a verb.
        if ((s == "て" || s == "で") && auxFollows && chunk.kind == Chunk::Kind::Verbal)
            return;
        static const std::pair<const char*, Link> links[] = {
            {"て", Link::Te},     {"で", Link::Te},  {"から", Link::Kara}, {"ので", Link::Node},
            {"けど", Link::Kedo}, {"けれど", Link::Kedo}, {"けれども", Link::Kedo}, {"が", Link::Kedo},
            {"ば", Link::Ba},     {"と", Link::To},  {"ながら", Link::Nagara}, {"し", Link::Shi},
            {"のに", Link::Noni}, {"たら", Link::Tara}};
        for (const auto& [surface, link] : links) {
            if (s == surface) {
                chunk.link = link;
                chunk.linkWord = static_cast<int>(i);
            }
        }
        return;
    }
    if (p1 == "終助詞") {
        // A か with more of the sentence after it asks inside the sentence.
        if (s == "か" && !ClosesSentence(words, i)) {
            chunk.particles.push_back(s);
            chunk.particleWords.push_back(static_cast<int>(i));
        } else if (s == "か") {
            chunk.question = true;
        } else if (s == "な" && chunk.kind == Chunk::Kind::Verbal && chunk.Head() >= 0 && !chunk.past &&
                   !chunk.polite && words[static_cast<std::size_t>(chunk.Head())].m.conjForm == "基本形" &&
                   ClosesSentence(words, i)) {
            // "言うな": な after a verb's plain form forbids it (don't say).
            chunk.imperative = chunk.negative = true;
            chunk.negativeWord = static_cast<int>(i);
        }
        return;
    }
    // "友達と話した": a person before と is who one does it with, though the analysis may read
    // the と as a quote's.
    if (p1 == "格助詞" && w.m.pos2 == "引用" && IsPersonChunk(chunk, words)) {
        chunk.particles.push_back(s);
        chunk.particleWords.push_back(static_cast<int>(i));
        return;
    }
    if (p1 == "格助詞" && w.m.pos2 == "引用") { // と before 思う, 言う: what is thought or said
        chunk.link = Link::Quote;
        chunk.linkWord = static_cast<int>(i);
        return;
    }
    if (p1 == "連体化") { // の
        chunk.particles.push_back("の");
        chunk.particleWords.push_back(static_cast<int>(i));
        return;
    }
    bool last = i + 1 == words.size() || (i + 2 == words.size() && words[i + 1].cls == WordClass::Punct);
    if (s == "か" && p1 == "副助詞／並立助詞／終助詞" && last) {
        chunk.question = true;
        return;
    }
    // "降っても": ても, even if.
    if (s == "も" && chunk.link == Link::Te && chunk.linkWord + 1 == static_cast<int>(i)) {
        chunk.link = Link::Temo;
        return;
    }
    if (s == "ばかり" && chunk.past && chunk.kind == Chunk::Kind::Verbal && ClosesSentence(words, i)) {
        chunk.justDone = true; // Vたばかりだ
        chunk.past = false;
        return;
    }
    chunk.particles.push_back(s);
    chunk.particleWords.push_back(static_cast<int>(i));
}

void ReadAuxiliary(Chunk& chunk, const SourceWord& w, int index)
{
    const std::string& b = w.m.base;
    if (b == "ない" && w.m.conjForm.starts_with("仮定縮約")) {
        chunk.must = true; // "行かなきゃ": なければ with the rest left unsaid, has to go
    } else if (b == "ない" || b == "ぬ" || b == "ん") {
        chunk.negative = true;
        chunk.negativeWord = index;
    } else if ((b == "た" || b == "だ") && w.m.conjType == "特殊・タ" && w.m.conjForm == "仮定形") {
        chunk.link = Link::Tara; // Vたら: if V
        chunk.linkWord = index;
    } else if (b == "た" || (b == "だ" && w.m.conjType == "特殊・タ")) {
        chunk.past = true;
        chunk.pastWord = index;
    } else if (b == "ます") {
        chunk.polite = true;
    } else if (b == "です" || b == "だ") {
        chunk.copula = true;
        chunk.polite = chunk.polite || (b == "です" && chunk.want); // 行きたいです: a wish said politely
        if (w.m.conjForm == "体言接続")
            chunk.attributive = true;
    } else if (b == "らしい" && w.m.pos == "助動詞") {
        chunk.seems = true; // Nらしい, Vらしい
        chunk.copula = chunk.copula || chunk.kind == Chunk::Kind::Nominal || chunk.kind == Chunk::Kind::NaAdjectival;
    } else if (b == "べし") {
        chunk.expected = true; // Vべきだ: should
    } else if (b == "たい") {
        chunk.want = true;
    } else if ((b == "いい" || b == "よい" || b == "良い") &&
               (chunk.link == Link::Temo ||
                (chunk.link == Link::Te && !chunk.particles.empty() && chunk.particles.back() == "も"))) {
        chunk.permission = true; // Vてもいい: may V; Vなくてもいい: need not V
        chunk.link = Link::None;
        chunk.linkWord = -1;
        chunk.particles.clear();
        chunk.particleWords.clear();
    } else if ((b == "やすい" || b == "にくい" || b == "づらい") && w.m.pos1 == "非自立") {
        (b == "やすい" ? chunk.easyTo : chunk.hardTo) = true;
    } else if ((b == "いい" || b == "よい" || b == "良い") && (chunk.link == Link::Ba || chunk.link == Link::Tara)) {
        chunk.goodIf = true; // Vばいい, Vたらいい: what one should do
    } else if (b == "れる" || b == "られる") {
        chunk.passive = true;
    } else if (b == "せる" || b == "させる") {
        chunk.causative = true;
    } else if ((b == "う" || b == "よう") && chunk.copula) {
        chunk.probable = true; // でしょう, だろう
        chunk.copula = chunk.kind == Chunk::Kind::Nominal || chunk.kind == Chunk::Kind::NaAdjectival;
    } else if (b == "う" || b == "よう") {
        chunk.volitional = true;
    }
}

// "食べてはいけない": must not; the て and the は say nothing more.
void Forbid(Chunk& chunk)
{
    chunk.forbidden = chunk.negative = true;
    chunk.link = Link::None;
    chunk.linkWord = -1;
    chunk.particles.clear();
    chunk.particleWords.clear();
}

// Vている: going on; "泣いてばかりいる": doing nothing but the act is always doing it.
void KeepUp(Chunk& chunk)
{
    chunk.progressive = true;
    if (chunk.link == Link::Te && chunk.ParticlesAre({"ばかり"})) {
        chunk.always = true;
        chunk.link = Link::None;
        chunk.linkWord = -1;
        chunk.particles.clear();
        chunk.particleWords.clear();
    }
}

// "行かなければいけない", "行かなくてはならない": the verb denied, then a denied いける or なる,
// is what one has to do; the condition and the は between them say nothing more.
void Oblige(Chunk& chunk)
{
    chunk.must = true;
    chunk.link = Link::None;
    chunk.linkWord = -1;
    if (chunk.ParticlesAre({"は"})) {
        chunk.particles.clear();
        chunk.particleWords.clear();
    }
}

void ReadAuxVerb(Chunk& chunk, const SourceWord& w, const std::vector<SourceWord>& words, std::size_t index)
{
    const std::string& b = w.m.base;
    const int head = chunk.Head();
    if ((b == "れる" || b == "られる") && head >= 0 && words[static_cast<std::size_t>(head)].m.base == "来る")
        chunk.potential = true; // 来られる: can come
    else if (b == "いる" || b == "おる")
        KeepUp(chunk);
    else if (b == "ください" || b == "くださる" || b == "下さる")
        chunk.request = true;
    else if (b == "みる")
        chunk.tryTo = true;
    else if (b == "れる" || b == "られる")
        chunk.passive = true;
    else if (b == "せる" || b == "させる")
        chunk.causative = true;
    else if ((b == "なる" || b == "いける") && chunk.negative)
        Oblige(chunk); // なければならない, なければいけない, なくてはいけない
    else if (b == "いける" && chunk.link == Link::Te && chunk.Has("は"))
        Forbid(chunk); // Vてはいけない
    else if (b == "できる" || b == "出来る" || b == "える" || b == "得る")
        chunk.potential = true;
    else if (b == "あげる" || b == "上げる" || b == "差し上げる")
        chunk.forOther = true; // 作ってあげる: make for another
    else if (b == "もらう" || b == "貰う" || b == "いただく" || b == "頂く")
        chunk.causative = chunk.gotDone = true; // 読んでもらう: have someone read
    else if (b == "くれる" || b == "もらえる" || b == "いただける")
        chunk.favour = true, chunk.given = b == "くれる";
    else if ((b == "くる" || b == "来る" || b == "いく" || b == "行く") && head >= 0 &&
             (words[static_cast<std::size_t>(head)].m.base == "持つ" ||
              words[static_cast<std::size_t>(head)].m.base == "連れる"))
        chunk.carried = b == "くる" || b == "来る" ? 1 : 2; // 持って来る: bring; 連れて行く: take
    else if ((b == "しまう" || b == "仕舞う") && ClosesSentence(words, index))
        chunk.completed = true; // ends the sentence: no clause of its own inside another
    else if (b == "すぎる" || b == "過ぎる")
        chunk.tooMuch = true;
    else if (b == "なさる")
        chunk.imperative = true; // Vなさい
    else if (b == "始める" || b == "出す")
        chunk.begin = true;
    else if (b == "終わる" || b == "終える")
        chunk.finish = true;
    else if (b == "続ける")
        chunk.keepOn = true;
}

void Finish(Chunk& chunk, const std::vector<SourceWord>& words)
{
    // A favour asked: the doer asked to give it is "will you" (閉めてくれませんか: will you
    // close), the speaker asking to get it "could you" (閉めてもらえませんか: could you close).
    if (chunk.favour && chunk.question) {
        (chunk.given ? chunk.probable : chunk.potential) = true;
        chunk.past = !chunk.given;
        chunk.negative = false;
        chunk.negativeWord = -1;
    }
    if (chunk.want)
        chunk.progressive = false; // Vたがっている: wants to
    // "行くつもりはない": the は between the intention and its negative adds nothing.
    if (chunk.intend && chunk.negative && (chunk.ParticlesAre({"は"}) ||
                                           chunk.ParticlesAre({"も"}))) {
        chunk.particles.clear();
        chunk.particleWords.clear();
    }
    // "いつも家にいるわけではない": what is not the case is the act denied (he is not always
    // at home); わけ and its は say nothing more.
    if (chunk.kind == Chunk::Kind::Verbal && chunk.negative && chunk.ParticlesAre({"わけ", "は"})) {
        chunk.notQuite = true;
        chunk.particles.clear();
        chunk.particleWords.clear();
        chunk.copula = false;
    }
    // "子供ではない" with ない read as an auxiliary: the negative copula, as when it stands alone.
    const bool deniedNoun = chunk.kind == Chunk::Kind::Nominal && chunk.negative &&
                            chunk.ParticlesAre({"で", "は"});
    if (deniedNoun) {
        chunk.copula = true;
        chunk.particles.clear();
        chunk.particleWords.clear();
    }
    if (chunk.must) {
        chunk.negative = false; // the negatives of なければならない are the obligation itself
        chunk.negativeWord = -1;
    }
    int head = chunk.Head();
    // The adjective ない is the negative of ある: "Xがない", there is no X.
    if (head >= 0 && chunk.kind == Chunk::Kind::Adjectival && words[head].m.base == "ない") {
        chunk.kind = Chunk::Kind::Verbal;
        chunk.negative = true;
        chunk.negativeWord = head;
    }
    // "Vのです": the explaining の and its copula add nothing to the verb.
    if (chunk.kind == Chunk::Kind::Verbal && chunk.copula &&
        (chunk.ParticlesAre({"の"}) || chunk.ParticlesAre({"ん"}))) {
        chunk.particles.clear();
        chunk.particleWords.clear();
        chunk.copula = false;
    }
    // "ちょっと待って", "気をつけて！": a verb in its て form that ends the sentence asks the
    // listener to do it.
    std::size_t after = static_cast<std::size_t>(chunk.linkWord) + 1;
    while (after < words.size() && words[after].cls == WordClass::Particle && words[after].m.pos1 == "終助詞")
        ++after; // "待ってね", "見てよ"
    const bool endMark = after >= words.size() ||
                         (words[after].cls == WordClass::Punct && words[after].text != "、" &&
                          words[after].text != "，" && words[after].text != ",");
    if (chunk.kind == Chunk::Kind::Verbal && chunk.link == Link::Te && chunk.particles.empty() && !chunk.past &&
        endMark) {
        chunk.request = true;
        chunk.link = Link::None;
        chunk.linkWord = -1;
    }
    int inflected = chunk.sahenVerb >= 0 ? chunk.sahenVerb : head;
    if (inflected >= 0 && words[inflected].m.conjForm.starts_with("命令"))
        chunk.imperative = true;
    if (head >= 0 && words[head].english.starts_with("be able to "))
        chunk.potential = true;
    // An adjective in its continuative form with nothing after it modifies the verb: 早く寝る.
    if (head >= 0 && chunk.kind == Chunk::Kind::Adjectival && words[head].m.conjForm.starts_with("連用") &&
        !chunk.negative && !chunk.past && chunk.particles.empty() && chunk.link == Link::None &&
        chunk.linkWord < 0 && static_cast<std::size_t>(head) + 1 < words.size() &&
        words[head + 1].cls != WordClass::Auxiliary)
        chunk.adverbial = true;
    // A verb in its continuative form with に before a verb of motion: 見に行く.
    if (chunk.kind == Chunk::Kind::Verbal && chunk.particles.size() == 1 && chunk.particles[0] == "に" &&
        head >= 0 && words[head].m.conjForm == "連用形")
        chunk.purpose = true;
    if (chunk.sahenVerb >= 0 && (words[chunk.sahenVerb].m.base == "できる" || words[chunk.sahenVerb].m.base == "出来る"))
        chunk.potential = true;
    // "水をください": くださる as the verb itself, in its imperative, asks for a thing.
    if (chunk.kind == Chunk::Kind::Verbal && head >= 0 && words[head].m.conjForm.starts_with("命令") &&
        (words[head].m.base == "くださる" || words[head].m.base == "下さる"))
        chunk.request = true;
}

bool HeadIs(const Chunk& chunk, const std::vector<SourceWord>& words, std::initializer_list<std::string_view> bases)
{
    int head = chunk.sahenVerb >= 0 ? chunk.sahenVerb : chunk.Head();
    return head >= 0 && std::find(bases.begin(), bases.end(), words[static_cast<std::size_t>(head)].m.base) != bases.end();
}

// The tense, polarity, mood and link of the word that closes a construction.
void TakeMood(Chunk& verb, const Chunk& next)
{
    verb.past = next.past;
    verb.pastWord = next.pastWord;
    verb.negative = next.negative;
    verb.negativeWord = next.negativeWord;
    verb.polite = next.polite;
    verb.question = next.question;
    verb.probable = next.probable;
    verb.progressive = verb.progressive || next.progressive;
    verb.link = next.link;
    verb.linkWord = next.linkWord;
    verb.particles.clear();
}

// "Vことになった": what has been settled is still to come (I am going to go); "Vことになって
// いる": what stands settled is what one is supposed to do, in the tense of いる.
void Arrange(Chunk& verb)
{
    if (verb.progressive) {
        verb.supposed = true;
        verb.arranged = false;
    } else {
        verb.past = false;
        verb.pastWord = -1;
    }
    verb.progressive = false;
}

// "VことがあるNない", "Vことができる", "Vことにする": the verb of the こと clause takes the
// mood of the verb after it, which adds nothing else.
bool MergeNominalised(Chunk& verb, const Chunk& next, const std::vector<SourceWord>& words)
{
    if (verb.kind != Chunk::Kind::Verbal || verb.particles.size() != 2 ||
        (verb.particles[0] != "こと" && verb.particles[0] != "事") ||
        next.kind != Chunk::Kind::Verbal || !next.particles.empty())
        return false;
    const std::string& particle = verb.particles[1];
    const bool subjectCase = particle == "が" || particle == "は" || particle == "も";
    if (subjectCase && verb.past && HeadIs(next, words, {"ある", "ない"}))
        verb.experience = true;
    else if (particle == "が" && !verb.past && HeadIs(next, words, {"ある"}) && !next.negative && !next.past)
        verb.sometimes = true; // "遅れることがある": is sometimes late
    else if (subjectCase && HeadIs(next, words, {"できる", "出来る"}))
        verb.potential = true;
    else if (particle == "に" && HeadIs(next, words, {"する"}))
        verb.decided = true;
    else if (particle == "に" && HeadIs(next, words, {"なる", "成る"}))
        verb.arranged = true;
    else
        return false;
    const bool denied = verb.negative;
    TakeMood(verb, next);
    verb.negative = verb.negative || (verb.sometimes && denied); // "食べないことがある": sometimes does not eat
    if (verb.arranged)
        Arrange(verb);
    return true;
}


// Constructions that end in a chunk of their own: "Vかもしれない" (may), "Vたほうがいい"
// (should), "Vようになる" (come to). The verb takes the construction, and the mood and
// link of the chunk that closes it.
bool MergeEnding(Chunk& verb, const Chunk& next, const std::vector<SourceWord>& words)
{
    if (verb.content.empty() || next.content.empty())
        return false;
    const std::vector<std::string>& p = verb.particles;
    auto endsWith = [&](std::initializer_list<std::string_view> tail) {
        return p.size() >= tail.size() && std::equal(tail.begin(), tail.end(), p.end() - static_cast<long>(tail.size()));
    };
    if ((endsWith({"かも"}) || endsWith({"か", "も"})) && HeadIs(next, words, {"知れる", "しれる"}) && next.negative) {
        verb.may = true;
        verb.copula = verb.copula || verb.kind == Chunk::Kind::Nominal || verb.kind == Chunk::Kind::NaAdjectival;
        TakeMood(verb, next);
        verb.negative = false;
        verb.negativeWord = -1;
        return true;
    }
    // "病気に違いない", "来たに違いない": what the speaker is sure of is what must be so, or
    // must have been, in the mood of the ない after 違い.
    if (p.size() == 1 && p.front() == "に" && next.content.size() == 1 &&
        words[static_cast<std::size_t>(next.Head())].m.base == "違い" && next.negative && next.particles.empty()) {
        const bool done = verb.past;
        verb.sure = true;
        verb.purpose = false; // the に is 違い's, no purpose of a verb of motion
        verb.copula = verb.copula || verb.kind == Chunk::Kind::Nominal || verb.kind == Chunk::Kind::NaAdjectival;
        TakeMood(verb, next);
        verb.past = verb.past || done;
        verb.negative = false;
        verb.negativeWord = -1;
        return true;
    }
    // "勉強する気がしない", "散歩する気にならない": the mood for an act that one has or gets into is
    // feeling like doing it, in the mood of the する or なる.
    const bool has = endsWith({"気", "が"}) && HeadIs(next, words, {"する"});
    const bool gets = endsWith({"気", "に"}) && HeadIs(next, words, {"なる"});
    if (verb.kind == Chunk::Kind::Verbal && p.size() == 2 && (has || gets) && next.particles.empty() && !verb.past &&
        !verb.negative) {
        verb.feelLike = true;
        TakeMood(verb, next);
        return true;
    }
    // "ゲームをしてばかりいる": doing nothing but the act is always doing it.
    if (verb.kind == Chunk::Kind::Verbal && verb.link == Link::Te && p.size() == 1 && p.front() == "ばかり" &&
        next.kind == Chunk::Kind::Verbal && next.particles.empty() && HeadIs(next, words, {"いる", "おる"})) {
        TakeMood(verb, next);
        verb.progressive = verb.always = true;
        return true;
    }
    // "本ではない", "上手ではない": the negative copula, not a place.
    const bool copulaWithWa = endsWith({"で", "は"}) || endsWith({"じゃ"}) || (verb.copula && endsWith({"は"}));
    if ((verb.kind == Chunk::Kind::Nominal || verb.kind == Chunk::Kind::NaAdjectival) && copulaWithWa &&
        HeadIs(next, words, {"ある", "ない"}) && next.negative && next.particles.empty()) {
        verb.copula = true;
        TakeMood(verb, next);
        return true;
    }
    // "忙しくありません": an adjective with a negative ある is the adjective denied.
    if (verb.kind == Chunk::Kind::Adjectival && verb.adverbial && HeadIs(next, words, {"ある"}) && next.negative &&
        next.particles.empty()) {
        verb.adverbial = false;
        TakeMood(verb, next);
        return true;
    }
    // "好きになる": a liking reached is one come to (come to like).
    if (verb.kind == Chunk::Kind::NaAdjectival && p == std::vector<std::string>{"に"} && next.particles.empty() &&
        HeadIs(next, words, {"なる"}) && HeadIs(verb, words, {"好き", "大好き", "嫌い"})) {
        verb.cameTo = true;
        TakeMood(verb, next);
        return true;
    }
    if (verb.kind != Chunk::Kind::Verbal)
        return false;
    // "読もうと思う": the volitional thought of is what the speaker means to do (be going to);
    // "読もうとする": what one sets out to do (try to); "読もうとしている": what one is about to do.
    const bool tries = HeadIs(next, words, {"する"});
    if (verb.volitional && verb.link == Link::Quote && next.kind == Chunk::Kind::Verbal && next.particles.empty() &&
        (tries || HeadIs(next, words, {"思う", "考える"}))) {
        verb.volitional = false;
        (!tries ? verb.intend : next.progressive ? verb.aboutTo : verb.tryTo) = true;
        TakeMood(verb, next);
        verb.progressive = false;
        return true;
    }
    if (verb.intend && (endsWith({"は"}) || endsWith({"も"})) && HeadIs(next, words, {"ない", "ある"}) && next.negative) {
        TakeMood(verb, next); // "行くつもりはない": not going to go
        return true;
    }
    if ((endsWith({"ほう", "が"}) || endsWith({"方", "が"})) && HeadIs(next, words, {"いい", "よい", "良い"}) &&
        !next.negative) {
        verb.better = true; // had better
        verb.past = false;
        verb.particles.clear();
        verb.link = next.link;
        verb.question = next.question;
        return true;
    }
    // "食べてはいけない", "行ってはだめだ": must not.
    const bool denied = next.negative ? HeadIs(next, words, {"いける", "なる"})
                                      : HeadIs(next, words, {"いけない", "だめ", "駄目"});
    if (verb.link == Link::Te && endsWith({"は"}) && denied) {
        TakeMood(verb, next);
        Forbid(verb);
        return true;
    }
    // "遅れないようにする": what one sees to it that one does, or does not, is what one tries
    // (not) to do, in the mood of the する; kept up with ている it is a habit (I try to run).
    if (endsWith({"よう", "に"}) && HeadIs(next, words, {"する"}) && next.particles.empty()) {
        verb.strive = true;
        verb.striveNot = verb.negative;
        TakeMood(verb, next);
        verb.progressive = false;
        verb.request = next.request;
        verb.imperative = next.imperative;
        verb.volitional = next.volitional;
        return true;
    }
    if (endsWith({"よう", "に"}) && HeadIs(next, words, {"なる"})) {
        verb.cameTo = true;
        TakeMood(verb, next);
        return true;
    }
    return false;
}

// "Vる必要がある", "Vる必要はない": the verb is what one needs to do, in the mood of the ある
// or ない after 必要. The number of chunks after the verb that it took over.
std::size_t MergeNeed(std::vector<Chunk>& chunks, std::size_t i, const std::vector<SourceWord>& words)
{
    Chunk& verb = chunks[i];
    const Chunk& noun = chunks[i + 1];
    if (verb.kind != Chunk::Kind::Verbal || !verb.particles.empty() || verb.link != Link::None || verb.negative ||
        noun.content.size() != 1 || words[noun.Head()].m.base != "必要" ||
        (!noun.ParticlesAre({"は"}) && !noun.ParticlesAre({"が"})))
        return 0;
    if (noun.negative) { // "必要はない" with ない read as an auxiliary
        verb.need = true;
        TakeMood(verb, noun);
        return 1;
    }
    if (i + 2 >= chunks.size() || !HeadIs(chunks[i + 2], words, {"ある", "ない"}) || !chunks[i + 2].particles.empty())
        return 0;
    const Chunk& be = chunks[i + 2];
    verb.need = true;
    TakeMood(verb, be);
    verb.negative = be.negative || HeadIs(be, words, {"ない"});
    return 2;
}

// How many chunks on the predicate that しか or 決して goes with is looked for.
constexpr std::size_t kPredicateReach = 32;

// "野菜しか食べない", "東京にしか行かない": しか before a denied predicate is only, and the
// predicate is not denied in English (eats only vegetables). A bare しか stands for the case
// the predicate gives its noun: the object of a verb that takes one or whose subject came
// before, else the subject. A time or a number before しか is left as it is.
void ReadOnly(std::vector<Chunk>& chunks, std::size_t i, const std::vector<SourceWord>& words, bool subjectBefore)
{
    Chunk& noun = chunks[i];
    const WordClass first = words[static_cast<std::size_t>(noun.content.empty() ? 0 : noun.content.front())].cls;
    if (noun.kind != Chunk::Kind::Nominal || noun.content.empty() || noun.particles.empty() ||
        noun.particles.back() != "しか" || first == WordClass::Time || first == WordClass::Number)
        return;
    for (std::size_t k = i + 1; k < chunks.size() && k <= i + kPredicateReach; ++k) {
        Chunk& pred = chunks[k];
        const bool predicate = pred.kind == Chunk::Kind::Verbal || pred.kind == Chunk::Kind::Adjectival || pred.copula;
        if (!predicate)
            continue;
        if (!pred.negative || !pred.particles.empty() || pred.attributive)
            return;
        pred.negative = false;
        pred.negativeWord = -1;
        noun.only = true;
        noun.particles.pop_back();
        noun.particleWords.pop_back();
        if (noun.particles.empty()) {
            const bool object = pred.kind == Chunk::Kind::Verbal &&
                                (subjectBefore || words[static_cast<std::size_t>(pred.Head())].transitive);
            noun.particles.push_back(object ? "を" : "が");
            noun.particleWords.push_back(-1);
        }
        return;
    }
}

// "決して嘘をつかない": 決して before the denied predicate it goes with is never, which says
// the denial itself (he never lies). True when the adverb was taken into the predicate.
bool ReadNever(std::vector<Chunk>& chunks, std::size_t i, const std::vector<SourceWord>& words)
{
    const Chunk& adverb = chunks[i];
    if (adverb.kind != Chunk::Kind::Adverbial || adverb.content.size() != 1 ||
        words[static_cast<std::size_t>(adverb.Head())].m.base != "決して")
        return false;
    for (std::size_t k = i + 1; k < chunks.size() && k <= i + kPredicateReach; ++k) {
        Chunk& pred = chunks[k];
        if (pred.kind != Chunk::Kind::Verbal && pred.kind != Chunk::Kind::Adjectival && !pred.copula)
            continue;
        if (!pred.negative || pred.question || pred.request || pred.imperative || pred.experience)
            return false;
        pred.never = true;
        pred.negative = false;
        return true;
    }
    return false;
}

} // namespace

std::vector<Chunk> ParseChunks(const std::vector<SourceWord>& words)
{
    std::vector<Chunk> chunks;
    chunks.reserve(words.size());
    Chunk current;
    auto flush = [&] {
        if (!current.content.empty() || !current.particles.empty()) {
            Finish(current, words);
            chunks.push_back(std::move(current));
        }
        current = Chunk();
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const SourceWord& w = words[i];
        if (IsHumbleFrame(words, i)) {
            current.humble = current.humble || w.cls == WordClass::Verb;
            continue;
        }
        // "行ったらいい": いい right after たら tells what one should do, as after ば, though
        // the analysis reads it as a word of its own there.
        const std::string& base = w.m.base;
        if (w.cls == WordClass::Adjective && current.link == Link::Tara && current.linkWord + 1 == static_cast<int>(i) &&
            (base == "いい" || base == "よい" || base == "良い")) {
            ReadAuxiliary(current, w, static_cast<int>(i));
            continue;
        }
        // "駅に行き、電車に乗った": a verb in its continuative form before a comma goes on to
        // the next clause as its て form does.
        const int inflected = current.sahenVerb >= 0 ? current.sahenVerb : current.Head();
        if (w.cls == WordClass::Punct && w.text == "、" && current.kind == Chunk::Kind::Verbal &&
            current.link == Link::None && current.particles.empty() && !current.past && !current.negative &&
            inflected >= 0 && words[static_cast<std::size_t>(inflected)].m.conjForm == "連用形" &&
            static_cast<std::size_t>(inflected) + 1 == i) {
            current.link = Link::Te;
            current.linkWord = static_cast<int>(i);
        }
        if (i > 0 && StartsChunk(words, i, current))
            flush();
        int index = static_cast<int>(i);
        if ((w.cls == WordClass::Suffix || w.cls == WordClass::Nominaliser) && ReadConstruction(current, words, i))
            continue;
        // "悲しそうな顔": an adjective's そう before a noun adds nothing English says.
        if (w.cls == WordClass::Suffix && w.m.surface == "そう" && w.m.pos2 == "助動詞語幹" &&
            current.kind == Chunk::Kind::Adjectival)
            continue;
        switch (w.cls) {
        case WordClass::Particle: ReadParticle(current, words, i); break;
        case WordClass::Auxiliary: ReadAuxiliary(current, w, index); break;
        case WordClass::AuxVerb:
            if (current.link == Link::Te && current.kind != Chunk::Kind::Verbal) { // 忙しくて来られない
                flush();
                current.kind = Chunk::Kind::Verbal;
                current.content.push_back(index);
            } else {
                ReadAuxVerb(current, w, words, i);
            }
            break;
        case WordClass::Suffix:
        case WordClass::Prefix:
        case WordClass::Nominaliser:
            if (current.content.empty() || w.cls != WordClass::Nominaliser) {
                current.content.push_back(index);
            } else {
                current.particles.push_back(w.m.surface);
                current.particleWords.push_back(index);
            }
            break;
        case WordClass::Verb:
            if (!current.content.empty() && current.kind == Chunk::Kind::Nominal) {
                current.sahenVerb = index;
                current.kind = Chunk::Kind::Verbal;
                break;
            }
            [[fallthrough]];
        default:
            if (current.content.empty())
                current.kind = KindOf(w.cls);
            current.content.push_back(index);
        }
        if (w.cls == WordClass::Punct)
            flush();
    }
    flush();
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        if (std::size_t taken = MergeNeed(chunks, i, words)) {
            chunks.erase(chunks.begin() + static_cast<long>(i) + 1, chunks.begin() + static_cast<long>(i + 1 + taken));
            continue;
        }
        if (MergeNominalised(chunks[i], chunks[i + 1], words) || MergeEnding(chunks[i], chunks[i + 1], words))
            chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
    }
    // "音楽だけでなく絵も": the noun that is not the only one is no predicate but the first of
    // a pair (not only music but also pictures).
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        Chunk& noun = chunks[i];
        const Chunk& also = chunks[i + 1];
        if (noun.kind == Chunk::Kind::Nominal && noun.negative && noun.copula && noun.ParticlesAre({"だけ"}) &&
            also.kind == Chunk::Kind::Nominal && also.ParticlesAre({"も"}) &&
            words[static_cast<std::size_t>(noun.Head())].cls != WordClass::Pronoun &&
            words[static_cast<std::size_t>(also.Head())].cls != WordClass::Pronoun) {
            noun.notOnly = true;
            noun.negative = noun.copula = false;
        }
    }
    bool subjectBefore = false;
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        ReadOnly(chunks, i, words, subjectBefore);
        subjectBefore = subjectBefore || chunks[i].ParticlesAre({"は"}) || chunks[i].ParticlesAre({"が"});
    }
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        if (ReadNever(chunks, i, words))
            chunks.erase(chunks.begin() + static_cast<long>(i));
    }
    return chunks;
}

} // namespace jaenlib
