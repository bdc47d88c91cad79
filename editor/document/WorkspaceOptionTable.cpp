/*
 * Fixed tables turn the numbers of a stored options record into preference names and value texts.
 * A caller walks the stored items, checks each value with WorkspaceOptionAccepts, looks up the
 * item's option and asks WorkspaceOptionText for the text. The text lookup does no checking
 * itself, so the acceptance test has to come first. Everything is constant, so the returned spans
 * and pointers stay valid for the whole run.
 */
#include "editor/document/WorkspaceOptionTable.h"

#include <algorithm>
#include <array>

namespace editor {

namespace {

using Accepts = WorkspaceOption::Accepts;

constexpr WorkspaceOptionValue kProperNouns[] = {{11, "English"}, {12, "Japanese"}, {13, "JapEng"}};
constexpr WorkspaceOptionValue kZeroOne[] = {{0, "0"}, {1, "1"}};
constexpr WorkspaceOptionValue kPoliteness[] = {{21, "Da"}, {22, "Desu"}, {23, "Dearu"}};
// Stored as 0 and 1 by some writers and as 31 and 32 by others.
constexpr WorkspaceOptionValue kTransDialog[] = {{0, "0"}, {1, "1"}, {31, "0"}, {32, "1"}};
// The stored flag says that learning is off.
constexpr WorkspaceOptionValue kUseLearning[] = {{0, "1"}, {1, "0"}};
// Thresholds are upper bounds: 0 to 8 is Weak, 9 to 20 Normal and 21 to 50 Strong. Values from 51
// to 100 pass every threshold and take the last text, also Strong.
constexpr WorkspaceOptionValue kLearningStrength[] = {{8, "Weak"}, {20, "Normal"}, {50, "Strong"}};
constexpr WorkspaceOptionValue kTheyTransType[] = {{41, "Any"}, {42, "Human"}, {43, "NonHuman"}, {44, "Combined"}};
constexpr WorkspaceOptionValue kDomain[] = {{61, "General"}, {62, "Technical"}};
constexpr WorkspaceOptionValue kDigits[] = {{1, "ASCII"}, {2, "DBCS"}};
constexpr WorkspaceOptionValue kYou[] = {{0, "Remove"}, {1, "Include"}};
// Values in between take the next slower-numbered step: 10 gives Better, because 25 is the first
// threshold not below it.
constexpr WorkspaceOptionValue kSpeed[] = {
    {0, "Best"}, {25, "Better"}, {50, "Balanced"}, {75, "Faster"}, {100, "Fastest"}};

// Lowest and highest are read only for range entries, hence the zeros in the others. The array
// size must match the number of rows, since a row too few would leave an entry with a null name
// and no values.
constexpr std::array<WorkspaceOption, 14> kOptions = {{
    {1, "ProperNouns", Accepts::range, 11, 13, kProperNouns},
    {2, "ShowArts", Accepts::yesNo, 0, 0, kZeroOne},
    {3, "Politeness", Accepts::range, 21, 23, kPoliteness},
    {4, "TransDialog", Accepts::listed, 0, 0, kTransDialog},
    {6, "UseLearning", Accepts::yesNo, 0, 0, kUseLearning},
    {7, "LearningStrength", Accepts::range, 0, 100, kLearningStrength},
    {8, "HonorPriority", Accepts::yesNo, 0, 0, kZeroOne},
    {10, "TheyTransType", Accepts::range, 41, 44, kTheyTransType},
    {11, "InputTextDomainType", Accepts::range, 61, 62, kDomain},
    {12, "DigitTranslation", Accepts::range, 1, 2, kDigits},
    {13, "TranslationOfYou", Accepts::yesNo, 0, 0, kYou},
    {102, "TranslationSpeed", Accepts::range, 0, 100, kSpeed},
    {105, "SGML", Accepts::yesNo, 0, 0, kZeroOne},
    {106, "HTML", Accepts::yesNo, 0, 0, kZeroOne},
}};

// Items 5, 9, 14, 15, 16, 101, 103 and 104 have no row in kOptions.
constexpr std::uint32_t kItems[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 101, 102, 103, 104, 105, 106, 11, 12, 13, 14, 15, 16};

} // namespace

std::span<const WorkspaceOption> WorkspaceOptions()
{
    return kOptions;
}

const WorkspaceOption* FindWorkspaceOption(std::uint32_t item)
{
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [item](const WorkspaceOption& option) { return option.item == item; });
    return found == kOptions.end() ? nullptr : &*found;
}

std::span<const std::uint32_t> WorkspaceOptionItems()
{
    return kItems;
}

bool WorkspaceOptionAccepts(std::uint32_t item, std::uint32_t value)
{
    // This limit comes before the lookup, so it also holds for yes/no options and for items
    // without an option.
    if (value > 0xFFFF)
        return false;
    const WorkspaceOption* option = FindWorkspaceOption(item);
    if (option == nullptr || option->accepts == Accepts::yesNo)
        return true;
    // Only exact matches pass. For TransDialog, 2 is refused here, although WorkspaceOptionText
    // would find a text for it under the threshold 31.
    if (option->accepts == Accepts::listed)
        return std::any_of(option->values.begin(), option->values.end(),
                           [value](const WorkspaceOptionValue& listed) { return listed.threshold == value; });
    return value >= option->lowest && value <= option->highest;
}

std::string_view WorkspaceOptionText(const WorkspaceOption& option, std::uint32_t value)
{
    // A yes stored as 7 becomes 1, which for UseLearning gives the text "0".
    if (option.accepts == Accepts::yesNo)
        value = value != 0 ? 1 : 0;
    for (const WorkspaceOptionValue& pair : option.values) {
        if (pair.threshold >= value)
            return pair.text;
    }
    // Reached only above the last threshold, as with a LearningStrength of 80. It needs at least
    // one value in the table, which each row of kOptions has.
    return option.values.back().text;
}

} // namespace editor
