#include "platform/jaen-lib/EnglishBuilder.h"

#include "platform/jaen-lib/EnglishText.h"
#include "platform/jaen-lib/EnglishWordLists.h"
#include "platform/jaen-lib/FixedExpressions.h"
#include "platform/jaen-lib/Lexicon.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace jaenlib {

using namespace english;

bool EnglishGenerator::Builder::IsPredicate(const Chunk& c) const
{
    using K = Chunk::Kind;
    if (c.kind == K::Verbal || c.kind == K::Adjectival)
        return true;
    if (c.kind == K::NaAdjectival)
        return c.particles.empty() || c.copula;
    return c.kind == K::Nominal && c.copula;
}

// A predicate that ends in its attributive form right before a noun modifies that noun.
bool EnglishGenerator::Builder::Attributive(const std::vector<Chunk>& chunks, std::size_t i) const
{
    const Chunk& c = chunks[i];
    if (c.link != Link::None || !c.particles.empty() || c.question || c.request || c.imperative)
        return false;
    if (c.kind == Chunk::Kind::NaAdjectival || c.kind == Chunk::Kind::Nominal)
        if (!c.attributive)
            return false;
    if (i + 1 >= chunks.size())
        return false;
    const Chunk& next = chunks[i + 1];
    // Adjectives in a row before a noun ("新しい赤い車") all modify it.
    if ((c.kind == Chunk::Kind::Adjectival || c.kind == Chunk::Kind::NaAdjectival) &&
        (next.kind == Chunk::Kind::Adjectival || next.kind == Chunk::Kind::NaAdjectival) && IsPredicate(next))
        return Attributive(chunks, i + 1);
    return next.kind == Chunk::Kind::Nominal && !next.content.empty();
}

// Shapes of text without a closing mark, decided before the chunks are read: a title ending
// in a verbal noun (TRAN_SAHEN_TITLE), a headline ending in one (PARS_SAHEN), a list item
// (GENE_LIST).
std::vector<Chunk> EnglishGenerator::Builder::Reshape(std::vector<Chunk> chunks)
{
    using K = Chunk::Kind;
    auto isMark = [&](const Chunk& c) {
        if (c.kind != K::Punct)
            return false;
        const std::string& t = W(c.Head()).text;
        return t == "。" || t == "．" || t == "？" || t == "！" || t == "?" || t == "!";
    };
    const bool closed = std::any_of(chunks.begin(), chunks.end(), isMark);
    auto tail = std::find_if(chunks.rbegin(), chunks.rend(), [](const Chunk& c) { return c.kind != K::Punct; });
    if (tail == chunks.rend())
        return chunks;
    Chunk& last = *tail;
    const bool verbalNoun = last.kind == K::Nominal && last.particles.empty() && !last.copula && !last.question &&
                            last.link == Link::None && W(last.Head()).cls == WordClass::SahenNoun;
    const bool afterNo = tail + 1 != chunks.rend() && (tail + 1)->kind == K::Nominal &&
                         (tail + 1)->ParticlesAre({"の"});
    const std::string titleMode = Opt("TRAN_SAHEN_TITLE");
    if (verbalNoun && afterNo && !closed && titleMode != "noun" && !SahenVerb(W(last.Head())).empty()) {
        (tail + 1)->particles.back() = "を";
        last.kind = K::Verbal;
        last.sahenVerb = last.Head();
        listMode_ = titleMode == "gerund" ? "gerund" : "imperative";
        title_ = true;
        return chunks;
    }
    const bool hasCase = std::any_of(tail + 1, chunks.rend(), [](const Chunk& c) {
        return c.Has("を") || c.Has("が") || c.Has("は");
    });
    if (verbalNoun && hasCase && Opt("PARS_SAHEN") != "noun") {
        last.kind = K::Verbal;
        last.sahenVerb = last.Head();
        last.past = Opt("PARS_SAHEN") == "past";
        return chunks;
    }
    const bool plain = last.kind == K::Verbal && last.particles.empty() && last.link == Link::None && !last.past &&
                       !last.negative && !last.polite && !last.question && !last.want && !last.potential &&
                       !last.passive && !last.causative && !last.progressive && !last.request && !last.imperative &&
                       !last.volitional && !last.probable && !last.must;
    const bool subject = std::any_of(chunks.begin(), chunks.end(), [](const Chunk& c) {
        return c.Has("は") || c.Has("が") || c.Has("も");
    });
    if (!closed && plain && !subject && Opt("GENE_LIST") != "sentence") {
        listMode_ = Opt("GENE_LIST");
        title_ = true;
    }
    return chunks;
}

