// How the chunk parser reads a sentence's particles: each particle it keeps names the word
// it was read from, nominalisers read as particles among them.
#include "platform/jaen-lib/Analyzer.h"
#include "platform/jaen-lib/ChunkParser.h"
#include "platform/jaen-lib/WordBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace jaenlib {
namespace {

const std::filesystem::path kSysFolder = JAEN_TEST_SYS_FOLDER;

std::vector<SourceWord> Words(const Analyzer& analyzer, const std::string& sentence)
{
    std::vector<SourceWord> words;
    for (const Morpheme& m : analyzer.Analyse(sentence)) {
        SourceWord word;
        word.m = m;
        word.text = m.surface;
        word.cls = ClassOf(m);
        words.push_back(word);
    }
    return words;
}

struct ParticleCase {
    const char* sentence;
    std::vector<std::string> particles; // of the chunk that holds the nominaliser
};

TEST(ChunkParserTest, EveryParticleNamesTheWordItWasReadFrom)
{
    const ParticleCase cases[] = {
        {"彼が来るのを待った。", {"の", "を"}},
        {"本を読むのが好きだ。", {"の", "が"}},
        {"走るのは楽しい。", {"の", "は"}},
        {"山に登るのも好きだ。", {"の", "も"}},
    };
    Analyzer analyzer(kSysFolder / "ipadic");
    for (const ParticleCase& c : cases) {
        std::vector<SourceWord> words = Words(analyzer, c.sentence);
        bool found = false;
        for (const Chunk& chunk : ParseChunks(words)) {
            ASSERT_EQ(chunk.particleWords.size(), chunk.particles.size()) << c.sentence;
            for (std::size_t k = 0; k < chunk.particles.size(); ++k)
                EXPECT_EQ(words[static_cast<std::size_t>(chunk.particleWords[k])].m.surface, chunk.particles[k])
                    << c.sentence;
            found = found || chunk.particles == c.particles;
        }
        EXPECT_TRUE(found) << c.sentence;
    }
}

} // namespace
} // namespace jaenlib
