// Readings of words the dictionaries cannot know: acronyms, initials, numbers, years,
// times, ordinals, telephone numbers, internet addresses and identifiers, and guessed
// readings of words no dictionary knows, which are reported and counted.
#include "engine/enja/core/prepare/LexicalAnalyzer.h"

#include "engine/enja/core/prepare/SentencePreparer.h"
#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/FeatureSetText.h"
#include "engine/enja/dict/KanaRomaji.h"
#include "engine/enja/front/EnglishWordLists.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <charconv>

namespace enja {
namespace {

// The full-width space of code page 932.
constexpr std::string_view kFullWidthSpace = "\x81\x40";

// The years a number may name.
constexpr unsigned kFirstYear = 1001;
constexpr unsigned kLastYear = 2200;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
char Lower(char c) { return IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c; }

// The semantic slots of initials.
const SemanticSlots& InitialsSlots()
{
    static const SemanticSlots slots = [] {
        FeatureSets sets;
        FeatureSetsFromText(sets, "N human product organization all");
        return SemanticSlots{sets[0], sets[1], sets[2]};
    }();
    return slots;
}

// Every character of the text passes the test of one byte; a "-" or "/" passes only
// inside the text and a full-width space only at its end; any other double-byte character
// fails.
template <class Accepts>
bool EveryCharacter(std::string_view text, Accepts accepts)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsLeadByte(byte) && i + 1 < text.size()) {
            if (text.substr(i) != kFullWidthSpace)
                return false;
            i += 2;
            continue;
        }
        const bool inside = i != 0 && i + 1 != text.size();
        if (!accepts(text[i]) && !((text[i] == '-' || text[i] == '/') && inside))
            return false;
        ++i;
    }
    return true;
}

// The value of the leading digits after leading white space lies in the years; a run of
// digits too long for an integer does not.
bool LeadsWithYear(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsAsciiSpace(text[i]))
        ++i;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return error == std::errc() && value >= kFirstYear && value <= kLastYear;
}

// Digits with exactly one "-", neither first nor last.
bool IsDigitsHyphenDigits(std::string_view text)
{
    const std::size_t hyphen = text.find('-');
    if (hyphen == std::string_view::npos || hyphen == 0 || hyphen + 1 == text.size() ||
        text.find('-', hyphen + 1) != std::string_view::npos)
        return false;
    for (char c : text)
        if (c != '-' && !IsDigit(c))
            return false;
    return true;
}

// The length of an ordinal suffix the text ends with; 0 when it is no ordinal.
std::size_t OrdinalSuffixLength(std::string_view text)
{
    if (text.size() <= 2)
        return 0;
    const char a = Lower(text[text.size() - 2]);
    const char b = Lower(text[text.size() - 1]);
    const char before = text[text.size() - 3];
    const bool suffix = (a == 't' && b == 'h') || (a == 'r' && b == 'd' && before == '3') ||
                        (a == 'n' && b == 'd' && before == '2') || (a == 's' && b == 't' && before == '1');
    if (!suffix)
        return 0;
    for (char c : text.substr(0, text.size() - 2))
        if (!IsDigit(c) && c != ',')
            return 0;
    return 2;
}

} // namespace

void LexicalAnalyzer::ReportWord(std::size_t word)
{
    if (context_.messageCallback && context_.messageList)
        context_.messageCallback(Words()[word].text, Words()[word].start, *context_.messageList);
}

void LexicalAnalyzer::AddWordReading(std::size_t word, const Dictionary_EX& dictionary, std::string_view headword,
                                     std::string_view translation, std::string_view templateName)
{
    if (const std::optional<Reading> reading = MakeSyntheticReading(dictionary, headword, translation, templateName))
        AddReading(*reading, word, 0, false);
}

void LexicalAnalyzer::AddAllCapsReadings(const Dictionary_EX& tokenDictionary)
{
    std::vector<SentenceWord>& words = Words();
    const auto isAcronym = [&](std::size_t w) { return (words[w].flags & SentenceWord::kAcronym) != 0; };
    bool run = false;
    for (std::size_t w = 0; w < words.size(); ++w) {
        if (!isAcronym(w)) {
            run = false;
            continue;
        }
        if (run)
            continue;
        if (w + 2 < words.size() && isAcronym(w + 1) && isAcronym(w + 2)) {
            run = true;
            continue;
        }
        std::string source = context_.TextOfTokens(words[w].token, words[w].token);
        if (source.empty())
            source = words[w].text;
        if (!CoversWord(w))
            ReportWord(w);
        // A brace literal, as written: capital vowels, N and Q would read as small kana
        // and syllabic marks if the acronym were taken for romanised Japanese.
        AddWordReading(w, tokenDictionary, words[w].text, "{" + source + "}", "N_ALLCAPWORD");
        words[w].flags |= SentenceWord::kAcronymReading;
    }
}

int LexicalAnalyzer::AddSpecialTokenReadings(const Dictionary_EX& tokenDictionary,
                                             const Dictionary_EX& guessDictionary)
{
    int undefined = 0;
    // The readings made here go to the word's own cell, which holds no other word, so
    // which words are covered is worked out once, before any is made.
    const std::vector<int> covering = CoveringCellCounts();
    const std::optional<std::size_t> opening = OpeningWordOf(Words());
    for (std::size_t w = 0; w < Words().size(); ++w) {
        const SentenceWord& word = Words()[w];
        if (covering[w] == 0) {
            if (AddInitialsReading(w, guessDictionary) || AddNumberReadings(w, tokenDictionary))
                continue;
            if (word.Kind() == framework::kTokenInternetName) {
                AddWordReading(w, tokenDictionary, word.text, kUseSurfaceForm, "N_INTERNET_ADDRESS");
            } else if (word.Kind() == framework::kTokenPhoneNumber) {
                AddWordReading(w, tokenDictionary, word.text, ToFullWidthDigits(word.text), "N_PHONENUM");
            } else {
                ReportWord(w);
                if (!AddIdentifierReading(w, tokenDictionary)) {
                    ++undefined;
                    AddGuessedReadings(w, guessDictionary, false);
                }
            }
        } else if (// The capital of the sentence's opening word says nothing of a name: a word
                   // the dictionaries know there is read only as they give it.
                   w != opening && !(word.flags & SentenceWord::kAcronymReading) && !word.text.empty() &&
                   IsCapital(word.text.front()) && !(word.flags & SentenceWord::kFoundCapitalised) &&
                   !IsCommonNarrowWord(word.text)) {
            if (!AddIdentifierReading(w, guessDictionary))
                AddGuessedReadings(w, guessDictionary, true);
            DropAdjectiveReadings(w);
        }
    }
    return undefined;
}

