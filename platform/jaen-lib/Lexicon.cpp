#include "platform/jaen-lib/Lexicon.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <array>

namespace jaenlib {
namespace {

constexpr std::size_t kMaxCandidates = 8;
// Below this margin over its other readings, MeCab's reading of a word is a guess, and the
// dictionary's own order (common words first) chooses among the readings.
constexpr int kSureReadingMargin = 1000;

// Katakana (U+30A1 to U+30F6) in hiragana, 0x60 below them. Kana are three bytes of UTF-8
// starting with E3, and a reading is ASCII and kana: it is changed in its bytes, any other
// text through UTF-16.
std::string Hiragana(std::string_view katakana)
{
    std::string out(katakana);
    for (std::size_t at = 0; at < out.size();) {
        const auto b0 = static_cast<unsigned char>(out[at]);
        if (b0 < 0x80) {
            ++at;
            continue;
        }
        const auto b1 = at + 1 < out.size() ? static_cast<unsigned char>(out[at + 1]) : 0;
        const auto b2 = at + 2 < out.size() ? static_cast<unsigned char>(out[at + 2]) : 0;
        if (b0 != 0xE3 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) {
            std::u16string s = text::FromUtf8(katakana);
            for (char16_t& c : s) {
                if (c >= u'\u30A1' && c <= u'\u30F6')
                    c = static_cast<char16_t>(c - 0x60);
            }
            return text::ToUtf8(s);
        }
        unsigned c = 0x3000u | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
        if (c >= 0x30A1 && c <= 0x30F6) {
            c -= 0x60;
            out[at + 1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out[at + 2] = static_cast<char>(0x80 | (c & 0x3F));
        }
        at += 3;
    }
    return out;
}

bool SenseFits(const SystemSense& sense, WordClass cls)
{
    auto has = [&](auto pred) { return AnyPart(sense.partsOfSpeech, ',', pred); };
    switch (cls) {
    case WordClass::Verb:
        return has([](std::string_view p) { return p.size() > 1 && p[0] == 'v' && p != "vs" && p != "vt" && p != "vi"; });
    case WordClass::Adjective:
        return has([](std::string_view p) { return p == "adj-i" || p == "adj-ix"; });
    case WordClass::NaAdjective:
        return has([](std::string_view p) { return p == "adj-na" || p == "adj-no"; });
    case WordClass::Adverb:
        return has([](std::string_view p) { return p.starts_with("adv"); });
    case WordClass::Interjection:
        return has([](std::string_view p) { return p == "int" || p == "exp"; });
    case WordClass::Conjunction:
        return has([](std::string_view p) { return p == "conj"; });
    default:
        return has([](std::string_view p) { return p.starts_with("n") || p == "pn" || p == "vs"; });
    }
}

bool Transitive(const SystemSense& sense)
{
    return AnyPart(sense.partsOfSpeech, ',', [](std::string_view p) { return p == "vt"; });
}

// A gloss as running text: a verb without its "to ", no trailing "..." or explanations.
std::string CleanGloss(std::string gloss, WordClass cls)
{
    if (cls == WordClass::Verb && gloss.starts_with("to "))
        gloss.erase(0, 3);
    for (std::string_view cut : {" ...", "...", " (", " [", "; "}) {
        std::size_t at = gloss.find(cut);
        if (at != std::string::npos && at > 0)
            gloss.erase(at);
    }
    return gloss;
}

// A gloss with an ending that only nouns have.
bool LooksLikeNoun(std::string_view gloss)
{
    static const std::array<std::string_view, 9> kEndings = {"cy", "ness", "tion", "sion", "ment", "ity", "ance", "ence", "ism"};
    return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view e) { return gloss.ends_with(e); });
}

void AddCandidate(SourceWord& word, const std::string& text, const std::string& tag)
{
    if (text.empty() || word.candidates.size() >= kMaxCandidates)
        return;
    auto same = [&](const Candidate& c) { return c.text == text; };
    if (std::any_of(word.candidates.begin(), word.candidates.end(), same))
        return;
    if (word.candidates.empty())
        word.candidates.reserve(kMaxCandidates);
    word.candidates.push_back({text, tag});
}

std::string LookupKey(const SourceWord& word)
{
    const bool inflected = word.cls == WordClass::Verb || word.cls == WordClass::AuxVerb || word.cls == WordClass::Adjective;
    // "くる" conjugated as カ変 is 来る, the one verb of that class, not 繰る of the same sound.
    if (inflected && word.m.base == "くる" && word.m.conjType.starts_with("カ変"))
        return "来る";
    return inflected ? word.m.base : word.text;
}

} // namespace

std::string TagOf(std::string_view key) { return "(" + std::string(key) + ")"; }

