/*
 * Turns one Japanese sentence into English target words tied to their source words. The sentence
 * is split at protected spans, the plain parts are analysed into words with their English runs
 * masked, and the options then settle the English of single words. Chunks are parsed from those
 * words and the generator makes English pieces of them, which become the target words. A source
 * word is known throughout by its place in the word list, reported as an id counted from 1, so the
 * list must not be reordered or resized once the pieces exist.
 */
#include "platform/jaen-lib/Translator.h"

#include "platform/jaen-lib/ChunkParser.h"
#include "platform/jaen-lib/EnglishGenerator.h"
#include "platform/jaen-lib/EnglishRuns.h"
#include "platform/jaen-lib/Romaniser.h"
#include "platform/jaen-lib/SentenceCutter.h"
#include "platform/jaen-lib/WordBuilder.h"
#include "platform/text/Conversion.h"
#include "platform/text/Width.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

namespace jaenlib {
namespace {

bool IsKana(std::u16string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) {
        return (c >= u'\u3041' && c <= u'\u30FA') || c == u'ー';
    });
}

// Unlike the range in IsKana, this one takes in the middle dot U+30FB, so a name written in parts,
// such as "ジョン・スミス", still counts as katakana.
bool IsKatakana(std::u16string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'\u30A1' && c <= u'\u30FC'; });
}

// A word in Latin capitals ("ＯＬ", "PC"), in ASCII; empty for any other word. Capitals
// and digits are ASCII or their full-width forms U+FF10 to U+FF19 and U+FF21 to U+FF3A,
// whose UTF-8 is EF BC 90 to 99 and EF BC A1 to BA; the word is read in its bytes.
std::string Capitals(const SourceWord& word)
{
    std::string ascii;
    const std::string_view text = word.text;
    for (std::size_t at = 0; at < text.size();) {
        const auto b = static_cast<unsigned char>(text[at]);
        if ((b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) {
            ascii += static_cast<char>(b);
            ++at;
            continue;
        }
        if (b != 0xEF || at + 2 >= text.size() || text[at + 1] != '\xBC')
            return {};
        // For "Ｏ" the bytes are EF BC AF: AF - A1 = 14, and 'A' + 14 is 'O'.
        const auto last = static_cast<unsigned char>(text[at + 2]);
        if (last >= 0x90 && last <= 0x99)
            ascii += static_cast<char>('0' + (last - 0x90));
        else if (last >= 0xA1 && last <= 0xBA)
            ascii += static_cast<char>('A' + (last - 0xA1));
        else
            return {};
        at += 3;
    }
    // A single letter or digit is not taken as an abbreviation.
    return ascii.size() > 1 ? ascii : std::string();
}

// English for a word no dictionary knows: kana and readings romanised, full-width letters
// and digits made ASCII, anything else left as it stands.
std::string Fallback(const SourceWord& word)
{
    std::u16string surface = text::FromUtf8(word.text);
    std::u16string ascii = text::ToHalfWidth(surface, text::WidthClasses::Ascii);
    if (std::all_of(ascii.begin(), ascii.end(), [](char16_t c) { return c < 0x80; }))
        return text::ToUtf8(ascii);
    // Kana are romanised as written; the analyser's reading serves only words holding other
    // characters.
    if (IsKana(surface))
        return Romanise(surface);
    if (!word.m.reading.empty())
        return Romanise(text::FromUtf8(word.m.reading));
    return word.text;
}

std::string UserPartOfSpeech(WordClass c)
{
    switch (c) {
    case WordClass::Verb: return "動詞";
    case WordClass::Adjective: return "形容詞";
    case WordClass::NaAdjective: return "形容動詞";
    case WordClass::Adverb: return "副詞";
    case WordClass::ProperNoun: return "固有名詞";
    default: return "名詞";
    }
}

// Only these classes may get fallback English. A particle or auxiliary without English keeps an
// empty text instead of being romanised.
bool IsContent(WordClass c)
{
    switch (c) {
    case WordClass::Particle:
    case WordClass::Auxiliary:
    case WordClass::AuxVerb:
    case WordClass::Punct:
    case WordClass::Nominaliser:
        return false;
    default:
        return true;
    }
}

// The word's English for a variant: alternative 1 takes each word's second candidate.
void ApplyVariant(std::vector<SourceWord>& words, int variant)
{
    if (variant != 1)
        return;
    for (SourceWord& w : words) {
        // Text and tag are replaced together, so the tag still names the dictionary that supplied
        // the English. Question words, and words whose English contains "|", keep their first
        // choice.
        if (w.candidates.size() > 1 && w.english.find('|') == std::string::npos && w.cls != WordClass::Wh) {
            w.english = w.candidates[1].text;
            w.tag = w.candidates[1].tag;
        }
    }
}

// What the options decide about single words: abbreviations kept as written (TRAN_ABBR),
// unknown katakana words romanised as names (KATA_ROMAN), other unknown words romanised.
void ApplyWordOptions(SourceWord& word, const Options& options)
{
    std::string capitals = Capitals(word);
    if (!capitals.empty() && options.Effective("TRAN_ABBR") == "no") {
        word.english = capitals;
        word.tag.clear();
        word.fromDictionary = false;
    }
    // Words that already have English stop here, including an abbreviation set just above, so what
    // follows handles only words left without any.
    if (!word.english.empty() || !IsContent(word.cls) || word.cls == WordClass::Prefix)
        return;
    word.english = Fallback(word);
    // The capital and the changed class go together: parsing, generation and the reported part of
    // speech all come later and see a proper noun.
    if (options.Effective("KATA_ROMAN") == "ON" && IsKatakana(text::FromUtf8(word.text)) && !word.english.empty()) {
        word.english[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word.english[0])));
        word.cls = WordClass::ProperNoun;
    }
}

