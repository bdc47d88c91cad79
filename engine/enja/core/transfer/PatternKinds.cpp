/*
 * Looks up by name the category codes the pattern stage needs, so that later tests compare numbers
 * instead of strings. The constructor reads the installed tables, and InstalledPatternKinds hands
 * out the object kept for them.
 */
#include "engine/enja/core/transfer/PatternKinds.h"

#include "engine/enja/core/transfer/ParseNode.h"
#include "engine/enja/tables/GrammarTables.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace enja {

namespace {

std::optional<int> KindOf(std::string_view name) { return GrammarTables().CategoryCode(name); }

} // namespace

PatternKinds::PatternKinds()
    : close(KindOf("CLOSEQ")), gone(KindOf("GONE")), open(KindOf("OPENQ")), skip(KindOf("5SKIP")),
      fragments(KindOf("GLOMTOP")), infinitive(KindOf("VPTO"))
{
    const auto& tables = GrammarTables();
    // Codes from kFirstPhraseCode on are left out, so HasNumberLabel answers false for them.
    numberLabels_.resize(std::min<std::size_t>(tables.categoryNames.size(), kFirstPhraseCode));
    for (std::size_t code = 0; code < numberLabels_.size(); ++code) {
        const char* name = tables.CategoryName(static_cast<int>(code));
        numberLabels_[code] = name && std::string_view(name).find("NUMBER") != std::string_view::npos;
    }
}

bool PatternKinds::HasNumberLabel(const ParseNode& node) const
{
    // The sign test guards the cast and the size test guards the index; both must precede the
    // lookup.
    return node.kind >= 0 && static_cast<std::size_t>(node.kind) < numberLabels_.size()
           && numberLabels_[static_cast<std::size_t>(node.kind)];
}

const PatternKinds& InstalledPatternKinds()
{
    return KeptForInstalledTables<PatternKinds>([] { return std::make_unique<PatternKinds>(); });
}

} // namespace enja
