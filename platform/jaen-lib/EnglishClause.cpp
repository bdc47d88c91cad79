// One clause in English order: who does what, the verb chain, adverbs and prepositional phrases.
#include "platform/jaen-lib/EnglishBuilder.h"

#include "platform/jaen-lib/EnglishText.h"
#include "platform/jaen-lib/EnglishWordLists.h"
#include "platform/jaen-lib/Lexicon.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>

namespace jaenlib {

using namespace english;

// "go to school", "be absent from school": a place named by what is done there takes no
// article after to, at or from.
bool EnglishGenerator::Builder::IsInstitutionAfter(const NounPhrase& np, std::string_view preposition)
{
    return np.headWord && np.head.size() == 1 && np.after.Empty() && kInstitutions.count(np.headWord->english) &&
           (preposition == "to" || preposition == "at" || preposition == "from");
}

std::string EnglishGenerator::Builder::Preposition(const Argument& a, const std::string& verb) const
{
    if (!a.preposition.empty())
        return a.preposition;
    const std::string& p = a.particle;
    if (a.np.floor && (p == "に" || p == "で"))
        return "on";
    if (a.np.headWord && a.np.headWord->cls == WordClass::Place && (p == "に" || p == "へ" || p == "で"))
        return ""; // "そこへ行く": go there
    if (p == "に") {
        const bool clock = std::any_of(a.np.head.begin(), a.np.head.end(),
                                       [](const EnglishPiece& piece) { return piece.text == "o'clock"; });
        if (clock)
            return "at";
        if (a.np.time)
            return a.np.timePreposition;
        if (kDirectVerbs.count(verb))
            return "";
        if (auto own = kVerbPrepositions.find(verb); own != kVerbPrepositions.end())
            return own->second;
        return kLocationVerbs.count(verb) || kInVerbs.count(verb) ? "in" : "to";
    }
    // "雨のため", "病気のため": what befalls one before ため is the cause (because of the rain).
    const std::string cause = a.np.headWord && a.np.head.size() == 1 ? a.np.headWord->english : "";
    if ((kCauses.count(cause) || kFallingWeather.count(cause)) && (p == "のため" || p == "ため"))
        return "because of";
    if (p == "で") {
        if (a.np.vehicle)
            return "by";
        const bool point = a.np.headWord && kPointPlaces.count(a.np.headWord->english);
        if (a.np.headWord && kAdverbialPlaces.count(a.np.headWord->english))
            return ""; // "外で遊ぶ": play outside
        return point ? "at" : "in";
    }
    if (p == "へ")
        return "to";
    if (p == "から")
        return a.np.time ? "since" : "from";
    if (p == "まで")
        return a.np.time ? "until" : "to";
    if (p == "までに")
        return "by"; // "明日までに": by tomorrow
    if (p == "と")
        return verb == "marry" ? "" : "with"; // "彼と結婚した": married him
    if (p == "より")
        return "than";
    if (p == "について")
        return "about";
    if (p == "として")
        return "as";
    // Particles joined with a noun of cause or purpose: "家族のために", for the family.
    static const std::map<std::string, std::string, std::less<>> kJoined = {
        {"ために", "for"},          {"ためには", "for"},  {"せいで", "because of"}, {"おかげで", "thanks to"},
        {"によると", "according to"}, {"によれば", "according to"}, {"にとって", "for"},  {"に対して", "to"},
        {"のため", "for"},          {"代わりに", "instead of"}};
    if (auto joined = kJoined.find(p); joined != kJoined.end())
        return joined->second;
    return "";
}

// A time with its preposition: "in 1998", "on May 5"; other times ("yesterday") take none.
Pieces EnglishGenerator::Builder::TimePhrase(const Argument& a) const
{
    Pieces out;
    if (a.particle == "に" && !a.np.timePreposition.empty())
        out.push_back({a.np.timePreposition, -1});
    Append(out, Place(a.np, false, true));
    return out;
}

// The English verb of a clause's predicate; for an adjective or a noun, "be" and its
// complement, or the verb of a predicate whose が-argument is its object ("好き": like).
EnglishGenerator::Builder::Roles EnglishGenerator::Builder::ChooseVerb(const Clause& clause) const
{
    const Chunk& pred = *clause.predicate;
    const SourceWord& headWord = W(pred.Head());
    Roles r;
    using K = Chunk::Kind;
    if (pred.easyTo || pred.hardTo) { // "読みやすい": be easy to read
        r.verb = "be";
        r.complement = {{pred.easyTo ? "easy" : "hard", -1}, {"to", -1}, {EnglishVerb(pred), pred.Head()}};
        return r;
    }
    if (auto seen = kPerceptionVerbs.find(headWord.m.base); pred.kind == K::Verbal && seen != kPerceptionVerbs.end()) {
        r.verb = seen->second; // "海が見える": I can see the sea
        r.objectPredicate = r.perceived = true;
        return r;
    }
    if (pred.kind == K::Verbal) {
        for (const Argument& a : clause.arguments) {
            auto idiom = a.np.headWord ? kVerbIdioms.find({a.np.headWord->text, headWord.m.base}) : kVerbIdioms.end();
            if (idiom != kVerbIdioms.end() && (a.particle == "が" || a.particle == "を" || a.particle == "に")) {
                r.verb = idiom->second;
                r.idiomNoun = a.np.headWord;
                return r;
            }
        }
        r.verb = EnglishVerb(pred);
        auto special = kObjectPredicates.find(headWord.m.base);
        // "水が飲みたい": what a transitive verb's たい wants done is marked by が too.
        const bool wantedThing = pred.want && headWord.transitive &&
                                 std::none_of(clause.arguments.begin(), clause.arguments.end(),
                                              [](const Argument& a) { return a.particle == "を"; });
        // "日本語が話せる": what one can do something to is marked with が, but for a person or
        // a vehicle when no topic is the doer ("彼が来られない": he cannot come).
        const bool topic = std::any_of(clause.arguments.begin(), clause.arguments.end(),
                                       [](const Argument& a) { return a.particle == "は"; });
        const bool doer = !topic && std::any_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
            const bool who = a.np.wh && a.np.headWord && a.np.headWord->english == "who";
            return a.particle == "が" && (a.np.pronoun || a.np.human || a.np.vehicle || who);
        });
        // "私は彼の言うことが信じられない": an ichidan verb's られる with a person's topic and a
        // thing marked by が is what the person can do to it (cannot believe what he says).
        const bool personTopic = std::any_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
            return a.particle == "は" && (a.np.pronoun || a.np.human);
        });
        const bool thingMarked = std::any_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
            return a.particle == "が" && !a.np.pronoun && !a.np.human;
        });
        const bool canDoTo = pred.passive && !headWord.m.conjType.starts_with("五段") && personTopic && thingMarked;
        const bool potentialObject = (pred.potential && !doer) || canDoTo;
        r.objectPredicate = (special != kObjectPredicates.end() && pred.sahenVerb < 0) || potentialObject ||
                            r.verb == "can do" || r.verb == "understand" || wantedThing;
        return r;
    }
    if (pred.kind == K::Nominal && clause.complement) {
        r.verb = "be";
        return r;
    }
    auto special = kObjectPredicates.find(headWord.text);
    if (special == kObjectPredicates.end())
        special = kObjectPredicates.find(headWord.m.base);
    if (special != kObjectPredicates.end()) {
        r.verb = special->second;
        r.objectPredicate = true;
        // "夏が一番好きだ": like summer the best; 一番 is an argument or the predicate's first word.
        const Argument* most = Most(clause);
        const std::string& first = W(pred.content.front()).text;
        if (most || (pred.content.size() > 1 && (first == "一番" || first == "最も"))) {
            r.superlative = most;
            r.durations.push_back({"the best", most ? -1 : pred.content.front()});
        }
        return r;
    }
    r.verb = pred.looks ? "look" : "be";
    if (pred.tooMuch)
        r.complement.push_back({"too", -1});
    r.complement.push_back({headWord.english.empty() ? headWord.text : headWord.english, pred.Head()});
    AdjectiveIdiom(clause, r.complement.back());
    // "彼は私ほど背が高くない": he is not as tall as me.
    if (pred.negative && std::any_of(clause.arguments.begin(), clause.arguments.end(),
                                     [](const Argument& a) { return a.particle == "ほど"; })) {
        r.complement.insert(r.complement.end() - 1, {"as", -1});
        r.complement.push_back({"as", -1});
    }
    if (std::any_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) { return a.particle == "より"; }))
        r.complement.back().text = Comparative(r.complement.back().text);
    // "一番長い": the longest.
    const Argument* most = Most(clause);
    if (most && r.complement.size() == 1) {
        r.complement = {{"the", -1}, {Superlative(r.complement.back().text), r.complement.back().word}};
        r.superlative = most;
    }
    r.idiomNoun = IdiomNoun(clause, pred);
    return r;
}

