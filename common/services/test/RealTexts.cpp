#include "common/services/test/RealTexts.h"

#include "platform/text/Conversion.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace realtext {
namespace {

bool IsLatinLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsWideLatinLetter(char16_t c) { return (c >= u'ａ' && c <= u'ｚ') || (c >= u'Ａ' && c <= u'Ｚ'); }
bool IsAnyLatinLetter(char16_t c) { return IsLatinLetter(c) || IsWideLatinLetter(c); }

// A letter, narrow or wide, as a narrow lower-case letter.
char16_t FoldedLetter(char16_t c)
{
    if (IsWideLatinLetter(c))
        c = static_cast<char16_t>(c - u'Ａ' + u'A');
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// A digit, narrow or wide, as a narrow digit; 0 for any other character.
char16_t NarrowDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c;
    if (c >= u'０' && c <= u'９')
        return static_cast<char16_t>(c - u'０' + u'0');
    return 0;
}

// Whether a run of non-blanks is an address or a file name, which passes through as it
// stands, letters and all: it holds "://", "@", "/", "_" or "::", starts with "www.", or has a
// dot between two letters ("sources.list").
bool IsAddress(std::u16string_view run)
{
    if (run.find(u"://") != run.npos || run.find_first_of(u"@/_") != run.npos || run.find(u"::") != run.npos ||
        run.substr(0, 4) == u"www.")
        return true;
    for (std::size_t dot = run.find(u'.'); dot != run.npos; dot = run.find(u'.', dot + 1))
        if (dot > 0 && dot + 1 < run.size() && IsLatinLetter(run[dot - 1]) && IsLatinLetter(run[dot + 1]))
            return true;
    return false;
}

// The text with its addresses and file names made blanks.
std::u16string WithoutAddresses(std::u16string_view text)
{
    std::u16string kept(text);
    const auto blank = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'<' || c == u'>';
    };
    for (std::size_t i = 0; i < kept.size();) {
        std::size_t end = i;
        while (end < kept.size() && !blank(kept[end]))
            ++end;
        if (end > i && IsAddress(std::u16string_view(kept).substr(i, end - i)))
            std::fill(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.begin() + static_cast<std::ptrdiff_t>(end),
                      u' ');
        i = end + 1;
    }
    return kept;
}

// Calls visit(start, end) for each run of narrow Latin letters of a text.
template <typename Visit>
void ForEachLatinRun(std::u16string_view text, Visit visit)
{
    for (std::size_t i = 0; i < text.size();) {
        if (!IsLatinLetter(text[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && IsLatinLetter(text[i]))
            ++i;
        visit(start, i);
    }
}

// The runs of narrow Latin letters of a text.
std::vector<std::u16string> LatinWords(std::u16string_view text)
{
    std::vector<std::u16string> words;
    ForEachLatinRun(text, [&](std::size_t start, std::size_t end) { words.emplace_back(text.substr(start, end - start)); });
    return words;
}

// The Latin words of a text that are glued to a digit, as in an identifier or a version
// (alpha3, utf8, x86): the analysis keeps such a token whole.
std::set<std::u16string> WordsGluedToDigits(std::u16string_view text)
{
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::set<std::u16string> words;
    ForEachLatinRun(text, [&](std::size_t start, std::size_t end) {
        if ((start > 0 && isDigit(text[start - 1])) || (end < text.size() && isDigit(text[end])))
            words.emplace(text.substr(start, end - start));
    });
    return words;
}

// The numbers (runs of digits, narrow or wide) of a text, counted.
std::map<std::u16string, std::size_t> Numbers(std::u16string_view text)
{
    std::map<std::u16string, std::size_t> numbers;
    std::u16string run;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char16_t digit = i < text.size() ? NarrowDigit(text[i]) : 0;
        if (digit) {
            run += digit;
        } else if (!run.empty()) {
            ++numbers[run];
            run.clear();
        }
    }
    return numbers;
}

// The letters of the source's list labels, "a)" and "(a)", counted: one letter before ")",
// after "(" or after a blank or the start.
std::map<char16_t, std::size_t> LabelLetters(std::u16string_view text)
{
    std::map<char16_t, std::size_t> letters;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (!IsLatinLetter(text[i]) || text[i + 1] != u')')
            continue;
        const char16_t before = i == 0 ? u' ' : text[i - 1];
        if (before == u'(' || before == u' ' || before == u'\n' || before == u'\t')
            ++letters[FoldedLetter(text[i])];
    }
    return letters;
}