// Capitals: the first word, or in a title every word but the short ones, or none
// (ENGM_TITLE_CAP).
void EnglishGenerator::Builder::Capitalise(Pieces& out) const
{
    static const std::set<std::string, std::less<>> kMinor = {"a",  "an", "the", "and", "or",   "but", "of",
                                                               "in", "on", "at",  "to",  "for", "by",  "with",
                                                               "as", "from"};
    const std::string mode = title_ ? Opt("ENGM_TITLE_CAP") : "head";
    if (out.empty() || mode == "none")
        return;
    if (mode == "head") {
        out.front().text = Capitalised(out.front().text);
        return;
    }
    bool first = true;
    for (EnglishPiece& piece : out) {
        std::string text;
        std::size_t start = 0;
        while (start <= piece.text.size()) {
            std::size_t space = piece.text.find(' ', start);
            std::string word = piece.text.substr(start, space == std::string::npos ? std::string::npos : space - start);
            text += (start ? " " : "") + (first || !kMinor.count(word) ? Capitalised(word) : word);
            first = false;
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
        piece.text = text;
    }
}

// "手紙をありがとう", "ご招待ありがとう": thanks for what the noun before names, which is the
// listener's when an honorific お or ご marks it (thank you for your invitation); thanks for
// a quality are for its noun (ご親切に: for your kindness), and thanks after a clause of て
// for what it did (来てくれてありがとう: for coming). True when the interjection at `i` was
// such thanks.
bool EnglishGenerator::Builder::Thanks(std::vector<Clause>& clauses, const std::vector<Chunk>& chunks, std::size_t i)
{
    const Chunk& c = chunks[i];
    if (W(c.Head()).text != "ありがとう" || i == 0)
        return false;
    const Chunk& before = chunks[i - 1];
    if (before.kind == Chunk::Kind::Verbal && before.link == Link::Te && clauses.size() >= 2 &&
        clauses.back().arguments.empty() && !clauses.back().predicate) {
        Clause done = std::move(clauses[clauses.size() - 2]);
        clauses.erase(clauses.end() - 2);
        Pieces text{{"thank you", c.Head()}, {"for", -1}};
        Append(text, Gerund(done));
        clauses.back().connector = std::move(done.connector);
        clauses.back().arguments.push_back(Argument{{}, "", false, true, std::move(text)});
        return true;
    }
    Clause& clause = clauses.back();
    if (clause.predicate || clause.arguments.empty() || clause.arguments.back().adverb || !clause.connector.empty())
        return false;
    if (before.kind != Chunk::Kind::Nominal || before.particles.size() > 1 ||
        (!before.particles.empty() && before.particles.front() != "を" && before.particles.front() != "に"))
        return false;
    NounPhrase thanked = std::move(clause.arguments.back().np);
    clause.arguments.pop_back();
    if (thanked.headWord && thanked.headWord->cls == WordClass::NaAdjective && !thanked.head.empty()) {
        std::string& quality = thanked.head.back().text;
        if (quality.size() > 2 && quality.back() == 'y')
            quality.back() = 'i';
        quality += "ness";
    }
    const int first = before.content.front();
    if (W(first).cls == WordClass::Prefix && (W(first).text == "お" || W(first).text == "ご") && !thanked.determined &&
        !thanked.pronoun) {
        thanked.head.insert(thanked.head.begin(), {"your", first});
        thanked.determined = true;
    }
    Pieces text{{"thank you", c.Head()}, {"for", -1}};
    Append(text, Place(std::move(thanked), true, true));
    clause.arguments.push_back(Argument{{}, "", false, true, std::move(text)});
    return true;
}

// "ギターの弾き方", "車の運転の仕方": the way of doing is how to do it, and what the の before
// it names is the verb's object (how to play the guitar, how to drive the car).
std::optional<EnglishGenerator::NounPhrase> EnglishGenerator::Builder::HowTo(const Chunk& c)
{
    auto genitive = [&] {
        return !modifiers_.empty() && modifiers_.back().kind == Modifier::Kind::Genitive && modifiers_.back().np.headWord &&
               !modifiers_.back().np.pronoun;
    };
    Pieces how;
    if (c.content.size() == 2 && W(c.content[0]).cls == WordClass::Verb && W(c.content[1]).text == "方" &&
        !W(c.content[0]).english.empty()) {
        how = {{"how to", c.content[1]}, {W(c.content[0]).english, c.content[0]}};
    } else if (c.content.size() == 1 && W(c.Head()).text == "仕方" && genitive() &&
               modifiers_.back().np.headWord->cls == WordClass::SahenNoun) {
        const SourceWord& noun = *modifiers_.back().np.headWord;
        const std::string verb = SahenVerb(noun);
        if (verb.empty())
            return std::nullopt;
        how = {{"how to", c.Head()}, {verb, static_cast<int>(&noun - g_.words_.data())}};
        // "車の運転の": what the verbal noun was of is the verb's object.
        Pieces of;
        modifiers_.back().np.after.AppendTo(of);
        if (!of.empty() && of.front().text == "of")
            how.insert(how.end(), of.begin() + 1, of.end());
        modifiers_.pop_back();
    } else {
        return std::nullopt;
    }
    if (genitive()) {
        Append(how, Place(std::move(modifiers_.back().np), true, true));
        modifiers_.pop_back();
    }
    NounPhrase np;
    np.head = std::move(how);
    np.determined = true;
    AttachModifiers(np);
    return np;
}

// "英語の勉強をする": a verbal noun done with する is its verb (TRAN_SAHEN), and what the
// の before it names is the verb's object: study English. A time or a number before の
// leaves the noun as it is ("二時間の運動をする"), and so does a する made causative or
// passive ("宿題をさせる": make him do his homework).
std::vector<Chunk> EnglishGenerator::Builder::JoinDoneVerbalNouns(std::vector<Chunk> chunks) const
{
    using K = Chunk::Kind;
    if (Opt("TRAN_SAHEN") != "verb")
        return chunks;
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        const Chunk& noun = chunks[i];
        const Chunk& does = chunks[i + 1];
        if (noun.kind != K::Nominal || !noun.ParticlesAre({"を"}) || noun.content.size() != 1 ||
            W(noun.Head()).cls != WordClass::SahenNoun || SahenVerb(W(noun.Head())).empty() || does.kind != K::Verbal ||
            does.content.size() != 1 || W(does.Head()).m.base != "する" || does.sahenVerb >= 0 || does.causative ||
            does.passive)
            continue;
        Chunk* owner = i > 0 && chunks[i - 1].kind == K::Nominal &&
                               chunks[i - 1].ParticlesAre({"の"}) ? &chunks[i - 1] : nullptr;
        if (owner) {
            const WordClass c = W(owner->Head()).cls;
            if (c == WordClass::Time || c == WordClass::Number || c == WordClass::Suffix)
                continue;
            owner->particles.back() = "を";
        }
        Chunk verb = does;
        verb.content = noun.content;
        verb.sahenVerb = does.Head();
        chunks[i] = std::move(verb);
        chunks.erase(chunks.begin() + static_cast<long>(i) + 1);
    }
    return chunks;
}

// "走って駅に行く", "歩いて行く": English says how one goes with the verb of going itself (run
// to the station, walk), so a verb of moving in its て form before 行く takes 行く's place and
// keeps its tense and mood. "毎週" is joined with the weekday after it.
std::vector<Chunk> EnglishGenerator::Builder::MannerOfGoing(std::vector<Chunk> chunks) const
{
    static const std::set<std::string, std::less<>> kMoving = {"走る", "歩く", "泳ぐ", "飛ぶ"};
    auto going = [&](const Chunk& c) {
        return c.kind == Chunk::Kind::Verbal && c.content.size() == 1 && c.sahenVerb < 0 &&
               (W(c.Head()).m.base == "行く" || W(c.Head()).m.base == "いく");
    };
    auto place = [](const Chunk& c) {
        return c.kind == Chunk::Kind::Nominal && c.particles.size() == 1 &&
               (c.particles[0] == "に" || c.particles[0] == "へ" || c.particles[0] == "まで");
    };
    const bool any = std::any_of(chunks.begin(), chunks.end(), [&](const Chunk& c) {
        return (c.kind == Chunk::Kind::Verbal && c.link == Link::Te) ||
               (c.content.size() == 1 && W(c.Head()).text == "毎週");
    });
    if (!any)
        return chunks;
    std::vector<Chunk> out;
    out.reserve(chunks.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& c = chunks[i];
        // "毎週日曜日": the analysis may cut every week from its day; the noun takes both.
        const bool every = c.kind == Chunk::Kind::Nominal && c.content.size() == 1 && c.particles.empty() &&
                           W(c.Head()).text == "毎週" && i + 1 < chunks.size() &&
                           chunks[i + 1].kind == Chunk::Kind::Nominal && !chunks[i + 1].content.empty() &&
                           IsWeekday(W(chunks[i + 1].content.front()).english);
        if (every) {
            chunks[i + 1].content.insert(chunks[i + 1].content.begin(), c.Head());
            continue;
        }
        const bool moving = c.kind == Chunk::Kind::Verbal && c.link == Link::Te && c.particles.empty() &&
                            c.content.size() == 1 && kMoving.count(W(c.Head()).m.base) && !c.negative;
        const std::size_t go = moving && i + 1 < chunks.size() && going(chunks[i + 1])                         ? i + 1
                               : moving && i + 2 < chunks.size() && place(chunks[i + 1]) && going(chunks[i + 2]) ? i + 2
                                                                                                                : 0;
        if (go == 0) {
            out.push_back(std::move(chunks[i]));
            continue;
        }
        if (go == i + 2)
            out.push_back(std::move(chunks[i + 1]));
        Chunk verb = std::move(chunks[go]);
        verb.content = c.content;
        out.push_back(std::move(verb));
        i = go;
    }
    return out;
}