// The clause's "一番" or "最も", which makes its adjective a superlative.
const EnglishGenerator::Argument* EnglishGenerator::Builder::Most(const Clause& clause) const
{
    auto most = std::find_if(clause.arguments.begin(), clause.arguments.end(), [&](const Argument& a) {
        const bool adverb = a.adverb && a.adverbText.size() == 1 && a.adverbText.front().word >= 0;
        const std::string& text = adverb ? W(a.adverbText.front().word).text : a.np.headWord ? a.np.headWord->text : "";
        return (adverb || a.particle.empty()) && (text == "一番" || text == "最も");
    });
    return most == clause.arguments.end() ? nullptr : &*most;
}

// "何が食べたいですか": a question word marked by が is the object of a predicate that takes
// its object with が (a wish, a liking, an ability), so it leads the question as one.
bool EnglishGenerator::Builder::WantedWh(const Argument& a, const Roles& r)
{
    return a.particle == "が" && r.objectPredicate && !r.object;
}

// Sorts the clause's arguments into subject, object, topic, times, adverbs, question words,
// numbers and the rest, and gives the topic its role.
void EnglishGenerator::Builder::AssignRoles(const Clause& clause, Roles& r) const
{
    const Chunk& pred = *clause.predicate;
    for (const Argument& a : clause.arguments) {
        if ((r.idiomNoun && a.np.headWord == r.idiomNoun) || &a == r.superlative)
            continue;
        if (a.adverb) {
            r.adverbs.push_back(&a);
        } else if (a.particle.empty() && IsNumber(a.np)) {
            r.numbers.push_back(&a);
        } else if (a.np.wh && a.np.headWord && a.np.headWord->english != "who" && (a.particle != "が" || WantedWh(a, r))) {
            r.wh.push_back(&a);
        } else if (a.np.time && (a.particle.empty() || a.particle == "に" || a.particle == "は")) {
            r.times.push_back(&a);
        } else if (a.particle == "は" || a.particle == "も" || a.particle == "では" || a.particle == "には") {
            if (r.topic)
                r.others.push_back(&a);
            else
                r.topic = &a;
        } else if (a.particle == "が") {
            (r.objectPredicate && !r.object ? r.object : r.subject) = &a;
        } else if (a.particle == "を" && !r.object) {
            r.object = &a;
        } else if (a.particle.empty() && !r.subject && !r.object) {
            r.subject = &a;
        } else {
            r.others.push_back(&a);
        }
    }
    using K = Chunk::Kind;
    // "私は誰も知らない": with a topic, the 誰も of a transitive verb is whom it is done to.
    const bool anyoneDoneTo = r.subject && r.subject->np.head.size() == 1 && r.subject->np.head.front().text == "anyone" &&
                              pred.kind == K::Verbal && W(pred.Head()).transitive;
    if (r.topic) {
        if (!r.subject)
            r.subject = r.topic;
        else if ((r.objectPredicate || anyoneDoneTo) && !r.object)
            r.object = r.subject, r.subject = r.topic;
        else
            r.others.push_back(r.topic);
    }
    if (r.objectPredicate && !r.object && r.subject && !r.topic && pred.kind != K::Verbal)
        std::swap(r.subject, r.object);
    // "魚は好きではない": a topic that is no person is what the speaker (or, asked, the
    // listener) likes, wants or understands; "その本はどこで買いましたか": or what a
    // transitive verb is done to.
    // A request is about what is done to the topic too: "そんなことはしないでください".
    const bool transitive = pred.kind == K::Verbal && pred.sahenVerb < 0 && !pred.passive && r.verb != "be" &&
                            (W(pred.Head()).transitive || pred.request || pred.imperative);
    if ((r.objectPredicate || transitive) && !r.object && r.subject == r.topic && r.topic && !r.topic->np.pronoun &&
        !r.topic->np.human && !r.topic->np.time) {
        r.object = r.topic;
        r.subject = nullptr;
    }
    // "私はお金がある", "私には兄がいる": a person's topic (or a person with に) with ある
    // is who has.
    const Argument* topic = r.topic;
    auto person = [](const Argument* a) { return a->np.pronoun || a->np.human; };
    if (!topic || !person(topic)) {
        auto dative = std::find_if(r.others.begin(), r.others.end(),
                                   [&](const Argument* a) { return a->particle == "に" && person(a); });
        topic = dative != r.others.end() ? *dative : topic;
    }
    if (r.verb == "be" && pred.kind == K::Verbal && topic && r.subject && r.subject != topic &&
        r.subject->particle == "が" && person(topic)) {
        r.verb = "have";
        r.object = r.subject;
        r.subject = topic;
        r.others.erase(std::remove(r.others.begin(), r.others.end(), topic), r.others.end());
    }
    // "時間がない", "熱がある": time, money, a fever or a plan that there is, with no place
    // and no one named, is had by the one speaking or asked (I have no time).
    static const std::set<std::string, std::less<>> kHeld = {"time", "free time", "money", "fever", "appetite", "plan",
                                                            "plans", "idea", "question", "chance", "homework"};
    if (r.verb == "be" && pred.kind == K::Verbal && !topic && r.others.empty() && r.subject &&
        r.subject->particle == "が" && r.subject->np.headWord &&
        (r.subject->np.after.Empty() || r.subject->np.headWord->english == "time") && // "time to read"
        kHeld.count(r.subject->np.headWord->english)) {
        r.verb = "have";
        r.object = r.subject;
        r.subject = nullptr;
    }
    // "彼は目が悪い": a person's topic owns the subject of an adjective (his eyes are bad).
    const bool adjective = pred.kind == K::Adjectival || pred.kind == K::NaAdjectival;
    if (adjective && !r.objectPredicate && r.topic && person(r.topic) && r.subject && r.subject != r.topic &&
        r.subject->particle == "が" && !r.subject->np.pronoun) {
        r.possessed = *r.subject;
        Pieces owner = PossessiveOf(r.topic->np);
        r.possessed.np.head.insert(r.possessed.np.head.begin(), owner.begin(), owner.end());
        r.possessed.np.determined = true;
        r.subject = &r.possessed;
        r.others.erase(std::remove(r.others.begin(), r.others.end(), r.topic), r.others.end());
    }
}

