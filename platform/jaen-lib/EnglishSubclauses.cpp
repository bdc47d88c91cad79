// Clauses inside and beside others: relative clauses, gerunds, infinitives, clauses of time,
// questions inside a clause, and the joining of clauses.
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

// A relative clause without its pronoun; with a subject gap the head noun, in the third
// person, is its subject, and its verb agrees with it ("the children who are playing").
Pieces EnglishGenerator::Builder::RelativeClause(const Clause& clause, bool subjectGap, bool pluralHead)
{
    if (!subjectGap)
        return RenderClause(clause, true, false);
    const int outerPerson = lastPerson_;
    lastPerson_ = pluralHead ? 4 : 3;
    Pieces text = RenderClause(clause, false, true);
    lastPerson_ = outerPerson;
    return text;
}

// What a relative clause leaves out, read from what it has and the noun it goes before. A
// clause with its own subject leaves out its object, or the place where it happens when
// it has an object and goes before a noun of place ("私が本を買った店") or its verb takes
// no object and the noun is no person ("私が生まれた町"; "私が会った男の子" is the one met).
// A clause without a subject leaves out its subject, but for a transitive verb without an
// object, which leaves out that object ("買った本"), unless a person is doing it
// ("待っている女性"). Before a noun of time, it leaves out when.
EnglishGenerator::Builder::Gap EnglishGenerator::Builder::RelativeGap(const Chunk& pred, const SourceWord& head,
                                                                      bool hasSubject, bool hasObject) const
{
    const bool place = head.cls == WordClass::Place || kPlaceNouns.count(head.english) > 0;
    const bool person = head.cls == WordClass::Pronoun || head.kin || kPeople.count(head.english) > 0;
    // "彼に会った日": a time does nothing; the clause tells when (the day when I met him).
    if (head.cls == WordClass::Time || kTimeNouns.count(head.english))
        return Gap::Place;
    if (hasSubject)
        return (place && hasObject) || (!hasObject && !W(pred.Head()).transitive && !person) ? Gap::Place : Gap::Object;
    if (hasObject || !W(pred.Head()).transitive || (person && pred.progressive))
        return Gap::Subject;
    return Gap::Object;
}

// The clause as a gerund with its arguments but its subject and topic: "becoming a
// doctor", "going to the station"; する with a gerund-like object is that gerund ("cooking").
Pieces EnglishGenerator::Builder::Gerund(const Clause& clause)
{
    const Chunk& pred = *clause.predicate;
    const std::string verb = EnglishVerb(pred);
    auto object = std::find_if(clause.arguments.begin(), clause.arguments.end(),
                               [](const Argument& a) { return a.particle == "を" && a.np.headWord; });
    const std::string done = verb == "do" && object != clause.arguments.end() && object->np.head.size() == 1
                                 ? VerbOfGerund(object->np.headWord->english)
                                 : "";
    Pieces out;
    // "彼が来るのを待つ": its own subject before it (waiting for him coming).
    for (const Argument& a : clause.arguments) {
        if (a.particle == "が")
            Append(out, Place(a.np, true, true));
    }
    const bool sport = verb == "do" && object != clause.arguments.end() && kSports.count(object->np.headWord->english);
    out.push_back({M().Ing(sport ? "play" : done.empty() ? verb : done), pred.Head()}); // "テニスをする": playing tennis
    for (const Argument& a : clause.arguments) {
        if (a.particle == "は" || a.particle == "が" || (!done.empty() && &a == &*object))
            continue;
        if (a.adverb) {
            Append(out, a.adverbText);
            continue;
        }
        const std::string prep = a.particle == "を" ? "" : Preposition(a, verb);
        if (!prep.empty())
            out.push_back({prep, -1});
        // "ピアノを弾くこと": an instrument played is the one of its kind (playing the piano).
        const bool instrument = a.particle == "を" && a.np.headWord && kInstruments.count(a.np.headWord->english);
        Append(out, Place(a.np, (!prep.empty() && !a.np.vehicle) || instrument, true));
    }
    return out;
}