// "本を読んだり映画を見たりする": acts listed with たり and closed by する are acts done in turn,
// said as clauses joined with and; the last takes する's tense and mood, and する goes.
std::vector<Chunk> EnglishGenerator::Builder::JoinListedActs(std::vector<Chunk> chunks) const
{
    auto listed = [](const Chunk& c) {
        return c.kind == Chunk::Kind::Verbal && c.particles.size() == 1 && (c.particles[0] == "たり" || c.particles[0] == "だり");
    };
    if (std::none_of(chunks.begin(), chunks.end(), listed))
        return chunks;
    std::vector<Chunk> out;
    out.reserve(chunks.size());
    std::size_t last = chunks.size(); // where in `out` the last act listed is, if it is the chunk before
    for (Chunk& c : chunks) {
        const bool closing = last < out.size() && c.kind == Chunk::Kind::Verbal && c.content.size() == 1 &&
                             c.sahenVerb < 0 && W(c.Head()).m.base == "する";
        if (closing) {
            Chunk& act = out[last];
            Chunk done = std::move(c);
            done.content = act.content;
            done.sahenVerb = act.sahenVerb;
            act = std::move(done);
            last = chunks.size();
            continue;
        }
        if (listed(c)) {
            c.particles.clear();
            c.particleWords.clear();
            c.link = Link::Te;
            out.push_back(std::move(c));
            last = out.size() - 1;
            continue;
        }
        if (c.kind != Chunk::Kind::Punct)
            last = chunks.size();
        out.push_back(std::move(c));
    }
    return out;
}

// "部屋をきれいにする", "私を医者にする": what a clause with an object does to it with Yにする
// is make it Y (make the room clean, make me a doctor).
std::vector<Chunk> EnglishGenerator::Builder::MarkResults(std::vector<Chunk> chunks) const
{
    using K = Chunk::Kind;
    bool object = false; // the clause so far has a を
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        Chunk& c = chunks[i];
        Chunk& does = chunks[i + 1];
        if ((c.kind == K::NaAdjectival || c.kind == K::Nominal) && c.ParticlesAre({"に"}) &&
            object && does.kind == K::Verbal && does.content.size() == 1 && W(does.Head()).m.base == "する" &&
            does.sahenVerb < 0 && !does.passive && !does.causative && !W(c.Head()).english.empty()) {
            c.result = true;
            does.makes = true;
        }
        object = (object || c.Has("を")) && c.link == Link::None && c.kind != K::Verbal && c.kind != K::Punct;
    }
    return chunks;
}

// The "do" that carries a negative is contracted, as English speech and letters have it:
// "don't", "didn't"; "can" joins its "not": "cannot".
void EnglishGenerator::Builder::Contract(Pieces& out)
{
    static const std::map<std::string, std::string, std::less<>> kNegatives = {
        {"do", "don't"}, {"does", "doesn't"}, {"did", "didn't"}, {"can", "cannot"}};
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        auto negative = kNegatives.find(out[i].text);
        if (negative == kNegatives.end() || out[i + 1].text != "not")
            continue;
        out[i].text = negative->second;
        if (out[i].word < 0)
            out[i].word = out[i + 1].word;
        out[i + 1].text.clear();
    }
    // "will you not go?": an invitation says its "not" with the auxiliary before the subject
    // (won't you go?).
    static const std::map<std::string, std::string, std::less<>> kAsked = {{"will", "won't"}};
    static const std::set<std::string, std::less<>> kPronouns = {"I", "you", "he", "she", "it", "we", "they"};
    for (std::size_t i = 0; i + 2 < out.size(); ++i) {
        auto asked = kAsked.find(out[i].text);
        if (asked == kAsked.end() || !kPronouns.count(out[i + 1].text) || out[i + 2].text != "not")
            continue;
        out[i].text = asked->second;
        if (out[i].word < 0)
            out[i].word = out[i + 2].word;
        out[i + 2].text.clear();
    }
}

// "もっと早く": もっと before an adjective of one or two syllables is its comparative (earlier).
// "兄よりずっと背が高い": ずっと with a comparison is much, before the comparative (much
// taller than my brother); alone it is all the time (I was at home all the time).
void EnglishGenerator::Builder::MuchBeforeComparative(Pieces& out) const
{
    auto zutto = std::find_if(out.begin(), out.end(),
                              [&](const EnglishPiece& p) { return p.word >= 0 && W(p.word).text == "ずっと"; });
    if (zutto == out.end())
        return;
    auto than = std::find_if(out.begin(), out.end(), [](const EnglishPiece& p) { return p.text == "than"; });
    const bool compared = than != out.end() && than != out.begin() &&
                          ((than - 1)->text.ends_with("er") || (than - 1)->text.starts_with("more "));
    if (!compared) {
        zutto->text = "all the time";
        return;
    }
    EnglishPiece& comparative = *(than - 1);
    comparative.text = "much " + comparative.text;
    zutto->text.clear();
}

void EnglishGenerator::Builder::MoreAsComparative(Pieces& out) const
{
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const EnglishPiece& next = out[i + 1];
        if (out[i].text != "more" || out[i].word < 0 || W(out[i].word).text != "もっと" || next.word < 0 ||
            W(next.word).cls != WordClass::Adjective || next.text.find(' ') != std::string::npos)
            continue;
        const std::string comparative = Comparative(next.text);
        if (comparative.find(' ') != std::string::npos)
            continue;
        out[i + 1].text = comparative;
        out[i].text.clear();
    }
}

