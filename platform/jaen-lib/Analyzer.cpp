#include "platform/jaen-lib/Analyzer.h"

#include "platform/jaen-lib/ErrorCode.h"
#include "platform/text/Conversion.h"

#include <mecab.h>

#include <algorithm>
#include <array>
#include <map>

namespace jaenlib {
namespace {

// The first nine comma-separated features of a node, as they stand.
std::array<std::string_view, 9> SplitFeatures(const char* feature)
{
    std::array<std::string_view, 9> fields{};
    std::string_view rest(feature);
    for (std::string_view& field : fields) {
        std::size_t comma = rest.find(',');
        field = rest.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return fields;
}

// A feature, "*" read as empty.
std::string_view Known(std::string_view feature) { return feature == "*" ? std::string_view() : feature; }

// The reading field of a node's features (the eighth), without copying.
std::string_view ReadingField(const char* feature)
{
    std::string_view f(feature);
    for (int field = 0; field < 7; ++field) {
        std::size_t comma = f.find(',');
        if (comma == std::string_view::npos)
            return {};
        f.remove_prefix(comma + 1);
    }
    return f.substr(0, f.find(','));
}

// The cheapest other reading of the node's surface and part of speech, less the node's
// own cost; `reading` is the node's reading field.
int ReadingMargin(const MeCab::Node* node, const MeCab::Node* alternatives, std::string_view reading)
{
    int margin = kNoOtherReading;
    for (const MeCab::Node* other = alternatives; other; other = other->bnext) {
        if (other == node || other->length != node->length || other->posid != node->posid ||
            other->stat != MECAB_NOR_NODE || ReadingField(other->feature) == reading)
            continue;
        margin = std::min(margin, static_cast<int>(other->wcost) - static_cast<int>(node->wcost));
    }
    return margin;
}

// Fills a new morpheme from a node.
void ReadMorpheme(const MeCab::Node* node, const MeCab::Node* alternatives, Morpheme& m)
{
    const std::array<std::string_view, 9> f = SplitFeatures(node->feature);
    m.surface.assign(node->surface, node->length);
    m.pos = Known(f[0]);
    m.pos1 = Known(f[1]);
    m.pos2 = Known(f[2]);
    m.conjType = Known(f[4]);
    m.conjForm = Known(f[5]);
    m.base = Known(f[6]).empty() ? m.surface : std::string(f[6]);
    m.reading = Known(f[7]);
    m.unknown = node->stat == MECAB_UNK_NODE;
    m.readingMargin = m.unknown ? kNoOtherReading : ReadingMargin(node, alternatives, f[7]);
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\t'; }

// Latin letters and digits, ASCII or full-width: blanks between them separate words.
bool IsAlphanumeric(char16_t c)
{
    if (c >= u'\uFF10' && c <= u'\uFF5A')
        c = static_cast<char16_t>(c - 0xFEE0);
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The text without the blanks between Japanese characters, and those blanks by the byte
// offset in that text of the character after them.
std::pair<std::string, std::map<std::size_t, std::string>> WithoutBlanks(std::string_view utf8)
{
    if (utf8.find_first_of(" \t") == std::string_view::npos && utf8.find("\u3000") == std::string_view::npos)
        return {std::string(utf8), {}};
    std::u16string text = text::FromUtf8(utf8);
    std::string compact;
    std::map<std::size_t, std::string> blanks;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && IsBlank(text[end]))
            ++end;
        if (end == i) {
            compact += text::ToUtf8(std::u16string_view(text).substr(i, 1));
            ++i;
            continue;
        }
        std::u16string run = text.substr(i, end - i);
        const bool inside = i > 0 && end < text.size() && !IsAlphanumeric(text[i - 1]) && !IsAlphanumeric(text[end]);
        if (inside)
            blanks[compact.size()] += text::ToUtf8(run);
        else
            compact += text::ToUtf8(run);
        i = end;
    }
    return {compact, blanks};
}

} // namespace

Analyzer::Analyzer(const std::filesystem::path& dictionaryFolder)
{
    // An empty resource file keeps MeCab from looking for a system-wide configuration.
    std::string args = "-r /dev/null -d " + dictionaryFolder.string();
    model_.reset(MeCab::createModel(args.c_str()));
    if (!model_)
        throw LibraryError(kDataMissing);
    tagger_.reset(model_->createTagger());
    lattice_.reset(model_->createLattice());
    if (!tagger_ || !lattice_)
        throw LibraryError(kDataMissing);
}

Analyzer::~Analyzer() = default;

std::vector<Morpheme> Analyzer::Analyse(std::string_view utf8) const
{
    std::vector<Morpheme> morphemes;
    if (utf8.empty())
        return morphemes;
    MeCab::Lattice* lattice = lattice_.get();
    auto [input, blanks] = WithoutBlanks(utf8);
    lattice->set_sentence(input.c_str());
    if (!tagger_->parse(lattice))
        throw LibraryError(kInternalError);
    std::size_t nodes = 0;
    for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next)
        ++nodes;
    morphemes.reserve(nodes);
    std::size_t offset = 0;
    for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const std::size_t start = static_cast<std::size_t>(node->surface - lattice->sentence());
        Morpheme& m = morphemes.emplace_back();
        ReadMorpheme(node, lattice->begin_nodes(start), m);
        offset += node->rlength - node->length; // white space MeCab itself passed over
        if (auto blank = blanks.find(offset); blank != blanks.end())
            m.leading = blank->second;
        offset += node->length;
    }
    return morphemes;
}

} // namespace jaenlib