// The options of a variant: `copy` holds them when they differ from `options`.
const Options& VariantOptions(const Options& options, int variant, std::optional<Options>& copy)
{
    // The caller owns `copy` because the returned reference may point into it; other variants need
    // no copy of the options.
    if (variant != 2 && variant != 3)
        return options;
    copy = options;
    // The setting is switched, not just set, so the variant differs from the plain translation
    // even when the user already chose "the" or "passive".
    if (variant == 2)
        copy->Set("GENE_ARTCL", options.Effective("GENE_ARTCL") == "the" ? "Default" : "the");
    if (variant == 3)
        copy->Set("TRAN_NO_SUBJ", options.Effective("TRAN_NO_SUBJ") == "passive" ? "we" : "passive");
    return *copy;
}

// The English pieces as target words: each after a blank, but for punctuation.
std::vector<TargetWord> TargetWords(const std::vector<EnglishPiece>& pieces, const std::vector<SourceWord>& words)
{
    std::vector<TargetWord> targets;
    targets.reserve(pieces.size());
    for (const EnglishPiece& piece : pieces) {
        TargetWord t;
        t.text = (targets.empty() ? "" : " ") + piece.text;
        // A negative index marks a piece with no source word, which keeps id 0. Otherwise index 2
        // becomes id 3, the id Translate gives the same word.
        if (piece.word >= 0) {
            const SourceWord& w = words[static_cast<std::size_t>(piece.word)];
            t.sourceId = piece.word + 1;
            t.tag = w.tag;
            // The candidate is found by its text, the first equal one counting, and numbered from
            // 1. English that is not among the candidates, such as a romanised word, gives 0.
            auto it = std::find_if(w.candidates.begin(), w.candidates.end(),
                                   [&](const Candidate& c) { return c.text == w.english; });
            t.candidate = it == w.candidates.end() ? 0 : static_cast<int>(it - w.candidates.begin()) + 1;
        }
        targets.push_back(std::move(t));
    }
    return targets;
}

