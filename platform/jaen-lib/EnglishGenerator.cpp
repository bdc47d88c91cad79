#include "platform/jaen-lib/EnglishGenerator.h"

#include "platform/jaen-lib/Lexicon.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>

namespace jaenlib {
namespace {

using Pieces = std::vector<EnglishPiece>;

// Predicates whose が-argument is their object ("XはYが好き" → "X likes Y").
const std::map<std::string, std::string, std::less<>> kObjectPredicates = {
    {"好き", "like"},      {"大好き", "love"},  {"嫌い", "hate"},       {"欲しい", "want"},
    {"上手", "be good at"}, {"下手", "be bad at"}, {"得意", "be good at"}, {"苦手", "be bad at"},
    {"分かる", "understand"}, {"わかる", "understand"}, {"要る", "need"}};

const std::array<const char*, 11> kSmallNumbers = {"zero", "one", "two",   "three", "four", "five",
                                                   "six",  "seven", "eight", "nine",  "ten"};

const std::set<std::string, std::less<>> kMotionVerbs = {"go", "come", "go home", "return", "arrive", "enter",
                                                         "run", "walk", "fly", "move", "send", "get"};
const std::set<std::string, std::less<>> kStativeVerbs = {"know", "live", "have", "like", "understand", "want",
                                                          "need", "be", "own", "belong", "resemble", "think"};
// Verbs that take their に-argument without a preposition: "answer the question".
const std::set<std::string, std::less<>> kDirectVerbs = {"become", "meet", "ride", "call", "answer", "visit", "enter",
                                                         "marry", "pass", "attend", "obey", "resemble", "approach",
                                                         "notice"};
// Verbs whose に-argument is what they take part in: "take part in the meeting".
const std::set<std::string, std::less<>> kInVerbs = {"take part", "participate", "succeed", "believe", "join in"};
// Verbs with a preposition of their own before their に-argument: "arrive at the station".
const std::map<std::string, std::string, std::less<>> kVerbPrepositions = {
    {"arrive", "at"}, {"sit", "on"}, {"sit down", "on"}, {"stay", "at"}, {"be late", "for"}, {"be interested", "in"}};
// Verbs whose に-argument is where: "live in Tokyo".
const std::set<std::string, std::less<>> kLocationVerbs = {"be", "live", "stay", "remain", "exist", "sit", "stand"};
const std::set<std::string, std::less<>> kSports = {"soccer", "baseball", "tennis", "basketball", "golf", "volleyball",
                                                    "football", "rugby", "table tennis", "badminton"};
const std::set<std::string, std::less<>> kInstruments = {"piano", "guitar", "violin", "drums", "flute", "trumpet",
                                                         "cello", "harp", "organ"};
const std::set<std::string, std::less<>> kFrequencyAdverbs = {"always", "often", "sometimes", "already",
                                                              "usually", "never", "still", "also"};
const std::set<std::string, std::less<>> kVehicles = {"car", "bus", "train", "taxi", "bicycle", "plane", "airplane",
                                                      "subway", "ship", "boat", "bike", "telephone", "phone"};
// Places where English is "at" rather than "in": "meet at the station".
const std::set<std::string, std::less<>> kPointPlaces = {"station", "airport", "school", "office", "party",
                                                         "meeting", "door", "corner", "desk", "table",
                                                         "entrance", "gate", "bus stop", "counter", "home"};
// Places that English says as adverbs, without a preposition or an article: "play outside".
const std::set<std::string, std::less<>> kAdverbialPlaces = {"outside", "inside", "abroad", "upstairs", "downstairs",
                                                             "overseas"};
const std::set<std::string, std::less<>> kReflexives = {"myself", "oneself", "yourself", "himself", "herself",
                                                        "themselves", "ourselves"};
// Places that English names by what is done there, without an article after a
// preposition: "go to school", "at work".
const std::set<std::string, std::less<>> kInstitutions = {"school", "church", "bed", "work", "class", "college"};
// Nouns of place after の that English says with a preposition: "駅の前で", in front of the
// station.
const std::map<std::string, std::string, std::less<>> kPositions = {
    {"前", "in front of"}, {"後ろ", "behind"}, {"上", "on"},          {"下", "under"},      {"中", "in"},
    {"横", "beside"},      {"隣", "next to"}, {"近く", "near"},       {"外", "outside"},    {"周り", "around"},
    {"向こう", "across"},  {"間", "between"}, {"そば", "near"},       {"側", "near"}};
// "XがADJ" that English says with one adjective: "背が高い", tall.
const std::map<std::pair<std::string, std::string>, std::string> kAdjectiveIdioms = {
    {{"背", "高い"}, "tall"}, {{"背", "低い"}, "short"}, {{"頭", "いい"}, "smart"}, {{"頭", "良い"}, "smart"},
    {{"気分", "悪い"}, "sick"}};
// "XがV" and "XをV" that English says with a verb of its own: "お腹が空く", be hungry.
const std::map<std::pair<std::string, std::string>, std::string> kVerbIdioms = {
    {{"お腹", "空く"}, "be hungry"},  {{"お腹", "すく"}, "be hungry"}, {{"腹", "減る"}, "be hungry"},
    {{"喉", "渇く"}, "be thirsty"},   {{"のど", "渇く"}, "be thirsty"}, {{"風邪", "ひく"}, "catch a cold"},
    {{"風邪", "引く"}, "catch a cold"}, {{"気", "つく"}, "notice"},       {{"気", "付く"}, "notice"}};
// Verbs whose subject is the weather: "it rains".
const std::set<std::string, std::less<>> kImpersonalVerbs = {"rain", "snow", "clear up", "get dark", "get light",
                                                             "thunder"};
// Falling weather: "雨が降る" is "it rains".
const std::map<std::string, std::string, std::less<>> kFallingWeather = {{"rain", "rain"}, {"snow", "snow"}};
const std::set<std::string, std::less<>> kFutureTimes = {"tomorrow", "next week", "next month", "next year",
                                                         "the day after tomorrow", "tonight", "this evening"};
const std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

bool IsMonth(std::string_view english) { return std::find(kMonths.begin(), kMonths.end(), english) != kMonths.end(); }

// English determiners: the words a noun phrase takes in place of its article.
const std::set<std::string, std::less<>> kDeterminers = {
    "the",  "this",  "that",    "these", "those",   "such", "such a", "same", "the same", "every", "all",
    "each", "some",  "any",     "another", "other", "certain", "a certain", "which", "what", "what kind of",
    "no",   "my",    "your",    "his",   "her",     "its",  "our",    "their", "a", "an"};

// Verbs of liking, whose objects stand for their kind: "I like dogs".
const std::set<std::string, std::less<>> kLiking = {"like", "love", "hate"};

// Adverbs that put a present verb in the future: "すぐ来ます", will come soon.
const std::set<std::string, std::less<>> kFutureAdverbs = {"soon", "later", "someday", "next time"};

const std::set<std::string, std::less<>> kHonorificSuffixes = {"さん", "様", "さま", "君", "くん", "ちゃん", "氏"};

std::string FullWidthToAscii(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // U+FF01..U+FF5E are EF BC 81..EF BD 9E
        if (c == 0xEF && i + 2 < s.size()) {
            auto b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
            unsigned code = ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu) | 0xF000u;
            if (code >= 0xFF01 && code <= 0xFF5E) {
                out += static_cast<char>(code - 0xFF01 + 0x21);
                i += 3;
                continue;
            }
        }
        if (s.compare(i, 3, "\xE3\x80\x80") == 0) { // U+3000
            out += ' ';
            i += 3;
            continue;
        }
        out += s[i++];
    }
    return out;
}

bool EndsInPreposition(std::string_view verb)
{
    static const std::set<std::string, std::less<>> kPrepositions = {"at", "to", "in", "on", "into", "onto", "for",
                                                                      "with", "from", "about"};
    std::size_t space = verb.rfind(' ');
    return space != std::string_view::npos && kPrepositions.count(verb.substr(space + 1)) > 0;
}

// The value of kanji numerals ("三十五" 35, "二千" 2000, "一〇〇" 100); none for other text.
std::optional<long long> KanjiNumber(const std::u16string& text)
{
    static const std::u16string kDigits = u"〇一二三四五六七八九";
    static const std::map<char16_t, long long> kUnits = {{u'十', 10}, {u'百', 100}, {u'千', 1000}};
    bool units = false;
    for (char16_t c : text) {
        if (kDigits.find(c) == std::u16string::npos && !kUnits.count(c) && c != u'万')
            return std::nullopt;
        units = units || kDigits.find(c) == std::u16string::npos;
    }
    long long total = 0, section = 0, digit = 0;
    for (char16_t c : text) {
        std::size_t d = kDigits.find(c);
        if (d != std::u16string::npos) {
            digit = units ? static_cast<long long>(d) : digit * 10 + static_cast<long long>(d);
        } else if (c == u'万') {
            total += (section + digit) * 10000;
            section = digit = 0;
        } else {
            section += (digit ? digit : 1) * kUnits.at(c);
            digit = 0;
        }
    }
    return text.empty() ? std::nullopt : std::optional<long long>(total + section + digit);
}