// Clauses joined by て, し or ながら share a tense and a subject: the topic said once is
// the subject of both. A clause quoted with と gives a person who leads it as the subject
// of the verb of saying or thinking, and keeps it as its own.
void EnglishGenerator::Builder::LinkClauses(std::vector<Clause>& clauses) const
{
    auto subjectOf = [](Clause& c) {
        return std::find_if(c.arguments.begin(), c.arguments.end(),
                            [](const Argument& a) { return a.particle == "は" || a.particle == "が" || a.particle == "も"; });
    };
    auto topicOf = [](Clause& c) {
        return std::find_if(c.arguments.begin(), c.arguments.end(),
                            [](const Argument& a) { return a.particle == "は" || a.particle == "も"; });
    };
    for (std::size_t k = 0; k + 1 < clauses.size(); ++k) {
        Clause& c = clauses[k];
        Clause& next = clauses[k + 1];
        if (!c.predicate || !next.predicate)
            continue;
        const Link link = c.link;
        if (link == Link::Te || link == Link::Shi || link == Link::Nagara) {
            if (!c.predicate->past && c.predicate->kind != Chunk::Kind::Nominal)
                c.predicate->past = next.predicate->past;
            auto topic = topicOf(next);
            if (link != Link::Nagara && subjectOf(c) == c.arguments.end() && topic != next.arguments.end()) {
                c.arguments.insert(c.arguments.begin(), *topic);
                next.arguments.erase(topic);
            }
        }
        // "家に帰ったら手紙が来ていた": たら or と before a past clause tells what happened
        // when the first came about, not a condition (when I got home).
        const Chunk& after = *next.predicate;
        const bool shouldHave = after.Head() >= 0 && kGoodWords.count(W(after.Head()).m.base);
        if ((link == Link::Tara || link == Link::To) && after.past && !shouldHave) {
            c.happened = true;
            c.predicate->past = true;
        }
        // The topic of a condition is the subject of the clause it conditions, when that has none.
        const bool condition = IsCondition(link);
        if (condition && topicOf(c) != c.arguments.end() && subjectOf(next) == next.arguments.end())
            next.arguments.insert(next.arguments.begin(), *topicOf(c));
        if (link == Link::Nagara || link == Link::Quote) {
            auto topic = topicOf(c);
            // Only a person says or thinks: "この本は面白いと思う" is what I think of the book.
            auto person = [](const Argument& a) {
                return a.np.pronoun || a.np.human || (a.np.headWord && kPeople.count(a.np.headWord->english));
            };
            // "彼は来ないと思う": a plain statement of thinking is the speaker's own, so a topic
            // is what is thought about, unless what is thought has a subject of its own.
            const Chunk& thinking = *next.predicate;
            const bool own = link == Link::Quote && thinking.Head() >= 0 && W(thinking.Head()).m.base == "思う" &&
                             !thinking.past && !thinking.progressive && !thinking.question &&
                             std::none_of(c.arguments.begin(), c.arguments.end(),
                                          [](const Argument& a) { return a.particle == "が"; });
            if (topic != c.arguments.end() && subjectOf(next) == next.arguments.end() && !own &&
                (link == Link::Nagara || person(*topic))) {
                next.arguments.insert(next.arguments.begin(), *topic);
                // A quoted clause with a subject or a second topic of its own keeps nothing of the topic.
                const Argument* speaker = &*topic;
                const bool ownSubject = std::any_of(c.arguments.begin(), c.arguments.end(), [&](const Argument& a) {
                    return a.particle == "が" || (&a != speaker && a.particle == "は" && !a.np.time);
                });
                // A suggestion quoted ("手伝おうと言った") has no subject of its own: "let's".
                if (link == Link::Nagara || ownSubject || c.predicate->volitional)
                    c.arguments.erase(topic);
            }
        }
    }
}

