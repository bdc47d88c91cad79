// The category codes that the pattern stage looks for by name, and which codes carry a
// label naming a number, read once for each installation of the tables on each thread.
#pragma once

#include <optional>
#include <vector>

namespace enja {

class ParseNode;

class PatternKinds {
public:
    // Reads the codes from the installed tables.
    PatternKinds();

    // Whether the node's label (a named code's name) holds "NUMBER".
    bool HasNumberLabel(const ParseNode& node) const;

    // The codes of the categories a search for the next element passes over, of the top of
    // a fragmented analysis, of an infinitive phrase and of an emptied node; none for a name
    // the tables lack.
    std::optional<int> close;
    std::optional<int> gone;
    std::optional<int> open;
    std::optional<int> skip;
    std::optional<int> fragments;
    std::optional<int> infinitive;

private:
    // By code, whether its name holds "NUMBER"; a code past them has no name.
    std::vector<bool> numberLabels_;
};

const PatternKinds& InstalledPatternKinds();

} // namespace enja
