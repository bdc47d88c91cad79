/*
 * Checks the reading of frame texts, which are runs of bracketed groups such as (NP* :+wo:Acc).
 * NextFrameGroup cuts a text into groups, GroupParticleOf takes the sign, name and role out of one
 * group, GroupPostposition gives the name alone, and FramePostposition answers for a whole text.
 * Input that does not fit the pattern gives an empty name, false or no value, not an error.
 */
#include "engine/enja/core/transfer/FrameReading.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

namespace enja {
namespace {

using test::Sjis;

TEST(FramePostposition, NamesTheParticleOfTheLastGroupThatGivesOne)
{
    // A later group overrides an earlier one only if it gives a name itself: wo then ni gives ni,
    // but ni then (PREP :=DEL03) is still ni. Stray text ends the reading and keeps what was
    // found, so an x before the first group gives nothing and an x after the wo group gives wo.
    const std::pair<std::string, std::string> cases[] = {
        {"(NP* :+wo:Acc)", "wo"},
        {"(NP* :+ga:Nom)", "ga"},
        {"(NP* :+no:Gen)", "no"},
        {"(NCOMP :=koto-wo:Acc)", "koto-wo"},
        {"(NP* :+ni:PostP)", "ni"},
        {"(NP* :+ni:PostP) (PREP :=DEL03)", "ni"},
        {"(NP* :+no:Gen) (PREP :=DEL03)", "no"},
        {"(NP* :+wo:Acc) (NP* :+ni:PostP)", "ni"},
        {"(NP* :+ni:PostP)(NP* :+wo:Acc)", "wo"},
        {"  (NP* :+de:PostP)  ", "de"},
        {"(PREP :=DEL03)", ""},
        {"(NP* :+wo:Obj)", ""},
        {"", ""},
        {"NP* :+wo:Acc", ""},
        {"(NP* :+wo:Acc", ""},
        {"x (NP* :+wo:Acc)", ""},
        {"(NP* :+wo:Acc) x (NP* :+ni:PostP)", "wo"},
        {"(NP* :+<to iq>:PostP)", "to iq"},
        {"(NP* :+" + Sjis(u8"に") + ":PostP)", Sjis(u8"に")},
    };
    for (const auto& [frame, postposition] : cases)
        EXPECT_EQ(FramePostposition(frame), postposition) << frame;
}

TEST(GroupPostposition, NeedsASignANameAndACaseRole)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"(NP* :+wo:Acc)", "wo"},
        {"(NP*:+wo: Acc)", "wo"},
        {"(NP* :=DEL03)", ""},   // no role word after the name
        {"(NP* :+wo)", ""},      // no ":" after the name
        {"(NP* :-wo:Acc)", ""},  // neither "+" nor "="
        {"(NP* :+wo:AccX)", ""}, // role word must match whole
        {"(NP* :+<wo:Acc)", ""}, // "<" without ">"
        {"(NP*", ""},            // no delimiter after the label
        {"(NP* :+wo:", ""},      // no role word
        {"(NP* :+wo:Acc", ""},   // role word never ends
    };
    for (const auto& [group, postposition] : cases)
        EXPECT_EQ(GroupPostposition(group), postposition) << group;
}

TEST(GroupParticleOf, GivesTheSignTheNameAndTheRole)
{
    // Angle brackets let a name hold a blank and are not part of the result. A blank between the
    // colon and the role is skipped.
    const struct {
        std::string_view group;
        char sign;
        std::string_view name;
        std::string_view role;
    } cases[] = {
        {"(NP* :+wo:Acc)", '+', "wo", "Acc"},
        {"(NP* :+ni:PostP)", '+', "ni", "PostP"},
        {"(NP* :+no:Gen)", '+', "no", "Gen"},
        {"(NP* :+ga:Nom)", '+', "ga", "Nom"},
        {"(NCOMP :=koto-wo:Acc)", '=', "koto-wo", "Acc"},
        {"(NP* :+<to iq>: PostP)", '+', "to iq", "PostP"},
    };
    for (const auto& c : cases) {
        const std::optional<GroupParticle> particle = GroupParticleOf(c.group);
        ASSERT_TRUE(particle) << c.group;
        EXPECT_EQ(particle->sign, c.sign) << c.group;
        EXPECT_EQ(particle->name, c.name) << c.group;
        EXPECT_EQ(particle->role, c.role) << c.group;
    }
    for (const std::string_view group : {"(PREP :=DEL03)", "(NP* :+wo:Obj)", "(?ADVP*)", "(NP* :-wo:Acc)"})
        EXPECT_FALSE(GroupParticleOf(group)) << group;
}

TEST(IsPrepDel03Group, AllowsBlanksAndOptionalSigns)
{
    // The colon and the equals sign may both be missing, but a plus in place of the equals sign
    // fails. DEL03 may have more text after it, so DEL03x passes while the cut-off DEL0 does not.
    const std::pair<std::string_view, bool> cases[] = {
        {"(PREP :=DEL03)", true}, {"( PREP : = DEL03)", true}, {"(PREPDEL03)", true},
        {"(PREP :=DEL03x)", true}, {"(PREP :+DEL03)", false},  {"(NP* :=DEL03)", false},
        {"(PREP :=DEL0", false},   {"PREP :=DEL03", false},    {"(PREP", false},
        {"", false},
    };
    for (const auto& [group, expected] : cases)
        EXPECT_EQ(IsPrepDel03Group(group), expected) << group;
}

TEST(NextFrameGroup, ReadsGroupsUntilTheFirstNonGroup)
{
    // Each result carries the offset to go on from. The second call skips the two blanks before
    // (B); the third meets y and stops, so (C) is not reached.
    const std::string_view frame = "(A :+x:Acc)  (B) y (C)";
    const auto first = NextFrameGroup(frame, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "(A :+x:Acc)");
    const auto second = NextFrameGroup(frame, first->next);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "(B)");
    EXPECT_FALSE(NextFrameGroup(frame, second->next));
    EXPECT_FALSE(NextFrameGroup(frame, frame.size()));
}

TEST(FirstNonBlank, CountsOnlyTheSpaceAsBlank)
{
    EXPECT_EQ(FirstNonBlank("  a", 0), 2u);
    EXPECT_EQ(FirstNonBlank("\ta", 0), 0u);
    // Only blanks from the start offset onwards give no value, not the length of the text.
    EXPECT_EQ(FirstNonBlank("a  ", 1), std::nullopt);
    EXPECT_EQ(FirstNonBlank(Sjis(u8"　a"), 0), 0u); // a full-width space is not blank
}

TEST(FrameReading, BrokenShiftJisNeverHidesOrOverrunsADelimiter)
{
    // A lead byte takes the ")" after it as its second byte: the group is not closed.
    EXPECT_EQ(FramePostposition("(NP* :+wo:Acc\x93)"), "");
    // A lone trailing lead byte ends the text without being read past.
    EXPECT_EQ(FramePostposition("(NP* :+wo:Acc) \x93"), "wo");
    // None of the 4000 brackets is closed, so there is no group to read.
    EXPECT_EQ(FramePostposition(std::string(4000, '(')), "");
}

} // namespace
} // namespace enja