// A sentence that is a fixed expression alone ("おやすみなさい"): its set English with the
// sentence's closing mark ("Good night.").
std::optional<Pieces> EnglishGenerator::Builder::SetExpression() const
{
    constexpr std::size_t kLongestExpression = 64; // bytes of UTF-8, more than any expression has
    std::string japanese;
    int first = -1;
    for (std::size_t i = 0; i < g_.words_.size(); ++i) {
        if (g_.words_[i].cls == WordClass::Punct)
            continue;
        japanese += g_.words_[i].text;
        first = first < 0 ? static_cast<int>(i) : first;
        if (japanese.size() > kLongestExpression)
            return std::nullopt;
    }
    std::optional<std::string_view> english = FixedExpression(japanese);
    if (!english)
        return std::nullopt;
    std::string text(*english);
    const auto& last = g_.words_.back();
    if (!text.ends_with('?'))
        text += last.cls == WordClass::Punct && (last.text == "！" || last.text == "!") ? "!" : ".";
    return Pieces{{std::move(text), first}};
}

Pieces EnglishGenerator::Builder::Run(std::vector<Chunk> source)
{
    if (std::optional<Pieces> set = SetExpression())
        return std::move(*set);
    const std::vector<Chunk> chunks =
        JoinListedActs(MannerOfGoing(MarkResults(JoinDoneVerbalNouns(Reshape(std::move(source))))));
    std::vector<Clause> clauses(1);
    std::string finalMark;
    Pieces connector;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const Chunk& c = chunks[i];
        Clause& clause = clauses.back();
        using K = Chunk::Kind;
        if (c.kind == K::Punct) {
            const std::string& t = W(c.Head()).text;
            if (t == "。" || t == "．")
                finalMark = ".";
            else if (t == "？" || t == "?")
                finalMark = "?";
            else if (t == "！" || t == "!")
                finalMark = "!";
            continue;
        }
        if (c.kind == K::Interjection && Thanks(clauses, chunks, i))
            continue;
        if (c.kind == K::Conjunction || c.kind == K::Interjection) {
            const SourceWord& w = W(c.Head());
            connector.push_back({w.english.empty() ? w.text : w.english, c.Head()});
            // An interjection before more of the sentence leads it: "Excuse me, where is ...".
            const bool more = std::any_of(chunks.begin() + static_cast<long>(i) + 1, chunks.end(),
                                          [](const Chunk& next) { return next.kind != K::Punct; });
            if (c.kind == K::Interjection && more) {
                connector.back().text += ",";
            } else if (c.kind == K::Interjection) {
                clause.arguments.push_back(Argument{{}, "", false, true, connector});
                connector.clear();
            }
            continue;
        }
        if (c.kind == K::Determiner) {
            const SourceWord& w = W(c.Head());
            // "その時", "あの時": at that time.
            if (i + 1 < chunks.size() && chunks[i + 1].content.size() == 1 &&
                (W(chunks[i + 1].Head()).text == "時" || W(chunks[i + 1].Head()).text == "とき") &&
                (w.text == "その" || w.text == "あの")) {
                clause.arguments.push_back(Argument{{}, "", false, true, {{"at that time", chunks[i + 1].Head()}}});
                ++i;
                continue;
            }
            // "ある日", "ある朝": one day, one morning; "ある人": a certain person.
            if (w.text == "ある") {
                static const std::map<std::string, std::string, std::less<>> kOneTimes = {
                    {"日", "one day"}, {"朝", "one morning"}, {"晩", "one evening"}, {"夜", "one night"},
                    {"夕方", "one evening"}, {"時", "once"}};
                const bool alone = i + 1 < chunks.size() && chunks[i + 1].content.size() == 1 &&
                                   (chunks[i + 1].particles.empty() || chunks[i + 1].ParticlesAre({"に"}));
                auto one = alone ? kOneTimes.find(W(chunks[i + 1].Head()).text) : kOneTimes.end();
                if (one != kOneTimes.end()) {
                    clause.arguments.push_back(Argument{{}, "", false, true, {{one->second, chunks[i + 1].Head()}}});
                    ++i;
                    continue;
                }
                modifiers_.push_back({Modifier::Kind::Determiner, {{"a certain", c.Head()}}, {}, false});
                continue;
            }
            // "大きな", "小さな": adjectives that Japanese writes as determiners.
            const bool adjective = !w.english.empty() && !kDeterminers.count(w.english);
            modifiers_.push_back({adjective ? Modifier::Kind::Adjective : Modifier::Kind::Determiner,
                                  {{w.english.empty() ? "the" : w.english, c.Head()}}, {}, false});
            continue;
        }
        if (std::optional<Argument> against = InSpiteOf(clause, chunks, i)) {
            clause.arguments.push_back(std::move(*against));
            continue;
        }
        if (c.kind == K::Adverbial) {
            const SourceWord& w = W(c.Head());
            if (w.text == "もし" || w.text == "もしも")
                continue; // the "if" of the conditional clause says it
            if (c.Has("の") && kQuantities.count(w.text)) { // "たくさんの本": a quantity of the noun after it
                NounPhrase quantity;
                quantity.headWord = &w;
                modifiers_.push_back({Modifier::Kind::Genitive, {}, std::move(quantity), false});
                continue;
            }
            // "少しも歌えない": not even a little is not at all.
            const Chunk* main = w.text == "少し" && c.ParticlesAre({"も"}) ? MainPredicate(chunks, i) : nullptr;
            const std::string text = main && main->negative ? "at all" : w.english.empty() ? w.text : w.english;
            clause.arguments.push_back(Argument{{}, "", false, true, {{text, c.Head()}}});
            continue;
        }
        // "部屋をきれいにする": what the object is made, after it.
        if (c.result) {
            NounPhrase made = BuildNoun(c);
            AttachModifiers(made);
            Pieces text = c.kind == K::NaAdjectival ? Pieces{{W(c.Head()).english, c.Head()}} : Place(std::move(made), false, true);
            clause.arguments.push_back(Argument{{}, "", false, true, std::move(text)});
            continue;
        }
        // "静かになる": the adjective is what the thing gets (get quiet).
        if (c.kind == K::NaAdjectival && c.ParticlesAre({"に"}) && i + 1 < chunks.size() &&
            chunks[i + 1].kind == K::Verbal && W(chunks[i + 1].Head()).m.base == "なる" &&
            !kObjectPredicates.count(W(c.Head()).text)) {
            const SourceWord& w = W(c.Head());
            clause.arguments.push_back(Argument{{}, "", false, true, {{w.english.empty() ? w.text : w.english, c.Head()}}});
            continue;
        }
        // "静かに話す": a na-adjective with に before a predicate says how (quietly); "上手に"
        // says well.
        if (c.kind == K::NaAdjectival && c.ParticlesAre({"に"}) && i + 1 < chunks.size() &&
            IsPredicate(chunks[i + 1]) && !W(c.Head()).english.empty()) {
            auto skill = kSkillAdverbs.find(W(c.Head()).text);
            if (skill != kSkillAdverbs.end() || !kObjectPredicates.count(W(c.Head()).text)) {
                // "幸せに感じる": feel happy; a feeling is said with the adjective.
                const bool feel = W(chunks[i + 1].Head()).english == "feel";
                const std::string how = skill != kSkillAdverbs.end() ? skill->second
                                        : feel                       ? W(c.Head()).english
                                                                     : M().Adverb(W(c.Head()).english);
                clause.arguments.push_back(Argument{{}, "", false, true, {{how, c.Head()}}});
                continue;
            }
        }
        // "向こうに", "向こうで": the far side with no thing named before it is over there.
        const bool yonder = c.kind == K::Nominal && c.content.size() == 1 && W(c.Head()).text == "向こう" &&
                            (c.ParticlesAre({"に"}) || c.ParticlesAre({"で"}) || c.ParticlesAre({"へ"})) &&
                            modifiers_.empty();
        if (yonder) {
            clause.arguments.push_back(Argument{{}, "", false, true, {{"over there", c.Head()}}});
            continue;
        }
        // "一人で": alone.
        if (c.kind == K::Nominal && c.ParticlesAre({"で"}) && c.content.size() == 2 &&
            W(c.content[0]).text == "一" && W(c.content[1]).text == "人") {
            clause.arguments.push_back(Argument{{}, "", false, true, {{"alone", c.content[0]}}});
            continue;
        }
        if (std::optional<NounPhrase> how = HowTo(c)) {
            clause.arguments.push_back(Argument{std::move(*how), CaseParticle(c), false, false, {}});
            continue;
        }
        // "何時間も", "何度も": for hours, many times.
        if (std::optional<Pieces> many = ManyUnits(c)) {
            clause.arguments.push_back(Argument{{}, "", false, true, std::move(*many)});
            continue;
        }
        // "遅くまで": until late.
        if (c.kind == K::Adjectival && c.ParticlesAre({"まで"}) && !W(c.Head()).english.empty()) {
            clause.arguments.push_back(Argument{{}, "", false, true, {{"until", -1}, {W(c.Head()).english, c.Head()}}});
            continue;
        }
        if (c.adverbial) {
            const SourceWord& w = W(c.Head());
            // "暗くなる": the adjective is what the thing becomes ("become dark").
            const bool becomes = i + 1 < chunks.size() && chunks[i + 1].kind == K::Verbal &&
                                 W(chunks[i + 1].Head()).m.base == "なる";
            std::string adverb = w.english.empty() ? w.text : becomes ? w.english : M().Adverb(w.english);
            clause.arguments.push_back(Argument{{}, "", false, true, {{adverb, c.Head()}}});
            continue;
        }
        if (c.kind == K::Verbal && c.negative && c.ParticlesAre({"に"}) &&
            W(c.negativeWord).text == "ず") {
            // "Vずに": without V-ing
            Clause manner;
            manner.predicate = c;
            manner.predicate->negative = false;
            auto own = std::stable_partition(clause.arguments.begin(), clause.arguments.end(),
                                             [](const Argument& a) { return a.particle != "を"; });
            manner.arguments.assign(own, clause.arguments.end());
            clause.arguments.erase(own, clause.arguments.end());
            Pieces text{{"without", c.negativeWord}};
            Append(text, Gerund(manner));
            clause.arguments.push_back(Argument{{}, "", false, true, text});
            continue;
        }
        if (c.purpose) {
            clause.arguments.push_back(Argument{{}, "", false, true, Infinitive(clause, c, false, true)});
            continue;
        }
        // "遅れないように": what one does so that a thing comes about or does not (so as not
        // to be late); before a verb of telling or asking, what one is told to do (to come).
        if (c.kind == K::Verbal && c.ParticlesAre({"よう", "に"}) && !MakesHabit(chunks, i)) {
            Pieces text = Telling(chunks, i) ? Pieces{} : Pieces{{"so", -1}, {"as", -1}};
            if (c.negative)
                text.push_back({"not", c.negativeWord});
            Append(text, Infinitive(clause, c, false, true));
            clause.arguments.push_back(Argument{{}, "", false, true, std::move(text)});
            continue;
        }
        // "合格するために": to pass.
        if (c.kind == K::Verbal && c.ParticlesAre({"ため", "に"})) {
            clause.arguments.push_back(Argument{{}, "", false, true, Infinitive(clause, c, false, false)});
            continue;
        }
        if (c.kind == K::Verbal && c.particles.size() >= 2 && c.particles[c.particles.size() - 2] == "に" &&
            c.particles.back() == "は") {
            // "Vするには": "to V" before the main clause, or a title of its own (TRAN_NIHA).
            Pieces text = Infinitive(clause, c, true, false);
            const bool alone = std::all_of(chunks.begin() + static_cast<long>(i) + 1, chunks.end(),
                                           [](const Chunk& next) { return next.kind == K::Punct; });
            if (alone && Opt("TRAN_NIHA") == "how")
                text.insert(text.begin(), {"how", -1});
            if (!alone)
                text.back().text += ",";
            title_ = title_ || alone;
            Append(clause.connector, text);
            continue;
        }
        if (IsPredicate(c)) {
            if (std::optional<Argument> when = TimeClause(clause, chunks, i)) {
                clause.arguments.push_back(std::move(*when));
                continue;
            }
        }
        if (IsPredicate(c) && Attributive(chunks, i)) {
            if (c.kind == K::Adjectival || c.kind == K::NaAdjectival) {
                const SourceWord& w = W(c.Head());
                Pieces adjective;
                // "とても親切な人": the degree adverb before it goes with it (a very kind person).
                if (!clause.arguments.empty() && clause.arguments.back().adverb && IsDegree(clause.arguments.back().adverbText)) {
                    adjective = std::move(clause.arguments.back().adverbText);
                    clause.arguments.pop_back();
                }
                adjective.push_back({Height(w, W(chunks[i + 1].Head()), w.english.empty() ? w.text : w.english), c.Head()});
                // "一番高い山": the highest mountain; the superlative makes the noun the one.
                if (const Argument* most = Most(clause); most && adjective.size() == 1) {
                    // "一番好きな": one's favorite, the listener's when asked, else the speaker's.
                    const bool liked = W(c.Head()).text == "好き" || W(c.Head()).text == "大好き";
                    const bool asked = liked && std::any_of(chunks.begin() + static_cast<long>(i), chunks.end(),
                                                            [](const Chunk& later) { return later.question; });
                    adjective.front().text = liked ? "favorite" : Superlative(adjective.front().text);
                    clause.arguments.erase(clause.arguments.begin() + (most - clause.arguments.data()));
                    const bool owned = liked && modifiers_.empty();
                    modifiers_.push_back({Modifier::Kind::Determiner, {{owned ? (asked ? "your" : "my") : "the", -1}}, {}, false});
                }
                modifiers_.push_back({Modifier::Kind::Adjective, std::move(adjective), {}, false});
                continue;
            }
            Clause relative;
            auto keep = std::stable_partition(clause.arguments.begin(), clause.arguments.end(),
                                              [](const Argument& a) { return a.particle == "は"; });
            relative.arguments.assign(keep, clause.arguments.end());
            clause.arguments.erase(keep, clause.arguments.end());
            relative.predicate = c;
            // "駅で待っている女性を見た": what was going on when the main clause happened is
            // said in its past (a woman who was waiting).
            if (c.progressive && !c.past && MainPredicate(chunks, i + 1) && MainPredicate(chunks, i + 1)->past)
                relative.predicate->past = true;
            bool hasSubject = std::any_of(relative.arguments.begin(), relative.arguments.end(),
                                          [](const Argument& a) { return a.particle == "が" || a.particle == "の"; });
            bool hasObject = std::any_of(relative.arguments.begin(), relative.arguments.end(),
                                         [](const Argument& a) { return a.particle == "を"; });
            // "食べる時間": the time for an act that no one is named doing is time to do it.
            const bool timeFor = !hasSubject && c.kind == K::Verbal && !c.past && !c.negative && !c.progressive &&
                                 W(chunks[i + 1].Head()).english == "time";
            const Gap gap = timeFor ? Gap::Infinitive : RelativeGap(c, W(chunks[i + 1].Head()), hasSubject, hasObject);
            const bool subjectGap = gap == Gap::Subject;
            auto saved = std::move(modifiers_);
            modifiers_.clear();
            const bool pluralHead = subjectGap && BuildNoun(chunks[i + 1]).plural;
            Pieces text = timeFor ? Infinitive(relative, c, false, false) : RelativeClause(relative, subjectGap, pluralHead);
            modifiers_ = std::move(saved);
            modifiers_.push_back({Modifier::Kind::Relative, std::move(text), {}, false, gap});
            continue;
        }
        if (AsksInside(c)) {
            Argument question = EmbeddedQuestion(clauses, chunks, i);
            clauses.back().arguments.push_back(std::move(question));
            continue;
        }
        if (c.kind == K::Verbal && !c.particles.empty()) {
            Clause nominal;
            // A clause made a noun for an object ("彼が来るのを待つ") has its own subject of が.
            const std::string& own = c.particles.back();
            const bool subjectInside = own != "が" && own != "は" && own != "の" && own != "こと";
            if (WhatIsDone(clause.arguments, c)) {
                clause.arguments.push_back(WhatClause(clause, c));
                continue;
            }
            if (subjectInside && i + 1 < chunks.size()) {
                if (std::optional<Argument> known = ThatClause(clause, c, chunks[i + 1])) {
                    clause.arguments.push_back(std::move(*known));
                    continue;
                }
            }
            auto keep = std::stable_partition(clause.arguments.begin(), clause.arguments.end(), [&](const Argument& a) {
                return a.particle == "は" || (a.particle == "が" && !subjectInside);
            });
            nominal.arguments.assign(keep, clause.arguments.end());
            clause.arguments.erase(keep, clause.arguments.end());
            nominal.predicate = c;
            NounPhrase np;
            np.head = Gerund(nominal);
            np.proper = true;
            const bool nominaliser = c.particles.back() == "の" || c.particles.back() == "こと";
            if (nominaliser && c.copula) {
                // "趣味は切手を集めることです": the gerund is what the topic is.
                Chunk be = c;
                be.kind = K::Nominal;
                be.particles.clear();
                clause.predicate = be;
                clause.complement = std::move(np);
                clause.link = c.link;
                clause.linkWord = c.linkWord;
                clauses.emplace_back();
                continue;
            }
            std::string particle = nominaliser ? "" : c.particles.back();
            clause.arguments.push_back(Argument{np, particle, false, false, {}});
            continue;
        }
        // "コーヒーはいかがですか": いかが of a thing is an offer of it (How about coffee?).
        const bool howAbout = IsPredicate(c) && c.question && !c.past && c.content.size() == 1 &&
                              W(c.Head()).text == "いかが" && modifiers_.empty();
        auto offered = howAbout ? std::find_if(clause.arguments.begin(), clause.arguments.end(),
                                               [](const Argument& a) { return a.particle == "は" && !a.np.pronoun; })
                                : clause.arguments.end();
        if (howAbout && offered != clause.arguments.end() && clause.arguments.size() == 1) {
            Pieces text{{"how about", c.Head()}};
            Append(text, Place(offered->np, false, true));
            clause.arguments = {Argument{{}, "", false, true, std::move(text)}};
            clauses.emplace_back();
            continue;
        }
        if (IsPredicate(c)) {
            clause.predicate = c;
            const bool objectPredicate = !c.content.empty() && kObjectPredicates.count(W(c.Head()).text);
            if (!objectPredicate && (c.kind == K::Nominal || (c.kind == K::NaAdjectival && !c.content.empty() &&
                                                               W(c.Head()).cls != WordClass::NaAdjective))) {
                NounPhrase np = BuildNoun(c);
                AttachModifiers(np);
                clause.complement = np;
            }
            clause.connector.insert(clause.connector.begin(), connector.begin(), connector.end());
            connector.clear();
            if (c.hearsay)
                clause.connector.push_back({"I hear that", -1});
            clause.link = c.link;
            clause.linkWord = c.linkWord;
            clauses.emplace_back();
            continue;
        }
        // "一度も…ない": not even once; with "have never" the never says it already.
        const bool once = c.kind == K::Nominal && c.content.size() == 2 && W(c.content[0]).text == "一" &&
                          (W(c.content[1]).text == "度" || W(c.content[1]).text == "回") &&
                          c.ParticlesAre({"も"});
        if (const Chunk* main = once ? MainPredicate(chunks, i) : nullptr; main && main->negative) {
            if (!main->experience)
                clause.arguments.push_back(Argument{{}, "", false, true, {{"even", c.content[0]}, {"once", c.content[1]}}});
            continue;
        }
        if (std::optional<Argument> time = TimeOfNoun(clause, chunks, i)) {
            clause.arguments.push_back(std::move(*time));
            continue;
        }
        std::string particle = CaseParticle(c);
        // "私のことを心配する": the matters of one that one thinks, worries or talks of are
        // what one does it about (worry about me).
        static const std::set<std::string, std::less<>> kAbout = {"worry", "think", "talk", "speak",
                                                                  "hear",  "dream", "care"};
        const bool matters = c.particles.size() == 3 && c.particles[0] == "の" &&
                             (c.particles[1] == "こと" || c.particles[1] == "事") && c.particles[2] == "を";
        if (matters && i + 1 < chunks.size() && chunks[i + 1].kind == K::Verbal &&
            kAbout.count(EnglishVerb(chunks[i + 1])))
            particle = "について";
        if (std::optional<Argument> place = PositionArgument(c, particle)) {
            clause.arguments.push_back(*place);
            continue;
        }
        // "私の一番の友達": 一番 before the genitive is best, the one of its kind (my best friend,
        // the best way).
        const bool best = c.kind == K::Nominal && c.content.size() == 1 && c.ParticlesAre({"の"}) &&
                          (W(c.Head()).text == "一番" || W(c.Head()).text == "いちばん") && i + 1 < chunks.size() &&
                          chunks[i + 1].kind == K::Nominal;
        // "何冊の本": a number asked for before the genitive asks how many of the noun after it.
        const bool counted = c.content.size() == 2
                                 ? W(c.content[0]).text == "何" && M().Data().Counter(W(c.content[1]).text)
                                 : c.content.size() == 1 && W(c.Head()).text.starts_with("何") &&
                                       W(c.Head()).m.pos2 == "助数詞"; // "何人" read as one word
        const bool asked = c.kind == K::Nominal && counted && c.ParticlesAre({"の"}) && i + 1 < chunks.size() &&
                           chunks[i + 1].kind == K::Nominal;
        if (asked) {
            howMany_ = c.content[0];
            continue;
        }
        // "本を何冊持っていますか", "りんごをいくつ買いましたか": the number asked for after the
        // noun it counts asks how many of it.
        const bool floating = c.kind == K::Nominal && c.particles.empty() &&
                              (counted || (c.content.size() == 1 && (W(c.Head()).text == "いくつ" ||
                                                                     W(c.Head()).text == "幾つ")));
        if (floating && !clause.arguments.empty() && AskHowMany(clause.arguments.back(), c.content.front()))
            continue;
        if (best) {
            if (modifiers_.empty())
                modifiers_.push_back({Modifier::Kind::Determiner, {{"the", -1}}, {}, false});
            modifiers_.push_back({Modifier::Kind::Adjective, {{"best", c.Head()}}, {}, false});
            continue;
        }
        NounPhrase np = BuildNoun(c);
        AttachModifiers(np);
        if (c.only)
            Only(np);
        if (const int how = std::exchange(howMany_, -1); how >= 0 && !np.pronoun && !np.head.empty())
            HowMany(np, how);
        // "私ほど": the measure a denied degree is compared with (not as tall as me).
        if (c.kind == K::Nominal && c.ParticlesAre({"ほど"}) && !IsNumber(np))
            particle = "ほど";
        // "私の生まれた町": の before a relative clause marks its subject, and so it does before
        // a clause made a noun by こと ("彼の言うこと": what he says).
        const bool beforeKoto = i + 1 < chunks.size() && chunks[i + 1].kind == K::Verbal &&
                                !chunks[i + 1].particles.empty() &&
                                (chunks[i + 1].particles.front() == "こと" || chunks[i + 1].particles.front() == "もの");
        if (!c.particles.empty() && c.particles.back() == "の" && i + 1 < chunks.size() &&
            chunks[i + 1].kind == K::Verbal && IsPredicate(chunks[i + 1]) && (Attributive(chunks, i + 1) || beforeKoto)) {
            clause.arguments.push_back(Argument{std::move(np), "が", false, false, {}});
            continue;
        }
        // "駅への道", "東京からの手紙": a case particle before の keeps its own preposition, after
        // the noun it modifies (the way to the station, a letter from Tokyo).
        static const std::map<std::string, std::string, std::less<>> kBeforeNo = {
            {"へ", "to"}, {"から", "from"}, {"まで", "to"}, {"と", "with"}, {"について", "about"}};
        auto kept = c.particles.size() == 2 && c.particles.back() == "の" ? kBeforeNo.find(c.particles.front())
                                                                          : kBeforeNo.end();
        if (kept != kBeforeNo.end() && i + 1 < chunks.size() && chunks[i + 1].kind == K::Nominal) {
            Pieces phrase{{kept->second, c.particleWords.empty() ? -1 : c.particleWords.front()}};
            Append(phrase, Place(std::move(np), true, true));
            modifiers_.push_back({Modifier::Kind::Phrase, std::move(phrase), {}, false});
            continue;
        }
        if (!c.particles.empty() && c.particles.back() == "の" && i + 1 < chunks.size()) {
            Modifier::Kind kind = c.Has("など") ? Modifier::Kind::Example : Modifier::Kind::Genitive;
            const bool pronoun = np.pronoun != nullptr;
            modifiers_.push_back({kind, {}, std::move(np), pronoun});
            continue;
        }
        // "何も", "誰も": anything, anyone; "何でも": everything; "誰か": someone.
        static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kIndefinite = {
            {"what", {"anything", "を"}}, {"who", {"anyone", "が"}}, {"where", {"anywhere", "に"}}};
        static const std::map<std::string, std::string, std::less<>> kEvery = {
            {"what", "everything"}, {"who", "everyone"}, {"where", "everywhere"}};
        static const std::map<std::string, std::string, std::less<>> kSome = {
            {"what", "something"}, {"who", "someone"}, {"where", "somewhere"}};
        if (np.wh && np.headWord) {
            const std::string& wh = np.headWord->english;
            const bool some = !c.particles.empty() && c.particles.front() == "か" && kSome.count(wh);
            if (particle == "も" && kIndefinite.count(wh)) {
                np.head = {{kIndefinite.at(wh).first, c.Head()}};
                particle = kIndefinite.at(wh).second;
                np.wh = false;
            } else if ((particle == "でも" || particle == "にでも") && kEvery.count(wh)) {
                np.head = {{kEvery.at(wh), c.Head()}};
                particle = particle == "でも" ? "を" : "に"; // "誰にでも親切": kind to everyone
                np.wh = false;
            } else if (some) {
                np.head = {{kSome.at(wh), c.Head()}};
                particle = particle.substr(std::string_view("か").size());
                np.wh = false;
            }
        }
        // "AとBを": both the object unless A is a person, whom the と is with.
        const bool thingsAsObject = i + 1 < chunks.size() && chunks[i + 1].Has("を") && !np.pronoun && !np.human &&
                                    !(np.headWord && kPeople.count(np.headWord->english));
        bool coordinated = particle == "や" ||
                           (particle == "と" && i + 1 < chunks.size() && !chunks[i + 1].particles.empty() &&
                            (chunks[i + 1].Has("と") || chunks[i + 1].Has("が") || chunks[i + 1].Has("は") ||
                             chunks[i + 1].Has("も") || thingsAsObject));
        if (coordinated && i + 1 < chunks.size() && chunks[i + 1].kind == K::Nominal && !IsPredicate(chunks[i + 1])) {
            // "AとB": a coordinated noun phrase; keep A to join with the next noun.
            Pieces joined = Place(std::move(np), false, false);
            joined.push_back({"and", -1});
            modifiers_.push_back({Modifier::Kind::Determiner, joined, {}, false});
            continue;
        }
        // "音楽だけでなく絵も": not only the one thing but also the other, which the clause is
        // about as a pair joined by も is.
        if (c.notOnly && i + 1 < chunks.size() && !IsPredicate(chunks[i + 1])) {
            Pieces joined{{"not only", c.particleWords.front()}};
            Append(joined, Place(std::move(np), false, false));
            joined.push_back({"but also", -1});
            modifiers_.push_back({Modifier::Kind::Determiner, joined, {}, false});
            pairedAlso_ = true;
            continue;
        }
        // "肉も魚も": the one thing and the other, or either of them when denied (meat or fish).
        const bool pairAlso = particle == "も" && c.particles.size() == 1 && i + 1 < chunks.size() &&
                              chunks[i + 1].kind == K::Nominal && chunks[i + 1].particles == c.particles &&
                              !IsPredicate(chunks[i + 1]);
        if (pairAlso) {
            const Chunk* main = MainPredicate(chunks, i);
            Pieces joined = Place(std::move(np), false, false);
            joined.push_back({main && main->negative ? "or" : "and", -1});
            modifiers_.push_back({Modifier::Kind::Determiner, joined, {}, false});
            pairedAlso_ = true;
            continue;
        }
        bool also = particle == "も" || (c.particles.size() > 1 && c.particles.back() == "も");
        if (std::exchange(pairedAlso_, false) && particle == "も") {
            also = false;
            particle = "は"; // the pair is what the clause is about, not one more besides
        }
        clause.arguments.push_back(Argument{np, particle, also, false, {}});
    }
    if (clauses.back().arguments.empty() && !clauses.back().predicate && clauses.size() > 1)
        clauses.pop_back();
    if (!clauses.back().predicate && !modifiers_.empty()) {
        NounPhrase np;
        AttachModifiers(np);
        clauses.back().arguments.push_back(Argument{np, "", false, false, {}});
    }
    const bool predicate = std::any_of(clauses.begin(), clauses.end(), [](const Clause& c) { return c.predicate; });
    title_ = title_ || (finalMark.empty() && !predicate &&
                        std::none_of(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.question; }));
    LinkClauses(clauses);
    Pieces out = RenderClauses(clauses);
    Contract(out);
    MoreAsComparative(out);
    MuchBeforeComparative(out);
    out.erase(std::remove_if(out.begin(), out.end(), [](const EnglishPiece& p) { return p.text.empty(); }), out.end());
    Capitalise(out);
    if (!out.empty()) {
        const bool question = std::any_of(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.question; });
        if (question && (finalMark.empty() || finalMark == "."))
            finalMark = "?";
        out.back().text += finalMark;
    }
    return out;
}

