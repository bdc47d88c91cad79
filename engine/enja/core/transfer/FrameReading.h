// Reading of case frames: the second text of a dictionary translation, a row of groups
// such as "(NP* :+wo:Acc)" or "(PREP :=DEL03)" that says which particle marks each
// complement of a verb or an adjective. The rewrite-text pass and the particle adjustment
// of a chosen alternative read frames with these operations.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

// One group of a frame, "(" through the first ")" after it, and the position behind it.
struct FrameGroup {
    std::string_view text;
    std::size_t next = 0;
};

// The first position at or after position whose character is not a space (only the space
// character counts as blank); none at the end of the text.
std::optional<std::size_t> FirstNonBlank(std::string_view text, std::size_t position);

// The group that starts at the first non-blank character at or after position; none when
// that character does not open a group or the group is not closed.
std::optional<FrameGroup> NextFrameGroup(std::string_view text, std::size_t position);

// Whether the group is the dropped-preposition group "(PREP :=DEL03)" (blanks, the ":"
// and the "=" are optional, and anything may follow DEL03).
bool IsPrepDel03Group(std::string_view group);

// The particle a group names: the sign before it ('+' attaches the particle, '=' replaces
// the text), the name after the sign (or between "<" and ">" after it) and the role word.
struct GroupParticle {
    char sign = 0;
    std::string name;
    std::string role;
};

// The particle of a group whose role word is "Nom", "Acc", "PostP" or "Gen"; none otherwise.
std::optional<GroupParticle> GroupParticleOf(std::string_view group);

// The name of the group's particle; empty when the group names none.
std::string GroupPostposition(std::string_view group);

// The postposition of the frame's last group, or of the one before it when the last group
// drops a preposition; empty when the frame names none.
std::string FramePostposition(std::string_view frame);

} // namespace enja