// The clauses in English order: a clause of ながら after its main clause ("while V-ing"),
// a quoted clause after its verb of saying ("that ...").
Pieces EnglishGenerator::Builder::RenderClauses(const std::vector<Clause>& clauses)
{
    static const std::map<Link, const char*> kJoins = {{Link::Te, "and"},  {Link::Shi, "and"}, {Link::Kara, "so"},
                                                       {Link::Node, "so"}, {Link::Kedo, "but"}, {Link::Noni, "but"},
                                                       {Link::Ba, ""},     {Link::Tara, ""},    {Link::To, ""},
                                                       {Link::Temo, ""}};
    Pieces out;
    for (std::size_t k = 0; k < clauses.size(); ++k) {
        const Clause& clause = clauses[k];
        const Link previous = k > 0 ? clauses[k - 1].link : Link::None;
        auto join = kJoins.find(previous);
        if (k > 0 && join != kJoins.end()) {
            if (previous != Link::Te && previous != Link::Shi && !out.empty())
                out.back().text += ",";
            out.push_back({join->second, clauses[k - 1].linkWord});
        }
        if (Hoped(clauses, k)) {
            // "晴れるといい": a wish that a thing comes about (I hope it will clear up).
            Clause hoped = clause;
            hoped.arguments.insert(hoped.arguments.begin(), clauses[k + 1].arguments.begin(), clauses[k + 1].arguments.end());
            hoped.link = Link::None;
            hoped.predicate->link = Link::None;
            Chunk& act = *hoped.predicate;
            act.probable = act.probable || (act.kind == Chunk::Kind::Verbal && !act.past && !act.progressive &&
                                            !act.potential && !act.want && !act.must);
            out.push_back({"I", -1});
            out.push_back({"hope", clauses[k + 1].predicate->Head()});
            Append(out, RenderClause(hoped, false, false));
            ++k;
            continue;
        }
        const bool paired = k + 1 < clauses.size() && clause.predicate && clauses[k + 1].predicate &&
                            (clause.link == Link::Nagara || clause.link == Link::Quote);
        if (paired) {
            Append(out, RenderClause(clauses[k + 1], k == 0, false));
            // "said let's help him": a suggestion is quoted as it was said; what one thinks
            // follows "think" with no "that" (I think he is honest).
            const Chunk& verb = *clauses[k + 1].predicate;
            const bool thinking = verb.Head() >= 0 && W(verb.Head()).m.base == "思う";
            if (clause.link == Link::Nagara || (!clause.predicate->volitional && !thinking))
                out.push_back({clause.link == Link::Nagara ? "while" : "that", clause.linkWord});
            // "明日来ると言った": a Japanese quote keeps the tense of its own time, English moves it
            // back after a past verb of saying or thinking: a state to was (said that he was
            // sick), an act still to come to would (said that he would come).
            Clause quoted = clause;
            Chunk& said = *quoted.predicate;
            if (clause.link == Link::Quote && verb.past && !said.volitional && !said.past) {
                said.probable = said.probable || (said.kind == Chunk::Kind::Verbal && !said.progressive &&
                                                  !said.potential && !said.want && !said.must);
                said.past = true;
            }
            Append(out, clause.link == Link::Nagara ? Gerund(clause) : RenderClause(quoted, false, false));
            ++k;
            continue;
        }
        if (CausesFeeling(clauses, k)) {
            // "その知らせを聞いて驚いた": what one feels, then what made one feel it (was
            // surprised to hear the news); the subject of both is said with the feeling.
            Clause cause = clause;
            Clause feeling = clauses[k + 1];
            auto own = std::stable_partition(cause.arguments.begin(), cause.arguments.end(), [](const Argument& a) {
                return a.particle != "は" && a.particle != "が" && a.particle != "も";
            });
            feeling.arguments.insert(feeling.arguments.begin(), own, cause.arguments.end());
            cause.arguments.erase(own, cause.arguments.end());
            Append(out, RenderClause(feeling, k == 0, false));
            Append(out, Infinitive(cause, *cause.predicate, true, false));
            ++k;
            continue;
        }
        const bool shared = (previous == Link::Te || previous == Link::Shi) &&
                            std::none_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
                                return a.particle == "が" || a.particle == "は" || a.particle == "も";
                            });
        if (k + 1 < clauses.size() && IsCondition(clause.link))
            out.push_back({clause.happened ? "when" : clause.link == Link::Temo ? "even if" : "if", clause.linkWord});
        afterCondition_ = (previous == Link::Ba || previous == Link::Tara) && !clauses[k - 1].happened;
        // "駅に着いたら電話してください": a condition of what is asked of the listener is the
        // listener's own (if you arrive at the station).
        const Chunk* next = k + 1 < clauses.size() && clauses[k + 1].predicate ? &*clauses[k + 1].predicate : nullptr;
        listenersCondition_ = IsCondition(clause.link) && next && (next->request || next->imperative);
        Append(out, RenderClause(clause, k == 0, shared));
        afterCondition_ = listenersCondition_ = false;
    }
    return out;
}

