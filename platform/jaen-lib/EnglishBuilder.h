// The English generator's working parts: pieces of English, noun phrases, arguments and
// clauses, and the builder that turns a sentence's chunks into English. Only the
// generator's own files include it.
#pragma once

#include "platform/jaen-lib/EnglishGenerator.h"

#include <optional>
#include <string>
#include <vector>

namespace jaenlib {

using Pieces = std::vector<EnglishPiece>;

inline void Append(Pieces& to, const Pieces& from) { to.insert(to.end(), from.begin(), from.end()); }

// Appends by moving; an empty target takes the other's storage whole.
inline void Append(Pieces& to, Pieces&& from)
{
    if (to.empty())
        to = std::move(from);
    else
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// What follows a noun ("of the cat", relative clauses), kept back to front: a noun
// phrase that takes another as its "of" puts its own words in front of the other's
// without moving them, so a chain of genitives is built in time that grows with its length.
class Tail {
public:
    bool Empty() const { return reversed_.empty(); }

    // Adds the words after what is there.
    void Add(const Pieces& words) { reversed_.insert(reversed_.begin(), words.rbegin(), words.rend()); }

    // Puts the words before what is there.
    void Prefix(const Pieces& words) { reversed_.insert(reversed_.end(), words.rbegin(), words.rend()); }

    // Adds the words and then the other tail after what is there: the other's storage
    // becomes this one's.
    void AddThen(const Pieces& words, Tail&& rest)
    {
        rest.Prefix(words);
        rest.reversed_.insert(rest.reversed_.end(), std::make_move_iterator(reversed_.begin()),
                              std::make_move_iterator(reversed_.end()));
        reversed_ = std::move(rest.reversed_);
    }

    void AppendTo(Pieces& out) const { out.insert(out.end(), reversed_.rbegin(), reversed_.rend()); }

private:
    Pieces reversed_;
};

// A noun phrase before it is placed: its words and what decides its article and agreement.
struct EnglishGenerator::NounPhrase {
    Pieces head;           // modifiers and head noun, no article
    Tail after;            // "of ..." and relative clauses
    bool proper = false;   // takes no article
    bool determined = false; // has a determiner or possessive
    bool identified = false; // a clause with a subject of its own tells which ("the book I bought")
    bool plural = false;
    bool uncountable = false;
    int person = 3;        // 1, 2, 3; 4 for plural pronouns
    const SourceWord* pronoun = nullptr;
    const SourceWord* headWord = nullptr;
    bool wh = false;
    bool only = false;     // a pronoun said with "only" before it
    bool time = false;
    bool vehicle = false;
    bool human = false;    // a pronoun, a name, one's family or a noun with an honorific
    bool question = false; // a question inside the clause ("what he said")
    std::string measure;   // a number and its counter as a modifier ("3-day"), when that is all
    bool counts = false;   // the counter counts what it goes with ("三人の子供": three children)
    bool frequency = false; // how often: "twice", "three times"
    bool floor = false;     // a floor of a building: "on the second floor"
    std::string timePreposition; // "in" a year or month, "on" a day
    int measureWord = -1;
};

struct EnglishGenerator::Argument {
    NounPhrase np;
    std::string particle; // last case particle ("" for none)
    bool also = false;    // も
    bool adverb = false;
    Pieces adverbText;
    std::string preposition = {}; // set by the noun itself ("駅の前で": in front of the station)
};

struct EnglishGenerator::Clause {
    std::vector<Argument> arguments;
    std::optional<Chunk> predicate;
    std::optional<NounPhrase> complement; // for a nominal predicate
    Link link = Link::None;
    int linkWord = -1;
    Pieces connector; // a conjunction before the clause
    bool fragment = false;
    bool embedded = false; // a question inside another clause: said in the order of a statement
    bool happened = false; // a condition of たら or と before a past clause: "when", not "if"
};

class EnglishGenerator::Builder {
public:
    Builder(const EnglishGenerator& g) : g_(g) {}

    Pieces Run(std::vector<Chunk> source);

private:
    std::optional<Pieces> SetExpression() const;
    // What a relative clause leaves out: its subject, its object, or where it happens; a time
    // for an act is said with the infinitive ("time to eat").
    enum class Gap { Subject, Object, Place, Infinitive };

    struct Modifier {
        enum class Kind { Determiner, Genitive, Adjective, Relative, Example, Phrase } kind;
        Pieces text;
        NounPhrase np;
        bool pronounPossessive = false;
        Gap gap = Gap::Object;
    };

    const SourceWord& W(int i) const { return g_.words_[static_cast<std::size_t>(i)]; }
    std::string Opt(std::string_view name) const { return std::string(g_.options_.Effective(name)); }
    const EnglishMorphology& M() const { return g_.morphology_; }

    NounPhrase BuildNoun(const Chunk& c);
    Pieces NumberWords(const Chunk& c, std::size_t& k, NounPhrase& np);
    std::optional<long long> ReadNumber(const Chunk& c, std::size_t& k) const;
    std::optional<NounPhrase> HowTo(const Chunk& c);
    std::optional<Pieces> ManyUnits(const Chunk& c) const;
    std::optional<Pieces> DateWords(const Chunk& c, std::size_t& k, long long value, NounPhrase& np) const;
    void CompoundWithOf(NounPhrase& np) const;
    void AttachModifiers(NounPhrase& np);
    void AttachExample(NounPhrase& np, const NounPhrase& example);
    bool DayPart(NounPhrase& np, const NounPhrase& day) const;
    bool NearSeasonOrDay(NounPhrase& np, const NounPhrase& near) const;
    Pieces Front(NounPhrase&& np, bool definite, bool objectCase) const;
    Pieces Place(NounPhrase np, bool definite, bool objectCase) const;
    Pieces PossessiveOf(const NounPhrase& np) const;
    bool IsPredicate(const Chunk& c) const;
    bool Attributive(const std::vector<Chunk>& chunks, std::size_t i) const;
    // Who does what in one clause and the verb they do it with, worked out part by part.
    struct Roles {
        std::string verb;
        bool objectPredicate = false; // its が-argument is its object ("好き": like)
        bool perceived = false;       // "見える": can see
        Pieces complement;            // the adjective after "be"
        const SourceWord* idiomNoun = nullptr;
        const Argument* superlative = nullptr; // "一番", said by the adjective or "the best"
        const Argument* subject = nullptr;
        const Argument* object = nullptr;
        const Argument* topic = nullptr;
        std::vector<const Argument*> others, times, adverbs, wh, numbers;
        Argument counted;   // the subject or object with its number before it
        Argument possessed; // the subject with its owner before it ("his eyes")
        Argument nobody;    // "anyone" made the subject of a positive verb ("nobody came")
        Pieces durations;
        bool weather = false;
        bool passiveFromObject = false;
        int person = 3;
        bool subjectWh = false;
    };

    Pieces RenderClause(const Clause& clause, bool first, bool subjectShared);
    Roles ChooseVerb(const Clause& clause) const;
    const Argument* Most(const Clause& clause) const;
    static bool WantedWh(const Argument& a, const Roles& r);
    void AssignRoles(const Clause& clause, Roles& r) const;
    void CountNumbers(Roles& r) const;
    bool IsThereIs(const Chunk& pred, const Roles& r) const;
    Pieces ThereIs(const Chunk& pred, const Roles& r);
    void AdjustVerb(const Chunk& pred, Roles& r) const;
    Chunk ShownPredicate(const Clause& clause, Roles& r, bool subjectShared) const;
    bool NoSubjectMood(const Chunk& pred) const;
    bool Offer(const Chunk& pred) const;
    bool Telling(const std::vector<Chunk>& chunks, std::size_t i) const;
    bool WhatIsDone(const std::vector<Argument>& arguments, const Chunk& c) const;
    Argument WhatClause(Clause& clause, const Chunk& c);
    bool MakesHabit(const std::vector<Chunk>& chunks, std::size_t i) const;
    Pieces SubjectText(const Clause& clause, Roles& r, bool first, bool subjectShared);
    bool OfItsKind(const Chunk& pred, const Roles& r) const;
    Pieces Causative(const Chunk& pred, Roles& r) const;
    Pieces PredicateChain(const Clause& clause, const Chunk& shown, Roles& r, Pieces& out, Pieces& front);
    Pieces QuestionWords(const Roles& r) const;
    Pieces PlaceAdverbs(const Chunk& pred, const Roles& r, Pieces& chain) const;
    bool IsHome(const Argument& a) const;
    bool IsDegree(const Pieces& adverb) const;
    bool IsMuchWord(const Argument& a) const;
    void Unowned(NounPhrase& np) const;
    bool MuchOfObject(const Chunk& pred, const Roles& r) const;
    Pieces PrepositionalPhrases(const Chunk& pred, const Roles& r, const Pieces& caused) const;
    Pieces RelativeClause(const Clause& clause, bool subjectGap, bool pluralHead);
    std::string RelativePronoun(const NounPhrase& np, Gap gap) const;
    Gap RelativeGap(const Chunk& pred, const SourceWord& head, bool hasSubject, bool hasObject) const;
    Pieces Gerund(const Clause& clause);
    Pieces VerbChain(const Chunk& pred, const std::string& verb, int verbWord, int person, bool question,
                     bool subjectWh, bool& inverted, Pieces& front);
    std::string Preposition(const Argument& a, const std::string& verb) const;
    Pieces TimePhrase(const Argument& a) const;
    std::string EnglishVerb(const Chunk& c) const;
    std::string SahenVerb(const SourceWord& noun) const;
    std::vector<Chunk> Reshape(std::vector<Chunk> chunks);
    Pieces Infinitive(Clause& clause, const Chunk& c, bool definite, bool objectsOnly);
    std::optional<Argument> PositionArgument(const Chunk& c, const std::string& particle);
    std::optional<Argument> TimeOfNoun(Clause& clause, const std::vector<Chunk>& chunks, std::size_t i);
    std::optional<Argument> WhenOneWas(Clause& clause, const std::vector<Chunk>& chunks, std::size_t i, bool asParticle);
    bool IsNumber(const NounPhrase& np) const;
    bool IsDuration(const NounPhrase& np) const;
    void Count(NounPhrase& np, const NounPhrase& number) const;
    NounPhrase Generic(NounPhrase np) const;
    void Only(NounPhrase& np) const;
    void HowMany(NounPhrase& np, int word) const;
    bool AskHowMany(Argument& counted, int word) const;
    const SourceWord* IdiomNoun(const Clause& clause, const Chunk& pred) const;
    void AdjectiveIdiom(const Clause& clause, EnglishPiece& adjective) const;
    std::string Height(const SourceWord& adjective, const SourceWord& noun, const std::string& english) const;
    std::string Comparative(const std::string& adjective) const;
    std::string Superlative(const std::string& adjective) const;
    void LinkClauses(std::vector<Clause>& clauses) const;
    Pieces RenderClauses(const std::vector<Clause>& clauses);
    bool CausesFeeling(const std::vector<Clause>& clauses, std::size_t k) const;
    bool Hoped(const std::vector<Clause>& clauses, std::size_t k) const;
    bool AsksInside(const Chunk& c) const;
    const Chunk* MainPredicate(const std::vector<Chunk>& chunks, std::size_t i) const;
    const Chunk* LaterTopic(const std::vector<Chunk>& chunks, std::size_t i) const;
    std::optional<Argument> InSpiteOf(Clause& clause, const std::vector<Chunk>& chunks, std::size_t& i);
    std::optional<Argument> TimeClause(Clause& clause, const std::vector<Chunk>& chunks, std::size_t& i);
    Argument EmbeddedQuestion(std::vector<Clause>& clauses, const std::vector<Chunk>& chunks, std::size_t& i);
    Pieces WhToInfinitive(Clause& asked);
    std::optional<Argument> ThatClause(Clause& clause, const Chunk& c, const Chunk& next);
    Clause InnerClause(Clause& outer, const Chunk& c) const;
    void Capitalise(Pieces& out) const;
    static void Contract(Pieces& out);
    void MoreAsComparative(Pieces& out) const;
    void MuchBeforeComparative(Pieces& out) const;
    void GivenToSpeaker(const Chunk& pred, const Roles& r, Pieces& out) const;
    void OwnSelf(Pieces& out, std::size_t from, const std::string& subject, int person) const;
    bool Thanks(std::vector<Clause>& clauses, const std::vector<Chunk>& chunks, std::size_t i);
    std::vector<Chunk> JoinDoneVerbalNouns(std::vector<Chunk> chunks) const;
    std::vector<Chunk> MarkResults(std::vector<Chunk> chunks) const;
    std::vector<Chunk> MannerOfGoing(std::vector<Chunk> chunks) const;
    std::vector<Chunk> JoinListedActs(std::vector<Chunk> chunks) const;
    static bool IsInstitutionAfter(const NounPhrase& np, std::string_view preposition);
    bool Voice(const Chunk& pred, Pieces& chain) const;
    bool Aspect(const Chunk& pred, const std::string& verb, int verbWord, Pieces& chain) const;

    const EnglishGenerator& g_;
    std::vector<Modifier> modifiers_;
    std::string lastSubject_;
    bool lastSubjectTopic_ = false;
    int lastPerson_ = 1;
    bool title_ = false;      // a title or list item: no closing mark
    bool afterCondition_ = false; // the clause follows a condition of ば or たら
    bool pairedAlso_ = false;     // the noun ends a pair joined by も ("肉も魚も")
    int howMany_ = -1;            // the 何 of "何冊の" before the noun it asks the number of
    bool listenersCondition_ = false; // the clause is a condition of a request to the listener
    std::string listMode_;    // a list item's verb: "imperative" or "gerund"; "" for none
};

} // namespace jaenlib