// The value of a number in kanji numerals or in ASCII or full-width digits; none for
// other text.
std::optional<long long> NumberValue(const std::string& text)
{
    if (std::optional<long long> kanji = KanjiNumber(text::FromUtf8(text)))
        return kanji;
    const std::string ascii = FullWidthToAscii(text);
    long long value = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

// The verb of a gerund or of a phrase that starts with one: "cooking", cook; "shopping",
// shop; "studying abroad", study abroad; "" for other words.
std::string VerbOfGerund(const std::string& gloss)
{
    const std::size_t space = gloss.find(' ');
    const std::string first = gloss.substr(0, space);
    if (first.size() <= 6 || !first.ends_with("ing"))
        return "";
    std::string verb = first.substr(0, first.size() - 3);
    const std::size_t n = verb.size();
    if (verb[n - 1] == verb[n - 2] && std::string_view("aeiouls").find(verb[n - 1]) == std::string_view::npos)
        verb.pop_back();
    return verb + (space == std::string::npos ? "" : gloss.substr(space));
}

std::string Capitalised(std::string s)
{
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

std::vector<std::string> SplitBar(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        parts.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            return parts;
        start = bar + 1;
    }
}

void Append(Pieces& to, const Pieces& from) { to.insert(to.end(), from.begin(), from.end()); }

// Appends by moving; an empty target takes the other's storage whole.
void Append(Pieces& to, Pieces&& from)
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

// The case particle of a noun chunk: "には" is "に", "では" is "で", "にも" is "に"; a lone
// "は" or "も" stays the topic; the genitive "の" and focus particles ("だけ") are left out.
std::string CaseParticle(const Chunk& c)
{
    static const std::set<std::string, std::less<>> kFocus = {"の", "など", "だけ", "ばかり", "ほど",
                                                             "くらい", "ぐらい", "さえ", "こそ"};
    std::vector<std::string> particles;
    for (const std::string& p : c.particles) {
        if (!kFocus.count(p))
            particles.push_back(p);
    }
    if (particles.size() > 1 && (particles.back() == "は" || particles.back() == "も"))
        particles.pop_back();
    std::string joined;
    for (const std::string& p : particles)
        joined += p;
    return joined;
}

} // namespace

// A noun phrase before it is placed: its words and what decides its article and agreement.
struct EnglishGenerator::NounPhrase {
    Pieces head;           // modifiers and head noun, no article
    Tail after;            // "of ..." and relative clauses
    bool proper = false;   // takes no article
    bool determined = false; // has a determiner or possessive
    bool plural = false;
    bool uncountable = false;
    int person = 3;        // 1, 2, 3; 4 for plural pronouns
    const SourceWord* pronoun = nullptr;
    const SourceWord* headWord = nullptr;
    bool wh = false;
    bool time = false;
    bool vehicle = false;
    bool human = false;    // a pronoun, a name, one's family or a noun with an honorific
    bool question = false; // a question inside the clause ("what he said")
    std::string measure;   // a number and its counter as a modifier ("3-day"), when that is all
    bool counts = false;   // the counter counts what it goes with ("三人の子供": three children)
    bool frequency = false; // how often: "twice", "three times"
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
};

class EnglishGenerator::Builder {
public:
    Builder(const EnglishGenerator& g) : g_(g) {}

    Pieces Run(const std::vector<Chunk>& source);

private:
    // What a relative clause leaves out: its subject, its object, or where it happens.
    enum class Gap { Subject, Object, Place };

    struct Modifier {
        enum class Kind { Determiner, Genitive, Adjective, Relative, Example } kind;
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
    std::optional<Pieces> DateWords(const Chunk& c, std::size_t& k, long long value, NounPhrase& np) const;
    void CompoundWithOf(NounPhrase& np) const;
    void AttachModifiers(NounPhrase& np);
    void AttachExample(NounPhrase& np, const NounPhrase& example);
    Pieces Front(NounPhrase&& np, bool definite, bool objectCase) const;
    Pieces Place(NounPhrase np, bool definite, bool objectCase) const;
    Pieces PossessiveOf(const NounPhrase& np);
    bool IsPredicate(const Chunk& c) const;
    bool Attributive(const std::vector<Chunk>& chunks, std::size_t i) const;
    // Who does what in one clause and the verb they do it with, worked out part by part.
    struct Roles {
        std::string verb;
        bool objectPredicate = false; // its が-argument is its object ("好き": like)
        Pieces complement;            // the adjective after "be"
        const SourceWord* idiomNoun = nullptr;
        const Argument* subject = nullptr;
        const Argument* object = nullptr;
        const Argument* topic = nullptr;
        std::vector<const Argument*> others, times, adverbs, wh, numbers;
        Argument counted; // the subject or object with its number before it
        Pieces durations;
        bool weather = false;
        bool passiveFromObject = false;
        int person = 3;
        bool subjectWh = false;
    };

    Pieces RenderClause(const Clause& clause, bool first, bool subjectShared);
    Roles ChooseVerb(const Clause& clause) const;
    void AssignRoles(const Clause& clause, Roles& r) const;
    void CountNumbers(Roles& r) const;
    bool IsThereIs(const Chunk& pred, const Roles& r) const;
    Pieces ThereIs(const Chunk& pred, const Roles& r);
    void AdjustVerb(const Chunk& pred, Roles& r) const;
    Chunk ShownPredicate(const Clause& clause, Roles& r, bool subjectShared) const;
    bool NoSubjectMood(const Chunk& pred) const;
    Pieces SubjectText(const Clause& clause, Roles& r, bool first, bool subjectShared);
    Pieces Causative(const Chunk& pred, Roles& r) const;
    Pieces PredicateChain(const Clause& clause, const Chunk& shown, Roles& r, Pieces& out, Pieces& front);
    Pieces QuestionWords(const Roles& r) const;
    Pieces PlaceAdverbs(const Chunk& pred, const Roles& r, Pieces& chain) const;
    bool IsHome(const Argument& a) const;
    bool IsDegree(const Pieces& adverb) const;
    Pieces PrepositionalPhrases(const Chunk& pred, const Roles& r, const Pieces& caused) const;
    Pieces RelativeClause(const Clause& clause, bool subjectGap);
    std::string RelativePronoun(const NounPhrase& np, Gap gap) const;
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
    bool IsNumber(const NounPhrase& np) const;
    bool IsDuration(const NounPhrase& np) const;
    void Count(NounPhrase& np, const NounPhrase& number) const;
    NounPhrase Generic(NounPhrase np) const;
    const SourceWord* IdiomNoun(const Clause& clause, const Chunk& pred) const;
    void AdjectiveIdiom(const Clause& clause, EnglishPiece& adjective) const;
    std::string Comparative(const std::string& adjective) const;
    void LinkClauses(std::vector<Clause>& clauses) const;
    Pieces RenderClauses(const std::vector<Clause>& clauses);
    bool AsksInside(const Chunk& c) const;
    std::optional<Argument> TimeClause(Clause& clause, const std::vector<Chunk>& chunks, std::size_t& i);
    Argument EmbeddedQuestion(std::vector<Clause>& clauses, const std::vector<Chunk>& chunks, std::size_t& i);
    Pieces WhToInfinitive(Clause& asked);
    void Capitalise(Pieces& out) const;
    bool Voice(const Chunk& pred, Pieces& chain) const;
    bool Aspect(const Chunk& pred, const std::string& verb, int verbWord, Pieces& chain) const;