// "何冊の本": how many of the noun, plural, asked as a question word.
void EnglishGenerator::Builder::HowMany(NounPhrase& np, int word) const
{
    np = Generic(std::move(np));
    np.head.insert(np.head.begin(), {"how many", word});
    np.determined = np.wh = true;
}

// Asks how many of the noun just read, when it is one that is counted: a subject, topic or
// object that is no pronoun or question word. True when it was.
bool EnglishGenerator::Builder::AskHowMany(Argument& counted, int word) const
{
    const std::string& p = counted.particle;
    if (counted.adverb || (p != "を" && p != "が" && p != "は") || counted.np.pronoun || counted.np.wh ||
        counted.np.head.empty() || counted.np.determined)
        return false;
    HowMany(counted.np, word);
    if (p == "は")
        counted.particle = "が"; // the topic counted is who does it: "How many students came?"
    return true;
}

// Whether a clause made a noun by こと, の or もの names the thing its doer did: its verb takes
// an object, it has none, and its doer is named ("彼が言ったこと", "先生の言ったこと", "彼が見たもの").
bool EnglishGenerator::Builder::WhatIsDone(const std::vector<Argument>& arguments, const Chunk& c) const
{
    static const std::set<std::string, std::less<>> kDoneTo = {"言う", "話す", "聞く", "見る", "する", "思う",
                                                               "考える", "知る", "習う", "教える", "書く", "読む"};
    static const std::set<std::string, std::less<>> kNominalisers = {"こと", "事", "の", "もの", "物"};
    if (c.kind != Chunk::Kind::Verbal || !kNominalisers.count(c.particles.front()) || c.copula || c.sahenVerb >= 0 ||
        (!W(c.Head()).transitive && !kDoneTo.count(W(c.Head()).m.base)))
        return false;
    bool doer = false;
    for (const Argument& a : arguments) {
        if (a.particle == "を")
            return false;
        doer = doer || a.particle == "が" || a.particle == "の";
    }
    return doer;
}