WordClass ClassOfUserPartOfSpeech(std::string_view pos)
{
    if (pos == "形容動詞")
        return WordClass::NaAdjective;
    if (pos.find("動詞") != std::string_view::npos)
        return WordClass::Verb;
    if (pos == "形容詞")
        return WordClass::Adjective;
    if (pos == "副詞")
        return WordClass::Adverb;
    if (pos.find("固有") != std::string_view::npos)
        return WordClass::ProperNoun;
    return WordClass::Noun;
}

std::vector<const DictEntry*> Lexicon::FindSelected(std::string_view headword, std::string& tag) const
{
    for (const SelectedDictionary& selected : selected_) {
        std::vector<const DictEntry*> found = selected.dictionary->FindHeadword(headword);
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const DictEntry* e) { return e->headword == kCountHeadword; }),
                    found.end());
        if (!found.empty()) {
            tag = TagOf(selected.key);
            return found;
        }
    }
    return {};
}

// A user dictionary's entries for the word as it stands or in its base form, without the
// entry that keeps the dictionary's count.
std::vector<const DictEntry*> Lexicon::Entries(const UserDictionary& dictionary, const SourceWord& word) const
{
    std::vector<const DictEntry*> found;
    for (const std::string& key : {word.text, word.m.base}) {
        for (const DictEntry* entry : dictionary.FindHeadword(key)) {
            if (entry->headword != kCountHeadword && !entry->translations.empty())
                found.push_back(entry);
        }
        if (!found.empty())
            break;
    }
    return found;
}

bool Lexicon::SystemKnows(std::string_view headword) const { return system_.Contains(headword); }

bool Lexicon::ChooseFromSelected(SourceWord& word) const
{
    bool found = false;
    for (const SelectedDictionary& selected : selected_) {
        std::vector<const DictEntry*> entries = Entries(*selected.dictionary, word);
        if (entries.empty())
            continue;
        const std::string tag = TagOf(selected.key);
        if (!found) {
            if (word.cls != WordClass::Verb && word.cls != WordClass::Adjective)
                word.cls = ClassOfUserPartOfSpeech(entries.front()->partOfSpeech);
            word.english = entries.front()->translations.front().text;
            word.tag = tag;
            word.fromDictionary = true;
            found = true;
        }
        for (const DictEntry* entry : entries) {
            for (const DictTranslation& translation : entry->translations)
                AddCandidate(word, translation.text, tag);
        }
        if (!mergeAll_)
            break;
    }
    return found;
}

bool Lexicon::ChooseFromCore(SourceWord& word) const
{
    const CoreWord* core = data_.Core(LookupKey(word));
    if (!core)
        core = data_.Core(word.text);
    if (!core)
        return false;
    const std::string& c = core->wordClass;
    if (c == "pronoun")
        word.cls = WordClass::Pronoun;
    else if (c == "time")
        word.cls = WordClass::Time;
    else if (c == "place")
        word.cls = WordClass::Place;
    else if (c == "wh")
        word.cls = WordClass::Wh;
    else if (c == "determiner")
        word.cls = WordClass::Determiner;
    else if (c == "proper")
        word.cls = WordClass::ProperNoun;
    else if (c == "interjection" && word.cls != WordClass::Verb)
        word.cls = WordClass::Interjection;
    else if (c == "conjunction")
        word.cls = WordClass::Conjunction;
    else if (c == "kin")
        word.kin = true;
    else if (c == "number")
        word.cls = WordClass::Number;
    else if (c == "adverb" && word.cls != WordClass::Verb && word.cls != WordClass::Adjective)
        word.cls = WordClass::Adverb;
    else if (c == "na-adjective" && word.cls == WordClass::Noun)
        word.cls = WordClass::NaAdjective;
    static const std::string kSystemTag = TagOf(kSystemTagKey);
    word.english.clear();
    for (std::size_t i = 0; i < core->english.size(); ++i) {
        if (i > 0)
            word.english += '|';
        word.english += core->english[i];
    }
    word.tag = kSystemTag;
    word.fromDictionary = true;
    AddCandidate(word, core->english.front(), word.tag);
    return true;
}

namespace {

// The glosses of the senses that fit the class first, then the others, each once, until
// `wanted` are found. The first fitting sense tells whether a verb is transitive; once that
// is known and there are glosses enough, no more senses are read.
SystemGlosses CollectGlosses(const std::vector<SystemEntry>& entries, WordClass cls, std::size_t wanted)
{
    SystemGlosses found;
    for (bool fitting : {true, false}) {
        for (const SystemEntry& entry : entries) {
            bool complete = AnySense(entry, [&](const SystemSense& sense) {
                if (found.glosses.size() >= wanted && (found.transitive || !fitting))
                    return true;
                if (SenseFits(sense, cls) != fitting)
                    return false;
                if (fitting && !found.transitive)
                    found.transitive = Transitive(sense);
                AnyPart(sense.glosses, ';', [&](std::string_view gloss) {
                    if (found.glosses.size() >= wanted)
                        return true;
                    std::string cleaned = CleanGloss(std::string(gloss), cls);
                    if (!cleaned.empty() && std::find(found.glosses.begin(), found.glosses.end(), cleaned) == found.glosses.end())
                        found.glosses.push_back(std::move(cleaned));
                    return false;
                });
                return false;
            });
            if (complete)
                return found;
        }
    }
    return found;
}

// Gives the word the glosses it lacks as candidates, in their order, up to the limit.
void AddSystemGlosses(SourceWord& word, const SystemGlosses& glosses)
{
    static const std::string tag = TagOf(kSystemTagKey);
    if (glosses.transitive)
        word.transitive = *glosses.transitive;
    for (const std::string& gloss : glosses.glosses)
        AddCandidate(word, gloss, tag);
}

} // namespace