    const EnglishGenerator& g_;
    std::vector<Modifier> modifiers_;
    std::string lastSubject_;
    bool lastSubjectTopic_ = false;
    int lastPerson_ = 1;
    bool title_ = false;      // a title or list item: no closing mark
    std::string listMode_;    // a list item's verb: "imperative" or "gerund"; "" for none
};

// The verb a verbal noun makes with する: the user's own "to ..." translation, the verb of
// the language data, a "to ..." candidate, or a noun in "-ment" without it; "" when none.
std::string EnglishGenerator::Builder::SahenVerb(const SourceWord& noun) const
{
    if (noun.english.starts_with("to "))
        return noun.english.substr(3);
    if (noun.tag.starts_with("(u") || noun.tag.starts_with("(t"))
        return "";
    if (const std::string* verb = M().Data().SahenVerb(noun.text))
        return *verb;
    for (const Candidate& c : noun.candidates) {
        if (c.text.starts_with("to "))
            return c.text.substr(3);
    }
    const std::string& gloss = noun.english;
    if (std::string verb = VerbOfGerund(gloss); !verb.empty())
        return verb;
    if (gloss.empty() || gloss.find(' ') != std::string::npos)
        return "";
    if (gloss.size() > 7 && gloss.ends_with("ment"))
        return gloss.substr(0, gloss.size() - 4);
    // A word with none of the endings that make nouns is used as a verb too: "arrest".
    static const std::array<std::string_view, 12> kNounEndings = {"tion", "sion", "ment", "ness", "ity", "ance",
                                                                  "ence", "ure",  "ory",  "ism",  "ship", "al"};
    const bool nounOnly = std::any_of(kNounEndings.begin(), kNounEndings.end(),
                                  [&](std::string_view ending) { return gloss.ends_with(ending); });
    return nounOnly ? "" : gloss;
}

std::string EnglishGenerator::Builder::EnglishVerb(const Chunk& c) const
{
    const SourceWord& head = W(c.Head());
    if (c.sahenVerb >= 0 && !head.fromDictionary)
        return head.english;
    if (c.sahenVerb >= 0) {
        std::string verb = SahenVerb(head);
        if (Opt("TRAN_SAHEN") == "noun" || verb.empty())
            return "do " + head.english;
        return verb;
    }
    if (head.m.base == "ない")
        return "be"; // the negative of ある
    if (head.english.empty())
        return head.m.base;
    if (head.english.starts_with("be able to "))
        return head.english.substr(11);
    return head.english;
}

Pieces EnglishGenerator::Builder::NumberWords(const Chunk& c, std::size_t& k, NounPhrase& np)
{
    const int first = c.content[k];
    auto numberWord = [&](const SourceWord& w) { // "二つ": a number word of the core lexicon
        return w.tag == TagOf(kSystemTagKey) && !w.english.empty() && std::isalpha(static_cast<unsigned char>(w.english[0])) &&
               !NumberValue(w.text);
    };
    std::string digits;
    std::optional<long long> value;
    if (numberWord(W(first))) {
        digits = W(first).english;
        ++k;
    } else {
        value = ReadNumber(c, k);
        digits = !value ? FullWidthToAscii(W(first).text)
                 : *value <= 10 ? kSmallNumbers[static_cast<std::size_t>(*value)] : std::to_string(*value);
    }
    if (value && k < c.content.size()) {
        if (std::optional<Pieces> date = DateWords(c, k, *value, np))
            return *date;
    }
    Pieces out{{digits, first}};
    if (k < c.content.size()) {
        if (const CounterWords* counter = M().Data().Counter(W(c.content[k]).text)) {
            const bool one = digits == "1" || digits == "one";
            const std::string& unit = W(c.content[k]).text;
            np.frequency = unit == "回" || unit == "度";
            if (np.frequency && (one || digits == "two")) // "一度": once; "二回": twice
                out = {{one ? "once" : "twice", first}};
            else if (!counter->plural.empty())
                out.push_back({one ? counter->singular : counter->plural, c.content[k]});
            np.measure = digits + (Opt("ENGM_COMPN") == "space" ? " " : "-") + counter->singular;
            np.measureWord = first;
            // Counters of people and of things count the noun they go with ("三人の子供":
            // three children); the others measure it ("三日の旅": a three-day trip).
            np.counts = counter->plural.empty() || counter->singular == "person";
            ++k;
        }
    }
    // "三年前": three years ago.
    if (k < c.content.size() && (W(c.content[k]).text == "前" || W(c.content[k]).text == "後")) {
        out.push_back({W(c.content[k]).text == "前" ? "ago" : "later", c.content[k]});
        np.time = true;
        np.measure.clear();
        ++k;
    }
    // "三年ぶりに": for the first time in three years.
    if (k < c.content.size() && W(c.content[k]).text == "ぶり" && out.size() > 1) {
        if (out.front().text == "one" || out.front().text == "1")
            out.front().text = "a";
        out.insert(out.begin(), {"for the first time in", c.content[k]});
        np.time = true;
        np.measure.clear();
        ++k;
    }
    return out;
}

// The value of the digits or kanji numerals from `k` on, which it passes; none when they
// are no number.
std::optional<long long> EnglishGenerator::Builder::ReadNumber(const Chunk& c, std::size_t& k) const
{
    std::string text;
    const std::size_t start = k;
    while (k < c.content.size() && W(c.content[k]).cls == WordClass::Number &&
           (k == start || NumberValue(W(c.content[k]).text) || W(c.content[k]).text == "万"))
        text += W(c.content[k++]).text;
    return NumberValue(text);
}

// A year ("1998年": in 1998), a month ("四月": in April) or a day of a month ("12月25日":
// on December 25), when the number is one; the words after the number are passed.
std::optional<Pieces> EnglishGenerator::Builder::DateWords(const Chunk& c, std::size_t& k, long long value,
                                                           NounPhrase& np) const
{
    const std::string& unit = W(c.content[k]).text;
    const int first = c.content[k - 1];
    const bool afterMonth = !np.head.empty() && IsMonth(np.head.back().text);
    Pieces out;
    if (unit == "年" && value >= 1000) {
        out.push_back({std::to_string(value), first});
        np.timePreposition = "in";
    } else if (unit == "日" && afterMonth && value <= 31) {
        out.push_back({std::to_string(value), first});
        np.timePreposition = "on";
    } else if (unit == "月" && value >= 1 && value <= 12) {
        out.push_back({std::string(kMonths[static_cast<std::size_t>(value - 1)]), first});
        np.timePreposition = "in";
        std::size_t day = k + 1;
        std::optional<long long> date = day < c.content.size() ? ReadNumber(c, day) : std::nullopt;
        if (date && day < c.content.size() && W(c.content[day]).text == "日") {
            out.push_back({std::to_string(*date), c.content[day - 1]});
            np.timePreposition = "on";
            k = day;
        }
    } else {
        return std::nullopt;
    }
    ++k;
    np.time = true;
    return out;
}

EnglishGenerator::NounPhrase EnglishGenerator::Builder::BuildNoun(const Chunk& c)
{
    NounPhrase np;
    for (std::size_t k = 0; k < c.content.size();) {
        const SourceWord& w = W(c.content[k]);
        int index = c.content[k];
        if (w.cls == WordClass::Number) {
            Append(np.head, NumberWords(c, k, np));
            np.proper = true;
            continue;
        }
        np.measure.clear();
        ++k;
        if (w.cls == WordClass::Prefix)
            continue;
        if (w.cls == WordClass::Suffix) {
            if (w.text == "たち" || w.text == "達" || w.text == "ら")
                np.plural = true;
            else if (kHonorificSuffixes.count(w.text))
                np.human = true;
            else if (!w.english.empty())
                np.head.push_back({w.english, index});
            continue;
        }
        np.headWord = &w;
        np.human = np.human || w.kin || w.m.pos2 == "人名";
        switch (w.cls) {
        case WordClass::Pronoun:
            if (w.english.find('|') != std::string::npos) {
                np.pronoun = &w;
                np.proper = true;
                std::string person = SplitBar(w.english).back();
                np.person = person == "1" ? 1 : person == "2" ? 2 : person == "p" ? 4 : 3;
                continue;
            }
            break;
        case WordClass::ProperNoun:
        case WordClass::Protected:
        case WordClass::Place:
            np.proper = true;
            break;
        case WordClass::Time:
            np.proper = np.time = true;
            break;
        case WordClass::Wh:
            np.proper = np.wh = true;
            break;
        default:
            break;
        }
        std::string english = w.english.empty() ? w.text : w.english;
        np.proper = np.proper || kAdverbialPlaces.count(english) > 0 || kReflexives.count(english) > 0;
        if (IsMonth(english)) {
            np.proper = np.time = true;
            np.timePreposition = "in";
        }
        if (w.cls == WordClass::Noun || w.cls == WordClass::SahenNoun || w.cls == WordClass::NaAdjective)
            np.uncountable = g_.morphology_.Plural(english) == english;
        np.vehicle = kVehicles.count(english) > 0;
        np.head.push_back({english, index});
    }
    if (np.plural && !np.head.empty() && !np.pronoun)
        np.head.back().text = M().Plural(np.head.back().text);
    if (Opt("TRAN_RENGO") == "of")
        CompoundWithOf(np);
    return np;
}

// A compound of common nouns as "the last of the others": "problem of school" (TRAN_RENGO).
void EnglishGenerator::Builder::CompoundWithOf(NounPhrase& np) const
{
    const bool nouns = np.head.size() > 1 && !np.proper && std::all_of(np.head.begin(), np.head.end(), [&](const EnglishPiece& p) {
        return p.word >= 0 && (W(p.word).cls == WordClass::Noun || W(p.word).cls == WordClass::SahenNoun);
    });
    if (!nouns)
        return;
    Pieces head{np.head.back(), {"of", -1}};
    head.insert(head.end(), np.head.begin(), np.head.end() - 1);
    np.head = std::move(head);
}

// Puts the waiting modifiers (determiners, adjectives, genitives, relative clauses) on a
// noun phrase.
void EnglishGenerator::Builder::AttachModifiers(NounPhrase& np)
{
    Pieces before;
    for (Modifier& m : modifiers_) {
        switch (m.kind) {
        case Modifier::Kind::Determiner:
            Append(before, std::move(m.text));
            np.determined = true;
            break;
        case Modifier::Kind::Adjective:
            Append(before, m.text);
            break;
        case Modifier::Kind::Genitive:
            if (!m.np.measure.empty() && m.np.counts) {
                Count(np, m.np);
            } else if (!m.np.measure.empty()) {
                before.push_back({m.np.measure, m.np.measureWord});
            } else if (m.np.pronoun || (m.np.proper && !m.np.time && !m.np.wh)) {
                Pieces possessive = PossessiveOf(m.np);
                before.insert(before.begin(), possessive.begin(), possessive.end());
                np.determined = true;
            } else if (m.np.time) {
                Append(before, m.np.head);
            } else {
                Pieces of{{"of", -1}};
                Append(of, Front(std::move(m.np), true, true));
                np.after.AddThen(of, std::move(m.np.after));
            }
            break;
        case Modifier::Kind::Relative:
            m.text.insert(m.text.begin(), {RelativePronoun(np, m.gap), -1});
            np.after.Add(m.text);
            break;
        case Modifier::Kind::Example:
            AttachExample(np, m.np);
            break;
        }
    }
    Append(before, std::move(np.head));
    np.head = std::move(before);
    if (np.headWord && np.headWord->kin && !np.determined && !np.pronoun) {
        np.head.insert(np.head.begin(), {"my", -1});
        np.determined = true;
    }
    modifiers_.clear();
}

// "AなどのB": the examples follow the noun, which stands for its kind ("fruits such as
// apples").
void EnglishGenerator::Builder::AttachExample(NounPhrase& np, const NounPhrase& example)
{
    static const std::map<std::string, std::string, std::less<>> kJoins = {
        {"such_as", "such as"}, {"like", "like"}, {"including", "including"}};
    Pieces examples{{kJoins.at(Opt("GENE_NADONO")), -1}};
    Append(examples, example.head);
    if (examples.size() > 1 && !example.proper && !example.plural && !example.uncountable)
        examples.back().text = M().Plural(examples.back().text);
    np.after.Prefix(examples);
    if (!np.head.empty() && !np.proper && !np.plural && !np.uncountable) {
        np.head.back().text = M().Plural(np.head.back().text);
        np.plural = true;
    }
}

Pieces EnglishGenerator::Builder::PossessiveOf(const NounPhrase& np)
{
    if (np.pronoun) {
        std::vector<std::string> forms = SplitBar(np.pronoun->english);
        return {{forms.size() > 2 ? forms[2] : forms[0] + "'s", static_cast<int>(np.pronoun - g_.words_.data())}};
    }
    Pieces out = np.head;
    if (!out.empty())
        out.back().text += "'s";
    return out;
}

// The noun phrase without its tail: the head with its article (GENE_ARTCL), or the pronoun
// in its case. The head's words are moved.
Pieces EnglishGenerator::Builder::Front(NounPhrase&& np, bool definite, bool objectCase) const
{
    Pieces out;
    if (np.pronoun) {
        std::vector<std::string> forms = SplitBar(np.pronoun->english);
        out.push_back({objectCase && forms.size() > 1 ? forms[1] : forms[0], static_cast<int>(np.pronoun - g_.words_.data())});
        return out;
    }
    std::string mode = Opt("GENE_ARTCL");
    if (!np.proper && !np.determined && !np.head.empty() && mode != "none") {
        if (definite || mode == "the")
            out.push_back({"the", -1});
        else if (!np.plural && !np.uncountable && !title_)
            out.push_back({std::string(EnglishMorphology::IndefiniteArticle(np.head.front().text)), -1});
    }
    Append(out, std::move(np.head));
    return out;
}

// The whole noun phrase: its front and its tail.
Pieces EnglishGenerator::Builder::Place(NounPhrase np, bool definite, bool objectCase) const
{
    Pieces out = Front(std::move(np), definite, objectCase);
    np.after.AppendTo(out);
    return out;
}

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

std::string EnglishGenerator::Builder::Preposition(const Argument& a, const std::string& verb) const
{
    if (!a.preposition.empty())
        return a.preposition;
    const std::string& p = a.particle;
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
        return "from";
    if (p == "まで")
        return a.np.time ? "until" : "to";
    if (p == "と")
        return "with";
    if (p == "より")
        return "than";
    if (p == "について")
        return "about";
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

// The passive (TRAN_SARETA: a past passive as "was done" or "has been done"); true when the
// chain now starts with the perfect's "have".
bool EnglishGenerator::Builder::Voice(const Chunk& pred, Pieces& chain) const
{
    if (!pred.passive)
        return false;
    chain.front().text = M().Participle(chain.front().text);
    const bool perfect = pred.past && Opt("TRAN_SARETA") == "perfect";
    chain.insert(chain.begin(), {perfect ? "been" : "be", -1});
    if (perfect)
        chain.insert(chain.begin(), {"have", -1});
    return perfect;
}

// ている: the state a change of state has reached (TRAN_TEIRU_PF), else an action in
// progress (TRAN_TEIRU_PG); true when the chain now starts with the perfect's "have".
bool EnglishGenerator::Builder::Aspect(const Chunk& pred, const std::string& verb, int verbWord, Pieces& chain) const
{
    if (!pred.progressive)
        return false;
    const std::string* state = nullptr;
    if (!pred.passive) {
        state = M().Data().Resultative(verb);
        if (!state)
            state = M().Data().Resultative(verb.substr(0, verb.find(' ')));
    }
    if (state && Opt("TRAN_TEIRU_PF") == "perfective") {
        if (!state->empty()) {
            chain = {{"be", -1}, {*state, verbWord}};
            return false;
        }
        chain.front().text = M().Participle(chain.front().text);
        chain.insert(chain.begin(), {"have", -1});
        return true;
    }
    if (state || (!kStativeVerbs.count(verb) && Opt("TRAN_TEIRU_PG") != "present")) {
        chain.front().text = M().Ing(chain.front().text);
        chain.insert(chain.begin(), {"be", -1});
    }
    return false;
}

Pieces EnglishGenerator::Builder::VerbChain(const Chunk& pred, const std::string& verb, int verbWord, int person,
                                            bool question, bool subjectWh, bool& inverted, Pieces& front)
{
    // The non-finite chain, innermost first: verb, then voice, aspect, wish, ability, obligation.
    std::vector<EnglishPiece> chain{{verb, verbWord}};
    if (verb.starts_with("be ") && !pred.passive && !pred.progressive)
        chain = {{"be", -1}, {verb.substr(3), verbWord}}; // "be bad at": "am bad at"
    auto wrap = [&](std::vector<EnglishPiece> outer) {
        chain.insert(chain.begin(), outer.begin(), outer.end());
    };
    // A past passive told as a present perfect has no past tense left.
    bool past = pred.past;
    bool perfect = Voice(pred, chain);
    if (perfect)
        past = false;
    perfect = Aspect(pred, verb, verbWord, chain) || perfect;
    // A state or action that has lasted for a time: "have lived for three years".
    if (pred.lasted && !perfect && !pred.past) {
        chain.front().text = M().Participle(chain.front().text);
        chain.insert(chain.begin(), {"have", -1});
        perfect = true;
    }
    if (pred.experience) {
        chain.front().text = M().Participle(chain.front().text);
        chain.insert(chain.begin(), {"have", -1});
        perfect = true;
        if (question && !pred.negative)
            chain.insert(chain.begin() + 1, {"ever", -1});
    }
    if (pred.justDone) {
        chain.front().text = M().Participle(chain.front().text);
        chain.insert(chain.begin(), {{"have", -1}, {"just", -1}});
        perfect = true;
    }
    if (pred.alreadyDone && !perfect) { // "もう食べました": have already eaten
        chain.front().text = M().Participle(chain.front().text);
        chain.insert(chain.begin(), {"have", -1});
        perfect = true;
        past = false;
    }
    if (pred.finish || pred.keepOn) {
        chain.front().text = M().Ing(chain.front().text);
        wrap({{pred.finish ? "finish" : "keep", -1}});
    }
    if (pred.begin)
        wrap({{"begin", -1}, {"to", -1}});
    if (pred.decided)
        wrap({{"decide", -1}, {"to", -1}});
    if (pred.permission)
        wrap({{"may", -1}});
    if (pred.tryTo)
        wrap({{"try", -1}, {"to", -1}});
    if (pred.want)
        wrap({{"want", -1}, {"to", -1}});
    if (pred.must)
        wrap({{"have", -1}, {"to", -1}});
    if (pred.potential && verb != "can do")
        wrap(pred.cameTo ? Pieces{{"able", -1}, {"to", -1}} : Pieces{{"can", -1}});
    if (pred.aboutTo)
        wrap({{"be", -1}, {"about", -1}, {"to", -1}});
    if (pred.intend)
        wrap({{"be", -1}, {"going", -1}, {"to", -1}});
    // "can" has no infinitive: "became able to".
    if (pred.cameTo)
        wrap(pred.potential ? Pieces{{"become", -1}} : Pieces{{"come", -1}, {"to", -1}});
    if (pred.likely)
        wrap({{"be", -1}, {"likely", -1}, {"to", -1}});
    if (pred.seems)
        wrap({{"seem", -1}, {"to", -1}});
    if (pred.expected || pred.may) {
        if (past) { // "should have arrived", "may have left"
            chain.front().text = M().Participle(chain.front().text);
            chain.insert(chain.begin(), {"have", -1});
            past = false;
        }
        wrap({{pred.may ? "may" : "should", -1}});
    }
    if (pred.probable)
        wrap({{"will", -1}});
    if (verb == "can do" && chain.size() == 1)
        chain = {{"can", verbWord}, {"do", verbWord}};

    EnglishPiece& f = chain.front();
    const bool modal = f.text == "can" || f.text == "will" || f.text == "may" || f.text == "should";
    const bool be = f.text == "be";
    const bool have = perfect && f.text == "have" && chain.size() > 1 && chain[1].text != "to";
    const bool doSupport = !modal && !be && !have && (pred.negative || (question && !subjectWh));
    if (modal) {
        static const std::map<std::string, std::string, std::less<>> kPastModals = {
            {"can", "could"}, {"will", "would"}, {"may", "might"}, {"should", "should"}};
        if (past)
            f.text = kPastModals.at(f.text);
    } else if (have) {
        f.text = past ? "had" : person == 3 ? "has" : "have";
    } else if (be) {
        f.text = past ? (person == 1 || person == 3 ? "was" : "were") : (person == 1 ? "am" : person == 3 ? "is" : "are");
    } else if (doSupport) {
        chain.insert(chain.begin(), {past ? "did" : person == 3 ? "does" : "do", pred.pastWord});
    } else if (past) {
        f.text = M().Past(f.text);
        if (f.word < 0)
            f.word = pred.pastWord;
    } else if (person == 3) {
        f.text = M().ThirdPerson(f.text);
    }
    if (pred.negative)
        chain.insert(chain.begin() + 1, {pred.experience ? "never" : "not", pred.negativeWord});
    inverted = question && !subjectWh;
    if (inverted) {
        front.push_back(chain.front());
        chain.erase(chain.begin());
    }
    return chain;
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
        r.objectPredicate = (special != kObjectPredicates.end() && pred.sahenVerb < 0) || pred.potential ||
                            r.verb == "can do" || r.verb == "understand";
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
        return r;
    }
    r.verb = pred.looks ? "look" : "be";
    if (pred.tooMuch)
        r.complement.push_back({"too", -1});
    r.complement.push_back({headWord.english.empty() ? headWord.text : headWord.english, pred.Head()});
    AdjectiveIdiom(clause, r.complement.back());
    if (std::any_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) { return a.particle == "より"; }))
        r.complement.back().text = Comparative(r.complement.back().text);
    r.idiomNoun = IdiomNoun(clause, pred);
    return r;
}