// The letters of the output that stand alone (no Latin letter beside them), counted.
std::map<char16_t, std::size_t> LoneLetters(std::u16string_view text)
{
    std::map<char16_t, std::size_t> letters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool alone = IsAnyLatinLetter(text[i]) && (i == 0 || !IsAnyLatinLetter(text[i - 1])) &&
                           (i + 1 == text.size() || !IsAnyLatinLetter(text[i + 1]));
        if (alone)
            ++letters[FoldedLetter(text[i])];
    }
    return letters;
}

std::size_t QuestionMarks(std::u16string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(),
                                                  [](char16_t c) { return c == u'?' || c == u'？'; }));
}

// The words that stand capitalised in a sentence past its first word of two letters or more:
// names, and terms the text defines.
std::set<std::u16string> Names(const std::vector<TranslatedSentence>& sentences)
{
    std::set<std::u16string> names;
    for (const TranslatedSentence& sentence : sentences) {
        bool first = true;
        for (const std::u16string& word : LatinWords(WithoutAddresses(sentence.source))) {
            if (word.size() < 2)
                continue;
            if (!first && word[0] >= u'A' && word[0] <= u'Z')
                names.insert(word);
            first = false;
        }
    }
    return names;
}

// The start of a sentence for a fault's line: its first 90 characters on one line.
std::string Excerpt(std::u16string_view text)
{
    std::u16string shown(text.substr(0, 90));
    std::replace_if(shown.begin(), shown.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
    return "\"" + text::ToUtf8(shown) + (text.size() > 90 ? "...\"" : "\"");
}

template <typename Key>
std::vector<Key> Missing(const std::map<Key, std::size_t>& wanted, const std::map<Key, std::size_t>& found)
{
    std::vector<Key> missing;
    for (const auto& [key, count] : wanted) {
        const auto there = found.find(key);
        if (there == found.end() || there->second < count)
            missing.push_back(key);
    }
    return missing;
}

using Lacks = std::function<bool(const std::u16string&)>;

// The sentence holds Japanese unless it is too long or made of names and words the dictionary
// lacks.
void CheckTranslated(const TranslatedSentence& sentence, const std::vector<std::u16string>& words,
                     const std::set<std::u16string>& names, const Lacks& lacked, Figures& figures)
{
    const bool japanese = HoldsJapanese(sentence.output);
    figures.translated += japanese ? 1 : 0;
    if (sentence.tooLong) {
        ++figures.tooLong;
        figures.tooLongSentences.push_back(Excerpt(sentence.source));
    }
    const bool namesOnly = std::all_of(words.begin(), words.end(), [&](const std::u16string& word) {
        return word.size() < 2 || names.count(word) || lacked(word);
    });
    if (!japanese && !sentence.tooLong && !namesOnly)
        figures.faults.push_back("untranslated: " + Excerpt(sentence.source));
}

// The Latin words of the output: each is counted; one the source lacks is made up (a word
// the output writes apart from an address is the address's own); in a translated sentence,
// one the dictionary knows passes through only as a name or as part of a token glued to a
// digit (alpha3).
void CheckWordsPassedThrough(const TranslatedSentence& sentence, const std::u16string& translation,
                             const std::vector<std::u16string>& words, const std::set<std::u16string>& names,
                             const Lacks& lacked, Figures& figures)
{
    const std::vector<std::u16string> allWords = LatinWords(sentence.source);
    const std::set<std::u16string> glued = WordsGluedToDigits(sentence.source);
    const bool japanese = HoldsJapanese(sentence.output);
    for (const std::u16string& word : LatinWords(translation)) {
        if (word.size() <= 3)
            continue;
        ++figures.passedThrough[word];
        if (std::find(allWords.begin(), allWords.end(), word) == allWords.end())
            figures.faults.push_back("made up: " + text::ToUtf8(word) + " of " + Excerpt(sentence.source) + " in " +
                                     Excerpt(sentence.output));
        else if (japanese && std::find(words.begin(), words.end(), word) != words.end() && !names.count(word) &&
                 !glued.count(word) && !lacked(word))
            figures.faults.push_back("passed through: " + text::ToUtf8(word) + " in " + Excerpt(sentence.source));
    }
}

// Numbers and list labels of the source are in the output, and no "?" is added.
void CheckMarks(const TranslatedSentence& sentence, const std::u16string& source, const std::u16string& translation,
                Figures& figures)
{
    const std::string where = Excerpt(sentence.source) + " in " + Excerpt(sentence.output);
    for (const std::u16string& number : Missing(Numbers(sentence.source), Numbers(sentence.output)))
        figures.faults.push_back("number lost: " + text::ToUtf8(number) + " of " + where);
    for (const char16_t letter : Missing(LabelLetters(source), LoneLetters(translation)))
        figures.faults.push_back("label lost: " + text::ToUtf8(std::u16string(1, letter)) + ") of " + where);
    if (QuestionMarks(sentence.output) > QuestionMarks(sentence.source))
        figures.faults.push_back("\"?\" made: " + where);
}

void CheckSentence(const TranslatedSentence& sentence, const std::set<std::u16string>& names, const Lacks& lacked,
                   Figures& figures)
{
    const std::u16string source = WithoutAddresses(sentence.source);
    const std::u16string translation = WithoutAddresses(sentence.output);
    const std::vector<std::u16string> words = LatinWords(source);
    CheckTranslated(sentence, words, names, lacked, figures);
    CheckWordsPassedThrough(sentence, translation, words, names, lacked, figures);
    CheckMarks(sentence, source, translation, figures);
}

// The bytes of a file, or of what gzip makes of it.
std::optional<std::string> FileBytes(const std::string& path)
{
    if (path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe)
            return std::nullopt;
        const std::string command = "gzip -dc -- '" + path + "'";
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        if (!pipe)
            return std::nullopt;
        std::string bytes;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
            bytes.append(buffer, got);
        return bytes.empty() ? std::nullopt : std::optional<std::string>(bytes);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

} // namespace

const std::vector<InstalledText>& InstalledTexts()
{
    static const std::vector<InstalledText> texts = {
        {"GPL3", "/usr/share/common-licenses/GPL-3"},
        {"Apache2", "/usr/share/common-licenses/Apache-2.0"},
        {"Artistic", "/usr/share/common-licenses/Artistic"},
        {"BaseFilesReadme", "/usr/share/doc/base-files/README"},
        {"WgetReadme", "/usr/share/doc/wget/README"},
        {"AptNews", "/usr/share/doc/apt/NEWS.Debian.gz"},
    };
    return texts;
}

std::optional<std::u16string> ReadInstalledText(const InstalledText& text)
{
    const std::optional<std::string> bytes = FileBytes(text.path);
    if (!bytes)
        return std::nullopt;
    std::u16string read = text::FromUtf8(*bytes);
    read.erase(std::remove(read.begin(), read.end(), u'\r'), read.end());
    return read;
}

std::u16string ParagraphAsOneLine(std::u16string_view text, std::size_t minimumWords)
{
    std::u16string paragraph;
    std::size_t words = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        const std::u16string_view line = text.substr(start, end - start);
        start = end + 1;
        const bool blank = line.find_first_not_of(u" \t") == std::u16string_view::npos;
        if (blank) {
            if (words >= minimumWords)
                return paragraph;
            paragraph.clear();
            words = 0;
            continue;
        }
        for (const char16_t c : line) {
            const bool space = c == u' ' || c == u'\t';
            if (space && !paragraph.empty() && paragraph.back() != u' ')
                paragraph += u' ';
            else if (!space)
                paragraph += c;
        }
        if (!paragraph.empty() && paragraph.back() != u' ')
            paragraph += u' ';
        words = LatinWords(paragraph).size();
    }
    return words >= minimumWords ? paragraph : std::u16string();
}

