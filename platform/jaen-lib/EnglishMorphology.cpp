/*
 * Builds inflected English words from dictionary forms by spelling rules, with word lists and the
 * irregular verbs of the language data covering what spelling can't tell. The public verb methods
 * hand the phrase and a per-form rule method to InflectHead, which inflects the first word and
 * puts the rest back. Past tense and participle ask the language data before the rules; the third
 * person and the -ing form work from spelling alone. In each method the first matching test
 * returns, so exceptions have to stand before the general endings. Nothing here changes state.
 */
#include "platform/jaen-lib/EnglishMorphology.h"

#include <map>
#include <set>

namespace jaenlib {
namespace {

// Knows lower-case letters only and counts y as a consonant, so callers treat a final y
// themselves.
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

bool EndsWith(const std::string& s, std::string_view tail) { return s.size() >= tail.size() && s.ends_with(tail); }

// One-syllable words ending consonant-vowel-consonant double their last letter (stop,
// plan, run), and so do longer ones stressed on that syllable (occur, prefer, admit);
// "open" and "visit", stressed before it, do not.
bool DoublesLast(const std::string& w)
{
    // Stress can't be read from the spelling, so a verb of more than four letters doubles only
    // when it is listed here.
    static const std::set<std::string, std::less<>> kStressedLast = {
        "occur", "prefer", "refer", "admit", "permit", "regret", "control", "commit",
        "omit",  "submit", "equip", "compel", "patrol", "transfer", "confer", "deter"};
    if (kStressedLast.count(w))
        return true;
    // A four-letter word must open with two consonants: "stop" goes on, "need" and "open" do not.
    // The lower limit also keeps the index of the third letter from the end in range.
    if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && (IsVowel(w[0]) || IsVowel(w[1]))))
        return false;
    char a = w[w.size() - 3], b = w[w.size() - 2], c = w.back();
    // "plan" is tested as l, a, n and doubles; "help" as e, l, p and does not. A final w, x or y
    // stays single: "showed", "fixed", "played".
    return !IsVowel(a) && IsVowel(b) && !IsVowel(c) && c != 'w' && c != 'x' && c != 'y';
}

} // namespace

std::string EnglishMorphology::InflectHead(std::string_view verb,
                                           std::string (EnglishMorphology::*inflect)(const std::string&) const) const
{
    std::size_t space = verb.find(' ');
    std::string head(verb.substr(0, space));
    // The rest keeps its leading space, so "wait for" splits into "wait" and " for" and joins
    // again as "waited for". A one-word verb needs its own case because substr throws when given
    // npos.
    std::string rest = space == std::string_view::npos ? "" : std::string(verb.substr(space));
    return (this->*inflect)(head) + rest;
}

std::string EnglishMorphology::PastOf(const std::string& v) const
{
    if (const VerbForms* forms = data_.Irregular(v))
        return forms->past;
    // Without this an empty verb would come out as "ed".
    if (v.empty())
        return v;
    if (EndsWith(v, "e"))
        return v + "d";
    // Only a y after a consonant changes: "carry" gives "carried", "play" gives "played".
    if (v.size() > 1 && v.back() == 'y' && !IsVowel(v[v.size() - 2]))
        return v.substr(0, v.size() - 1) + "ied";
    if (DoublesLast(v))
        return v + v.back() + "ed";
    return v + "ed";
}

std::string EnglishMorphology::ParticipleOf(const std::string& v) const
{
    if (const VerbForms* forms = data_.Irregular(v))
        return forms->participle;
    // A regular verb has the same form for both, so the past rules serve here too.
    return PastOf(v);
}

std::string EnglishMorphology::ThirdPersonOf(const std::string& v) const
{
    if (v == "be")
        return "is";
    if (v == "have")
        return "has";
    if (v == "do" || v == "go")
        return v + "es";
    if (EndsWith(v, "s") || EndsWith(v, "sh") || EndsWith(v, "ch") || EndsWith(v, "x") || EndsWith(v, "z"))
        return v + "es";
    if (v.size() > 1 && v.back() == 'y' && !IsVowel(v[v.size() - 2]))
        return v.substr(0, v.size() - 1) + "ies";
    return v + "s";
}

std::string EnglishMorphology::IngOf(const std::string& v) const
{
    // "be" has to be caught before the rule that drops a final e, which would make it "bing".
    if (v == "be" || v == "see")
        return v + "ing";
    // Must come before the final e rule: "die" gives "dying", not "diing".
    if (EndsWith(v, "ie"))
        return v.substr(0, v.size() - 2) + "ying";
    if (EndsWith(v, "e") && !EndsWith(v, "ee"))
        return v.substr(0, v.size() - 1) + "ing";
    if (DoublesLast(v))
        return v + v.back() + "ing";
    return v + "ing";
}

