#include "bench/enja-core/EnglishRestoring.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

TEST(RestoreEnglish, RestoresWrittenEnglishFromTokens)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"i can 't come today .", "I can't come today."},
        {"so , i 'm late ; you 're early !", "So, I'm late; you're early!"},
        {"where is it ? here : on the shelf .", "Where is it? here: on the shelf."},
        {"we met in italy , i think .", "We met in italy, I think."}, // "i" only as a word
        {"it 's bill 's hat ...", "It's bill's hat..."},
        {"\" well , i never \" she said .", "\" Well, I never \" she said."},
        {"3 cats sat .", "3 cats sat."},         // a line that starts with a digit
        {"the ' quoted ' word", "The ' quoted ' word"}, // an apostrophe before a blank stays apart
        {"i", "I"},
        {"", ""},
    };
    for (const auto& [tokenised, written] : cases)
        EXPECT_EQ(RestoreEnglish(tokenised), written) << tokenised;
}

} // namespace
} // namespace bench