Figures CheckTranslation(const std::vector<TranslatedSentence>& sentences,
                         const std::function<std::u16string(std::u16string_view)>& translation)
{
    std::map<std::u16string, bool> known;
    const auto lacked = [&](const std::u16string& word) {
        const auto found = known.find(word);
        if (found != known.end())
            return found->second;
        return known[word] = translation(word).find(word) != std::u16string::npos;
    };
    const std::set<std::u16string> names = Names(sentences);
    Figures figures;
    for (const TranslatedSentence& sentence : sentences) {
        const auto words = LatinWords(WithoutAddresses(sentence.source));
        if (std::none_of(words.begin(), words.end(), [](const std::u16string& word) { return word.size() >= 2; }))
            continue;
        ++figures.sentences;
        CheckSentence(sentence, names, lacked, figures);
    }
    return figures;
}

std::string FiguresText(const Figures& figures)
{
    std::vector<std::pair<std::u16string, std::size_t>> words(figures.passedThrough.begin(),
                                                               figures.passedThrough.end());
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::size_t passed = 0;
    for (const auto& word : words)
        passed += word.second;
    std::string text = "sentences " + std::to_string(figures.sentences) + ", translated " +
                       std::to_string(figures.translated) + ", too long " + std::to_string(figures.tooLong) +
                       ", Latin words passed through " + std::to_string(passed) + " (" +
                       std::to_string(words.size()) + " different)\n";
    for (const std::string& sentence : figures.tooLongSentences)
        text += "  too long: " + sentence + "\n";
    text += " ";
    for (const auto& [word, count] : words)
        text += " " + text::ToUtf8(word) + " " + std::to_string(count);
    return text + "\n";
}

bool HoldsJapanese(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char16_t c) { return (c >= 0x3041 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF); });
}

} // namespace realtext