// Whether clause `k` is what would be good if it came about, before いい alone: "晴れるといい".
bool EnglishGenerator::Builder::Hoped(const std::vector<Clause>& clauses, std::size_t k) const
{
    if (k + 1 >= clauses.size() || !clauses[k].predicate || !clauses[k + 1].predicate ||
        (clauses[k].link != Link::To && clauses[k].link != Link::Quote))
        return false;
    // What is hoped has a subject, or is the weather; an act of no one named is advice instead.
    static const std::set<std::string, std::less<>> kWeatherVerbs = {"晴れる", "降る", "止む", "やむ"};
    // The quote's subject may have been given to いい, as to a verb of saying.
    const Clause& hoped = clauses[k];
    auto subjectOf = [](const Clause& c) {
        return std::any_of(c.arguments.begin(), c.arguments.end(),
                           [](const Argument& a) { return a.particle == "が" || a.particle == "は"; });
    };
    const bool subject = subjectOf(hoped) || subjectOf(clauses[k + 1]);
    const bool onlySubject = std::all_of(clauses[k + 1].arguments.begin(), clauses[k + 1].arguments.end(),
                                         [](const Argument& a) { return a.particle == "が" || a.particle == "は"; });
    const bool weather = !hoped.predicate->content.empty() && kWeatherVerbs.count(W(hoped.predicate->Head()).m.base);
    const Chunk& good = *clauses[k + 1].predicate;
    const bool adjective = good.kind == Chunk::Kind::Adjectival || good.kind == Chunk::Kind::Verbal; // いいです
    return (subject || weather) && adjective && !good.past && !good.negative &&
           !good.question && onlySubject &&
           (kGoodWords.count(W(good.Head()).m.base) > 0 || W(good.Head()).text == "いい"); // the analysis may read 言い
}

// Whether clause `k` is an act in its て form that causes the feeling the next clause, with
// no subject of its own, tells of ("聞いて驚いた", "会えてうれしい").
bool EnglishGenerator::Builder::CausesFeeling(const std::vector<Clause>& clauses, std::size_t k) const
{
    static const std::set<std::string, std::less<>> kFeelings = {"驚く", "喜ぶ", "悲しむ", "がっかりする", "安心する",
                                                                 "うれしい", "嬉しい", "悲しい", "残念"};
    if (k + 1 >= clauses.size() || clauses[k].link != Link::Te || !clauses[k].predicate || !clauses[k + 1].predicate)
        return false;
    const Chunk& act = *clauses[k].predicate;
    const Chunk& feeling = *clauses[k + 1].predicate;
    if (act.kind != Chunk::Kind::Verbal || act.negative || feeling.content.empty() ||
        !kFeelings.count(W(feeling.Head()).m.base))
        return false;
    return std::none_of(clauses[k + 1].arguments.begin(), clauses[k + 1].arguments.end(), [](const Argument& a) {
        return a.particle == "は" || a.particle == "が" || a.particle == "も";
    });
}

// "to V" and the clause's arguments other than its subject and topic, which it takes over.
// With `objectsOnly` it takes only its objects (見に行く: the others belong to 行く).
Pieces EnglishGenerator::Builder::Infinitive(Clause& clause, const Chunk& c, bool definite, bool objectsOnly)
{
    // "友達に会いに行く": the に of a verb that takes it as its object is the infinitive's too.
    const std::string verb = EnglishVerb(c);
    const bool direct = kDirectVerbs.count(verb) > 0;
    auto keep = std::stable_partition(clause.arguments.begin(), clause.arguments.end(), [&](const Argument& a) {
        const bool object = a.particle == "を" || (direct && a.particle == "に");
        return a.particle == "は" || a.particle == "が" || (objectsOnly && !object);
    });
    Pieces text{{"to", -1}, {verb, c.Head()}};
    for (auto a = keep; a != clause.arguments.end(); ++a)
        Append(text, a->adverb ? a->adverbText : Place(a->np, definite, true));
    clause.arguments.erase(keep, clause.arguments.end());
    return text;
}

