/*
 * Turns a pattern cell and a class's stem letters into an inflection record: ExpandCell cuts the
 * cell at its first slash and sends each half through its own expander. MasiouVariant and
 * Recognised make recognition records without expanding a pattern.
 */
#include "engine/enja/tables/InflectionPatterns.h"

#include <stdexcept>

namespace enja::inflection {

namespace {

std::string ExpandReplacement(std::string_view pattern, const StemLetters& letters)
{
    // Letters go in only when the whole half is "C" or "E"; "u" or an empty half passes unchanged.
    if (pattern == "C")
        return std::string(letters.c);
    if (pattern == "E")
        return std::string(letters.e);
    return std::string(pattern);
}

std::string ExpandSuffix(std::string_view pattern, const StemLetters& letters)
{
    // Only a leading P is a placeholder: with the past-stem letters "it", "Pekudasai" gives
    // "itekudasai".
    if (!pattern.empty() && pattern.front() == 'P')
        return std::string(letters.p) + std::string(pattern.substr(1));
    return std::string(pattern);
}

} // namespace

InflectionRecord ExpandCell(std::string_view cell, const StemLetters& letters, WORD flags)
{
    const auto slash = cell.find('/');
    if (slash == std::string_view::npos)
        throw std::logic_error("inflection cell without a slash: " + std::string(cell));
    return {true, ExpandReplacement(cell.substr(0, slash), letters), ExpandSuffix(cell.substr(slash + 1), letters),
            flags};
}

InflectionRecord MasiouVariant(const InflectionRecord& cohortPolite)
{
    InflectionRecord record = cohortPolite;
    const auto at = record.suffix.rfind("masyou");
    if (at == std::string::npos)
        throw std::logic_error("Cohort-P suffix without masyou: " + record.suffix);
    // Both spellings have six letters, so "imasyou" becomes "imasiou" and the text around them
    // stays.
    record.suffix.replace(at, 6, "masiou");
    return record;
}

InflectionRecord Recognised(std::string_view replacement, std::string_view suffix, WORD flags)
{
    return {true, std::string(replacement), std::string(suffix), flags};
}

} // namespace enja::inflection
