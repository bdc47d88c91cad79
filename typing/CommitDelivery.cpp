#include "typing/CommitDelivery.h"

#include <algorithm>
#include <cctype>

namespace typing {

namespace {

bool SameName(std::string_view a, std::string_view b, bool ignoreCase)
{
    if (!ignoreCase)
        return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether one of the window's class names is `name`; an empty name matches any window.
bool HasClass(const std::vector<std::string>& classes, std::string_view name, bool ignoreCase)
{
    return name.empty() ||
           std::any_of(classes.begin(), classes.end(), [&](const std::string& c) { return SameName(c, name, ignoreCase); });
}

bool HasAnyClass(const std::vector<std::string>& classes, const std::vector<std::string>& names, bool ignoreCase)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return !name.empty() && HasClass(classes, name, ignoreCase); });
}

bool IsOwnProgram(const CommitTarget& target, const CommitDeliveryTable& table)
{
    if (target.ownProgram)
        return true;
    if (!HasAnyClass(target.focusClasses, table.ownProgramClasses, table.ignoreCase))
        return false;
    return table.ownProgramTitles.empty() ||
           std::any_of(table.ownProgramTitles.begin(), table.ownProgramTitles.end(),
                       [&](const std::string& title) { return target.topLevelTitle.starts_with(title); });
}

bool Climbs(const CommitTarget& target, const CommitDeliveryTable& table)
{
    if (!HasAnyClass(target.focusClasses, table.climbingClasses, table.ignoreCase))
        return false;
    return std::none_of(table.climbUndone.begin(), table.climbUndone.end(), [&](const auto& pair) {
        return HasClass(target.focusClasses, pair.first, table.ignoreCase) &&
               HasClass(target.topLevelClasses, pair.second, table.ignoreCase);
    });
}

CommitDelivery FirstRow(const CommitTarget& target, const std::vector<CommitDeliveryTable::Row>& rows,
                        const CommitDelivery& otherwise, bool ignoreCase)
{
    for (const CommitDeliveryTable::Row& row : rows)
        if (HasClass(target.focusClasses, row.focusClass, ignoreCase) &&
            HasClass(target.topLevelClasses, row.topLevelClass, ignoreCase))
            return row.delivery;
    return otherwise;
}

// The delivery to the focus window in that way.
CommitDelivery ToFocus(CommitWay way)
{
    CommitDelivery delivery;
    delivery.way = way;
    return delivery;
}

} // namespace

CommitDelivery ChooseCommitDelivery(const CommitTarget& target, const CommitDeliveryTable& table)
{
    if (IsOwnProgram(target, table))
        return table.ownProgram;
    if (Climbs(target, table))
        return FirstRow(target, table.climbed, table.climbedOtherwise, table.ignoreCase);
    return FirstRow(target, table.plain, table.plainOtherwise, table.ignoreCase);
}

const CommitDeliveryTable& X11CommitDeliveryTable()
{
    static const CommitDeliveryTable table = [] {
        CommitDeliveryTable t;
        t.ignoreCase = true;
        t.ownProgramClasses = {"InstantTranslator", "RoundTripTranslator", "BilingualEditor"};
        t.ownProgram = ToFocus(CommitWay::Paste);
        for (const char* terminal :
             {"xterm", "uxterm", "urxvt", "gnome-terminal", "konsole", "xfce4-terminal", "kitty", "alacritty"})
            t.plain.push_back({terminal, "", ToFocus(CommitWay::TypeLineEndsAsBlanks)});
        t.plainOtherwise = ToFocus(CommitWay::Type);
        return t;
    }();
    return table;
}

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

std::u32string TextToType(std::u16string_view text, bool lineEndsAsBlanks)
{
    std::u32string typed;
    typed.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit == u'\r' || unit == u'\n') {
            if (unit == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
            typed.push_back(lineEndsAsBlanks ? U' ' : U'\n');
        } else if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
            typed.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else if (!IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
            typed.push_back(unit);
        }
    }
    return typed;
}

} // namespace typing