std::string EnglishMorphology::Past(std::string_view verb) const { return InflectHead(verb, &EnglishMorphology::PastOf); }
std::string EnglishMorphology::Participle(std::string_view verb) const
{
    return InflectHead(verb, &EnglishMorphology::ParticipleOf);
}
std::string EnglishMorphology::ThirdPerson(std::string_view verb) const
{
    return InflectHead(verb, &EnglishMorphology::ThirdPersonOf);
}
std::string EnglishMorphology::Ing(std::string_view verb) const { return InflectHead(verb, &EnglishMorphology::IngOf); }

// A plural made with s after a consonant other than s or after e ("books", "shoes"), or a pair
// noun in its plural ("glasses", "clothes"); "bus", "gas" and "lens" are singular.
bool EnglishMorphology::AlreadyPlural(std::string_view noun)
{
    static const std::set<std::string, std::less<>> kPlurals = {"glasses", "clothes", "scissors", "trousers",
                                                                "pants", "jeans", "shorts", "spectacles",
                                                                "people", "children", "men", "women", "teeth", "feet"};
    // These would pass the ending test below; "lens", kept out here, goes on in Plural to become
    // "lenses".
    static const std::set<std::string, std::less<>> kSingulars = {"lens", "news", "series", "species", "means", "yes"};
    if (kPlurals.count(noun))
        return true;
    if (noun.size() < 4 || noun.back() != 's' || kSingulars.count(noun))
        return false;
    const char before = noun[noun.size() - 2];
    // "books" has k before the s and counts as plural; "virus" has u and "glass" has s, so neither
    // does.
    return (!IsVowel(before) || before == 'e') && before != 's';
}

// BuildNoun takes a result equal to the input as the sign of an uncountable noun, so returning a
// word unchanged carries meaning.
std::string EnglishMorphology::Plural(std::string_view noun) const
{
    std::string n(noun);
    if (n.empty() || data_.Uncountable(n))
        return n;
    static const std::map<std::string, std::string, std::less<>> kIrregular = {
        {"person", "people"}, {"child", "children"}, {"man", "men"},   {"woman", "women"},     {"foot", "feet"},
        {"tooth", "teeth"},   {"mouse", "mice"},     {"goose", "geese"}, {"sheep", "sheep"}, {"deer", "deer"},
        {"fish", "fish"},     {"knife", "knives"},   {"leaf", "leaves"}, {"wife", "wives"},  {"life", "lives"},
        {"half", "halves"},   {"shelf", "shelves"},  {"wolf", "wolves"}, {"thief", "thieves"}, {"potato", "potatoes"},
        {"tomato", "tomatoes"}, {"hero", "heroes"}};
    // The last word of a compound takes the plural: "old man", "old men".
    const std::size_t space = n.rfind(' ');
    // For "old man" this is "man"; the four characters before it, "old ", are kept and "men" is
    // added.
    const std::string last = space == std::string::npos ? n : n.substr(space + 1);
    if (auto irregular = kIrregular.find(last); irregular != kIrregular.end())
        return n.substr(0, n.size() - last.size()) + irregular->second;
    // A noun the dictionary already gives in the plural ("siblings", "glasses") stays as it is.
    if (AlreadyPlural(last))
        return n;
    // Reached only after the plural check, or "books" would become "bookses".
    if (EndsWith(n, "s") || EndsWith(n, "sh") || EndsWith(n, "ch") || EndsWith(n, "x"))
        return n + "es";
    if (n.size() > 1 && n.back() == 'y' && !IsVowel(n[n.size() - 2]))
        return n.substr(0, n.size() - 1) + "ies";
    return n + "s";
}

std::string EnglishMorphology::Adverb(std::string_view adjective)
{
    static const std::set<std::string, std::less<>> kSame = {"fast", "hard", "early", "late", "high", "low",
                                                              "long", "near", "far", "straight", "well"};
    std::string a(adjective);
    // Words already ending in ly ("friendly") are left alone too.
    if (a.empty() || a.find(' ') != std::string::npos || kSame.count(a) || EndsWith(a, "ly"))
        return a;
    if (a == "good")
        return "well";
    if (a.size() > 2 && a.back() == 'y')
        return a.substr(0, a.size() - 1) + "ily";
    // The e gives way to y: "simple" becomes "simply".
    if (EndsWith(a, "le"))
        return a.substr(0, a.size() - 1) + "y";
    if (EndsWith(a, "ic"))
        return a + "ally";
    // Only a y is added, since "full" with ly would have three l's.
    if (EndsWith(a, "ll"))
        return a + "y";
    return a + "ly";
}

std::string_view EnglishMorphology::IndefiniteArticle(std::string_view word)
{
    if (word.empty())
        return "a";
    // Setting this bit lowers an ASCII capital, so "Apple" is tested as a and gets "an".
    char c = static_cast<char>(word[0] | 0x20);
    // The article follows the sound, not the letter: "a university", "a one", and below "an hour".
    bool vowel = IsVowel(c) && !word.starts_with("uni") && !word.starts_with("use") && !word.starts_with("one");
    return vowel || word.starts_with("hour") || word.starts_with("honest") ? "an" : "a";
}

} // namespace jaenlib
