// Build-time compiler of the library's system dictionary: reads EDICT (EUC-JP, one
// headword per line) and writes a sorted UTF-8 text file that the library maps and
// searches. Each output line: key TAB reading TAB flags TAB senses, where flags hold
// "P" (common word), "U" (usually written in kana), "R" (keyed by its reading), and senses
// are "pos,pos=gloss;gloss" joined by "|".
//   jaen-compile-edict EDICT OUTPUT
#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns each dictionary line into one or two tab-separated records and writes them sorted for
// lookup by key. main reads the input as raw bytes, decodes one line at a time and passes the
// UTF-8 text to CompileLine, which splits it into headword, reading and body. ParseGlosses builds
// senses from the body, and FormatSenses flattens them under the two limits below. Records pile up
// in memory because LineBefore can order them only once all have been read. A line that fails to
// decode, has an unexpected shape or yields no printable sense is dropped silently.
constexpr std::size_t kMaxSenses = 4;
constexpr std::size_t kMaxGlosses = 5;

const std::set<std::string_view> kSkippedSenseTags = {"arch", "sl", "vulg", "X", "obs", "obsc", "male-sl", "derog"};

class EucJpDecoder {
public:
    EucJpDecoder() : cd_(iconv_open("UTF-8", "EUC-JP")) {}
    ~EucJpDecoder() { iconv_close(cd_); }
    // A copy would share the descriptor, and both destructors would then close it.
    EucJpDecoder(const EucJpDecoder&) = delete;
    EucJpDecoder& operator=(const EucJpDecoder&) = delete;

    bool Decode(const std::string& in, std::string& out)
    {
        // Three output bytes per input byte is ample: a two-byte character needs at most three in
        // UTF-8. The unused zero padding is cut off after conversion.
        out.assign(in.size() * 3 + 4, '\0');
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        // Returns the shared descriptor to its initial state, so a line that failed midway cannot
        // affect the next one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1))
            return false;
        out.resize(out.size() - dstLeft);
        return true;
    }

private:
    iconv_t cd_;
};

// Accepts a tag only if every comma-separated code passes, judging a code by the part before its
// hyphen: "adj-na,n" is checked as "adj" and "n".
bool IsPartOfSpeechList(std::string_view tag)
{
    static const std::set<std::string_view> prefixes = {"n", "v", "adj", "adv", "exp", "prt", "conj", "int", "pn",
                                                        "ctr", "suf", "pref", "aux", "cop", "num", "unc", "vs"};
    std::size_t start = 0;
    // The <= lets a trailing comma produce one last empty code, so "n," is rejected.
    while (start <= tag.size()) {
        std::size_t comma = tag.find(',', start);
        std::string_view code = tag.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::string_view head = code.substr(0, code.find('-'));
        bool known = prefixes.count(head) || (!code.empty() && code[0] == 'v' && code.size() <= 6);
        if (!known)
            return false;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return !tag.empty();
}

struct Sense {
    std::string pos;
    std::vector<std::string> glosses;
    // A skipped sense stays in the list so that the glosses following it attach to it and not to
    // the sense before.
    bool skipped = false;
};

// Removes a trailing " (...)" explanation and surrounding blanks.
std::string CleanGloss(std::string gloss)
{
    if (!gloss.empty() && gloss.back() == ')') {
        std::size_t open = gloss.rfind(" (");
        if (open != std::string::npos && open > 0)
            gloss.erase(open);
    }
    while (!gloss.empty() && gloss.back() == ' ')
        gloss.pop_back();
    return gloss;
}

struct Parsed {
    std::string flags;
    std::vector<Sense> senses;
};

Parsed ParseGlosses(std::string_view body)
{
    Parsed parsed;
    // Outlives the loop pass, so numbered senses inherit it: "(n) (1) a/b/(2) c" gives two senses,
    // {a, b} and {c}, both with pos "n".
    std::string pos;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t slash = body.find('/', start);
        std::string_view item = body.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        start = slash == std::string_view::npos ? body.size() : slash + 1;
        if (item.empty() || item == "(P)" || item.starts_with("EntL")) {
            if (item == "(P)")
                parsed.flags += 'P';
            continue;
        }
        // The first real item opens a sense even without a tag, which keeps the back() calls below
        // valid.
        bool newSense = parsed.senses.empty();
        bool skip = false;
        while (item.starts_with('(') || item.starts_with('{')) {
            char close = item[0] == '(' ? ')' : '}';
            std::size_t end = item.find(close);
            // An unclosed bracket ends tag parsing, and the text stays in the gloss.
            if (end == std::string_view::npos)
                break;
            std::string_view tag = item.substr(1, end - 1);
            if (IsPartOfSpeechList(tag)) {
                pos = std::string(tag);
                newSense = true;
            } else if (!tag.empty() && std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                newSense = true;
            } else if (tag == "uk" && parsed.senses.size() <= 1) {
                parsed.flags += 'U';
            } else if (kSkippedSenseTags.count(tag) || tag.ends_with(":")) {
                skip = true;
            }
            item.remove_prefix(end + 1);
            while (item.starts_with(' '))
                item.remove_prefix(1);
        }
        if (newSense)
            parsed.senses.push_back(Sense{pos, {}, skip});
        else if (skip)
            parsed.senses.back().skipped = true;
        std::string gloss = CleanGloss(std::string(item));
        // These characters are separators in the output format, so a gloss containing one is left
        // out; it would split the record in the wrong place.
        if (!gloss.empty() && gloss.find_first_of("|;=\t") == std::string::npos)
            parsed.senses.back().glosses.push_back(gloss);
    }
    return parsed;
}