// An English run as one word: a name when it has several words or starts with a capital
// and is no abbreviation in capitals. The dictionaries may still know it ("ＯＬ").
SourceWord EnglishWord(const TextRun& run, const Lexicon& lexicon)
{
    SourceWord word;
    word.text = run.text;
    word.written = run.written;
    word.m.surface = word.m.base = run.text;
    word.m.pos = "名詞";
    const std::string ascii = AllEnglish(run.text);
    const bool capital = !ascii.empty() && std::isupper(static_cast<unsigned char>(ascii[0]));
    // "PC" has no small letter and stays a common noun, "London" becomes a proper noun, and "New
    // York" does so for its blank. A lone word in small letters is a common noun.
    const bool abbreviation = std::none_of(ascii.begin(), ascii.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
    const bool words = ascii.find(' ') != std::string::npos;
    word.m.pos1 = words || (capital && !abbreviation) ? "固有名詞" : "一般";
    // The class is derived from the tags in word.m, so those must be filled in first.
    word.cls = ClassOf(word.m);
    lexicon.Choose(word);
    return word;
}

// A sentence written wholly in English comes out as it stands, as one word.
Translation PassedThrough(std::string_view sentence, const std::string& english)
{
    Translation result;
    result.source = std::string(sentence);
    TranslatedWord word;
    word.id = 1;
    word.text = result.source;
    word.partOfSpeech = "名";
    word.headword = result.source;
    word.userPartOfSpeech = UserPartOfSpeech(WordClass::Noun);
    result.words.push_back(std::move(word));
    // The one target points to word 1 and, having no dictionary behind it, has neither tag nor
    // candidate.
    result.targets.push_back({1, english, "", 0});
    return result;
}

} // namespace

std::string Translation::English() const
{
    // A fuzzy match counts as a hit as well. Otherwise plain joining is enough, since the target
    // words carry their own leading blanks.
    if (foundInMemory || fuzzyScore > 0)
        return memoryTranslation;
    std::string english;
    for (const TargetWord& t : targets)
        english += t.text;
    return english;
}

// The result views string literals, so it outlives the word. Classes not listed, particles and
// auxiliaries among them, share the last name; counters are told from other suffixes by their
// second subdivision.
std::string_view LibraryPartOfSpeech(const SourceWord& word)
{
    switch (word.cls) {
    case WordClass::Noun:
    case WordClass::Pronoun:
    case WordClass::Number:
    case WordClass::Time:
    case WordClass::Place:
    case WordClass::Wh:
    case WordClass::Protected:
        return "名";
    case WordClass::ProperNoun: return "固名";
    case WordClass::SahenNoun: return "サ名";
    case WordClass::Verb: return "動";
    case WordClass::Adjective: return "形";
    case WordClass::NaAdjective: return "形動";
    case WordClass::Adverb: return "副";
    case WordClass::Conjunction: return "接続";
    case WordClass::Determiner: return "連体";
    case WordClass::Prefix: return "接頭";
    case WordClass::Suffix: return word.m.pos2 == "助数詞" ? "別尾" : "接尾";
    default: return "機能";
    }
}

// Members are built in the order the class declares them, not in the order of this list. The data
// must be declared before the morphology, and both the data and the system dictionary before the
// lexicon, which are built from them.
Translator::Translator(const std::filesystem::path& sysFolder)
    : analyzer_(sysFolder / "ipadic"), system_(sysFolder / "jesys.dic"), data_(sysFolder), morphology_(data_),
      lexicon_(system_, data_)
{
}

// The words of text without protected spans. MeCab sees each English run as one letter,
// which it reads as a noun in its Japanese context; the run then takes that word's place.
std::vector<SourceWord> Translator::AnalysePlain(std::string_view plain) const
{
    static const std::string kPlaceholder = "Ａ";
    std::vector<TextRun> runs = SplitEnglishRuns(plain);
    std::string masked;
    // These point into `runs`, which must stay unchanged until the loop below has used them.
    std::vector<const TextRun*> english;
    for (const TextRun& run : runs) {
        masked += run.english ? kPlaceholder : run.text;
        if (run.english)
            english.push_back(&run);
    }
    std::vector<SourceWord> words = WordBuilder(lexicon_).Build(analyzer_.Analyse(masked));
    std::size_t next = 0;
    for (SourceWord& w : words) {
        // Placeholders and runs are paired by order alone: in "私はIBMのPCを", masked as "私はＡのＡを", the
        // first "Ａ" takes "IBM" and the second "PC".
        if (w.text != kPlaceholder || next == english.size())
            continue;
        // The written form may hold text before the placeholder. It is saved before the word is
        // replaced and then put in front of the run's own written form.
        const std::string leading = w.written.substr(0, w.written.size() - kPlaceholder.size());
        w = EnglishWord(*english[next++], lexicon_);
        w.written.insert(0, leading);
    }
    return words;
}