// Sorts the clause's arguments into subject, object, topic, times, adverbs, question words,
// numbers and the rest, and gives the topic its role.
void EnglishGenerator::Builder::AssignRoles(const Clause& clause, Roles& r) const
{
    const Chunk& pred = *clause.predicate;
    for (const Argument& a : clause.arguments) {
        if (r.idiomNoun && a.np.headWord == r.idiomNoun)
            continue;
        if (a.adverb) {
            r.adverbs.push_back(&a);
        } else if (a.particle.empty() && IsNumber(a.np)) {
            r.numbers.push_back(&a);
        } else if (a.np.wh && a.np.headWord && a.np.headWord->english != "who" && a.particle != "が") {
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
    if (r.topic) {
        if (!r.subject)
            r.subject = r.topic;
        else if (r.objectPredicate && !r.object)
            r.object = r.subject, r.subject = r.topic;
        else
            r.others.push_back(r.topic);
    }
    if (r.objectPredicate && !r.object && r.subject && !r.topic && pred.kind != K::Verbal)
        std::swap(r.subject, r.object);
    // "魚は好きではない": a topic that is no person is what the speaker (or, asked, the
    // listener) likes, wants or understands; "その本はどこで買いましたか": or what a
    // transitive verb is done to.
    const bool transitive = pred.kind == K::Verbal && pred.sahenVerb < 0 && W(pred.Head()).transitive && !pred.passive &&
                            r.verb != "be";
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
}

// Numbers without a particle: how long ("for two hours"), or how many of the object or the
// subject ("two dogs").
void EnglishGenerator::Builder::CountNumbers(Roles& r) const
{
    for (const Argument* n : r.numbers) {
        const Argument*& counts = r.object ? r.object : r.subject;
        if (n->np.frequency) {
            Append(r.durations, Place(n->np, false, true));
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
    if (r.verb != "be" || pred.kind != Chunk::Kind::Verbal || !r.subject || r.subject->particle != "が")
        return false;
    const bool alone = !r.topic && r.others.empty() && !r.subject->np.pronoun && !r.subject->np.human;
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
    if (pred.negative) {
        out.push_back({"no", pred.negativeWord});
        subject.determined = true;
    }
    Append(out, Place(std::move(subject), false, false));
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
    const bool placed = std::any_of(r.others.begin(), r.others.end(),
                                    [](const Argument* a) { return a->particle == "に" || a->particle == "へ"; });
    if (EndsInPreposition(r.verb) && !r.object && !placed)
        r.verb.erase(r.verb.rfind(' ')); // "waiting for" with nobody to wait for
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
    const bool condition = clause.link == Link::Ba || clause.link == Link::Tara || clause.link == Link::To;
    const bool modal = p.may || p.intend || p.expected || p.likely || p.aboutTo || p.seems;
    const bool timeToCome = std::any_of(r.times.begin(), r.times.end(), [](const Argument* a) {
        return !a->np.head.empty() && kFutureTimes.count(a->np.head.front().text);
    }) || std::any_of(r.adverbs.begin(), r.adverbs.end(), [](const Argument* a) {
        return a->adverbText.size() == 1 && kFutureAdverbs.count(a->adverbText.front().text);
    });
    if (!p.past && !p.want && !p.potential && !p.must && !modal && !condition && timeToCome)
        p.probable = true;
    const bool asking = pred.question || !r.wh.empty();
    if (!r.subject && !NoSubjectMood(pred) && !subjectShared && !asking && !pred.permission &&
        pred.kind == Chunk::Kind::Verbal && Opt("TRAN_NO_SUBJ") == "passive" && r.object && !r.object->np.question &&
        !pred.want &&
        !pred.potential && !r.objectPredicate && !pred.passive && !pred.causative && !pred.progressive) {
        p.passive = true;
        r.passiveFromObject = true;
        r.subject = r.object;
        r.object = nullptr;
    }
    return p;
}

// A request, an order, a suggestion or a list item has no subject of its own.
bool EnglishGenerator::Builder::NoSubjectMood(const Chunk& pred) const
{
    return pred.request || pred.imperative || pred.volitional || !listMode_.empty();
}

// The subject's words, and its person; a clause without a subject gets the one its mood,
// the weather, an earlier clause or TRAN_NO_SUBJ gives it.
Pieces EnglishGenerator::Builder::SubjectText(const Clause& clause, Roles& r, bool first, bool subjectShared)
{
    const Chunk& pred = *clause.predicate;
    Pieces text;
    if (r.subject) {
        text = Place(r.subject->np, true, false);
        r.person = r.subject->np.pronoun ? r.subject->np.person : (r.subject->np.plural ? 4 : 3);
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
    // A question asks about "you"; a question of permission about "I".
    const std::string noSubject = Opt("TRAN_NO_SUBJ");
    const bool asking = pred.question || !r.wh.empty();
    // "今何時ですか": what time is it?
    const bool whComplement = clause.complement && clause.complement->wh;
    std::string pronoun = r.weather || whComplement            ? "it"
                          : pred.permission                    ? (asking ? "I" : "you")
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

// A causative: "make" (TRAN_CST) is the clause's verb; the causee and the caused verb follow it.
Pieces EnglishGenerator::Builder::Causative(const Chunk& pred, Roles& r) const
{
    Pieces caused;
    if (!pred.causative)
        return caused;
    auto causee = std::find_if(r.others.begin(), r.others.end(), [](const Argument* a) { return a->particle == "に"; });
    if (causee != r.others.end()) {
        caused = Place((*causee)->np, true, true);
        r.others.erase(causee);
    }
    caused.push_back({r.verb, pred.Head()});
    r.verb = Opt("TRAN_CST");
    return caused;
}

// The verb words in the clause's mood; what goes before the subject ("please", "let's",
// the inverted auxiliary of a question) is added to `out` and `front`.
Pieces EnglishGenerator::Builder::PredicateChain(const Clause& clause, const Chunk& shown, Roles& r, Pieces& out,
                                                 Pieces& front)
{
    const Chunk& pred = *clause.predicate;
    Pieces chain;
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
            (stated ? chain : out).push_back({stated ? "not" : "do not", pred.negativeWord});
        chain.push_back({r.verb, pred.causative ? -1 : pred.Head()});
        if (r.verb == "be")
            Append(chain, std::move(r.complement)), r.complement.clear();
    } else if (pred.volitional) {
        out.push_back({pred.question ? "shall we" : "let's", -1});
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
    for (const Argument* a : r.adverbs) {
        std::string text = a->adverbText.empty() ? "" : a->adverbText.front().text;
        if (text == "please" && pred.request)
            continue; // "どうぞ座ってください": the request says it
        if (text == "still" && pred.negative && a->adverbText.size() == 1) {
            trailing.push_back({"yet", a->adverbText.front().word}); // "まだ…ない": not … yet
            continue;
        }
        const bool degree = IsDegree(a->adverbText);
        // "am tired": a state after "be" takes degree adverbs as an adjective does.
        const bool state = chain.size() == 2 && kBe.count(chain.front().text) && !chain.back().text.ends_with("ing");
        if (kFrequencyAdverbs.count(text) || (degree && (!r.complement.empty() || state)))
            Append(beforeVerb, a->adverbText);
        else
            Append(trailing, a->adverbText);
    }
    if (!beforeVerb.empty() && !chain.empty()) {
        std::size_t at = chain.size() > 1 || !r.complement.empty() ? (r.complement.empty() ? chain.size() - 1 : chain.size()) : 0;
        chain.insert(chain.begin() + static_cast<long>(at), beforeVerb.begin(), beforeVerb.end());
    }
    return trailing;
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

// The arguments with a preposition, after the object.
Pieces EnglishGenerator::Builder::PrepositionalPhrases(const Chunk& pred, const Roles& r, const Pieces& caused) const
{
    Pieces out;
    for (const Argument* a : r.others) {
        if (IsHome(*a)) { // "家に帰る": go home; "家にいる": be at home
            const int word = a->np.head.front().word;
            if (!r.verb.ends_with("home"))
                Append(out, kMotionVerbs.count(r.verb) && a->particle != "で" ? Pieces{{"home", word}}
                                                                                : Pieces{{"at", -1}, {"home", word}});
            continue;
        }
        std::string prep = Preposition(*a, r.verb);
        if ((r.passiveFromObject || pred.passive) && (a->particle == "に" || a->particle == "によって"))
            prep = "by";
        if (EndsInPreposition(caused.empty() ? r.verb : caused.back().text) && (a->particle == "に" || a->particle == "へ"))
            prep.clear(); // "arrive at the station", not "arrive at to the station"
        if (prep == "than" && r.complement.empty())
            out.push_back({"more", -1}); // "like tea more than coffee"
        if (!prep.empty())
            out.push_back({prep, -1});
        const bool definite = !a->np.vehicle && prep != "with" && prep != "than" && a->particle != "と" && r.verb != "become";
        NounPhrase np = prep == "than" && kLiking.count(r.verb) ? Generic(a->np) : a->np; // "more than cats"
        np.determined = np.determined || (prep == "by" && np.vehicle);                    // "by bus"
        const bool institution = np.headWord && np.head.size() == 1 && np.after.Empty() &&
                                 kInstitutions.count(np.headWord->english) && (prep == "to" || prep == "at" || prep == "from");
        np.determined = np.determined || institution; // "go to school"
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
    Chunk shown = ShownPredicate(clause, r, subjectShared);
    shown.lasted = pred.progressive && !r.durations.empty();
    shown.alreadyDone = pred.past && pred.kind == Chunk::Kind::Verbal && !pred.passive &&
                        std::any_of(r.adverbs.begin(), r.adverbs.end(), [](const Argument* a) {
                            return a->adverbText.size() == 1 && a->adverbText.front().text == "already";
                        });
    Pieces subjectText = SubjectText(clause, r, first, subjectShared);
    const bool instruction = pred.request || pred.imperative || pred.permission || !listMode_.empty();
    Pieces caused = Causative(pred, r);
    Pieces front;
    Pieces chain = PredicateChain(clause, shown, r, out, front);
    Append(out, QuestionWords(r));
    const bool whComplement = clause.complement && clause.complement->wh;
    if (whComplement)
        Append(out, Place(*clause.complement, false, false));
    Append(out, std::move(front));
    Append(out, std::move(subjectText));
    Pieces trailingAdverbs = PlaceAdverbs(pred, r, chain);
    Append(out, std::move(chain));
    Append(out, caused);
    if (clause.complement && !whComplement)
        Append(out, Place(*clause.complement, false, false));
    Append(out, r.complement);
    if (r.object) {
        const bool instrument = r.object->np.headWord && kInstruments.count(r.object->np.headWord->english);
        Append(out, Place(kLiking.count(r.verb) ? Generic(r.object->np) : r.object->np, instruction || instrument, true));
    }
    Append(out, PrepositionalPhrases(pred, r, caused));
    Append(out, std::move(r.durations));
    if (pred.tooMuch && pred.kind == Chunk::Kind::Verbal)
        out.push_back({"too much", -1});
    Append(out, std::move(trailingAdverbs));
    for (const Argument* a : r.times)
        Append(out, TimePhrase(*a));
    if ((r.subject && r.subject->particle == "も") || (r.topic && r.topic->particle == "も"))
        out.push_back({"too", -1});
    return out;
}

// A relative clause without its pronoun; with a subject gap the head noun, in the third
// person, is its subject.
Pieces EnglishGenerator::Builder::RelativeClause(const Clause& clause, bool subjectGap)
{
    if (!subjectGap)
        return RenderClause(clause, true, false);
    const int outerPerson = lastPerson_;
    lastPerson_ = 3;
    Pieces text = RenderClause(clause, false, true);
    lastPerson_ = outerPerson;
    return text;
}

// The relative pronoun for what the clause leaves out of a noun: "who" for a person who
// does, "where" and "when" for a place and a time, else "that".
std::string EnglishGenerator::Builder::RelativePronoun(const NounPhrase& np, Gap gap) const
{
    static const std::set<std::string, std::less<>> kPeople = {
        "person", "people", "man",    "men",      "woman",   "women",  "boy",     "boys",    "girl",
        "girls",  "child",  "children", "student", "students", "teacher", "teachers", "friend", "friends",
        "doctor", "baby",   "lady",   "father",   "mother",  "son",    "daughter", "someone", "everyone"};
    if (gap == Gap::Subject) {
        const bool person = np.human || np.pronoun || (!np.head.empty() && kPeople.count(np.head.back().text));
        return person ? "who" : "that";
    }
    if (np.time)
        return "when";
    return gap == Gap::Place ? "where" : "that";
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
    Pieces out{{M().Ing(done.empty() ? verb : done), pred.Head()}};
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
        Append(out, Place(a.np, !prep.empty() && !a.np.vehicle, true));
    }
    return out;
}

// A noun of place after the genitive: the genitive's noun with the place's preposition.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::PositionArgument(const Chunk& c,
                                                                                    const std::string& particle)
{
    if (c.content.size() != 1 || modifiers_.empty() || modifiers_.back().kind != Modifier::Kind::Genitive ||
        (particle != "で" && particle != "に" && particle != "へ"))
        return std::nullopt;
    auto position = kPositions.find(W(c.Head()).text);
    if (position == kPositions.end())
        return std::nullopt;
    NounPhrase np = modifiers_.back().np;
    modifiers_.pop_back();
    AttachModifiers(np);
    return Argument{np, particle, false, false, {}, position->second};
}

bool EnglishGenerator::Builder::IsNumber(const NounPhrase& np) const
{
    if (np.head.empty() || np.time || !np.after.Empty())
        return false;
    const int first = np.head.front().word;
    return first >= 0 && W(first).cls == WordClass::Number &&
           std::all_of(np.head.begin(), np.head.end(), [&](const EnglishPiece& p) {
               return p.word >= 0 && (W(p.word).cls == WordClass::Number || W(p.word).cls == WordClass::Suffix);
           });
}

bool EnglishGenerator::Builder::IsDuration(const NounPhrase& np) const
{
    static const std::set<std::string, std::less<>> kUnits = {"second", "seconds", "minute", "minutes", "hour", "hours",
                                                              "day",    "days",    "week",   "weeks",   "month",
                                                              "months", "year",    "years"};
    return std::any_of(np.head.begin(), np.head.end(), [](const EnglishPiece& p) { return kUnits.count(p.text) > 0; });
}

// A noun phrase that stands for its whole kind: a countable noun in the plural ("I like dogs").
EnglishGenerator::NounPhrase EnglishGenerator::Builder::Generic(NounPhrase np) const
{
    if (!np.proper && !np.determined && !np.plural && !np.uncountable && !np.head.empty() && np.after.Empty()) {
        np.head.back().text = M().Plural(np.head.back().text);
        np.plural = true;
    }
    return np;
}

// Puts a number before a noun: "two dogs".
void EnglishGenerator::Builder::Count(NounPhrase& np, const NounPhrase& number) const
{
    Pieces digits;
    for (const EnglishPiece& p : number.head) {
        if (W(p.word).cls == WordClass::Number)
            digits.push_back(p);
    }
    const bool one = digits.size() == 1 && (digits[0].text == "one" || digits[0].text == "1");
    if (!one && !np.plural && !np.uncountable && !np.proper && !np.head.empty()) {
        np.head.back().text = M().Plural(np.head.back().text);
        np.plural = true;
    }
    np.head.insert(np.head.begin(), digits.begin(), digits.end());
    np.determined = true;
}

// The noun of "XがADJ" said with one adjective ("背が高い"), when the clause has one.
const SourceWord* EnglishGenerator::Builder::IdiomNoun(const Clause& clause, const Chunk& pred) const
{
    for (const Argument& a : clause.arguments) {
        if (a.particle == "が" && a.np.headWord &&
            kAdjectiveIdioms.count({a.np.headWord->text, W(pred.Head()).m.base}))
            return a.np.headWord;
    }
    return nullptr;
}

void EnglishGenerator::Builder::AdjectiveIdiom(const Clause& clause, EnglishPiece& adjective) const
{
    if (const SourceWord* noun = IdiomNoun(clause, *clause.predicate))
        adjective.text = kAdjectiveIdioms.at({noun->text, W(clause.predicate->Head()).m.base});
}

std::string EnglishGenerator::Builder::Comparative(const std::string& adjective) const
{
    static const std::map<std::string, std::string, std::less<>> kIrregular = {
        {"good", "better"}, {"bad", "worse"}, {"many", "more"}, {"much", "more"}, {"little", "less"}, {"far", "farther"}};
    if (auto irregular = kIrregular.find(adjective); irregular != kIrregular.end())
        return irregular->second;
    int syllables = 0;
    for (std::size_t i = 0; i < adjective.size(); ++i) {
        bool vowel = std::string_view("aeiouy").find(adjective[i]) != std::string_view::npos;
        bool before = i > 0 && std::string_view("aeiouy").find(adjective[i - 1]) != std::string_view::npos;
        syllables += vowel && !before;
    }
    if (adjective.ends_with('e') && syllables > 1)
        --syllables;
    const bool y = adjective.size() > 2 && adjective.ends_with('y');
    if (adjective.find(' ') != std::string::npos || syllables > 2 || (syllables == 2 && !y))
        return "more " + adjective;
    if (y)
        return adjective.substr(0, adjective.size() - 1) + "ier";
    if (adjective.ends_with('e'))
        return adjective + "r";
    const std::size_t n = adjective.size();
    const bool doubled = n >= 3 && std::string_view("aeiou").find(adjective[n - 2]) != std::string_view::npos &&
                         std::string_view("aeiouwxy").find(adjective[n - 1]) == std::string_view::npos &&
                         std::string_view("aeiou").find(adjective[n - 3]) == std::string_view::npos;
    return adjective + (doubled ? std::string(1, adjective.back()) : "") + "er";
}

// Clauses joined by て, し or ながら share a tense and a subject: the topic said once is
// the subject of both. A clause quoted with と takes the topic that leads it as the
// subject of the verb of saying or thinking, and keeps it as its own.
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
        if (link == Link::Nagara || link == Link::Quote) {
            auto topic = topicOf(c);
            if (topic != c.arguments.end() && subjectOf(next) == next.arguments.end()) {
                next.arguments.insert(next.arguments.begin(), *topic);
                // A quoted clause with a subject of its own keeps nothing of the topic.
                const bool ownSubject = std::any_of(c.arguments.begin(), c.arguments.end(),
                                                    [](const Argument& a) { return a.particle == "が"; });
                if (link == Link::Nagara || ownSubject)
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
                                                       {Link::Ba, ""},     {Link::Tara, ""},    {Link::To, ""}};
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
        const bool paired = k + 1 < clauses.size() && clause.predicate && clauses[k + 1].predicate &&
                            (clause.link == Link::Nagara || clause.link == Link::Quote);
        if (paired) {
            Append(out, RenderClause(clauses[k + 1], k == 0, false));
            out.push_back({clause.link == Link::Nagara ? "while" : "that", clause.linkWord});
            Append(out, clause.link == Link::Nagara ? Gerund(clause) : RenderClause(clause, false, false));
            ++k;
            continue;
        }
        const bool shared = (previous == Link::Te || previous == Link::Shi) &&
                            std::none_of(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
                                return a.particle == "が" || a.particle == "は" || a.particle == "も";
                            });
        if (k + 1 < clauses.size() && (clause.link == Link::Ba || clause.link == Link::Tara || clause.link == Link::To))
            out.push_back({"if", clause.linkWord});
        Append(out, RenderClause(clause, k == 0, shared));
    }
    return out;
}

// "to V" and the clause's arguments other than its subject and topic, which it takes over.
// With `objectsOnly` it takes only its objects (見に行く: the others belong to 行く).
Pieces EnglishGenerator::Builder::Infinitive(Clause& clause, const Chunk& c, bool definite, bool objectsOnly)
{
    auto keep = std::stable_partition(clause.arguments.begin(), clause.arguments.end(), [&](const Argument& a) {
        return a.particle == "は" || a.particle == "が" || (objectsOnly && a.particle != "を");
    });
    Pieces text{{"to", -1}, {EnglishVerb(c), c.Head()}};
    for (auto a = keep; a != clause.arguments.end(); ++a)
        Append(text, a->adverb ? a->adverbText : Place(a->np, definite, true));
    clause.arguments.erase(keep, clause.arguments.end());
    return text;
}

// "Vた時", "Vる前に", "Vた後で": a clause before a noun of time is a clause of time ("when
// he came"), said after the main clause. Passes the noun.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::TimeClause(Clause& clause,
                                                                              const std::vector<Chunk>& chunks,
                                                                              std::size_t& i)
{
    static const std::map<std::string, std::string, std::less<>> kJoins = {
        {"時", "when"}, {"とき", "when"}, {"前", "before"}, {"後", "after"}, {"後で", "after"}, {"あと", "after"}};
    const Chunk& c = chunks[i];
    if (c.kind == Chunk::Kind::Nominal || !modifiers_.empty())
        return std::nullopt;
    // The noun of time read as the clause's own particle ("着いた時"), or as a chunk of its own.
    auto join = !c.particles.empty() ? kJoins.find(c.particles.front()) : kJoins.end();
    int joinWord = -1; // a noun of time read as a particle keeps no word of its own
    const bool nounAfter = join == kJoins.end() && c.particles.empty() && i + 1 < chunks.size() &&
                           chunks[i + 1].content.size() == 1 && Attributive(chunks, i);
    if (nounAfter) {
        join = kJoins.find(W(chunks[i + 1].Head()).text);
        joinWord = chunks[i + 1].Head();
    }
    if (join == kJoins.end())
        return std::nullopt;
    Clause time;
    auto own = std::stable_partition(clause.arguments.begin(), clause.arguments.end(),
                                     [](const Argument& a) { return a.particle == "は"; });
    time.arguments.assign(std::make_move_iterator(own), std::make_move_iterator(clause.arguments.end()));
    clause.arguments.erase(own, clause.arguments.end());
    time.predicate = c;
    time.predicate->particles.clear();
    time.predicate->particleWords.clear();
    Pieces text{{join->second, joinWord}};
    // Without a subject of its own, "before" and "after" take the gerund: "before sleeping".
    const bool subject = std::any_of(time.arguments.begin(), time.arguments.end(),
                                     [](const Argument& a) { return a.particle == "が"; });
    const bool gerund = join->second != "when" && !subject && time.predicate->kind == Chunk::Kind::Verbal;
    Append(text, gerund ? Gerund(time) : RenderClause(time, false, false));
    if (nounAfter)
        ++i;
    return Argument{{}, "", false, true, std::move(text)};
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
    Clause question;
    std::vector<Argument>& outer = clauses.back().arguments;
    auto own = std::stable_partition(outer.begin(), outer.end(), [](const Argument& a) { return a.particle == "は"; });
    question.arguments.assign(std::make_move_iterator(own), std::make_move_iterator(outer.end()));
    outer.erase(own, outer.end());
    question.predicate = c;
    question.predicate->particles.clear();
    question.predicate->particleWords.clear();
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
        Append(np.head, RenderClause(question, false, false));
    }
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
    Pieces out;
    for (const Argument& a : asked.arguments) {
        if (isWh(a))
            Append(out, a.adverb ? a.adverbText : Place(a.np, false, true));
    }
    asked.arguments.erase(std::remove_if(asked.arguments.begin(), asked.arguments.end(), isWh), asked.arguments.end());
    Append(out, Infinitive(asked, *asked.predicate, false, false));
    return out;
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
                         (tail + 1)->particles == std::vector<std::string>{"の"};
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

Pieces EnglishGenerator::Builder::Run(const std::vector<Chunk>& source)
{
    const std::vector<Chunk> chunks = Reshape(source);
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
            // "大きな", "小さな": adjectives that Japanese writes as determiners.
            const bool adjective = !w.english.empty() && !kDeterminers.count(w.english);
            modifiers_.push_back({adjective ? Modifier::Kind::Adjective : Modifier::Kind::Determiner,
                                  {{w.english.empty() ? "the" : w.english, c.Head()}}, {}, false});
            continue;
        }
        if (c.kind == K::Adverbial) {
            const SourceWord& w = W(c.Head());
            if (w.text == "もし" || w.text == "もしも")
                continue; // the "if" of the conditional clause says it
            clause.arguments.push_back(Argument{{}, "", false, true, {{w.english.empty() ? w.text : w.english, c.Head()}}});
            continue;
        }
        // "静かになる": the adjective is what the thing gets (get quiet).
        if (c.kind == K::NaAdjectival && c.particles == std::vector<std::string>{"に"} && i + 1 < chunks.size() &&
            chunks[i + 1].kind == K::Verbal && W(chunks[i + 1].Head()).m.base == "なる" &&
            !kObjectPredicates.count(W(c.Head()).text)) {
            const SourceWord& w = W(c.Head());
            clause.arguments.push_back(Argument{{}, "", false, true, {{w.english.empty() ? w.text : w.english, c.Head()}}});
            continue;
        }
        // "静かに話す": a na-adjective with に before a predicate says how (quietly).
        if (c.kind == K::NaAdjectival && c.particles == std::vector<std::string>{"に"} && i + 1 < chunks.size() &&
            IsPredicate(chunks[i + 1]) && !kObjectPredicates.count(W(c.Head()).text) && !W(c.Head()).english.empty()) {
            clause.arguments.push_back(Argument{{}, "", false, true, {{M().Adverb(W(c.Head()).english), c.Head()}}});
            continue;
        }
        // "一人で": alone.
        if (c.kind == K::Nominal && c.particles == std::vector<std::string>{"で"} && c.content.size() == 2 &&
            W(c.content[0]).text == "一" && W(c.content[1]).text == "人") {
            clause.arguments.push_back(Argument{{}, "", false, true, {{"alone", c.content[0]}}});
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
        if (c.kind == K::Verbal && c.negative && c.particles == std::vector<std::string>{"に"} &&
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
                adjective.push_back({w.english.empty() ? w.text : w.english, c.Head()});
                modifiers_.push_back({Modifier::Kind::Adjective, std::move(adjective), {}, false});
                continue;
            }
            Clause relative;
            auto keep = std::stable_partition(clause.arguments.begin(), clause.arguments.end(),
                                              [](const Argument& a) { return a.particle == "は"; });
            relative.arguments.assign(keep, clause.arguments.end());
            clause.arguments.erase(keep, clause.arguments.end());
            relative.predicate = c;
            bool hasSubject = std::any_of(relative.arguments.begin(), relative.arguments.end(),
                                          [](const Argument& a) { return a.particle == "が" || a.particle == "の"; });
            bool hasObject = std::any_of(relative.arguments.begin(), relative.arguments.end(),
                                         [](const Argument& a) { return a.particle == "を"; });
            bool subjectGap = !hasSubject && (hasObject || !W(c.Head()).transitive);
            const Gap gap = subjectGap ? Gap::Subject : !hasObject && !W(c.Head()).transitive ? Gap::Place : Gap::Object;
            auto saved = std::move(modifiers_);
            modifiers_.clear();
            Pieces text = RelativeClause(relative, subjectGap);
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
            auto keep = std::stable_partition(clause.arguments.begin(), clause.arguments.end(),
                                              [](const Argument& a) { return a.particle == "は" || a.particle == "が"; });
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
        std::string particle = CaseParticle(c);
        if (std::optional<Argument> place = PositionArgument(c, particle)) {
            clause.arguments.push_back(*place);
            continue;
        }
        NounPhrase np = BuildNoun(c);
        AttachModifiers(np);
        if (!c.particles.empty() && c.particles.back() == "の" && i + 1 < chunks.size()) {
            Modifier::Kind kind = c.Has("など") ? Modifier::Kind::Example : Modifier::Kind::Genitive;
            const bool pronoun = np.pronoun != nullptr;
            modifiers_.push_back({kind, {}, std::move(np), pronoun});
            continue;
        }
        // "何も", "誰も": anything, anyone.
        static const std::map<std::string, std::pair<std::string, std::string>, std::less<>> kIndefinite = {
            {"what", {"anything", "を"}}, {"who", {"anyone", "が"}}, {"where", {"anywhere", "に"}}};
        if (np.wh && particle == "も" && np.headWord) {
            if (auto indefinite = kIndefinite.find(np.headWord->english); indefinite != kIndefinite.end()) {
                np.head = {{indefinite->second.first, c.Head()}};
                np.wh = false;
                particle = indefinite->second.second;
            }
        }
        bool coordinated = particle == "や" ||
                           (particle == "と" && i + 1 < chunks.size() && !chunks[i + 1].particles.empty() &&
                            (chunks[i + 1].Has("と") || chunks[i + 1].Has("が") || chunks[i + 1].Has("は") ||
                             chunks[i + 1].Has("も")));
        if (coordinated && i + 1 < chunks.size() && chunks[i + 1].kind == K::Nominal && !IsPredicate(chunks[i + 1])) {
            // "AとB": a coordinated noun phrase; keep A to join with the next noun.
            Pieces joined = Place(std::move(np), false, false);
            joined.push_back({"and", -1});
            modifiers_.push_back({Modifier::Kind::Determiner, joined, {}, false});
            continue;
        }
        bool also = particle == "も" || (c.particles.size() > 1 && c.particles.back() == "も");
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

std::vector<EnglishPiece> EnglishGenerator::Generate(const std::vector<Chunk>& chunks) const
{
    Builder builder(*this);
    return builder.Run(chunks);
}

} // namespace jaenlib
