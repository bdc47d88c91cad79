/*
 * Cuts a case frame into its parenthesised groups and finds the particle that marks a complement.
 * FramePostposition drives the rest: it collects the groups with NextFrameGroup, steps back over a
 * last group that drops a preposition, and has the chosen group taken apart by GroupParticleOf.
 * The helpers hand on an optional position, so the first step that does not match ends the reading
 * with no result. Positions are byte offsets and must lie on the start of a character, because the
 * scans move by whole characters.
 */
#include "engine/enja/core/transfer/FrameReading.h"

#include "engine/enja/core/shared/SjisCharacter.h"

#include <array>
#include <vector>

namespace enja {

namespace {

using Position = std::optional<std::size_t>;


bool IsGroupDelimiter(char c) { return c == ' ' || c == ':' || c == ')'; }

// The first character at or after position that satisfies the test, stepping over whole
// characters (the second byte of a two-byte character is never tested).
template <class Test>
Position FindCharacter(std::string_view text, std::size_t position, Test test)
{
    for (std::size_t i = position; i < text.size(); i += CharacterLengthAt(text, i)) {
        // The length test comes first because the second byte of a two-byte character can have the
        // value of an ASCII sign; only one-byte characters may match.
        if (CharacterLengthAt(text, i) == 1 && test(text[i]))
            return i;
    }
    return std::nullopt;
}

Position FindByteCharacter(std::string_view text, std::size_t position, char wanted)
{
    return FindCharacter(text, position, [wanted](char c) { return c == wanted; });
}

// Passes the blanks at position and then the word when it follows; none when the text
// ends first or the word is not there.
Position PassWord(std::string_view text, std::size_t position, std::string_view word)
{
    const Position start = FirstNonBlank(text, position);
    if (!start || text.substr(*start, word.size()) != word)
        return std::nullopt;
    // The start is before the end of the text here, so the substr above cannot throw; a text
    // shorter than the word simply compares unequal.
    return *start + word.size();
}

// Passes the blanks at position and then the optional character.
Position PassOptional(std::string_view text, std::size_t position, char optional)
{
    const Position start = FirstNonBlank(text, position);
    // A missing optional character is no failure: the position then stays on the non-blank found.
    // Only the end of the text gives none.
    if (!start)
        return std::nullopt;
    return text[*start] == optional ? *start + 1 : *start;
}

bool IsCaseRole(std::string_view role)
{
    constexpr std::array<std::string_view, 4> roles{"Nom", "Acc", "PostP", "Gen"};
    for (std::string_view r : roles) {
        if (role == r)
            return true;
    }
    return false;
}

// The name that follows the sign at position: between "<" and ">" when a "<" comes later,
// otherwise up to the next blank, ":" or ")". Gives the start and the end of the name.
std::optional<std::pair<std::size_t, std::size_t>> PostpositionName(std::string_view group, std::size_t sign)
{
    // The "<" is searched in the whole rest of the group, not just right after the sign, so a
    // later "<" wins over a plain name.
    if (const Position open = FindByteCharacter(group, sign + 1, '<')) {
        const Position close = FindByteCharacter(group, *open + 1, '>');
        if (!close)
            return std::nullopt;
        return std::pair{*open + 1, *close};
    }
    const Position end = FindCharacter(group, sign + 1, IsGroupDelimiter);
    if (!end)
        return std::nullopt;
    return std::pair{sign + 1, *end};
}

} // namespace

std::optional<std::size_t> FirstNonBlank(std::string_view text, std::size_t position)
{
    for (std::size_t i = position; i < text.size(); i += CharacterLengthAt(text, i)) {
        if (text[i] != ' ')
            return i;
    }
    return std::nullopt;
}

std::optional<FrameGroup> NextFrameGroup(std::string_view text, std::size_t position)
{
    const Position start = FirstNonBlank(text, position);
    if (!start || text[*start] != '(')
        return std::nullopt;
    const Position end = FindByteCharacter(text, *start, ')');
    if (!end)
        return std::nullopt;
    return FrameGroup{text.substr(*start, *end - *start + 1), *end + 1};
}

bool IsPrepDel03Group(std::string_view group)
{
    // In "(PREP :=DEL03)" the position goes 1 after "(", 5 after PREP, 7 after the colon and 8
    // after the equals sign, where DEL03 must stand.
    Position position = PassWord(group, 0, "(");
    if (position)
        position = PassWord(group, *position, "PREP");
    if (position)
        position = PassOptional(group, *position, ':');
    if (position)
        position = PassOptional(group, *position, '=');
    return position && PassWord(group, *position, "DEL03");
}

std::optional<GroupParticle> GroupParticleOf(std::string_view group)
{
    // In "(NP* :+wo:Acc)" a is the blank at 4, b the "+" at 6, the name spans 7 to 9, c is the
    // colon at 9, and the role runs from 10 up to the ")" at 13.
    const Position a = FindCharacter(group, 1, IsGroupDelimiter);
    const Position b = a ? FindCharacter(group, *a, [](char c) { return !IsGroupDelimiter(c); }) : std::nullopt;
    if (!b || (group[*b] != '+' && group[*b] != '='))
        return std::nullopt;
    const auto name = PostpositionName(group, *b);
    const Position c = name ? FindByteCharacter(group, name->second, ':') : std::nullopt;
    const Position r = c ? FirstNonBlank(group, *c + 1) : std::nullopt;
    const Position roleEnd = r ? FindCharacter(group, *r, IsGroupDelimiter) : std::nullopt;
    if (!roleEnd || !IsCaseRole(group.substr(*r, *roleEnd - *r)))
        return std::nullopt;
    return GroupParticle{group[*b], std::string(group.substr(name->first, name->second - name->first)),
                         std::string(group.substr(*r, *roleEnd - *r))};
}

std::string GroupPostposition(std::string_view group)
{
    const std::optional<GroupParticle> particle = GroupParticleOf(group);
    return particle ? particle->name : std::string();
}

std::string FramePostposition(std::string_view frame)
{
    std::vector<std::string_view> groups;
    std::size_t position = 0;
    // Reading stops at the first thing that is not a closed group; the groups before it still
    // count.
    while (const std::optional<FrameGroup> group = NextFrameGroup(frame, position)) {
        groups.push_back(group->text);
        position = group->next;
    }
    if (groups.empty())
        return {};
    std::size_t chosen = groups.size() - 1;
    // Just one group is stepped over: "(NP* :+wo:Acc)(PREP :=DEL03)" gives "wo", while a
    // dropped-preposition group standing alone gives an empty text.
    if (IsPrepDel03Group(groups[chosen])) {
        if (chosen == 0)
            return {};
        --chosen;
    }
    return GroupPostposition(groups[chosen]);
}

} // namespace enja