std::vector<SourceWord> Translator::Analyse(std::string_view sentence) const
{
    std::vector<SourceWord> words;
    std::size_t at = 0;
    while (at < sentence.size()) {
        // Plain text and protected spans alternate. Each plain part is analysed alone, without the
        // context across a span, and may be empty, as when the sentence begins with a span.
        std::size_t open = sentence.find(kProtectOpen, at);
        std::string_view plain = sentence.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at);
        std::vector<SourceWord> plainWords = AnalysePlain(plain);
        if (words.empty())
            words = std::move(plainWords);
        else
            std::move(plainWords.begin(), plainWords.end(), std::back_inserter(words));
        if (open == std::string_view::npos)
            break;
        std::size_t close = sentence.find(kProtectClose, open);
        // A span that is never closed runs to the end of the sentence.
        std::size_t end = close == std::string_view::npos ? sentence.size() : close + kProtectClose.size();
        SourceWord span;
        span.text = std::string(sentence.substr(open, end - open));
        span.cls = WordClass::Protected;
        std::size_t innerEnd = close == std::string_view::npos ? sentence.size() : close;
        // The English is the text between the markers, passed on untranslated, while the word's
        // own text keeps the markers.
        span.english = std::string(sentence.substr(open + kProtectOpen.size(), innerEnd - open - kProtectOpen.size()));
        span.m.base = span.text;
        words.push_back(std::move(span));
        at = end;
    }
    return words;
}

Translation Translator::Translate(std::string_view sentence, const Options& options, int variant) const
{
    if (std::string english = AllEnglish(sentence); !english.empty())
        return PassedThrough(sentence, english);
    Translation result;
    result.source = std::string(sentence);
    std::vector<SourceWord> words = Analyse(sentence);
    // Must come before chunk parsing, because an option may change a word's class as well as its
    // English.
    for (SourceWord& w : words)
        ApplyWordOptions(w, options);
    ApplyVariant(words, variant);
    // Declared here so that it lives as long as the generator, whose options may refer to it.
    std::optional<Options> variantCopy;
    const Options& variantOptions = VariantOptions(options, variant, variantCopy);
    EnglishGenerator generator(words, variantOptions, morphology_);
    std::vector<EnglishPiece> pieces = generator.Generate(ParseChunks(words));
    // Must run before the loop below moves the candidates out of the words, since target words are
    // matched against them.
    result.targets = TargetWords(pieces, words);
    // The tags of the candidates and target words, each once and in order.
    std::vector<std::string> usedTags;
    auto useTag = [&](const std::string& tag) {
        if (std::find(usedTags.begin(), usedTags.end(), tag) == usedTags.end())
            usedTags.push_back(tag);
    };
    for (const TargetWord& t : result.targets)
        useTag(t.tag);
    result.words.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        SourceWord& w = words[i];
        TranslatedWord out;
        out.id = static_cast<int>(i) + 1;
        out.text = w.written.empty() ? w.text : w.written;
        out.partOfSpeech = std::string(LibraryPartOfSpeech(w));
        // Verbs and adjectives are reported in their base form; other words as they stand in the
        // sentence.
        out.headword = w.cls == WordClass::Verb || w.cls == WordClass::Adjective ? w.m.base : w.text;
        out.userPartOfSpeech = UserPartOfSpeech(w.cls);
        out.candidates = std::move(w.candidates);
        for (const Candidate& c : out.candidates)
            useTag(c.tag);
        result.words.push_back(std::move(out));
    }
    std::sort(usedTags.begin(), usedTags.end());
    for (const std::string& tag : usedTags) {
        // A tag is a key in brackets, so anything under three characters, the empty tag included,
        // has no key to report.
        if (tag.size() < 3)
            continue;
        std::string key = tag.substr(1, tag.size() - 2);
        // The system dictionary's name stands unless a selected dictionary has the key; if several
        // have it, the last one counts.
        std::string value(kSystemDictionaryName);
        for (const SelectedDictionary& d : lexicon_.Selected()) {
            if (d.key == key)
                value = d.baseName;
        }
        result.tags.push_back({key, value});
    }
    return result;
}

} // namespace jaenlib
