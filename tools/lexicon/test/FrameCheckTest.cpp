// The frame check over compiled dictionaries: each case frame must give, through the
// engine's frame reading, the particle the builder listed for it; a frame that gives
// another particle, or that the builder did not list, is named with its entry.
#include "tools/lexicon/FrameCheck.h"

#include "tools/lexicon/test/CompiledFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

struct Case {
    const char* frame;
    std::optional<std::string> listed;  // the particle listed for the frame; none: not listed
    const char* failure;                // what the failure says; empty: the frame passes
};

// One entry per case, headwords w0, w1, ..., each with a paraphrase carrying the frame;
// gives the failure of each entry, empty where it has none.
std::vector<std::string> FailuresByEntry(const std::vector<Case>& cases)
{
    std::string source = "id 1\n", particles;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        source += "entry \"w" + std::to_string(i) + "\"\n  finepos\n    pos VT01\n  paraphrase \"食べ-\"\n"
                  "    pattern VV\n    note \"" + cases[i].frame + "\"\n";
        if (cases[i].listed)
            particles += std::string(cases[i].frame) + "\t" + *cases[i].listed + "\n";
    }
    const auto failures =
        lexicon::CheckFrames(lexicon::test::Compile(source), lexicon::ReadExpectedParticles(particles));
    std::vector<std::string> byEntry(cases.size());
    for (const std::string& failure : failures) {
        const std::size_t index = std::stoul(failure.substr(1, failure.find(':') - 1));
        EXPECT_TRUE(byEntry.at(index).empty()) << "two failures for one paraphrase: " << failure;
        byEntry.at(index) = failure;
    }
    return byEntry;
}

TEST(FrameCheck, EveryFrameMustGiveTheParticleTheBuilderListed)
{
    const std::vector<Case> cases = {
        {"(NP* :+wo:Acc)", "wo", ""},
        {"(NP* :+ni:PostP) (PREP :=DEL03)", "ni", ""},
        {"(NP* :+no:Gen) (PREP :=DEL03)", "no", ""},
        {"(NP* :+wo:Acc) (?ADVP*) (NP* :+ni:PostP) (PREP :=DEL03)", "ni", ""},
        {"(NCOMP :=koto-wo:Acc)", "koto-wo", ""},
        {"(NP* :+wo:Obj)", "wo", "gives the particle \"\", not \"wo\""},
        {"(NP* :+wo:Acc", "wo", "gives the particle \"\", not \"wo\""},
        {"NP* :+wo:Acc)", "wo", "gives the particle \"\", not \"wo\""},
        {"(NP* :+kara:PostP)", "ni", "gives the particle \"kara\", not \"ni\""},
        {"(NP* :+wo:Acc) (PREP :=DEL03) (PREP :=DEL03)", "wo", "gives the particle \"\", not \"wo\""},
        {"(NP* :+to:PostP)", std::nullopt, "which the builder did not list"},
    };
    const auto failures = FailuresByEntry(cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].frame);
        if (*cases[i].failure == '\0') {
            EXPECT_EQ(failures[i], "");
            continue;
        }
        const std::string start = "w" + std::to_string(i) + ": \"食べ-\" has the frame " + cases[i].frame;
        EXPECT_EQ(failures[i].rfind(start, 0), 0u) << failures[i];
        EXPECT_NE(failures[i].find(cases[i].failure), std::string::npos) << failures[i];
    }
}

TEST(FrameCheck, AParaphraseWithoutFrameIsNotChecked)
{
    const auto dictionary = lexicon::test::Compile("id 1\nentry \"run\"\n  finepos\n    pos VI01\n"
                                                   "  paraphrase \"走r-\"\n    pattern VCr\n");
    EXPECT_EQ(lexicon::CheckFrames(dictionary, {}), std::vector<std::string>());
}

TEST(FrameCheck, ExpectedParticlesRefuseBadRows)
{
    EXPECT_THROW(lexicon::ReadExpectedParticles("(NP* :+wo:Acc)\n"), std::runtime_error);
    EXPECT_THROW(lexicon::ReadExpectedParticles("(NP* :+wo:Acc)\two\n(NP* :+wo:Acc)\tni\n"), std::runtime_error);
    const auto particles = lexicon::ReadExpectedParticles("(NP* :+wo:Acc)\two\n\n(NCOMP :=koto-wo:Acc)\tkoto-wo\n");
    EXPECT_EQ(particles, (lexicon::ExpectedParticles{{"(NP* :+wo:Acc)", "wo"}, {"(NCOMP :=koto-wo:Acc)", "koto-wo"}}));
}

} // namespace