// Numbers without a particle: how long ("for two hours"), or how many of the object or the
// subject ("two dogs").
void EnglishGenerator::Builder::CountNumbers(Roles& r) const
{
    for (const Argument* n : r.numbers) {
        const Argument*& counts = r.object ? r.object : r.subject;
        if (n->np.frequency) {
            Append(r.durations, Place(n->np, false, true));
            // "一日に二回": twice a day.
            auto per = std::find_if(r.others.begin(), r.others.end(), [](const Argument* a) {
                return a->particle == "に" && !a->np.measure.empty() && a->np.head.size() == 2 &&
                       a->np.head.front().text == "one";
            });
            if (per != r.others.end()) {
                r.durations.push_back({"a", (*per)->np.head.front().word});
                r.durations.push_back((*per)->np.head.back());
                r.others.erase(per);
            }
            continue;
        }
        // "三十分かかる": the time something takes is its object (takes thirty minutes).
        if (IsDuration(n->np) && r.verb == "take" && !r.object) {
            Append(r.complement, Place(n->np, false, true));
            continue;
        }
        if (IsDuration(n->np) || !counts) {
            r.durations.push_back({"for", -1});
            Append(r.durations, Place(n->np, false, true));
            continue;
        }
        r.counted = *counts;
        Count(r.counted.np, n->np);
        counts = &r.counted;
    }
}

// "XにYがある" (there is Y in X), or "猫がいる" with nothing else (there is a cat).
bool EnglishGenerator::Builder::IsThereIs(const Chunk& pred, const Roles& r) const
{
    // A person is somewhere rather than there being one: "彼が東京にいる", he is in Tokyo.
    if (r.verb != "be" || pred.kind != Chunk::Kind::Verbal || !r.subject || r.subject->particle != "が" ||
        r.subject->np.pronoun || r.subject->np.human)
        return false;
    const bool alone = !r.topic && r.others.empty();
    return alone || std::any_of(r.others.begin(), r.others.end(), [](const Argument* a) {
               return a->particle == "に" && a->np.headWord && a->np.headWord->cls != WordClass::Pronoun;
           });
}

// The negative says "no" before the noun: there is no money.
Pieces EnglishGenerator::Builder::ThereIs(const Chunk& pred, const Roles& r)
{
    bool inverted = false;
    Pieces out;
    Chunk positive = pred;
    positive.negative = false;
    Pieces chain = VerbChain(positive, "be", pred.Head(), r.subject->np.plural ? 4 : 3, pred.question, false, inverted, out);
    out.push_back({"there", -1});
    Append(out, std::move(chain));
    NounPhrase subject = r.subject->np;
    // "誰もいない": there is nobody.
    const bool anyone = subject.head.size() == 1 && subject.head.front().text == "anyone";
    if (pred.negative && anyone)
        subject.head.front().text = "nobody";
    else if (pred.negative)
        out.push_back({"no", pred.negativeWord});
    subject.determined = subject.determined || pred.negative;
    // "何台の車がありますか": the number asked for leads (how many cars are there?).
    if (subject.wh && pred.question) {
        Pieces asked = Place(std::move(subject), false, false);
        out.insert(out.begin(), asked.begin(), asked.end());
    } else {
        Append(out, Place(std::move(subject), false, false));
    }
    for (const Argument* a : r.others) {
        out.push_back({Preposition(*a, "be"), -1});
        Append(out, Place(a->np, true, true));
    }
    for (const Argument* a : r.times)
        Append(out, TimePhrase(*a));
    return out;
}

// The verbs English says otherwise: the weather's "it rains", "play" a sport, a verb's
// closing preposition with nothing to take.
void EnglishGenerator::Builder::AdjustVerb(const Chunk& pred, Roles& r) const
{
    // "水を持ってきて", "子供を連れて行った": a thing or a person had along on the way here is
    // brought, on the way there taken.
    if (pred.carried)
        r.verb = pred.carried == 1 ? "bring" : "take";
    // "春になった": a time that a clause with no subject becomes is a time that comes.
    auto season = std::find_if(r.times.begin(), r.times.end(), [](const Argument* a) { return a->particle == "に"; });
    if (r.verb == "become" && !r.subject && !r.object && season != r.times.end()) {
        r.verb = "come";
        r.subject = *season;
        r.times.erase(season);
    }
    // 降り before そう is often read as 降りる, which no weather does.
    if (pred.kind == Chunk::Kind::Verbal && r.subject && (r.verb == "fall" || r.verb == "come down" || r.verb == "descend") &&
        r.subject->np.headWord) {
        auto falling = kFallingWeather.find(r.subject->np.headWord->english);
        if (falling != kFallingWeather.end()) {
            r.verb = falling->second;
            r.subject = nullptr;
            r.weather = true;
        }
    }
    r.weather = r.weather || kImpersonalVerbs.count(r.verb) > 0;
    // "暗くなる": get dark.
    const bool adjective = std::any_of(r.adverbs.begin(), r.adverbs.end(), [&](const Argument* a) {
        return a->adverbText.size() == 1 && a->adverbText.front().word >= 0 &&
               (W(a->adverbText.front().word).cls == WordClass::Adjective ||
                W(a->adverbText.front().word).cls == WordClass::NaAdjective);
    });
    if (r.verb == "become" && adjective)
        r.verb = "get";
    // "寒くなった": with no subject, the air or the sky is what gets cold or dark (it).
    static const std::set<std::string, std::less<>> kWeatherAdjectives = {"cold", "hot", "warm", "cool", "dark",
                                                                         "light", "bright", "humid"};
    const bool weatherAdjective = std::any_of(r.adverbs.begin(), r.adverbs.end(), [](const Argument* a) {
        return a->adverbText.size() == 1 && kWeatherAdjectives.count(a->adverbText.front().text);
    });
    if (r.verb == "get" && weatherAdjective && !r.subject && !r.topic)
        r.weather = true;
    // "駅まで三十分かかる": a time that something takes is said with "it" (it takes thirty minutes).
    if (r.verb == "take" && W(pred.Head()).m.base == "かかる" && !r.subject && !r.object)
        r.weather = true;
    if (r.verb == "understand" && r.object && r.object->np.question)
        r.verb = "know"; // "どこか分からない": do not know where
    // "ジョギングをする": jog.
    if (r.verb == "do" && r.object && r.object->np.headWord && r.object->np.head.size() == 1 &&
        r.object->np.after.Empty()) {
        std::string verb = VerbOfGerund(r.object->np.headWord->english);
        if (!verb.empty()) {
            r.verb = verb;
            r.object = nullptr;
            return;
        }
    }
    if (r.verb == "do" && r.object && r.object->np.headWord && kSports.count(r.object->np.headWord->english))
        r.verb = "play"; // "サッカーをする": play soccer
    // "テレビを見る": watch TV; "see" is a state, so an action of seeing in progress is watching.
    const bool show = r.object && r.object->np.headWord && kShows.count(r.object->np.headWord->english);
    if (r.verb == "see" && (show || (pred.progressive && r.object)))
        r.verb = "watch";
    // "行き方を教えてください": what one is taught by being told (the way, how to, what), and
    // told to the speaker when asked for and no one else is named.
    const bool told = r.object && (r.object->np.question ||
                                   (!r.object->np.head.empty() && r.object->np.head.front().text == "how to") ||
                                   (r.object->np.headWord && kToldThings.count(r.object->np.headWord->english)));
    const bool toSomeone =
        std::any_of(r.others.begin(), r.others.end(), [](const Argument* a) { return a->particle == "に"; });
    if (r.verb == "teach" && told)
        r.verb = (pred.request || pred.favour) && !toSomeone ? "tell me" : "tell";
    // "水をください": what is asked for is given to the speaker, unless another is named.
    const std::string& base = W(pred.Head()).m.base;
    if (pred.request && r.verb == "give" && !toSomeone && (base == "くださる" || base == "下さる"))
        r.verb = "give me";
    // "学校を休む": what one rests from is where one stays away from.
    if (r.verb == "rest" && r.object)
        r.verb = "be absent from";
    const bool placed = std::any_of(r.others.begin(), r.others.end(),
                                    [](const Argument* a) { return a->particle == "に" || a->particle == "へ"; });
    if (EndsInPreposition(r.verb) && !r.object && !placed)
        r.verb.erase(r.verb.rfind(' ')); // "waiting for" with nobody to wait for
    // "結婚した": to marry with no one named is to get married.
    const bool partner = std::any_of(r.others.begin(), r.others.end(), [](const Argument* a) { return a->particle == "と"; });
    if (r.verb == "marry" && !r.object && !partner)
        r.verb = "get married";
    // "早く寝る", "十時に寝る": sleep at a time of the evening is going to bed.
    const bool bedtime = std::any_of(r.adverbs.begin(), r.adverbs.end(), [](const Argument* a) {
        return a->adverbText.size() == 1 && (a->adverbText.front().text == "early" || a->adverbText.front().text == "late");
    }) || std::any_of(r.others.begin(), r.others.end(), [](const Argument* a) {
        return a->particle == "に" && std::any_of(a->np.head.begin(), a->np.head.end(),
                                                 [](const EnglishPiece& p) { return p.text == "o'clock"; });
    });
    if (r.verb == "sleep" && bedtime && !pred.progressive)
        r.verb = "go to bed";
}

