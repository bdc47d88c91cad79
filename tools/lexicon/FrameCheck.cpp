/*
 * Compares the particle the engine reads from each paraphrase's case frame with the one the
 * builder listed for that frame. The list is keyed by the frame text alone, so one row serves all
 * paraphrases that share a frame. A frame missing from the list is a failure, unlike in the
 * base-form check, where unlisted texts are passed over.
 */
#include "tools/lexicon/FrameCheck.h"

#include "engine/enja/core/transfer/FrameReading.h"
#include "tools/lexicon/CheckSupport.h"

#include <stdexcept>

namespace lexicon {

namespace {

constexpr std::size_t kParticleColumns = 2;

// Quotes make an empty particle visible in a message as "".
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

ExpectedParticles ReadExpectedParticles(std::string_view text)
{
    ExpectedParticles particles;
    for (const ListRow& row : ReadListRows(text, kParticleColumns, "the expected particles")) {
        // emplace does not overwrite, so a frame listed twice is refused even when both rows give
        // the same particle.
        if (!particles.emplace(row.fields[0], row.fields[1]).second)
            throw std::runtime_error("line " + std::to_string(row.line) + " of the expected particles lists the frame " +
                                     row.fields[0] + " again");
    }
    return particles;
}

std::vector<std::string> CheckFrames(const enja::Dictionary_EX& dictionary, const ExpectedParticles& expected)
{
    std::vector<std::string> failures;
    ForEachParaphrase(dictionary, [&](const std::string& headword, const enja::FinePOS_EX&,
                                      const enja::Paraphrase_EX& paraphrase) {
        const std::string frame = Utf8(paraphrase.GetSecondText());
        // Paraphrases without a frame have nothing to check.
        if (frame.empty())
            return;
        const std::string stored = Utf8(paraphrase.GetTranslation());
        const auto particle = expected.find(frame);
        if (particle == expected.end()) {
            failures.push_back(Failure(headword, stored, "has the frame " + frame + ", which the builder did not list"));
            return;
        }
        // The engine gets the text as stored; the UTF-8 copy serves for the lookup and the
        // messages.
        const std::string read = enja::FramePostposition(paraphrase.GetSecondText());
        if (read != particle->second)
            failures.push_back(Failure(headword, stored,
                                       "has the frame " + frame + ", which gives the particle " + Quoted(read) +
                                           ", not " + Quoted(particle->second)));
    });
    return failures;
}

} // namespace lexicon
