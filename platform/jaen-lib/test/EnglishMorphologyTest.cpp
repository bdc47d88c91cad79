// Regular English verb forms: which verbs double their last consonant before -ed and -ing.
#include "platform/jaen-lib/EnglishMorphology.h"

#include <gtest/gtest.h>

namespace {

struct VerbCase {
    const char* verb;
    const char* past;
    const char* ing;
};

const VerbCase kVerbs[] = {
    {"stop", "stopped", "stopping"},     {"occur", "occurred", "occurring"}, {"prefer", "preferred", "preferring"},
    {"admit", "admitted", "admitting"}, {"visit", "visited", "visiting"},   {"open", "opened", "opening"},
    {"study", "studied", "studying"},   {"go", "went", "going"},
};

TEST(EnglishMorphologyTest, AVerbStressedOnItsLastSyllableDoublesItsConsonant)
{
    const jaenlib::LanguageData data(JAEN_TEST_SYS_FOLDER);
    const jaenlib::EnglishMorphology morphology(data);
    for (const VerbCase& c : kVerbs) {
        EXPECT_EQ(morphology.Past(c.verb), c.past) << c.verb;
        EXPECT_EQ(morphology.Ing(c.verb), c.ing) << c.verb;
    }
}

} // namespace