// "彼が言ったこと": the clause, with all the arguments read so far but the topic, as what its
// doer did (what he said), an argument of the clause with the particle after こと.
EnglishGenerator::Argument EnglishGenerator::Builder::WhatClause(Clause& clause, const Chunk& c)
{
    Clause done = InnerClause(clause, c);
    done.embedded = true;
    NounPhrase np;
    np.proper = np.question = true;
    np.head.push_back({"what", c.particleWords.empty() ? -1 : c.particleWords.front()});
    Append(np.head, RenderClause(done, false, false));
    const std::string particle = c.particles.size() > 1 ? c.particles.back() : "";
    return Argument{std::move(np), particle, false, false, {}};
}

// Whether the first verb after chunk `i` tells or asks someone to do a thing.
bool EnglishGenerator::Builder::Telling(const std::vector<Chunk>& chunks, std::size_t i) const
{
    static const std::set<std::string, std::less<>> kTelling = {"say", "tell", "ask", "order", "request", "advise", "warn"};
    auto next = std::find_if(chunks.begin() + static_cast<long>(i) + 1, chunks.end(),
                             [](const Chunk& c) { return c.kind == Chunk::Kind::Verbal; });
    return next != chunks.end() && kTelling.count(EnglishVerb(*next)) > 0;
}

// "運動するようにしている": ようにする is a habit one keeps, no purpose.
bool EnglishGenerator::Builder::MakesHabit(const std::vector<Chunk>& chunks, std::size_t i) const
{
    return i + 1 < chunks.size() && chunks[i + 1].kind == Chunk::Kind::Verbal && chunks[i + 1].content.size() == 1 &&
           W(chunks[i + 1].Head()).m.base == "する";
}

std::vector<EnglishPiece> EnglishGenerator::Generate(std::vector<Chunk> chunks) const
{
    Builder builder(*this);
    return builder.Run(std::move(chunks));
}

} // namespace jaenlib
