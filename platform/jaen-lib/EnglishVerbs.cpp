// Verbs: the English verb of a predicate, and its chain of tense, voice, aspect and mood.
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
    if (c.makes)
        return "make";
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
    // "壊れている": is broken; "書かれている": is written; states, not actions in progress.
    if (!pred.progressive || verb.starts_with("be ") || pred.passive)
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
    if (pred.experience) { // "行ったことがある": have been to
        chain.front().text = chain.front().text == "go" ? "been" : M().Participle(chain.front().text);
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
    if (pred.feelLike) { // "勉強する気がしない": don't feel like studying
        chain.front().text = M().Ing(chain.front().text);
        wrap({{"feel", -1}, {"like", -1}});
    }
    if (pred.finish || pred.keepOn) {
        chain.front().text = M().Ing(chain.front().text);
        wrap({{pred.finish ? "finish" : "keep", -1}});
    }
    if (pred.begin)
        wrap({{"begin", -1}, {"to", -1}});
    if (pred.decided)
        wrap({{"decide", -1}, {"to", -1}});
    if (pred.arranged)
        wrap({{"be", -1}, {"going", -1}, {"to", -1}});
    if (pred.supposed)
        wrap({{"be", -1}, {"supposed", -1}, {"to", -1}});
    if (pred.permission && pred.negative)
        wrap({{"have", -1}, {"to", -1}}); // "来なくてもいい": not have to come
    else if (pred.permission)
        wrap({{"may", -1}});
    if (pred.tryTo)
        wrap({{"try", -1}, {"to", -1}});
    if (pred.strive)
        wrap(pred.striveNot ? Pieces{{"try", -1}, {"not", -1}, {"to", -1}} : Pieces{{"try", -1}, {"to", -1}});
    // "行きたいです": a wish said politely (with ます or です) is what one would like to do.
    if (pred.want && pred.polite && !past && !pred.negative && !pred.probable)
        wrap({{"would", -1}, {"like", -1}, {"to", -1}});
    else if (pred.want)
        wrap({{"want", -1}, {"to", -1}});
    if (pred.must)
        wrap({{"have", -1}, {"to", -1}});
    if (pred.need)
        wrap({{"need", -1}, {"to", -1}});
    if (pred.forbidden)
        wrap({{"must", -1}});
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
    // "来ればいい": what would be good is what one should do; "来ればよかった": should have come.
    if (pred.expected || pred.may || pred.goodIf || pred.sure) {
        if (past) { // "should have arrived", "may have left", "must have come"
            chain.front().text = M().Participle(chain.front().text);
            chain.insert(chain.begin(), {"have", -1});
            past = false;
        }
        wrap({{pred.may ? "may" : pred.sure ? "must" : "should", -1}});
    }
    if (pred.better) // asked, advice is what one should do
        wrap(question ? Pieces{{"should", -1}} : Pieces{{"had", -1}, {"better", -1}});
    if (pred.probable)
        wrap({{"will", -1}});
    if (verb == "can do" && chain.size() == 1)
        chain = {{"can", verbWord}, {"do", verbWord}};

    EnglishPiece& f = chain.front();
    const bool hadBetter = f.text == "had" && chain.size() > 1 && chain[1].text == "better";
    const bool modal = f.text == "can" || f.text == "will" || f.text == "may" || f.text == "should" || f.text == "must" ||
                       f.text == "would" || hadBetter;
    const bool be = f.text == "be";
    const bool have = perfect && f.text == "have" && chain.size() > 1 && chain[1].text != "to";
    const bool doSupport = !modal && !be && !have && (pred.negative || (question && !subjectWh));
    if (modal) {
        static const std::map<std::string, std::string, std::less<>> kPastModals = {
            {"can", "could"}, {"will", "would"}, {"may", "might"}, {"should", "should"}, {"must", "must"}};
        if (past && !hadBetter)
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
        chain.insert(chain.begin() + (hadBetter ? 2 : 1), {pred.experience ? "never" : "not", pred.negativeWord});
    if (pred.sometimes) // "is sometimes late", "sometimes goes", "sometimes does not eat"
        chain.insert(chain.begin() + (modal || be || have || (doSupport && question) ? 1 : 0), {"sometimes", -1});
    if (pred.always && be) // "is always playing"
        chain.insert(chain.begin() + (pred.negative ? 2 : 1), {"always", -1});
    else if (pred.never) // after an auxiliary, else before the verb: "will never come", "never lies"
        chain.insert(chain.begin() + (hadBetter ? 2 : modal || be || have ? 1 : 0), {"never", -1});
    inverted = question && !subjectWh;
    if (inverted) {
        front.push_back(chain.front());
        chain.erase(chain.begin());
    }
    return chain;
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
    if (const SourceWord* noun = IdiomNoun(clause, *clause.predicate)) {
        adjective.text = kAdjectiveIdioms.at({noun->text, W(clause.predicate->Head()).m.base});
        return;
    }
    for (const Argument& a : clause.arguments) {
        if ((a.particle == "は" || a.particle == "が") && a.np.headWord)
            adjective.text = Height(W(clause.predicate->Head()), *a.np.headWord, adjective.text);
    }
}

// The height that 高い or 低い says of a thing that stands up, else the adjective as it was.
std::string EnglishGenerator::Builder::Height(const SourceWord& adjective, const SourceWord& noun,
                                              const std::string& english) const
{
    const std::string& base = adjective.m.base;
    auto height = kHeights.find(noun.english);
    if (height == kHeights.end() || (base != "高い" && base != "低い"))
        return english;
    return base == "高い" ? height->second.first : height->second.second;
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

// The superlative, made from the comparative: "longest", "most beautiful", "best".
std::string EnglishGenerator::Builder::Superlative(const std::string& adjective) const
{
    static const std::map<std::string, std::string, std::less<>> kIrregular = {
        {"better", "best"}, {"worse", "worst"}, {"more", "most"}, {"less", "least"}, {"farther", "farthest"}};
    const std::string comparative = Comparative(adjective);
    if (auto irregular = kIrregular.find(comparative); irregular != kIrregular.end())
        return irregular->second;
    if (comparative.starts_with("more "))
        return "most " + comparative.substr(5);
    return comparative.substr(0, comparative.size() - 2) + "est";
}

} // namespace jaenlib
