#include "platform/jaen-lib/Analyzer.h"

#include "platform/jaen-lib/ErrorCode.h"

#include <mecab.h>

namespace jaenlib {
namespace {

std::vector<std::string> SplitFeatures(const char* feature)
{
    std::vector<std::string> fields(9);
    std::size_t i = 0;
    for (const char* p = feature; *p && i < fields.size(); ++p) {
        if (*p == ',')
            ++i;
        else
            fields[i] += *p;
    }
    for (std::string& field : fields) {
        if (field == "*")
            field.clear();
    }
    return fields;
}

Morpheme ToMorpheme(const MeCab::Node* node)
{
    std::vector<std::string> f = SplitFeatures(node->feature);
    Morpheme m;
    m.surface.assign(node->surface, node->length);
    m.pos = f[0];
    m.pos1 = f[1];
    m.pos2 = f[2];
    m.conjType = f[4];
    m.conjForm = f[5];
    m.base = f[6].empty() ? m.surface : f[6];
    m.reading = f[7];
    m.unknown = node->stat == MECAB_UNK_NODE;
    return m;
}

} // namespace

Analyzer::Analyzer(const std::filesystem::path& dictionaryFolder)
{
    // An empty resource file keeps MeCab from looking for a system-wide configuration.
    std::string args = "-r /dev/null -d " + dictionaryFolder.string();
    model_.reset(MeCab::createModel(args.c_str()));
    if (!model_)
        throw LibraryError(kDataMissing);
}

Analyzer::~Analyzer() = default;

std::vector<Morpheme> Analyzer::Analyse(std::string_view utf8) const
{
    std::vector<Morpheme> morphemes;
    if (utf8.empty())
        return morphemes;
    std::unique_ptr<MeCab::Tagger> tagger(model_->createTagger());
    std::unique_ptr<MeCab::Lattice> lattice(model_->createLattice());
    std::string input(utf8);
    lattice->set_sentence(input.c_str());
    if (!tagger->parse(lattice.get()))
        throw LibraryError(kInternalError);
    for (const MeCab::Node* node = lattice->bos_node(); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        morphemes.push_back(ToMorpheme(node));
    }
    return morphemes;
}

} // namespace jaenlib