// A clause of the chunk inside the one being read: the chunk, without its particles, is
// its predicate, and it takes over the arguments read so far but the topic, which stays
// with the outer clause.
EnglishGenerator::Clause EnglishGenerator::Builder::InnerClause(Clause& outer, const Chunk& c) const
{
    Clause inner;
    auto own = std::stable_partition(outer.arguments.begin(), outer.arguments.end(),
                                     [](const Argument& a) { return a.particle == "は"; });
    inner.arguments.assign(std::make_move_iterator(own), std::make_move_iterator(outer.arguments.end()));
    outer.arguments.erase(own, outer.arguments.end());
    inner.predicate = c;
    inner.predicate->particles.clear();
    inner.predicate->particleWords.clear();
    return inner;
}

// "Vた時", "Vる前に", "Vた後で", "Vてから", "Vるまで": a clause before a noun of time, or of
// てから or まで, is a clause of time ("when he came", "after finishing", "until it stops"),
// said after the main clause. Passes the noun.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::TimeClause(Clause& clause,
                                                                              const std::vector<Chunk>& chunks,
                                                                              std::size_t& i)
{
    static const std::map<std::string, std::string, std::less<>> kJoins = {
        {"時", "when"},   {"とき", "when"}, {"ころ", "when"}, {"頃", "when"},    {"前", "before"},
        {"後", "after"}, {"後で", "after"}, {"あと", "after"}, {"まで", "until"}, {"までに", "before"}};
    const Chunk& c = chunks[i];
    if (c.kind == Chunk::Kind::Nominal || !modifiers_.empty())
        return std::nullopt;
    // "宿題を終えてから": from the act done on, what follows comes after it; "彼が来るまでに": by
    // the time he comes, before it.
    const bool teKara = c.link == Link::Te && c.ParticlesAre({"から"});
    const bool byThen = c.ParticlesAre({"まで", "に"});
    // The noun of time read as the clause's own particle ("着いた時"), or as a chunk of its own.
    auto join = teKara   ? kJoins.find("後")
                : byThen ? kJoins.find("までに")
                : !c.particles.empty() && (c.particles.size() == 1 || c.particles.front() != "まで")
                    ? kJoins.find(c.particles.front())
                    : kJoins.end();
    int joinWord = -1; // a noun of time read as a particle keeps no word of its own
    const bool nounAfter = join == kJoins.end() && c.particles.empty() && i + 1 < chunks.size() &&
                           chunks[i + 1].content.size() == 1 && Attributive(chunks, i);
    if (nounAfter) {
        join = kJoins.find(W(chunks[i + 1].Head()).text);
        joinWord = chunks[i + 1].Head();
    }
    if (join == kJoins.end())
        return std::nullopt;
    Clause time = InnerClause(clause, c);
    time.predicate->link = Link::None;
    Pieces text{{join->second, joinWord}};
    // Without a subject of its own, "before" and "after" take the gerund: "before sleeping".
    const bool subject = std::any_of(time.arguments.begin(), time.arguments.end(),
                                     [](const Argument& a) { return a.particle == "が"; });
    const bool beforeOrAfter = join->second == "before" || join->second == "after";
    const bool gerund = beforeOrAfter && !subject && time.predicate->kind == Chunk::Kind::Verbal;
    // Japanese tells the time of the clause from the main clause's; English gives it its own,
    // the main clause's tense: "彼が来てから出発した", we left after he came; "家に帰ったとき、
    // 電話してください", call when you get home.
    if (!gerund)
        time.predicate->past = MainPredicate(chunks, i) && MainPredicate(chunks, i)->past;
    // "彼は若いころ": a person named as the topic before the clause is its subject too, but for
    // what the air or the sky becomes ("暗くなるまで": until it got dark).
    auto topic = std::find_if(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
        return a.particle == "は" && (a.np.pronoun || a.np.human);
    });
    const bool becoming = W(time.predicate->Head()).m.base == "なる" &&
                          std::any_of(time.arguments.begin(), time.arguments.end(), [](const Argument& a) { return a.adverb; });
    if (!gerund && !subject && !becoming && topic != clause.arguments.end()) {
        time.arguments.push_back(Argument{topic->np, "が", false, false, {}});
    } else if (const Chunk* main = MainPredicate(chunks, i);
               !gerund && !subject && !becoming && main && (main->request || main->imperative)) {
        // "家に帰ったら電話してください": what is asked of the listener is timed by the
        // listener's own acts (when you get home).
        NounPhrase you;
        you.head = {{"you", -1}};
        you.proper = you.plural = true; // agrees as "you" does: "you go"
        time.arguments.push_back(Argument{std::move(you), "が", false, false, {}});
    }
    Append(text, gerund ? Gerund(time) : RenderClause(time, false, false));
    if (nounAfter)
        ++i;
    return Argument{{}, "", false, true, std::move(text)};
}