std::string FormatSenses(const std::vector<Sense>& senses)
{
    std::string out;
    std::size_t written = 0;
    for (const Sense& sense : senses) {
        // Skipped and empty senses don't use up the limit, as only printed ones are counted.
        if (sense.skipped || sense.glosses.empty() || written == kMaxSenses)
            continue;
        if (written++)
            out += '|';
        out += sense.pos + "=";
        for (std::size_t i = 0; i < sense.glosses.size() && i < kMaxGlosses; ++i)
            out += (i ? ";" : "") + sense.glosses[i];
    }
    return out;
}

// One EDICT line into output lines (headword-keyed, and reading-keyed when both exist).
void CompileLine(std::string_view line, std::vector<std::string>& out)
{
    std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return;
    std::string_view headword = line.substr(0, space);
    std::string_view rest = line.substr(space + 1);
    std::string_view reading;
    if (rest.starts_with('[')) {
        std::size_t close = rest.find("] ");
        if (close == std::string_view::npos)
            return;
        reading = rest.substr(1, close - 1);
        rest = rest.substr(close + 2);
    }
    if (!rest.starts_with('/'))
        return;
    Parsed parsed = ParseGlosses(rest.substr(1));
    std::string senses = FormatSenses(parsed.senses);
    if (senses.empty())
        return;
    std::string tail = "\t" + parsed.flags + "\t" + senses;
    out.push_back(std::string(headword) + "\t" + std::string(reading) + tail);
    if (!reading.empty())
        out.push_back(std::string(reading) + "\t" + std::string(headword) + "\t" + parsed.flags + "R\t" + senses);
}

// Orders by key, then common words first, then headword-keyed lines first.
bool LineBefore(const std::string& a, const std::string& b)
{
    std::string_view ka(a.data(), a.find('\t'));
    std::string_view kb(b.data(), b.find('\t'));
    if (ka != kb)
        return ka < kb;
    auto rank = [](const std::string& line) {
        std::size_t f = line.find('\t', line.find('\t') + 1) + 1;
        std::string_view flags(line.data() + f, line.find('\t', f) - f);
        // Ranks run 0 for P, 1 for P with R, 2 for neither and 3 for R alone, so a common word
        // found by reading precedes an uncommon headword.
        return (flags.find('P') == std::string_view::npos ? 2 : 0) + (flags.find('R') == std::string_view::npos ? 0 : 1);
    };
    return rank(a) < rank(b);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: jaen-compile-edict EDICT OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    EucJpDecoder decoder;
    std::vector<std::string> lines;
    std::string raw, utf8;
    bool first = true;
    while (std::getline(in, raw)) {
        if (first) { // the file's own description line
            first = false;
            continue;
        }
        if (decoder.Decode(raw, utf8))
            CompileLine(utf8, lines);
    }
    // Stability keeps records of equal key and rank in input order.
    std::stable_sort(lines.begin(), lines.end(), LineBefore);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    // Written after sorting, so the header stays first whatever the keys are.
    out << "JAEN-SYSDIC 1\n";
    for (const std::string& line : lines)
        out << line << '\n';
    // Pushes out buffered data before the check, so a late write error, like a failed open, gives
    // exit code 1.
    out.flush();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
