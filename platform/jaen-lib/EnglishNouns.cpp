// Noun phrases: numbers and their counters, dates, modifiers, articles and pronoun cases.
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
    // "五時半": half past five.
    if (k < c.content.size() && W(c.content[k]).text == "時半") {
        out = {{"half past", c.content[k]}, {digits, first}};
        np.time = true;
        np.timePreposition = "at";
        ++k;
        return out;
    }
    if (k < c.content.size()) {
        if (const CounterWords* counter = M().Data().Counter(W(c.content[k]).text)) {
            const bool one = digits == "1" || digits == "one";
            const std::string& unit = W(c.content[k]).text;
            np.frequency = unit == "回" || unit == "度";
            if (np.frequency && (one || digits == "two")) { // "一度": once; "二回": twice
                out = {{one ? "once" : "twice", first}};
            } else if (unit == "階" && value && *value > 0) { // "二階に": on the second floor
                out = {{"the", -1}, {Ordinal(*value), first}, {counter->singular, c.content[k]}};
                np.floor = true;
                ++k;
                return out;
            } else if (!counter->plural.empty()) {
                out.push_back({one ? counter->singular : counter->plural, c.content[k]});
            }
            np.measure = digits + (Opt("ENGM_COMPN") == "space" ? " " : "-") + counter->singular;
            np.measureWord = first;
            // Counters of people and of things count the noun they go with ("三人の子供":
            // three children); the others measure it ("三日の旅": a three-day trip).
            np.counts = counter->plural.empty() || counter->singular == "person";
            ++k;
        }
    }
    // "三時過ぎ": after three; "三時半": half past three.
    if (k < c.content.size() && out.size() > 1 && out.back().text == "o'clock" &&
        (W(c.content[k]).text == "過ぎ" || W(c.content[k]).text == "半")) {
        const bool half = W(c.content[k]).text == "半";
        out = {{half ? "half past" : "after", c.content[k]}, {digits, first}};
        np.time = true;
        np.timePreposition = half ? "at" : "";
        np.measure.clear();
        ++k;
    }
    // "一日中": all day.
    if (k < c.content.size() && W(c.content[k]).text == "中" && out.size() > 1 && (digits == "one" || digits == "1")) {
        out = {{"all", first}, {out.back().text, out.back().word}};
        np.time = true;
        np.measure.clear();
        ++k;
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

// "何時間も", "何年も", "何度も": a question word with a counter and も says that there were
// many: "for hours" of time, "many times" of the rest; none for other chunks and for
// counters of people and things, which count a noun.
std::optional<Pieces> EnglishGenerator::Builder::ManyUnits(const Chunk& c) const
{
    if (c.kind != Chunk::Kind::Nominal || !c.ParticlesAre({"も"}) || c.content.size() != 2 ||
        W(c.content[0]).text != "何")
        return std::nullopt;
    const CounterWords* counter = M().Data().Counter(W(c.content[1]).text);
    if (!counter || counter->plural.empty() || counter->singular == "person")
        return std::nullopt;
    NounPhrase units;
    units.head = {{counter->plural, c.content[1]}};
    if (IsDuration(units))
        return Pieces{{"for", c.content[0]}, {counter->plural, c.content[1]}};
    return Pieces{{"many", c.content[0]}, {counter->plural, c.content[1]}};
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
        // "毎週日曜日": every Sunday, the week's every said of its day.
        if ((w.text == "毎週" || w.text == "毎月") && k < c.content.size() && IsWeekday(W(c.content[k]).english)) {
            np.head.push_back({"every", index});
            np.proper = np.time = np.determined = true;
            continue;
        }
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
        if (auto noun = kNominaliserNouns.find(w.text); w.cls == WordClass::Nominaliser && noun != kNominaliserNouns.end()) {
            english = noun->second; // "そのこと": the matter
        }
        // "フランス語": a language is named without an article (French).
        const bool language = w.text.ends_with("語") && !english.empty() && std::isupper(static_cast<unsigned char>(english[0]));
        np.proper = np.proper || language || kAdverbialPlaces.count(english) > 0 || kReflexives.count(english) > 0;
        if (kSeasons.count(english)) { // "夏に": in summer
            np.proper = np.time = true;
            np.timePreposition = "in";
        }
        if (IsWeekday(english)) { // "日曜日に": on Sunday, but every Sunday
            np.proper = np.time = true;
            np.timePreposition = !np.head.empty() && np.head.back().text == "every" ? "" : "on";
        }
        if (IsMonth(english)) {
            np.proper = np.time = true;
            np.timePreposition = "in";
        }
        // Things worn or used in pairs are plural ("靴": shoes), and so is a noun the
        // dictionary gives in its plural ("兄弟": siblings).
        static const std::set<std::string, std::less<>> kPairs = {"shoe", "sock", "glove", "boot", "sandal", "slipper"};
        const bool pair = kPairs.count(english) > 0;
        if (pair)
            english = g_.morphology_.Plural(english);
        if (w.cls == WordClass::Noun && (pair || EnglishMorphology::AlreadyPlural(english)))
            np.plural = true;
        else if (w.cls == WordClass::Noun || w.cls == WordClass::SahenNoun || w.cls == WordClass::NaAdjective)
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
    bool coordinated = false;
    for (Modifier& m : modifiers_) {
        switch (m.kind) {
        case Modifier::Kind::Determiner:
            coordinated = coordinated || (!m.text.empty() && m.text.back().text == "and");
            // "この眼鏡": these glasses.
            if (np.plural && !m.text.empty() && (m.text.back().text == "this" || m.text.back().text == "that"))
                m.text.back().text = m.text.back().text == "this" ? "these" : "those";
            // "そんなこと": such a thing; "such" leaves a single count noun its article.
            if (!m.text.empty() && m.text.back().text == "such" && !np.plural && !np.uncountable && !np.head.empty()) {
                if (np.head.size() == 1 && np.head.front().text == "matter")
                    np.head.front().text = "thing";
                m.text.push_back({std::string(EnglishMorphology::IndefiniteArticle(np.head.front().text)), -1});
            }
            Append(before, std::move(m.text));
            np.determined = true;
            break;
        case Modifier::Kind::Adjective:
            Append(before, m.text);
            break;
        case Modifier::Kind::Genitive:
            if (m.np.headWord && kQuantities.count(m.np.headWord->text)) { // "たくさんの本": a lot of books
                before.insert(before.begin(), {{"a lot of", static_cast<int>(m.np.headWord - g_.words_.data())}});
                np = Generic(std::move(np));
                np.determined = true;
            } else if (m.np.wh && m.np.headWord && m.np.headWord->english == "who") { // "誰の本": whose book
                before.insert(before.begin(), {"whose", static_cast<int>(m.np.headWord - g_.words_.data())});
                np.determined = np.wh = true;
            } else if ((!m.np.measure.empty() && m.np.counts) || (m.np.measure.empty() && IsNumber(m.np))) {
                Count(np, m.np); // "三つのりんご": three apples
            } else if (!m.np.measure.empty()) {
                before.push_back({m.np.measure, m.np.measureWord});
            } else if (m.np.pronoun || (m.np.proper && !m.np.time && !m.np.wh)) {
                Pieces possessive = PossessiveOf(m.np);
                before.insert(before.begin(), possessive.begin(), possessive.end());
                np.determined = true;
            } else if (DayPart(np, m.np)) { // "月曜日の夜": Monday night
            } else if (m.np.time && !m.np.head.empty()) { // "今日の天気": today's weather
                Pieces possessive = PossessiveOf(m.np);
                before.insert(before.begin(), possessive.begin(), possessive.end());
                np.determined = true;
            } else {
                Pieces of{{"of", -1}};
                Append(of, Front(std::move(m.np), true, true));
                np.after.AddThen(of, std::move(m.np.after));
            }
            break;
        case Modifier::Kind::Relative:
            m.text.insert(m.text.begin(), {RelativePronoun(np, m.gap), -1});
            np.after.Add(m.text);
            np.identified = np.identified || m.gap == Gap::Object || m.gap == Gap::Place;
            break;
        case Modifier::Kind::Example:
            AttachExample(np, m.np);
            break;
        case Modifier::Kind::Phrase:
            np.after.Add(m.text);
            break;
        }
    }
    if (coordinated && np.pronoun) { // "ジョンと私": John and I, who are more than one
        np.head = {{SplitBar(np.pronoun->english).front(), static_cast<int>(np.pronoun - g_.words_.data())}};
        np.pronoun = nullptr;
        np.proper = np.plural = true;
    } else if (coordinated) {
        np.plural = true; // "父と母": two of them, who are more than one (my father and mother are)
    }
    Append(before, std::move(np.head));
    np.head = std::move(before);
    if (np.headWord && np.headWord->kin && !np.determined && !np.pronoun) {
        np.head.insert(np.head.begin(), {"my", -1});
        np.determined = true;
    }
    modifiers_.clear();
}

// "月曜日の夜", "昨日の朝", "今日の午後": a part of a day after the day it is part of is said
// as one time (on Monday night, yesterday morning, this afternoon, last night).
bool EnglishGenerator::Builder::DayPart(NounPhrase& np, const NounPhrase& day) const
{
    if (NearSeasonOrDay(np, day))
        return true;
    static const std::map<std::string, std::string, std::less<>> kParts = {
        {"朝", "morning"}, {"午前", "morning"}, {"昼", "afternoon"}, {"午後", "afternoon"},
        {"夕方", "evening"}, {"晩", "evening"}, {"夜", "night"}};
    if (!day.time || day.head.size() != 1 || !np.headWord || np.head.size() != 1)
        return false;
    auto part = kParts.find(np.headWord->text);
    const std::string& name = day.head.front().text;
    const bool nearDay = name == "yesterday" || name == "today" || name == "tomorrow";
    if (part == kParts.end() || (day.timePreposition != "on" && !nearDay))
        return false;
    const int word = np.head.front().word;
    if (name == "today" && part->second == "night")
        np.head = {{"tonight", word}};
    else if (name == "today")
        np.head = {{"this", day.head.front().word}, {part->second, word}};
    else if (name == "yesterday" && part->second == "night")
        np.head = {{"last", day.head.front().word}, {"night", word}};
    else
        np.head = {day.head.front(), {part->second, word}};
    np.proper = np.time = np.determined = true;
    np.timePreposition = day.timePreposition;
    return true;
}

// "去年の夏", "先週の日曜日", "来年の春": a season or a weekday of the year or week just
// before, this one or the next is said with last, this or next, and no preposition (last
// summer, next Sunday).
bool EnglishGenerator::Builder::NearSeasonOrDay(NounPhrase& np, const NounPhrase& near) const
{
    if (!near.time || near.head.size() != 1 || !np.headWord || np.head.size() != 1)
        return false;
    const std::string& name = near.head.front().text;
    const std::size_t space = name.find(' ');
    const std::string which = name.substr(0, space);
    const std::string unit = space == std::string::npos ? "" : name.substr(space + 1);
    const std::string& english = np.head.front().text;
    const bool season = kSeasons.count(english) > 0 && unit == "year";
    const bool weekday = IsWeekday(english) && unit == "week";
    if ((which != "last" && which != "next" && which != "this") || (!season && !weekday))
        return false;
    np.head = {{which, near.head.front().word}, {english, np.head.front().word}};
    np.proper = np.time = np.determined = true;
    np.timePreposition.clear();
    return true;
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

Pieces EnglishGenerator::Builder::PossessiveOf(const NounPhrase& np) const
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
        if (np.only)
            out.push_back({"only", -1});
        std::vector<std::string> forms = SplitBar(np.pronoun->english);
        out.push_back({objectCase && forms.size() > 1 ? forms[1] : forms[0], static_cast<int>(np.pronoun - g_.words_.data())});
        return out;
    }
    std::string mode = Opt("GENE_ARTCL");
    // "everyone", "nothing": a pronoun of quantity takes no article.
    static const std::set<std::string, std::less<>> kQuantityPronouns = {
        "everyone", "everybody", "everything", "someone", "somebody", "something",
        "anyone",   "anybody",   "anything",   "nobody",  "nothing",  "no one"};
    // "この間": a noun the dictionary gives with its determiner ("the other day") takes no other.
    const std::string& first = np.head.empty() ? std::string() : np.head.front().text;
    const std::size_t space = first.find(' ');
    const bool ownDeterminer = space != std::string::npos && kDeterminers.count(first.substr(0, space)) > 0;
    const bool quantity = (np.head.size() == 1 && kQuantityPronouns.count(np.head.front().text)) || ownDeterminer;
    if (!np.proper && !np.determined && !np.head.empty() && mode != "none" && !quantity) {
        // "窓を開けた": a thing there is one of where one is is the one (opened the window).
        const bool unique = !definite && np.headWord && np.head.size() == 1 && kUniqueThings.count(np.head.back().text);
        if ((definite && !(np.uncountable && np.after.Empty())) || np.identified || unique || mode == "the")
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

// The relative pronoun for what the clause leaves out of a noun: "who" for a person who
// does, "where", "when" and "why" for a place, a time and a reason, else "that".
std::string EnglishGenerator::Builder::RelativePronoun(const NounPhrase& np, Gap gap) const
{
    if (gap == Gap::Infinitive)
        return "";
    if (gap == Gap::Subject) {
        const bool person = np.human || np.pronoun || (!np.head.empty() && kPeople.count(np.head.back().text));
        return person ? "who" : "that";
    }
    if (np.time || (!np.head.empty() && kTimeNouns.count(np.head.back().text)))
        return "when";
    if (!np.head.empty() && np.head.back().text == "reason")
        return "why";
    return gap == Gap::Place ? "where" : "that";
}

// A noun of place after the genitive: the genitive's noun with the place's preposition.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::PositionArgument(const Chunk& c,
                                                                                    const std::string& particle)
{
    // "机の上に": the analysis may take the place with its particle as one particle (上に),
    // which leaves the noun before it as the place's noun.
    for (std::string_view marker : {"に", "で", "へ"}) {
        if (particle.size() <= marker.size() || !particle.ends_with(marker))
            continue;
        auto joined = kPositions.find(particle.substr(0, particle.size() - marker.size()));
        if (joined == kPositions.end())
            continue;
        NounPhrase np = BuildNoun(c);
        AttachModifiers(np);
        return Argument{np, std::string(marker), false, false, {}, joined->second};
    }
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

// "食事の後で", "会議の前に": after the genitive, 後 is a time after what it names, and 前 a
// time before an event (a verbal noun, a time, a meal or a lesson); before a thing, 前 is the
// place in front of it. The analysis may read 後 as a particle of the noun ("授業の後、").
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::TimeOfNoun(Clause& clause,
                                                                               const std::vector<Chunk>& chunks,
                                                                               std::size_t i)
{
    const Chunk& c = chunks[i];
    static const std::set<std::string, std::less<>> kEvents = {
        "授業", "試合", "パーティー", "夕食", "朝食", "昼食", "夕飯", "晩ご飯", "朝ご飯", "昼ご飯", "ご飯", "休み",
        "夏休み", "冬休み", "春休み", "戦争", "式", "コンサート", "映画", "雨", "嵐"};
    if (c.kind != Chunk::Kind::Nominal || c.content.empty())
        return std::nullopt;
    const bool asParticle = c.particles.size() >= 2 && c.particles[0] == "の";
    const bool asNoun = !asParticle && c.content.size() == 1 && !modifiers_.empty() &&
                        modifiers_.back().kind == Modifier::Kind::Genitive && modifiers_.back().np.headWord;
    if (!asParticle && !asNoun)
        return std::nullopt;
    // The particles after the noun of time: none, or one of は, に and で.
    const std::size_t first = asParticle ? 2 : 0;
    const std::size_t after = c.particles.size() - first;
    const std::string_view only = after == 1 ? std::string_view(c.particles[first]) : std::string_view();
    const bool bare = after == 0 || only == "は";
    const bool atTime = bare || only == "に" || only == "で";
    static const std::set<std::string, std::less<>> kRelations = {"後", "後で", "あと", "前", "とき", "時", "ころ", "頃"};
    const std::string& word = asParticle ? c.particles[1] : W(c.Head()).text;
    if (!atTime || !kRelations.count(word))
        return std::nullopt;
    const SourceWord& owner = asParticle ? W(c.Head()) : *modifiers_.back().np.headWord;
    if (word == "とき" || word == "時" || word == "ころ" || word == "頃")
        return WhenOneWas(clause, chunks, i, asParticle);
    const bool event = owner.cls == WordClass::SahenNoun || owner.cls == WordClass::Time || kEvents.count(owner.text);
    std::string relation;
    if ((word == "後で" && bare) || ((word == "後" || word == "あと") && atTime))
        relation = "after";
    else if (word == "前" && atTime && event)
        relation = "before";
    if (relation.empty())
        return std::nullopt;
    NounPhrase np;
    if (asParticle) {
        np = BuildNoun(c);
    } else {
        np = std::move(modifiers_.back().np);
        modifiers_.pop_back();
    }
    AttachModifiers(np);
    Pieces text{{relation, asParticle && c.particleWords.size() > 1 ? c.particleWords[1] : c.Head()}};
    Append(text, Place(std::move(np), true, true));
    return Argument{{}, "", false, true, std::move(text)};
}

// "子供のとき", "学生のころ": the time when one was what a noun of a person says, a clause of
// time with the copula (when I was a child), whose subject is the person named as the topic
// before it or after it, else the speaker. Only in the past, which English says alike for
// every person.
std::optional<EnglishGenerator::Argument> EnglishGenerator::Builder::WhenOneWas(Clause& clause,
                                                                              const std::vector<Chunk>& chunks,
                                                                              std::size_t i, bool asParticle)
{
    const Chunk& c = chunks[i];
    const NounPhrase& named = asParticle ? BuildNoun(c) : modifiers_.back().np;
    const bool person = named.human || (!named.head.empty() && kPeople.count(named.head.back().text));
    const Chunk* main = MainPredicate(chunks, i);
    if (!person || named.pronoun || !main || !main->past)
        return std::nullopt;
    NounPhrase being = asParticle ? BuildNoun(c) : std::move(modifiers_.back().np);
    if (!asParticle)
        modifiers_.pop_back();
    AttachModifiers(being);
    Clause when;
    when.predicate = c;
    when.predicate->kind = Chunk::Kind::Nominal;
    when.predicate->particles.clear();
    when.predicate->particleWords.clear();
    when.predicate->copula = when.predicate->past = true;
    when.predicate->link = Link::None;
    when.complement = std::move(being);
    auto topic = std::find_if(clause.arguments.begin(), clause.arguments.end(), [](const Argument& a) {
        return a.particle == "は" && (a.np.pronoun || a.np.human);
    });
    NounPhrase subject;
    if (topic != clause.arguments.end())
        subject = topic->np;
    else if (const Chunk* later = LaterTopic(chunks, i))
        subject = BuildNoun(*later);
    else
        subject.head = {{"I", -1}}, subject.proper = true;
    when.arguments.push_back(Argument{std::move(subject), "が", false, false, {}});
    Pieces text{{"when", asParticle && c.particleWords.size() > 1 ? c.particleWords[1] : c.Head()}};
    Append(text, RenderClause(when, false, false));
    return Argument{{}, "", false, true, std::move(text)};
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

// "野菜しか": only the noun, of its kind when nothing else tells which (only vegetables).
void EnglishGenerator::Builder::Only(NounPhrase& np) const
{
    if (np.pronoun) {
        np.only = true;
        return;
    }
    if (np.head.empty())
        return;
    np = Generic(std::move(np));
    np.head.insert(np.head.begin(), {"only", -1});
    np.determined = true;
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

} // namespace jaenlib