// "雨にもかかわらず", "努力したにもかかわらず": what goes against the main clause without
// stopping it, said after it: in spite of a noun, although a clause. Passes かかわらず.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::InSpiteOf(Clause& clause,
                                                                             const std::vector<Chunk>& chunks,
                                                                             std::size_t& i)
{
    const Chunk& c = chunks[i];
    if (!c.ParticlesAre({"に", "も"}) || c.content.empty() || i + 1 >= chunks.size())
        return std::nullopt;
    const Chunk& next = chunks[i + 1];
    const std::string& base = next.content.empty() ? std::string() : W(next.Head()).m.base;
    if (next.kind != Chunk::Kind::Verbal || !next.negative || (base != "かかわる" && base != "関わる" && base != "拘わる"))
        return std::nullopt;
    Pieces text;
    if (c.kind == Chunk::Kind::Nominal && !c.copula) {
        NounPhrase np = BuildNoun(c);
        AttachModifiers(np);
        text.push_back({"in spite of", next.Head()});
        Append(text, Place(std::move(np), true, true));
    } else if (IsPredicate(c) && modifiers_.empty()) {
        Clause against = InnerClause(clause, c);
        against.predicate->link = Link::None;
        // Without a subject of its own, it has the topic of the clause it goes against.
        const bool subject = std::any_of(against.arguments.begin(), against.arguments.end(),
                                         [](const Argument& a) { return a.particle == "が"; });
        if (const Chunk* topic = subject ? nullptr : LaterTopic(chunks, i + 1)) {
            NounPhrase np = BuildNoun(*topic);
            against.arguments.push_back(Argument{std::move(np), "が", false, false, {}});
        }
        text.push_back({"although", next.Head()});
        Append(text, RenderClause(against, false, false));
    } else {
        return std::nullopt;
    }
    ++i;
    return Argument{{}, "", false, true, std::move(text)};
}

// A person named as the topic of the clause after the chunk at `i` ("…、彼は"), before that
// clause's predicate; null when none is.
const Chunk* EnglishGenerator::Builder::LaterTopic(const std::vector<Chunk>& chunks, std::size_t i) const
{
    constexpr std::size_t kReach = 8;
    for (std::size_t k = i + 1; k < chunks.size() && k <= i + kReach && !IsPredicate(chunks[k]); ++k) {
        const Chunk& c = chunks[k];
        if (c.kind != Chunk::Kind::Nominal || !c.ParticlesAre({"は"}) || c.content.size() != 1)
            continue;
        const SourceWord& w = W(c.Head());
        return w.cls == WordClass::Pronoun || w.kin || w.m.pos2 == "人名" ? &c : nullptr;
    }
    return nullptr;
}

// The predicate that ends the clause the chunk at `i` leads into, looked for only among the
// chunks near it; null when none is.
const Chunk* EnglishGenerator::Builder::MainPredicate(const std::vector<Chunk>& chunks, std::size_t i) const
{
    constexpr std::size_t kReach = 32;
    for (std::size_t k = i + 1; k < chunks.size() && k <= i + kReach; ++k) {
        const Chunk& c = chunks[k];
        if (IsPredicate(c) && c.particles.empty() && c.link != Link::Te && !Attributive(chunks, k))
            return &c;
    }
    return nullptr;
}

// A predicate that ends in か before more of its sentence: a question inside a clause.
bool EnglishGenerator::Builder::AsksInside(const Chunk& c) const
{
    const bool predicate = c.kind == Chunk::Kind::Verbal || c.kind == Chunk::Kind::Adjectival || c.copula;
    return predicate && !c.particles.empty() && c.particles.back() == "か" && (c.link == Link::None || c.goodIf);
}