// A word takes the first glosses it lacks until it holds kMaxCandidates; those are always
// among the first kMaxCandidates glosses of the key, whatever the word held before.
std::shared_ptr<const SystemGlosses> Lexicon::GlossesOf(const std::string& key, WordClass cls,
                                                        const std::string& preferredReading) const
{
    std::string cacheKey;
    cacheKey.reserve(key.size() + preferredReading.size() + 3);
    cacheKey += key;
    cacheKey += '\0';
    cacheKey += preferredReading;
    cacheKey += '\0';
    cacheKey += static_cast<char>(cls);
    return glossCache_->Find(cacheKey, [&] {
        std::vector<SystemEntry> entries = system_.Find(key);
        if (!preferredReading.empty())
            std::stable_partition(entries.begin(), entries.end(), [&](const SystemEntry& e) {
                return !e.byReading && e.other == preferredReading;
            });
        return CollectGlosses(entries, cls, kMaxCandidates);
    });
}

void Lexicon::AddSystemCandidates(SourceWord& word, const std::string& key, const std::string& preferredReading) const
{
    AddSystemGlosses(word, *GlossesOf(key, word.cls, preferredReading));
}

void Lexicon::ChooseFromSystem(SourceWord& word) const
{
    std::string key = LookupKey(word);
    bool known = system_.Contains(key);
    if (!known && word.m.base != word.text) {
        key = word.text;
        known = system_.Contains(key);
    }
    if (!known && ChoosePotential(word))
        return;
    std::string preferredReading;
    if (!word.m.reading.empty()) {
        std::string reading = Hiragana(word.m.reading);
        if (!known)
            key = reading;
        if (word.m.readingMargin >= kSureReadingMargin)
            preferredReading = std::move(reading);
    }
    AddSystemCandidates(word, key, preferredReading);
    if (word.candidates.empty())
        return;
    // A na-adjective whose first gloss is a noun ("非常": emergency) takes its first gloss
    // that is not one ("extraordinary").
    auto chosen = word.candidates.begin();
    if (word.cls == WordClass::NaAdjective && LooksLikeNoun(chosen->text)) {
        auto adjective = std::find_if(chosen, word.candidates.end(), [](const Candidate& c) { return !LooksLikeNoun(c.text); });
        chosen = adjective == word.candidates.end() ? chosen : adjective;
    }
    word.english = chosen->text;
    word.tag = chosen->tag;
    word.fromDictionary = true;
}

// "会える", "話せる": a verb that no dictionary knows but whose godan verb it is the
// potential form of ("会う") is "be able to" and that verb.
bool Lexicon::ChoosePotential(SourceWord& word) const
{
    static const std::array<std::pair<std::string_view, std::string_view>, 9> kEndings = {{
        {"える", "う"}, {"ける", "く"}, {"げる", "ぐ"}, {"せる", "す"}, {"てる", "つ"},
        {"ねる", "ぬ"}, {"べる", "ぶ"}, {"める", "む"}, {"れる", "る"}}};
    if (word.cls != WordClass::Verb)
        return false;
    for (const auto& [potential, plain] : kEndings) {
        if (!word.m.base.ends_with(potential))
            continue;
        SourceWord godan = word;
        godan.m.base = word.m.base.substr(0, word.m.base.size() - potential.size()) + std::string(plain);
        godan.m.reading.clear();
        godan.candidates.clear();
        AddSystemCandidates(godan, godan.m.base, {});
        if (godan.candidates.empty())
            return false;
        word.english = "be able to " + godan.candidates.front().text;
        word.tag = godan.candidates.front().tag;
        word.transitive = godan.transitive;
        word.candidates = std::move(godan.candidates);
        word.fromDictionary = true;
        return true;
    }
    return false;
}

void Lexicon::Choose(SourceWord& word) const
{
    if (ChooseFromSelected(word)) {
        if (mergeAll_)
            AddSystemCandidates(word, LookupKey(word), {});
        return;
    }
    if (ChooseFromCore(word)) {
        AddSystemCandidates(word, LookupKey(word), {});
        return;
    }
    ChooseFromSystem(word);
}

} // namespace jaenlib