// A capitalised word in mid-sentence that the dictionaries know only in small letters is a
// name rather than the adjective of that spelling (Matt Smith, not マットなスミス): the
// word's own adjective readings go, as long as another reading stays.
void LexicalAnalyzer::DropAdjectiveReadings(std::size_t word)
{
    const ReadingChart& chart = Chart();
    ChartCell& cell = Chart().Cell(word, word);
    const auto isAdjective = [&](const ChartItem& item) {
        const int category = chart.ReadingOf(item).GetCategory();
        const char* name = category < kFirstPhraseCode ? GrammarTables().CategoryName(category) : nullptr;
        return name != nullptr && std::string_view(name).starts_with("ADJ");
    };
    const auto items = cell.Items();
    if (std::all_of(items.begin(), items.end(), isAdjective))
        return;
    cell.KeepIf([&](const ChartItem& item) { return !isAdjective(item); });
}

bool LexicalAnalyzer::AddInitialsReading(std::size_t word, const Dictionary_EX& guessDictionary)
{
    const std::vector<SentenceWord>& words = Words();
    const std::string_view text = words[word].text;
    if (text.size() < 3)
        return false;
    std::size_t i = 0;
    for (; text.size() - i >= 2; i += 2)
        if (!IsCapital(text[i]) || text[i + 1] != '.')
            return false;
    if (i != text.size()) {
        const bool periodFollows = word + 1 < words.size() && !words[word].spaceAfter && words[word + 1].text == ".";
        if (!IsCapital(text[i]) || !periodFollows)
            return false;
    }
    if (const std::optional<Reading> reading =
            MakeSyntheticReading(guessDictionary, text, kUseSurfaceForm, "INITIALSEQUENCE")) {
        reading->GetParaphrases().Current().SetSemanticSlots(InitialsSlots());
        AddReading(*reading, word, 0, false);
    }
    return true;
}

bool LexicalAnalyzer::AddNumberReadings(std::size_t word, const Dictionary_EX& tokenDictionary)
{
    const SentenceWord& w = Words()[word];
    const std::string_view text = w.text;
    // A telephone number reads as one, whatever digits it is written with; a text without
    // a digit (a lone period, separators) names no number.
    if (w.Kind() == framework::kTokenPhoneNumber || std::none_of(text.begin(), text.end(), IsDigit))
        return false;
    if (w.Kind() == framework::kTokenNumberSequence && IsDigitsHyphenDigits(text)) {
        AddWordReading(word, tokenDictionary, text, ToFullWidthDigits(text), "DECIHYPHENDECI");
        return true;
    }
    if (w.marks & (SentenceWord::kHourNumber | SentenceWord::kTimeNumber)) {
        if (w.marks & SentenceWord::kHourNumber)
            AddWordReading(word, tokenDictionary, text, ToFullWidthDigits(text), "N_HOURNUM");
        if (w.marks & SentenceWord::kTimeNumber)
            AddWordReading(word, tokenDictionary, text, ToFullWidthDigits(text), "N_MINNUM");
        return true;
    }
    if (const std::size_t suffix = OrdinalSuffixLength(text)) {
        AddWordReading(word, tokenDictionary, text, ToFullWidthDigits(text.substr(0, text.size() - suffix)),
                       "N_ORDNUM");
        return true;
    }
    const bool year = EveryCharacter(text, [](char c) { return IsDigit(c) || IsAsciiSpace(c); }) &&
                      LeadsWithYear(text);
    const bool decimal =
        EveryCharacter(text, [](char c) { return IsDigit(c) || IsAsciiSpace(c) || c == ',' || c == '.'; });
    if (year)
        AddWordReading(word, tokenDictionary, text, ToFullWidthDigits(text), "N_YEAR");
    if (decimal)
        AddWordReading(word, tokenDictionary, text, ToFullWidthDigits(text), "N_DECINUM");
    return year || decimal;
}

bool LexicalAnalyzer::AddIdentifierReading(std::size_t word, const Dictionary_EX& dictionary)
{
    const std::string_view text = Words()[word].text;
    if (std::none_of(text.begin(), text.end(), IsDigit))
        return false;
    AddWordReading(word, dictionary, text, kUseSurfaceForm, "N_IDENTIFIER");
    return true;
}

void LexicalAnalyzer::AddGuessedReadings(std::size_t word, const Dictionary_EX& guessDictionary, bool noDefault)
{
    // Kept from word to word for its room; emptied after use, however it ends, so that it
    // holds no entry between guesses.
    thread_local std::vector<EntryCandidate> candidates;
    struct Emptier {
        ~Emptier() { candidates.clear(); }
    } emptier;
    GuessEntriesForWord(candidates, Words()[word].text, noDefault, guessDictionary);
    for (const EntryCandidate& candidate : candidates)
        AddReading(candidate.finePOS, word, 0, false);
}

} // namespace enja