// "彼が何を言ったのか": a question inside a clause, said as a statement ("what he said"), or
// with "if" ("whether" before どうか) when it has no question word; "VばいいのかWH" is
// "WH to V". It is the object of the clause's verb. Passes どうか.
EnglishGenerator::Argument EnglishGenerator::Builder::EmbeddedQuestion(std::vector<Clause>& clauses,
                                                                     const std::vector<Chunk>& chunks, std::size_t& i)
{
    const Chunk& c = chunks[i];
    Clause question = InnerClause(clauses.back(), c);
    question.embedded = true;
    const bool whether = i + 1 < chunks.size() && !chunks[i + 1].content.empty() &&
                         W(chunks[i + 1].Head()).text == "どう" && chunks[i + 1].Has("か");
    if (whether)
        ++i;
    const std::string& base = W(c.Head()).m.base;
    const bool good = base == "いい" || base == "よい" || base == "良い";
    NounPhrase np;
    np.proper = np.question = true;
    if (c.goodIf) {
        question.predicate->link = Link::None;
        np.head = WhToInfinitive(question);
    } else if (good && question.arguments.empty() && clauses.size() > 1 && clauses[clauses.size() - 2].link == Link::Ba) {
        Clause asked = std::move(clauses[clauses.size() - 2]);
        clauses.erase(clauses.end() - 2);
        np.head = WhToInfinitive(asked);
    } else {
        const bool wh = std::any_of(question.arguments.begin(), question.arguments.end(),
                                    [](const Argument& a) { return a.np.wh; });
        if (!wh)
            np.head.push_back({whether ? "whether" : "if", -1});
        // "行くかどうか": whether to go, when no one is named.
        const Chunk& p = *question.predicate;
        const bool plain = p.kind == Chunk::Kind::Verbal && !p.past && !p.negative && !p.potential && !p.passive &&
                           !p.progressive && !p.want && !p.causative && !p.probable && !p.must && !p.question;
        const bool subject = std::any_of(question.arguments.begin(), question.arguments.end(), [](const Argument& a) {
            return a.particle == "が" || a.particle == "は";
        });
        if (whether && !wh && plain && !subject) {
            Append(np.head, Infinitive(question, p, false, false));
            return Argument{std::move(np), "を", false, false, {}};
        }
        Append(np.head, RenderClause(question, false, false));
    }
    return Argument{std::move(np), "を", false, false, {}};
}

// "彼がそこにいたことを知らなかった": a clause made a noun, with its own subject, before a
// verb of knowing or saying is a "that" clause.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::ThatClause(Clause& clause, const Chunk& c,
                                                                              const Chunk& next)
{
    static const std::set<std::string, std::less<>> kKnowing = {"know", "understand", "forget", "remember", "hear",
                                                                "believe", "say", "think", "notice", "realize"};
    const bool subject = std::any_of(clause.arguments.begin(), clause.arguments.end(),
                                     [](const Argument& a) { return a.particle == "が"; });
    if (!subject || next.kind != Chunk::Kind::Verbal || next.content.empty() || !kKnowing.count(EnglishVerb(next)))
        return std::nullopt;
    Clause known = InnerClause(clause, c);
    known.embedded = true;
    NounPhrase np;
    np.proper = np.question = true;
    np.head.push_back({"that", -1});
    Append(np.head, RenderClause(known, false, false));
    return Argument{std::move(np), "を", false, false, {}};
}

// "どこへ行けば(いいか)": the question word, then "to" and the verb with its other arguments
// ("where to go").
Pieces EnglishGenerator::Builder::WhToInfinitive(Clause& asked)
{
    static const std::set<std::string, std::less<>> kWhAdverbs = {"how", "where", "when", "why"};
    auto isWh = [](const Argument& a) {
        return a.np.wh || (a.adverb && !a.adverbText.empty() && kWhAdverbs.count(a.adverbText.front().text));
    };
    // "どうすればいいか": what one should do is asked with "what" (what to do).
    const bool doing = EnglishVerb(*asked.predicate) == "do";
    Pieces out;
    for (const Argument& a : asked.arguments) {
        if (!isWh(a))
            continue;
        Pieces wh = a.adverb ? a.adverbText : Place(a.np, false, true);
        if (doing && wh.size() == 1 && wh.front().text == "how")
            wh.front().text = "what";
        Append(out, std::move(wh));
    }
    asked.arguments.erase(std::remove_if(asked.arguments.begin(), asked.arguments.end(), isWh), asked.arguments.end());
    Append(out, Infinitive(asked, *asked.predicate, false, false));
    return out;
}

} // namespace jaenlib