// The predicate as it is said: a present verb with a time to come is the future (but for
// the condition of an "if"); without a subject, the object may become the subject of a
// passive (TRAN_NO_SUBJ), but for an action in progress, which reads badly as one ("is
// being seen").
Chunk EnglishGenerator::Builder::ShownPredicate(const Clause& clause, Roles& r, bool subjectShared) const
{
    const Chunk& pred = *clause.predicate;
    Chunk p = pred;
    // "お腹が空いた": the state reached is the state now (I am hungry).
    if (r.idiomNoun && r.verb.starts_with("be "))
        p.past = false;
    // "会議は中止になった": an event that a verbal noun names comes about, so its verb is done
    // to the subject (the meeting was cancelled).
    auto event = std::find_if(r.others.begin(), r.others.end(), [&](const Argument* a) {
        return a->particle == "に" && a->np.headWord && a->np.head.size() == 1 && a->np.after.Empty() &&
               a->np.headWord->cls == WordClass::SahenNoun && !SahenVerb(*a->np.headWord).empty() &&
               SahenVerb(*a->np.headWord).find(' ') == std::string::npos;
    });
    if (r.verb == "become" && pred.kind == Chunk::Kind::Verbal && r.subject && !r.object && event != r.others.end()) {
        r.verb = SahenVerb(*(*event)->np.headWord);
        p.passive = true;
        r.others.erase(event);
    }
    const bool condition = IsCondition(clause.link);
    const bool modal = p.may || p.sure || p.intend || p.expected || p.better || p.likely || p.aboutTo || p.seems ||
                       p.arranged || p.supposed || p.permission;
    const bool timeToCome = std::any_of(r.times.begin(), r.times.end(), [](const Argument* a) {
        return !a->np.head.empty() && kFutureTimes.count(a->np.head.front().text);
    }) || std::any_of(r.adverbs.begin(), r.adverbs.end(), [](const Argument* a) {
        const std::string& text = a->adverbText.size() == 1 ? a->adverbText.front().text : "";
        return kFutureAdverbs.count(text) || kSureAdverbs.count(text);
    });
    if (!p.past && !p.want && !p.potential && !p.must && !modal && !condition && timeToCome && p.kind == Chunk::Kind::Verbal)
        p.probable = true;
    // "安ければ買います": what follows a condition is still to come (I will buy).
    if (afterCondition_ && !p.past && !p.want && !p.potential && !p.must && !modal && !condition && !p.progressive &&
        !p.request && !p.imperative && !p.volitional && !p.question && p.kind == Chunk::Kind::Verbal)
        p.probable = true;
    // "行きませんか": a polite negative question about what is to come invites (won't you go?).
    if (p.question && p.negative && p.polite && !p.past && !p.potential && !p.progressive && !modal &&
        p.kind == Chunk::Kind::Verbal && r.wh.empty())
        p.probable = true;
    p.potential = p.potential || r.perceived;
    // "信じられなかった": られる with an object of を and no doer is can, not the passive.
    const bool agent = std::any_of(r.others.begin(), r.others.end(),
                                   [](const Argument* a) { return a->particle == "に" || a->particle == "によって"; });
    // A godan verb's れる is the passive alone: "財布を盗まれた" is the wallet stolen, said as
    // the subject of the passive when the clause has none.
    const bool godan = W(pred.Head()).m.conjType.starts_with("五段");
    // "この魚は食べられる": an ichidan verb's られる with a thing as its subject and no doer
    // is what can be done to the thing (this fish can be eaten), but for what befell it.
    const bool thing = r.subject && !r.subject->np.pronoun && !r.subject->np.human && !r.subject->np.wh &&
                       !(r.subject->np.headWord && kPeople.count(r.subject->np.headWord->english));
    if (p.passive && r.object && (r.object->particle == "を" || r.objectPredicate) && !agent && !godan) {
        p.passive = false;
        p.potential = true;
    } else if (p.passive && !r.object && thing && !agent && !godan && !p.past && !p.progressive &&
               pred.kind == Chunk::Kind::Verbal && !pred.causative) {
        p.potential = true;
    } else if (p.passive && r.object && r.object->particle == "を" && !r.subject && !subjectShared) {
        r.subject = r.object;
        r.object = nullptr;
    }
    const bool asking = pred.question || !r.wh.empty();
    if (!r.subject && !NoSubjectMood(pred) && !subjectShared && !asking && !pred.permission &&
        pred.kind == Chunk::Kind::Verbal && Opt("TRAN_NO_SUBJ") == "passive" && r.object && !r.object->np.question &&
        !pred.want && !pred.forbidden && !pred.better && !pred.volitional && !pred.forOther && !pred.humble &&
        !pred.intend && !pred.experience && !pred.potential && !r.objectPredicate && !pred.passive &&
        !pred.causative && !pred.progressive && r.verb != "have") {
        p.passive = true;
        r.passiveFromObject = true;
        r.subject = r.object;
        r.object = nullptr;
    }
    // "誰も来なかった": nobody came, not "anyone did not come"; "何も食べなかった" made a
    // passive: nothing was eaten.
    static const std::map<std::string, std::string, std::less<>> kNone = {{"anyone", "nobody"}, {"anything", "nothing"}};
    auto none = r.subject && r.subject->np.head.size() == 1 ? kNone.find(r.subject->np.head.front().text) : kNone.end();
    if (p.negative && !asking && none != kNone.end()) {
        r.nobody = *r.subject;
        r.nobody.np.head.front().text = none->second;
        r.subject = &r.nobody;
        p.negative = false;
    }
    return p;
}

// A request, an order, a suggestion or a list item has no subject of its own.
bool EnglishGenerator::Builder::NoSubjectMood(const Chunk& pred) const
{
    return pred.request || pred.imperative || (pred.volitional && !Offer(pred)) || !listMode_.empty();
}

// "このペンをあげよう", "絵を描いてあげよう": what one means to give, or to do for another, is
// the speaker's offer (I will give you this book), no suggestion to do it together.
bool EnglishGenerator::Builder::Offer(const Chunk& pred) const
{
    if (!pred.volitional || pred.question || pred.content.empty())
        return false;
    const std::string& base = W(pred.Head()).m.base;
    return pred.forOther || base == "あげる" || base == "上げる" || base == "差し上げる";
}

