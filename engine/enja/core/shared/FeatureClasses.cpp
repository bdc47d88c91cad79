#include "engine/enja/core/shared/FeatureClasses.h"

#include "engine/enja/tables/GrammarTables.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace enja {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a name starts with the prefix followed by two ASCII digits.
bool HasNumberedPrefix(std::string_view name, std::string_view prefix)
{
    return name.size() >= prefix.size() + 2 && name.starts_with(prefix) &&
           IsDigit(name[prefix.size()]) && IsDigit(name[prefix.size() + 1]);
}

bool IsNumberedVerbName(std::string_view name)
{
    return HasNumberedPrefix(name, "VI") || HasNumberedPrefix(name, "VT");
}

bool IsNumberedAdjectiveName(std::string_view name)
{
    return HasNumberedPrefix(name, "ADJ") || HasNumberedPrefix(name, "HOWADJ") ||
           HasNumberedPrefix(name, "HOW2ADJ");
}

std::string_view NameOf(int code)
{
    const char* name = GrammarTables().CategoryName(code);
    return name ? std::string_view(name) : std::string_view();
}

// The binary search of a class's sorted entries. Entries of one code are sorted by flag,
// so a flag that does not match sends the search towards the wanted one.
bool InClassList(int classNumber, int code, bool checkFlag, BYTE wantedFlag)
{
    const auto entries = GrammarTables().ClassMembers(classNumber);
    std::size_t low = 0;
    std::size_t high = entries.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const FeatureClassEntry& entry = entries[middle];
        bool upper = entry.code < code;
        if (entry.code == code) {
            if (!checkFlag || entry.flag == wantedFlag)
                return true;
            upper = wantedFlag != 0;
        }
        if (upper)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

// The classes whose members a list need not name: numbered verbs, numbered adjectives,
// auxiliaries and conjunctions are known by their names. The name is read only for them.
bool InClassByName(int classNumber, int code)
{
    switch (classNumber) {
    case kTransitiveVerbClass:
    case kVerbClass:
        return IsNumberedVerbName(NameOf(code));
    case kAdjectiveNameClass:
        return IsNumberedAdjectiveName(NameOf(code));
    case kAuxiliaryClass:
        return NameOf(code).starts_with("AUX");
    case kConjunctionClass:
        return NameOf(code).starts_with("CONJ");
    default:
        return false;
    }
}

// The classes below kMarkedClasses are asked of every node the Japanese is fixed up on, and
// none of them is known by name: each code's membership of them is one bit of a byte, read
// from the installed tables once on each thread and made again when the tables change.
constexpr int kMarkedClasses = 8;

// The thread's marks as plain values, which an answer reads without a guard of its own:
// the generation of the tables they were read from (none before the first), and where they
// lie.
struct MarksView {
    std::uint64_t generation = std::numeric_limits<std::uint64_t>::max();
    const std::uint8_t* marks = nullptr;
    std::size_t size = 0;

    bool InClass(int classNumber, int code) const
    {
        const auto at = static_cast<std::size_t>(code);
        return at < size && (marks[at] & (1u << classNumber)) != 0;
    }
};
thread_local MarksView markedClasses;

// Out of line, so that the answer from marks already made keeps to a few instructions.
[[gnu::noinline]] bool InMarkedClassRenewed(int classNumber, int code)
{
    thread_local std::vector<std::uint8_t> marks;
    // The generation first: tables installed meanwhile leave the marks under the older one.
    const std::uint64_t generation = GrammarTablesGeneration();
    const GrammarTableSet& tables = GrammarTables();
    marks.clear();
    for (int number = 0; number < kMarkedClasses; ++number)
        for (const FeatureClassEntry& entry : tables.ClassMembers(number)) {
            if (entry.code >= kFirstPhraseCode)
                continue;
            const auto at = static_cast<std::size_t>(entry.code);
            if (at >= marks.size())
                marks.resize(at + 1, 0);
            marks[at] = static_cast<std::uint8_t>(marks[at] | (1u << number));
        }
    markedClasses = {generation, marks.data(), marks.size()};
    return markedClasses.InClass(classNumber, code);
}

// The classes read from their lists and names, out of line for the same reason.
[[gnu::noinline]] bool InListedClass(int classNumber, int code, bool checkFlag, BYTE wantedFlag)
{
    return InClassList(classNumber, code, checkFlag, wantedFlag) || InClassByName(classNumber, code);
}

} // namespace

bool FeatureInClass(int classNumber, int code, bool checkFlag, BYTE wantedFlag)
{
    if (code >= kFirstPhraseCode || code < 0)
        return false;
    if (checkFlag || classNumber < 0 || classNumber >= kMarkedClasses)
        return InListedClass(classNumber, code, checkFlag, wantedFlag);
    const MarksView& view = markedClasses;
    if (view.generation != GrammarTablesGeneration())
        return InMarkedClassRenewed(classNumber, code);
    return view.InClass(classNumber, code);
}

SHORT GrossPOSFromFeatureCode(int code)
{
    const std::string_view name = NameOf(code);
    for (const GrossPOSEntry& entry : GrammarTables().grossPOS) {
        if (entry.prefix && name.starts_with(entry.prefix))
            return entry.classNumber;
        if (entry.classNumber != -1 && FeatureInClass(entry.classNumber, code))
            return entry.classNumber;
    }
    if (IsNumberedVerbName(name))
        return kGrossVerb;
    if (IsNumberedAdjectiveName(name))
        return kGrossAdjective;
    return -1;
}

} // namespace enja