// "子供は早く寝るべきだ", "猫は魚が好きだ": a bare noun as the topic of what ought to be, must
// be, can be or is liked, told of no time, stands for its kind (children should go to bed
// early; cats like fish).
bool EnglishGenerator::Builder::OfItsKind(const Chunk& pred, const Roles& r) const
{
    const NounPhrase& np = r.subject->np;
    const bool bare = r.subject->particle == "は" && np.headWord && np.head.size() == 1 && np.after.Empty() &&
                      !np.pronoun && !np.proper && !np.determined && !np.plural && !np.uncountable && !np.human &&
                      !np.time && !np.wh && !np.headWord->kin && np.headWord->cls == WordClass::Noun;
    const bool general = pred.expected || pred.must || pred.potential || r.objectPredicate;
    return bare && general && !pred.past && !pred.progressive && !pred.question && !pred.request && !pred.passive &&
           r.times.empty() && (pred.kind == Chunk::Kind::Verbal || r.objectPredicate);
}

// The subject's words, and its person; a clause without a subject gets the one its mood,
// the weather, an earlier clause or TRAN_NO_SUBJ gives it.
Pieces EnglishGenerator::Builder::SubjectText(const Clause& clause, Roles& r, bool first, bool subjectShared)
{
    const Chunk& pred = *clause.predicate;
    Pieces text;
    if (r.subject) {
        const bool kind = OfItsKind(pred, r);
        NounPhrase subject = kind ? Generic(r.subject->np) : r.subject->np;
        subject.determined = subject.determined || kind;
        text = Place(std::move(subject), true, false);
        r.person = r.subject->np.pronoun ? r.subject->np.person : (r.subject->np.plural || kind ? 4 : 3);
        r.subjectWh = r.subject->np.wh;
        if (r.subject->np.pronoun)
            lastPerson_ = r.person;
        lastSubject_.clear();
        for (const EnglishPiece& piece : text)
            lastSubject_ += (lastSubject_.empty() ? "" : " ") + piece.text;
        // A later clause without a subject goes on about a topic, not about a subject of が.
        lastSubjectTopic_ = r.subject->particle != "が";
        return text;
    }
    if (subjectShared) {
        r.person = lastPerson_;
        return text;
    }
    if (NoSubjectMood(pred))
        return text;
    // A question asks about "you"; a question of permission, advice or obligation about "I"; a
    // prohibition forbids "you", advice advises "you", and what should have been done
    // is regretted by "I".
    const std::string noSubject = Opt("TRAN_NO_SUBJ");
    const bool asking = pred.question || !r.wh.empty();
    // "今何時ですか": what time is it?
    const bool whComplement = clause.complement && clause.complement->wh;
    std::string pronoun = r.weather || whComplement            ? "it"
                          : listenersCondition_                ? "you"
                          : pred.permission                    ? (asking ? "I" : "you")
                          : pred.forbidden                     ? "you" // a prohibition speaks to the listener
                          : pred.better                        ? (asking ? "I" : "you") // so does advice
                          : pred.must && asking                ? "I" // one asks what one has to do
                          : pred.goodIf ? (asking || pred.past ? "I" : "you") // Vばよかった: the speaker's regret
                          : pred.humble                        ? "I" // a humble verb is the speaker's
                          : asking && noSubject == "passive"   ? "you"
                          : noSubject == "passive" ? (r.verb == "be" && pred.kind != Chunk::Kind::Verbal ? "it" : "I")
                                                               : noSubject;
    if (!r.weather && !first && lastSubjectTopic_ && r.verb != "be") {
        pronoun = lastSubject_;
        r.person = lastPerson_;
    } else {
        r.person = pronoun == "I" ? 1 : (pronoun == "we" || pronoun == "you" || pronoun == "they") ? 4 : 3;
    }
    text.push_back({pronoun, -1});
    return text;
}

// A causative: "make" (TRAN_CST) is the clause's verb, and "have" what one gets done by
// another ("読んでもらった": had her read); the causee and the caused verb follow it.
Pieces EnglishGenerator::Builder::Causative(const Chunk& pred, Roles& r) const
{
    Pieces caused;
    if (!pred.causative)
        return caused;
    auto causee = std::find_if(r.others.begin(), r.others.end(), [](const Argument* a) { return a->particle == "に"; });
    // "行かせてください": leave asked for is for the speaker, who is let do it (let me go).
    const bool speaker = causee == r.others.end() || ((*causee)->np.pronoun && (*causee)->np.person == 1);
    const bool leave = (pred.request || pred.imperative) && speaker && !pred.gotDone;
    if (causee != r.others.end()) {
        caused = Place((*causee)->np, true, true);
        r.others.erase(causee);
    } else if (leave) {
        caused.push_back({"me", -1});
    }
    caused.push_back({r.verb, pred.Head()});
    r.verb = pred.gotDone ? "have" : leave ? "let" : Opt("TRAN_CST");
    return caused;
}

// The verb words in the clause's mood; what goes before the subject ("please", "let's",
// the inverted auxiliary of a question) is added to `out` and `front`.
Pieces EnglishGenerator::Builder::PredicateChain(const Clause& clause, const Chunk& shown, Roles& r, Pieces& out,
                                                 Pieces& front)
{
    const Chunk& pred = *clause.predicate;
    Pieces chain;
    // "遅れないようにしてください": what one is asked to see to is what one tries (not) to do.
    auto strive = [&] {
        if (pred.strive)
            Append(chain, pred.striveNot ? Pieces{{"try", -1}, {"not", -1}, {"to", -1}}
                                         : Pieces{{"try", -1}, {"to", -1}});
    };
    if (!listMode_.empty()) {
        chain.push_back({listMode_ == "gerund" ? M().Ing(r.verb) : r.verb, pred.causative ? -1 : pred.Head()});
    } else if (pred.request || pred.imperative) {
        // An imperative with its subject stated: "you should go" (IMP_SUBJ).
        const bool stated = pred.imperative && r.subject;
        if (stated)
            chain.push_back({Opt("IMP_SUBJ"), -1});
        else if (pred.request || Opt("GENE_IMP") == "please")
            out.push_back({"please", -1});
        if (pred.negative)
            (stated ? chain : out).push_back({stated ? "not" : "don't", pred.negativeWord});
        strive();
        chain.push_back({r.verb, pred.causative ? -1 : pred.Head()});
        if (r.verb == "be")
            Append(chain, std::move(r.complement)), r.complement.clear();
    } else if (pred.volitional &&
               ((r.subject && r.subject->np.pronoun && r.person == 1) || (!r.subject && Offer(pred)))) {
        // "私が行こう": the speaker alone intends it (I will go); asked, the speaker offers
        // it (Shall I open the window?).
        (pred.question ? front : chain).push_back({pred.question ? "shall" : "will", -1});
        strive();
        chain.push_back({r.verb, pred.Head()});
    } else if (pred.volitional) {
        out.push_back({pred.question ? "shall we" : "let's", -1});
        strive();
        chain.push_back({r.verb, pred.Head()});
    } else {
        const bool whComplement = clause.complement && clause.complement->wh;
        const bool question = !clause.embedded && (pred.question || !r.wh.empty() || whComplement);
        const int verbWord = pred.kind == Chunk::Kind::Verbal && !pred.causative ? pred.Head() : -1;
        bool inverted = false;
        chain = VerbChain(shown, r.verb, verbWord, r.person, question, r.subjectWh, inverted, front);
    }
    return chain;
}

// Question words lead the clause, with the preposition their particle asks for.
Pieces EnglishGenerator::Builder::QuestionWords(const Roles& r) const
{
    Pieces out;
    for (const Argument* a : r.wh) {
        std::string prep = Preposition(*a, r.verb);
        const std::string& wh = a->np.headWord ? a->np.headWord->english : std::string();
        if (wh == "where" || wh == "when" || wh == "why" || wh.starts_with("how") || wh == "what time")
            prep.clear();
        if (!prep.empty() && !a->particle.empty() && a->particle != "を")
            out.push_back({prep, -1});
        // "どう思いますか": what one thinks of a thing is asked with "what"; so is what one
        // does ("どうしますか": what will you do?).
        if (wh == "how" && (r.verb == "think" || r.verb == "call" || r.verb == "do") && a->np.head.size() == 1) {
            out.push_back({"what", a->np.head.front().word});
            continue;
        }
        Append(out, Place(a->np, false, true));
    }
    return out;
}

// Degree and frequency adverbs go before the last verb word; the others are returned, for
// the end of the clause.
Pieces EnglishGenerator::Builder::PlaceAdverbs(const Chunk& pred, const Roles& r, Pieces& chain) const
{
    static const std::set<std::string, std::less<>> kBe = {"am", "is", "are", "was", "were"};
    Pieces trailing;
    Pieces beforeVerb;
    // Phrases and clauses said as adverbs ("to pass the examination", "after the meal") go
    // after the words of one or two ("hard", "at once"), as English puts the longer last.
    constexpr std::size_t kShortAdverb = 2;
    Pieces phrases;
    for (const Argument* a : r.adverbs) {
        std::string text = a->adverbText.empty() ? "" : a->adverbText.front().text;
        if (text == "please" && pred.request)
            continue; // "どうぞ座ってください": the request says it
        if (MuchOfObject(pred, r) && IsMuchWord(*a))
            continue; // said by the object: "not much money"
        // "よく眠れなかった", "よく知っている": well.
        if (text == "often" && a->adverbText.front().word >= 0 && W(a->adverbText.front().word).text == "よく" &&
            (pred.potential || kStativeVerbs.count(r.verb) || r.verb == "resemble")) {
            trailing.push_back({r.verb == "resemble" ? "closely" : "well", a->adverbText.front().word});
            continue;
        }
        if (text == "still" && pred.negative && pred.experience)
            continue; // "まだ…たことがない": have never
        if (text == "still" && pred.negative && a->adverbText.size() == 1) {
            trailing.push_back({"yet", a->adverbText.front().word}); // "まだ…ない": not … yet
            continue;
        }
        // "すぐ帰った", "すぐ来て", "すぐ出なければならない", "すぐ行った方がいい": what was or is
        // to be done without delay is done at once.
        const bool now = pred.past || pred.request || pred.imperative || pred.volitional || pred.must || pred.better;
        const int word = a->adverbText.empty() ? -1 : a->adverbText.front().word;
        const bool sugu = word >= 0 && (W(word).text.starts_with("すぐ") || W(word).text.starts_with("直ぐ"));
        if (text == "soon" && now && sugu && a->adverbText.size() == 1) {
            trailing.push_back({"at", a->adverbText.front().word});
            trailing.push_back({"once", -1});
            continue;
        }
        // "もう行かなければならない": what is yet to be done is done now.
        const bool toDo = pred.must || pred.better || pred.request || pred.imperative || pred.volitional;
        // "必ず来なければならない", "必ず来てください": 必ず with what is to be done is without fail.
        if (toDo && a->adverbText.size() == 1 && word >= 0 && (W(word).text == "必ず" || W(word).text == "かならず")) {
            trailing.push_back({"without", word});
            trailing.push_back({"fail", -1});
            continue;
        }
        if (text == "already" && toDo && !pred.past && !pred.negative && a->adverbText.size() == 1) {
            trailing.push_back({"now", a->adverbText.front().word});
            continue;
        }
        if (text == "already" && pred.negative && a->adverbText.size() == 1) {
            trailing.push_back({"any", a->adverbText.front().word}); // "もう…ない": not … any more
            trailing.push_back({"more", -1});
            continue;
        }
        const bool degree = IsDegree(a->adverbText);
        // "am tired": a state after "be" takes degree adverbs as an adjective does.
        const bool state = chain.size() == 2 && kBe.count(chain.front().text) && !chain.back().text.ends_with("ing");
        const bool ofAdjective = !r.complement.empty() || state;
        if (kFrequencyAdverbs.count(text) || kSureAdverbs.count(text) || (degree && ofAdjective))
            Append(beforeVerb, a->adverbText);
        else if (a->adverbText.size() > kShortAdverb)
            Append(phrases, a->adverbText);
        else
            Append(trailing, a->adverbText);
        // "とても好きだ", "あまり食べない": very much, unless an adverb after it takes the degree.
        if (degree && !ofAdjective && text == "very" && a == r.adverbs.back())
            trailing.push_back({"much", -1});
    }
    if (!beforeVerb.empty() && !chain.empty()) {
        std::size_t at = chain.size() > 1 || !r.complement.empty() ? (r.complement.empty() ? chain.size() - 1 : chain.size()) : 0;
        if (chain.size() == 1 && kBe.count(chain.front().text))
            at = 1; // "She is always cheerful"
        if (pred.notQuite && chain.size() == 2 && kBe.count(chain.front().text) && chain.back().text == "not")
            at = 2; // "He is not always at home": what is denied is the always
        chain.insert(chain.begin() + static_cast<long>(at), beforeVerb.begin(), beforeVerb.end());
    }
    Append(trailing, std::move(phrases));
    return trailing;
}

// "彼には娘が二人いる": one's family had is no "my" of the speaker's but whom one has (he has
// two daughters, she has a son).
void EnglishGenerator::Builder::Unowned(NounPhrase& np) const
{
    if (!np.headWord || !np.headWord->kin)
        return;
    auto my = std::find_if(np.head.begin(), np.head.end(),
                           [](const EnglishPiece& p) { return p.text == "my" && p.word < 0; });
    if (my == np.head.end())
        return;
    np.head.erase(my);
    np.determined = std::any_of(np.head.begin(), np.head.end(),
                                [&](const EnglishPiece& p) { return p.word >= 0 && W(p.word).cls == WordClass::Number; });
}

// "あまり", the degree that a denial makes "not much".
bool EnglishGenerator::Builder::IsMuchWord(const Argument& a) const
{
    const int word = a.adverbText.size() == 1 ? a.adverbText.front().word : -1;
    return word >= 0 && (W(word).text == "あまり" || W(word).text == "余り");
}

// "あまり本を読まない": あまり with a denied act and a bare object is how much of the object
// there is (doesn't read many books), not how much the act is done.
bool EnglishGenerator::Builder::MuchOfObject(const Chunk& pred, const Roles& r) const
{
    if (!pred.negative || !r.object || r.object->particle != "を" || kLiking.count(r.verb))
        return false;
    const NounPhrase& np = r.object->np;
    const bool bare = np.headWord && np.head.size() == 1 && np.after.Empty() && !np.determined && !np.pronoun &&
                      !np.proper && !np.plural && !np.wh && !kShows.count(np.headWord->english);
    return bare && std::any_of(r.adverbs.begin(), r.adverbs.end(), [&](const Argument* a) { return IsMuchWord(*a); });
}

bool EnglishGenerator::Builder::IsDegree(const Pieces& adverb) const
{
    static const std::set<std::string, std::less<>> kDegrees = {"very", "a little", "so", "too", "really", "quite",
                                                                "extremely", "extraordinarily", "terribly"};
    return adverb.size() == 1 && kDegrees.count(adverb.front().text) > 0;
}

// "家" where it stands for home: alone, with に, へ or で.
bool EnglishGenerator::Builder::IsHome(const Argument& a) const
{
    return a.np.headWord && a.np.headWord->text == "家" && a.np.head.size() == 1 && !a.np.determined &&
           a.np.after.Empty() && (a.particle == "に" || a.particle == "へ" || a.particle == "で");
}

// The arguments with a preposition, after the object, in English order.
Pieces EnglishGenerator::Builder::PrepositionalPhrases(const Chunk& pred, const Roles& r, const Pieces& caused) const
{
    // Where to or from whom first, the place where last ("went to school by bus", "played
    // with him in the park").
    auto rank = [](const Argument* a) {
        const std::string& p = a->particle;
        if (!a->np.time && (p == "に" || p == "へ" || p == "まで" || p == "から"))
            return 0;
        return p == "で" && !a->np.vehicle ? 2 : 1;
    };
    std::vector<const Argument*> others = r.others;
    std::stable_sort(others.begin(), others.end(), [&](const Argument* a, const Argument* b) { return rank(a) < rank(b); });
    Pieces out;
    for (const Argument* a : others) {
        // "お互いに助け合う": the verb says it already (help each other).
        if (a->np.head.size() == 1 && r.verb.ends_with(" " + a->np.head.front().text))
            continue;
        if (IsHome(*a)) { // "家に帰る": go home; "家にいる": be at home
            const int word = a->np.head.front().word;
            if (!r.verb.ends_with("home"))
                Append(out, kMotionVerbs.count(r.verb) && a->particle != "で" ? Pieces{{"home", word}}
                                                                                : Pieces{{"at", -1}, {"home", word}});
            continue;
        }
        // "釣りに行く": go fishing; an activity gone to is said as its gerund.
        if (r.verb == "go" && (a->particle == "に" || a->particle == "へ") && a->np.head.size() == 1 &&
            a->np.after.Empty() && kGoingActivities.count(a->np.head.front().text)) {
            out.push_back(a->np.head.front());
            continue;
        }
        std::string prep = Preposition(*a, r.verb);
        // The doer of a passive of られる; a passive made for a missing subject keeps its に as
        // the place or the person reached ("the letter was sent to her").
        if ((pred.passive && a->particle == "に") || ((r.passiveFromObject || pred.passive) && a->particle == "によって"))
            prep = "by";
        if (EndsInPreposition(caused.empty() ? r.verb : caused.back().text) && (a->particle == "に" || a->particle == "へ"))
            prep.clear(); // "arrive at the station", not "arrive at to the station"
        // "子供に本を買ってあげた": whom an act is done for is said with for (bought a book for
        // the child), but for a giving's receiver (showed it to him).
        static const std::set<std::string, std::less<>> kToReceivers = {"give", "lend", "show", "send", "tell",
                                                                        "teach", "hand", "pass", "bring", "read"};
        if (pred.forOther && a->particle == "に" && !pred.passive && !kToReceivers.count(r.verb))
            prep = "for";
        // "私には大きすぎる": too big for me; "誰にでも親切": kind to everyone.
        static const std::set<std::string, std::less<>> kTowards = {"kind", "nice", "friendly", "polite", "rude", "cruel"};
        if (a->particle == "に" && r.verb == "be" && !r.complement.empty())
            prep = kTowards.count(r.complement.back().text) ? "to" : "for";
        if (prep == "than" && r.complement.empty())
            out.push_back({"more", -1}); // "like tea more than coffee"
        if (!prep.empty())
            out.push_back({prep, -1});
        const bool definite = !a->np.vehicle && prep != "with" && prep != "than" && a->particle != "と" && r.verb != "become";
        NounPhrase np = prep == "than" && kLiking.count(r.verb) ? Generic(a->np) : a->np; // "more than cats"
        np.determined = np.determined || (prep == "by" && np.vehicle);                    // "by bus"
        np.determined = np.determined || IsInstitutionAfter(np, prep);
        Append(out, Place(std::move(np), definite, true));
    }
    return out;
}

// A clause in English order: connector, question words, subject, verb, complement, object,
// prepositional phrases, durations, adverbs and times.
Pieces EnglishGenerator::Builder::RenderClause(const Clause& clause, bool first, bool subjectShared)
{
    Pieces out = clause.connector;
    if (!clause.predicate) {
        for (const Argument& a : clause.arguments)
            Append(out, a.adverb ? a.adverbText : Place(a.np, false, false));
        return out;
    }
    const Chunk& pred = *clause.predicate;
    Roles r = ChooseVerb(clause);
    AssignRoles(clause, r);
    CountNumbers(r);
    if (IsThereIs(pred, r)) {
        Append(out, ThereIs(pred, r));
        return out;
    }
    AdjustVerb(pred, r);
    // A topic goes on over the clauses after its own ("彼は病気なので、学校を休んだ"): a
    // later clause without a subject has it, and is no passive for want of one.
    const bool topicGoesOn = !first && lastSubjectTopic_ && !r.weather && r.verb != "be";
    Chunk shown = ShownPredicate(clause, r, subjectShared || topicGoesOn);
    const bool since = std::any_of(r.others.begin(), r.others.end(),
                                   [](const Argument* a) { return a->particle == "から" && a->np.time; });
    shown.lasted = pred.progressive && (!r.durations.empty() || since); // "昨日から": has … since yesterday
    shown.progressive = shown.progressive && !(shown.lasted && pred.negative); // "has not eaten since"
    auto adverb = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(r.adverbs.begin(), r.adverbs.end(), [&](const Argument* a) {
            return a->adverbText.size() == 1 &&
                   std::find(words.begin(), words.end(), a->adverbText.front().text) != words.end();
        });
    };
    // "財布をなくしてしまった": an act done and over with that ends the sentence, told with no
    // time or manner of its own, is a present perfect (he has lost his wallet); a state one
    // gets into stays in the past (I got lost).
    const bool over = pred.completed && clause.link == Link::None && r.times.empty() && r.adverbs.empty() &&
                      !pred.negative && !pred.question && !pred.progressive && !r.verb.starts_with("get ");
    shown.alreadyDone = pred.past && pred.kind == Chunk::Kind::Verbal && !pred.passive && !pred.aboutTo && !pred.tryTo &&
                        (adverb({"already"}) || over);
    // "まだ食べていない": an act not done yet is a negative perfect (have not eaten yet).
    if (pred.progressive && pred.negative && !pred.past && !pred.passive && adverb({"yet", "still"})) {
        shown.progressive = false;
        shown.alreadyDone = true;
    }
    // "毎日走っている", "銀行で働いている": ている with a time that recurs, or with a verb of
    // one's occupation, is a habit (runs every day, works at a bank).
    const bool recurring = adverb({"always", "usually", "often", "sometimes", "every day", "every morning"}) ||
                           std::any_of(r.times.begin(), r.times.end(), [](const Argument* a) {
                               return !a->np.head.empty() && a->np.head.front().text.starts_with("every");
                           });
    // So is one that keeps up a state: "犬を飼っている", have a dog; "学校に通っている", go to
    // school; "英語を教えている", teach English.
    const std::string& base = pred.content.empty() ? std::string() : W(pred.Head()).m.base;
    if (pred.progressive && !pred.passive && (base == "飼う" || base == "通う"))
        r.verb = base == "飼う" ? "have" : "go";
    const bool now = adverb({"now", "right now"}) || std::any_of(r.times.begin(), r.times.end(), [](const Argument* a) {
                         return !a->np.head.empty() && a->np.head.front().text == "now";
                     });
    const bool occupation = (r.verb == "work" || r.verb == "teach" || base == "飼う" || base == "通う") && !now;
    if (pred.progressive && !pred.negative && !pred.passive && !shown.lasted && (recurring || occupation))
        shown.progressive = false;
    Pieces subjectText = SubjectText(clause, r, first, subjectShared);
    // What an instruction or an asked favour is about is in view of both speakers: "the".
    const bool instruction =
        pred.request || pred.imperative || pred.permission || !listMode_.empty() || (pred.favour && pred.question);
    Pieces caused = Causative(pred, r);
    Pieces front;
    Pieces chain = PredicateChain(clause, shown, r, out, front);
    Append(out, QuestionWords(r));
    const bool whComplement = clause.complement && clause.complement->wh;
    if (whComplement)
        Append(out, Place(*clause.complement, false, false));
    Append(out, std::move(front));
    const std::string subjectWord = subjectText.size() == 1 ? subjectText.front().text
                                    : NoSubjectMood(pred) && subjectText.empty() ? "you" : "";
    Append(out, std::move(subjectText));
    const std::size_t afterSubject = out.size();
    Pieces trailingAdverbs = PlaceAdverbs(pred, r, chain);
    Append(out, std::move(chain));
    Append(out, caused);
    GivenToSpeaker(pred, r, out);
    if (clause.complement && !whComplement) { // "they are students": a plural subject, a plural noun
        const bool plural = r.subject && (r.subject->np.pronoun ? r.subject->np.person == 4 : r.subject->np.plural);
        const NounPhrase& c = *clause.complement;
        const bool bare = c.head.size() == 1 && c.after.Empty() && !c.determined && c.headWord;
        auto condition = bare ? kConditionNouns.find(c.headWord->text) : kConditionNouns.end();
        if (condition != kConditionNouns.end())
            out.push_back({condition->second, c.head.front().word});
        else
            Append(out, Place(plural ? Generic(c) : c, false, false));
    }
    Append(out, r.complement);
    if (r.object) {
        // "彼女は私にペンを貸した": a pronoun given something goes before it (lent me a pen).
        auto recipient = std::find_if(r.others.begin(), r.others.end(), [](const Argument* a) {
            return a->particle == "に" && a->np.pronoun && !a->np.wh;
        });
        if (kGiving.count(r.verb) && !pred.passive && recipient != r.others.end()) {
            Append(out, Place((*recipient)->np, false, true));
            r.others.erase(recipient);
        }
        const bool instrument = r.object->np.headWord && kInstruments.count(r.object->np.headWord->english);
        // "公園を散歩する", "道を歩く": the place of を that one walks through is where one goes
        // along (in the park, along the road).
        if (kWalking.count(r.verb) && r.object->np.headWord && !r.object->np.pronoun)
            out.push_back({kAlongThings.count(r.object->np.headWord->english) ? "along" : "in", -1});
        NounPhrase object = kLiking.count(r.verb) ? Generic(r.object->np) : r.object->np;
        if (r.verb == "have")
            Unowned(object);
        if (MuchOfObject(pred, r)) { // "あまりお金を持っていない": not much money, not many books
            object = object.uncountable ? object : Generic(std::move(object));
            object.head.insert(object.head.begin(), {object.uncountable ? "much" : "many", -1});
            object.determined = true;
        }
        // "be absent from school": the object of a verb that ends in its preposition.
        const std::size_t space = r.verb.rfind(' ');
        object.determined = object.determined ||
                            (space != std::string::npos && IsInstitutionAfter(object, std::string_view(r.verb).substr(space + 1)));
        // "鍵をなくした": what one loses, forgets or leaves of one's things is one's own (I lost
        // my key), and so are the clothes one puts on or takes off; OwnSelf gives the "one's"
        // its subject's word.
        const bool belonging = object.headWord && !object.determined && !object.pronoun && !pred.passive &&
                               ((kBelongings.count(object.headWord->english) && kLosing.count(r.verb)) ||
                                (kClothes.count(object.headWord->english) && kDressing.count(r.verb)));
        if (belonging) {
            object.head.insert(object.head.begin(), {"one's", object.head.front().word});
            object.determined = true;
        }
        Append(out, Place(std::move(object), instruction || instrument || kWalking.count(r.verb) > 0, true));
    }
    Append(out, PrepositionalPhrases(pred, r, caused));
    Append(out, std::move(r.durations));
    if (pred.tooMuch && pred.kind == Chunk::Kind::Verbal)
        out.push_back({"too much", -1});
    Append(out, std::move(trailingAdverbs));
    for (const Argument* a : r.times)
        Append(out, TimePhrase(*a));
    // "私も", "英語も": also of the subject, the topic or the object; denied, not either.
    auto also = [](const Argument* a) { return a && (a->particle == "も" || a->also); };
    if (also(r.subject) || also(r.topic) || also(r.object) || std::any_of(r.others.begin(), r.others.end(), also))
        out.push_back({pred.negative ? "either" : "too", -1});
    OwnSelf(out, afterSubject, subjectWord, r.person);
    // "すぐ来てください", "すぐ帰った": すぐ with an act asked for or done is at once; "soon"
    // is for what is still to come.
    if (pred.past || pred.request || pred.imperative) {
        for (EnglishPiece& piece : out) {
            if (piece.text == "soon" && piece.word >= 0 && W(piece.word).m.base == "すぐ")
                piece.text = "at once";
        }
    }
    return out;
}

// "貸してくれた", "手を貸してくれた": a giving done for the speaker with no one else named as
// its receiver gives to the speaker (lent me a pen, lent me a hand); "me" goes after the
// verb's own word, inside a verb of several words.
void EnglishGenerator::Builder::GivenToSpeaker(const Chunk& pred, const Roles& r, Pieces& out) const
{
    const std::string first = r.verb.substr(0, r.verb.find(' '));
    const bool receiver = std::any_of(r.others.begin(), r.others.end(), [](const Argument* a) {
        return a->particle == "に" || a->particle == "へ";
    });
    if (!pred.favour || !pred.given || pred.question || pred.passive || receiver || !kGiving.count(first) ||
        r.verb.find(" me") != std::string::npos)
        return;
    auto verb = std::find_if(out.rbegin(), out.rend(), [&](const EnglishPiece& p) { return p.word == pred.Head(); });
    if (verb == out.rend())
        return;
    const std::size_t space = verb->text.find(' ');
    if (space == std::string::npos)
        out.insert(verb.base(), {"me", -1});
    else
        verb->text.insert(space, " me");
}

// "自分の家", "自分で": the self of 自分 after the subject is the subject's own (his own
// house, by himself), and so is the "one's" of a verb ("do his homework"); a subject
// that is no pronoun is "he", or "they" when plural; an order speaks to "you".
void EnglishGenerator::Builder::OwnSelf(Pieces& out, std::size_t from, const std::string& subject, int person) const
{
    static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kSelves = {
        {"I", {"myself", "my"}},       {"we", {"ourselves", "our"}}, {"you", {"yourself", "your"}},
        {"he", {"himself", "his"}},    {"she", {"herself", "her"}}, {"it", {"itself", "its"}},
        {"they", {"themselves", "their"}}};
    std::string key = subject;
    if (!key.empty() && key != "I")
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    auto self = kSelves.find(key);
    if (self == kSelves.end())
        self = kSelves.find(person == 4 ? "they" : "he");
    for (std::size_t k = from; k < out.size(); ++k) {
        EnglishPiece& piece = out[k];
        // "do one's homework": a verb's "one's" is its subject's.
        if (std::size_t one = piece.text.find("one's"); one != std::string::npos && piece.word >= 0 &&
                                                         W(piece.word).text != "自分")
            piece.text.replace(one, 5, self->second.second);
        if (piece.word < 0 || W(piece.word).text != "自分")
            continue;
        if (piece.text.ends_with("'s"))
            piece.text = self->second.second + " own";
        else if (piece.text == W(piece.word).english)
            piece.text = self->second.first;
        if (k > from && out[k - 1].word < 0 && out[k - 1].text == "in")
            out[k - 1].text = "by"; // "自分で": by oneself
    }
}

} // namespace jaenlib
